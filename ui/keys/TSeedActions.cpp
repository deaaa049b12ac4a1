/*
 * Sets or rewinds the seed of TRandomSource, then shows it in the status strip and, once made, the
 * About window. No copy of the seed is kept: ShowSeed reads it back from the source each time, so
 * it must run after the source has changed. The narration line is told last, and only by the paths
 * that announce a change.
 */
#include "TSeedActions.h"

#include "AboutU.h"
#include "ErrorBox.h"
#include "TFMain.h"
#include "TNarrationLine.h"
#include "TRandomSource.h"
#include "TSeedDialog.h"
#include "TStatusLabel.h"

#include <QAction>

#include <utility>

TSeedActions::TSeedActions(TFMain &window, TMadeAbout about, TStatusLabel &status, TNarrationLine &narration)
    : QObject(&window)
    , UseSeed(new QAction(QStringLiteral("Use seed…"), this))
    , StartAgain(new QAction(QStringLiteral("Start again"), this))
    , window_(window)
    , about_(std::move(about))
    , status_(status)
    , narration_(narration)
{
    UseSeed->setObjectName(QStringLiteral("UseSeedAction"));
    StartAgain->setObjectName(QStringLiteral("StartAgainAction"));
    connect(UseSeed, &QAction::triggered, this, Guarded([this] { UseSeedTriggered(); }));
    // Busy refuses the action only; a direct call of Restart goes through.
    connect(StartAgain, &QAction::triggered, this, Guarded([this] {
        if (!(Busy && Busy()))
            Restart();
    }));
    ShowSeed();
}

void TSeedActions::Use(std::uint32_t seed)
{
    TRandomSource::Seed(seed);
    ShowSeed();
}

void TSeedActions::Restart()
{
    TRandomSource::Restart();
    // Something else may have seeded the source since it was last shown.
    ShowSeed();
    Tell(QStringLiteral("Start again: the next command draws the keys of seed %1 from the start.")
             .arg(TRandomSource::SessionSeed()));
}

void TSeedActions::UseSeedTriggered()
{
    // A running command is not tested for here; it only silences the sentence in Tell.
    if (!window_.FormEnabled() || (Busy && Busy()))
        return;
    TSeedDialog dialog(&window_);
    // Offers the present seed, so accepting it unchanged seeds the source with the same number
    // again.
    dialog.SetText(QString::number(TRandomSource::SessionSeed()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    Use(dialog.Seed());
    Tell(QStringLiteral("Seed %1: the next command draws its keys from the start of this seed.").arg(dialog.Seed()));
}

void TSeedActions::ShowSeed()
{
    const std::uint32_t seed = TRandomSource::SessionSeed();
    status_.SetPart(TStatusLabel::SeedPart, QStringLiteral("seed %1").arg(seed));
    // An unset about_ and one that returns null end alike: only the strip is updated.
    if (TFAbout *about = about_ ? about_() : nullptr)
        about->ShowSeed(seed);
}

void TSeedActions::Tell(const QString &sentence)
{
    if (!window_.CommandRunning())
        narration_.Say(sentence);
}
