#include "TNodeDialog.h"

#include "ErrorBox.h"
#include "TRandomSource.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

QString Title(TNodeDialog::TPurpose purpose)
{
    return purpose == TNodeDialog::TPurpose::Decrease ? QStringLiteral("Decrease key") : QStringLiteral("Delete node");
}

QString PromptOf(TNodeDialog::TPurpose purpose)
{
    return QStringLiteral("The key of the node to %1, from 0 to %2 (or right-click the node itself):")
        .arg(purpose == TNodeDialog::TPurpose::Decrease ? QStringLiteral("decrease") : QStringLiteral("delete"))
        .arg(TRandomSource::KeyBound - 1);
}

} // namespace

TNodeDialog::TNodeDialog(QWidget *parent, TPurpose purpose, THeapRecord heap)
    // The check reads the heap through the capture: it runs in the base's
    // constructor already, before this class's members exist.
    : TEntryDialog(parent, Title(purpose), PromptOf(purpose),
                   [heap](const QString &text) { return Check(text, heap); })
    , Places(new QListWidget(this))
    , heap_(std::move(heap))
{
    setObjectName(purpose == TPurpose::Decrease ? QStringLiteral("DecreaseNodeDialog")
                                                : QStringLiteral("DeleteNodeDialog"));
    Places->setObjectName(QStringLiteral("NodePlaces"));
    Places->setAccessibleName(QStringLiteral("Places of the key"));
    Places->setSelectionMode(QAbstractItemView::SingleSelection);
    // Below the message that says the key occurs more than once, above the buttons.
    static_cast<QVBoxLayout *>(layout())->insertWidget(3, Places);
    // Tab and a screen reader meet the list where it stands, between the
    // field and the buttons, not after the buttons made before it.
    QWidget::setTabOrder(Field, Places);
    Places->stackUnder(Buttons);
    Field->installEventFilter(this);
    connect(Field, &QLineEdit::textChanged, this, Guarded([this] { ShowPlaces(); }));
    connect(Places, &QListWidget::currentRowChanged, this, Guarded([this] { TellHighlight(); }));
    ShowPlaces();
}

void TNodeDialog::TellHighlight()
{
    if (Highlight)
        Highlight(Place());
}

void TNodeDialog::done(int result)
{
    if (Highlight)
        Highlight(std::nullopt);
    TEntryDialog::done(result);
}

TEntryVerdict TNodeDialog::Check(const QString &text, const THeapRecord &heap)
{
    const TKeyChoice choice = TKeyChoice::Read(text, heap);
    return {choice.Valid(), choice.Message};
}

std::optional<TNodePlace> TNodeDialog::Place() const
{
    if (!choice_.Valid())
        return std::nullopt;
    const int row = Places->currentRow();
    if (choice_.Places.size() > 1 && row >= 0 && std::size_t(row) < choice_.Places.size())
        return choice_.Places[std::size_t(row)];
    return choice_.Places.front();
}

void TNodeDialog::ShowPlaces()
{
    choice_ = TKeyChoice::Read(Text(), heap_);
    Places->clear();
    const bool several = choice_.Places.size() > 1;
    // Told once the list is filled, not for each row added.
    const QSignalBlocker quiet(Places);
    if (several) {
        for (std::size_t i = 0; i < choice_.Places.size(); ++i) {
            QString where = choice_.Places[i].Description;
            where[0] = where[0].toUpper();
            Places->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(where));
        }
        Places->setCurrentRow(0);
        // Every place in view at once: a key occurs at most 35 times.
        Places->setFixedHeight(Places->sizeHintForRow(0) * std::min<int>(int(choice_.Places.size()), 6)
                               + 2 * Places->frameWidth());
    }
    Places->setVisible(several);
    adjustSize();
    TellHighlight();
}

bool TNodeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The field keeps the focus while the user picks a place with the arrows.
    if (watched == Field && event->type() == QEvent::KeyPress && Places->isVisible()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = Places->currentRow() + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < Places->count())
                Places->setCurrentRow(row);
            return true;
        }
    }
    return TEntryDialog::eventFilter(watched, event);
}
