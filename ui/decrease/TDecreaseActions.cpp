#include "TDecreaseActions.h"

#include "ErrorBox.h"
#include "Settings.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TNarrationLine.h"
#include "TNewKeyDialog.h"
#include "TNodeCircles.h"
#include "TNodeDialog.h"
#include "TPlaceMark.h"
#include "TRiseCommand.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <utility>

TDecreaseActions::TDecreaseActions(TFMain &window, TNarrationLine &narration)
    : QObject(&window)
    , Decrease(new QAction(QStringLiteral("Decrease key…"), this))
    , Delete(new QAction(QStringLiteral("Delete node"), this))
    , window_(window)
    , narration_(narration)
{
    Decrease->setObjectName(QStringLiteral("DecreaseKeyAction"));
    Decrease->setShortcut(QKeySequence(Qt::Key_Minus));
    Delete->setObjectName(QStringLiteral("DeleteNodeAction"));
    Delete->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(Decrease, &QAction::triggered, this, Guarded([this] { Triggered(TPurpose::Decrease); }));
    connect(Delete, &QAction::triggered, this, Guarded([this] { Triggered(TPurpose::Delete); }));
    // The context menu event comes before the menu is asked for, and says where.
    window.IVisual->installEventFilter(this);
    mark_ = new TPlaceMark(window.IVisual);
}

bool TDecreaseActions::CanRun() const
{
    return !window_.CommandRunning() && window_.FormEnabled() && !(Busy && Busy());
}

std::optional<TNodePlace> TDecreaseActions::NodeAt(QPoint areaPixel) const
{
    if (!window_.CurrentHeap || (LookingBack && LookingBack()))
        return std::nullopt;
    const THeapRecord heap = THeapRecord::Of(*window_.CurrentHeap);
    const std::optional<TNodeCircle> circle =
        ::NodeAt(NodeCircles(heap, QPoint(NodeRadius, NodeRadius)), areaPixel);
    if (!circle)
        return std::nullopt;
    const std::vector<TNodePlace> places = PlacesOf(heap, circle->Key);
    const auto place = std::find_if(places.begin(), places.end(), [&](const TNodePlace &p) {
        return p.Tree == circle->Tree && p.Node == circle->Node;
    });
    return place == places.end() ? std::nullopt : std::optional<TNodePlace>(*place);
}

bool TDecreaseActions::eventFilter(QObject *watched, QEvent *event)
{
    // Only a click points at a node; the menu key opens the menu wherever
    // the mouse happens to be.
    if (event->type() == QEvent::ContextMenu) {
        const auto *menu = static_cast<QContextMenuEvent *>(event);
        menuNode_ = menu->reason() == QContextMenuEvent::Mouse && !window_.CommandRunning() ? NodeAt(menu->pos())
                                                                                            : std::nullopt;
    }
    return QObject::eventFilter(watched, event);
}

void TDecreaseActions::FollowMenu(QMenu &menu)
{
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        Decrease->setEnabled(CanRun());
        Delete->setEnabled(CanRun());
    });
    connect(&menu, &QMenu::aboutToHide, this, [this] {
        Decrease->setEnabled(true);
        Delete->setEnabled(true);
        // The menu hides before the chosen action triggers, in the same
        // call; the node is let go after that, so that a key pressed later
        // asks for its node.
        QTimer::singleShot(0, this, [this] { menuNode_.reset(); });
    });
}

std::optional<TNodePlace> TDecreaseActions::ChooseNode(TPurpose purpose)
{
    if (const std::optional<TNodePlace> chosen = std::exchange(menuNode_, std::nullopt))
        return chosen;
    const THeapRecord heap = THeapRecord::Of(*window_.CurrentHeap);
    TNodeDialog dialog(&window_,
                       purpose == TPurpose::Decrease ? TNodeDialog::TPurpose::Decrease : TNodeDialog::TPurpose::Delete,
                       heap);
    // The place chosen in the list is ringed in the picture under the dialog.
    const std::vector<TNodeCircle> circles = NodeCircles(heap, QPoint(NodeRadius, NodeRadius));
    dialog.Highlight = [this, circles](const std::optional<TNodePlace> &place) {
        std::optional<QRect> circle;
        if (place) {
            const auto at = std::find_if(circles.begin(), circles.end(), [&](const TNodeCircle &c) {
                return c.Tree == place->Tree && c.Node == place->Node;
            });
            if (at != circles.end())
                circle = at->Circle;
        }
        mark_->Mark(circle);
    };
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // However the dialog ended, the ring goes with it.
    mark_->Mark(std::nullopt);
    if (!accepted)
        return std::nullopt;
    return dialog.Place();
}

void TDecreaseActions::Triggered(TPurpose purpose)
{
    if (!CanRun()) {
        menuNode_.reset();
        return;
    }
    const QString verb = purpose == TPurpose::Decrease ? QStringLiteral("decrease") : QStringLiteral("delete");
    // What follows is said or asked about the heap on display: looking back
    // ends first, as it does before a command.
    if (ShowNewest && LookingBack && LookingBack())
        ShowNewest();
    if (!window_.CurrentHeap) {
        narration_.Say(QStringLiteral("There is no heap yet, so no node to %1: press \"Create heap\" first.").arg(verb));
        return;
    }
    if (window_.CurrentHeap->Count <= 0) {
        narration_.Say(QStringLiteral("The heap is empty: it has no node to %1.").arg(verb));
        return;
    }
    const std::optional<TNodePlace> place = ChooseNode(purpose);
    // Nothing can start a command while a dialog is shown modally, but the
    // window is checked again rather than trusted.
    if (!place || !CanRun() || !TRiseCommand::Holds(window_, *place))
        return;
    if (purpose == TPurpose::Delete) {
        TRiseCommand::Delete(window_, *place);
        return;
    }
    std::optional<std::int32_t> newKey;
    {
        // Gone before the command runs, which may pause for long: a hidden
        // dialog kept alive can still be taken for the active window.
        TNewKeyDialog dialog(&window_, *place);
        if (dialog.exec() == QDialog::Accepted)
            newKey = dialog.NewKey();
    }
    if (!newKey || !CanRun())
        return;
    TRiseCommand::Decrease(window_, *place, *newKey);
}
