/*
 * Builds the mode's box and two buttons inside the window's pacing panel and gives each a
 * single-key shortcut. A shortcut only clicks its control, so mouse and keyboard share one path,
 * which for the buttons ends in OnFinished or OnShowMe. The owner switches visibility and enabling
 * separately.
 */
#include "TDiyControls.h"

#include "ErrorBox.h"
#include "TFMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QShortcut>

namespace {

// The panel becomes the button's parent, so it deletes the button and the geometry counts from the
// panel's corner.
QPushButton *MakeButton(QWidget *panel, const char *name, const QString &caption, const QString &description,
                        QRect geometry)
{
    auto *button = new QPushButton(caption, panel);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    button->setAccessibleDescription(description);
    button->setToolTip(description);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDiyControls::TDiyControls(TFMain &window)
    : QObject(&window)
{
    Box = new QCheckBox(QStringLiteral("Do it yourself"), window.Panel2);
    Box->setObjectName(QStringLiteral("CBDiy"));
    // Below Predict, the mode it excludes, in the middle of the pacing panel.
    Box->setGeometry(334, 32, 100, 17);
    Box->setAccessibleName(QStringLiteral("Do it yourself"));
    Box->setAccessibleDescription(QStringLiteral(
        "Make the links, the pick of Extract minimum and the swaps of a rising key yourself, from the next "
        "command on (key D)."));
    Box->setFocusPolicy(Qt::StrongFocus);

    // The free left end of the pacing panel, left of the speed label.
    Finished = MakeButton(window.Panel2, "BDiyFinished", QStringLiteral("Finished"),
                          QStringLiteral("Say that no two trees share an order, so the consolidation is over, or that a "
                                         "rising key is in its place (F)"),
                          QRect(6, 4, 70, 24));
    ShowMe = MakeButton(window.Panel2, "BDiyShowMe", QStringLiteral("Show me"),
                        QStringLiteral("Make the next right move for you; it counts as shown (S)"), QRect(6, 30, 70, 24));
    QWidget::setTabOrder(Box, Finished);
    QWidget::setTabOrder(Finished, ShowMe);
    // The callback is looked up at each press, so the owner may set it after construction; until
    // then a press does nothing.
    connect(Finished, &QPushButton::clicked, this, Guarded([this] {
        if (OnFinished)
            OnFinished();
    }));
    connect(ShowMe, &QPushButton::clicked, this, Guarded([this] {
        if (OnShowMe)
            OnShowMe();
    }));

    // click() toggles the box as the mouse would, so the toggled signal fires and ExcludeWith's
    // rule holds for the key too.
    Key(window, Qt::Key_D, [this] { Box->click(); });
    // The keys act through the buttons, so that they are refused wherever a click would be.
    finishedKey_ = Key(window, Qt::Key_F, [this] { Finished->click(); });
    showMeKey_ = Key(window, Qt::Key_S, [this] { ShowMe->click(); });
    // Both calls come last because SetActionsEnabled uses the buttons and the two stored
    // shortcuts.
    SetActionsShown(false);
    SetActionsEnabled(false);
}

QShortcut *TDiyControls::Key(TFMain &window, Qt::Key key, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(key), &window);
    shortcut->setContext(Qt::WindowShortcut);
    // Without this, holding D down would tick and untick the box over and over.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, Guarded(std::move(action)));
    return shortcut;
}

// Hiding alone does not stop the F and S shortcuts; SetActionsEnabled does that.
void TDiyControls::SetActionsShown(bool shown)
{
    Finished->setVisible(shown);
    ShowMe->setVisible(shown);
}

void TDiyControls::SetActionsEnabled(bool enabled)
{
    Finished->setEnabled(enabled);
    ShowMe->setEnabled(enabled);
    // A shortcut left enabled would still take its key from the window, although the disabled
    // button ignores the click.
    finishedKey_->setEnabled(enabled);
    showMeKey_->setEnabled(enabled);
}

void TDiyControls::ExcludeWith(QCheckBox *other)
{
    QWidget::setTabOrder(other, Box);
    // Unticking the other box fires its toggled signal in turn, but its handler finds it unticked
    // and stops there, so the two cannot loop. Both boxes may be unticked together.
    connect(Box, &QCheckBox::toggled, other, Guarded([this, other] {
        if (Box->isChecked())
            other->setChecked(false);
    }));
    connect(other, &QCheckBox::toggled, Box, Guarded([this, other] {
        if (other->isChecked())
            Box->setChecked(false);
    }));
}
