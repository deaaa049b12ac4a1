#include "TCostWindow.h"

#include "ICostPlot.h"
#include "TCostTableModel.h"
#include "TCostTexts.h"
#include "TNarration.h"
#include "TPseudocodeWindow.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QAction *MakeAction(QObject *parent, const char *name, const QString &text)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

// What the table says to a screen reader about the row on display.
QString Describe(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked)
{
    if (marked < 0 || marked >= std::ptrdiff_t(rows.size()))
        return QStringLiteral("No command yet.");
    const TCommandCost &row = rows[std::size_t(marked)];
    return QStringLiteral("On display: command %1, %2: actual cost %3, \u03a6 from %4 to %5, amortised %6; "
                          "lazy heap: actual %7, \u03a6 %8, amortised %9.")
        .arg(row.CommandNumber)
        .arg(TNarration::CommandName(row.Command))
        .arg(row.Eager.Actual)
        .arg(row.Eager.PhiBefore)
        .arg(row.Eager.PhiAfter)
        .arg(row.Eager.Amortised())
        .arg(row.Lazy.Actual)
        .arg(row.Lazy.PhiAfter)
        .arg(row.Lazy.Amortised());
}

} // namespace

TCostWindow::TCostWindow(QWidget *mainWindow, ICostPlotFactory *factory, const QString &why)
    : QWidget(mainWindow, Qt::Window)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("CostView"));
    setWindowTitle(QStringLiteral("What it costs"));
    setAccessibleName(QStringLiteral("What it costs"));
    // Shown, it takes no focus by itself: Open also moves the open window,
    // and over the presentation view the keys stay in the view. TakeFocus
    // gives it the focus when it is opened beside the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *texts = new QLabel(this);
    texts->setObjectName(QStringLiteral("CostTexts"));
    texts->setTextFormat(Qt::PlainText);
    texts->setWordWrap(true);
    texts->setText(TCostTexts::Unit() + QLatin1Char(' ') + TCostTexts::UnitReason() + QLatin1Char('\n')
                   + TCostTexts::Potential() + QLatin1Char(' ') + TCostTexts::PotentialReason() + QLatin1Char('\n')
                   + TCostTexts::LazyPotential() + QLatin1Char(' ') + TCostTexts::LazyPotentialReason()
                   + QLatin1Char('\n') + TCostTexts::Amortised() + QLatin1Char(' ') + TCostTexts::Bounds());

    menu_ = new QMenu(this);
    SavePng = MakeAction(this, "SaveCostPlotPng", QStringLiteral("Save plot as PNG\u2026"));
    SaveSvg = MakeAction(this, "SaveCostPlotSvg", QStringLiteral("Save plot as SVG\u2026"));
    SaveCsv = MakeAction(this, "SaveCostCsv", QStringLiteral("Save figures as CSV\u2026"));
    menu_->addAction(SavePng);
    menu_->addAction(SaveSvg);
    menu_->addSeparator();
    menu_->addAction(SaveCsv);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texts);
    QWidget *plotWidget = nullptr;
    if (factory)
        plot_ = factory->MakePlot(this);
    if (plot_) {
        plotWidget = plot_->Widget();
    } else {
        auto *missing = new QLabel(QStringLiteral("The plot could not be shown: %1").arg(why), this);
        missing->setObjectName(QStringLiteral("CostPlotMissing"));
        missing->setWordWrap(true);
        missing->setTextFormat(Qt::PlainText);
        plotWidget = missing;
        SavePng->setEnabled(false);
        SaveSvg->setEnabled(false);
    }
    plotWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plotWidget, &QWidget::customContextMenuRequested, menu_,
            [this, plotWidget](const QPoint &at) { menu_->popup(plotWidget->mapToGlobal(at)); });
    layout->addWidget(plotWidget, 3);

    model_ = new TCostTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("CostTable"));
    table_->setAccessibleName(QStringLiteral("Cost of every command"));
    table_->setModel(model_);
    // The mark says which row is on display; a selection of the user's own
    // would look like a second mark.
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows walk the cells; Tab leaves the table for the button, which
    // the keyboard could not reach otherwise.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->verticalHeader()->setMinimumWidth(20);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, menu_,
            [this](const QPoint &at) { menu_->popup(table_->viewport()->mapToGlobal(at)); });
    layout->addWidget(table_, 2);

    auto *buttons = new QHBoxLayout;
    AddOneByOne = new QPushButton(QStringLiteral("Add 1 to 35 one by one"), this);
    AddOneByOne->setObjectName(QStringLiteral("AddOneByOne"));
    AddOneByOne->setToolTip(QStringLiteral("Makes an empty heap and adds the keys 1 to 35 to it, one Add at a time, "
                                           "at the chosen speed"));
    buttons->addWidget(AddOneByOne);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    resize(640, 860);
    Show({}, -1);
}

void TCostWindow::Show(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked)
{
    model_->SetRows(rows, marked);
    if (plot_)
        plot_->Show(rows, marked);
    if (marked >= 0)
        table_->scrollTo(model_->index(int(marked), 0));
    // A changed description is announced by Qt itself.
    table_->setAccessibleDescription(Describe(rows, marked));
}

void TCostWindow::Open(QWidget *over)
{
    QWidget *owner = over ? over : mainWindow_;
    if (over && over->screen())
        setScreen(over->screen());
    const QRect main = owner->frameGeometry();
    const QScreen *screen = owner->screen();
    // Over a full-screen window no place beside it is free, and the
    // window goes to the screen's right edge, where the view's picture
    // leaves the least out.
    const QWidget *area = over ? nullptr : mainWindow_->findChild<QWidget *>(QStringLiteral("IVisual"));
    const QRect areaRect = area ? QRect(area->mapToGlobal(QPoint(0, 0)), area->size()) : main;
    const auto place = [&] {
        if (!screen)
            return;
        // Not taller than the screen, so that the button stays in reach.
        const QRect free = screen->availableGeometry();
        if (height() > free.height() - 40)
            resize(width(), std::max(minimumSizeHint().height(), free.height() - 40));
        // Before its first showing the window has no frame yet: the main
        // window's, which the window manager gives alike, stands in for it.
        const QSize margins = testAttribute(Qt::WA_WState_Created) && windowHandle() && windowHandle()->isVisible()
                                  ? frameGeometry().size() - size()
                                  : mainWindow_->frameGeometry().size() - mainWindow_->size();
        const QSize frame = size() + margins.expandedTo(QSize(0, 0));
        const QPoint at = TPseudocodeWindow::Beside(main, frame, free, areaRect);
        move(at);
    };
    place();
    // A window is stacked with the one it belongs to: the main window's
    // would stay under the full-screen view that covers the main window.
    // The handle is made first, so that the window manager learns the
    // owner with the window itself.
    create();
    QWindow *handle = windowHandle();
    QWindow *ownerHandle = owner->windowHandle();
    if (handle && ownerHandle && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
    const bool wasOpen = isVisible();
    show();
    // At the screen's edge the frame, known once shown, must fit too.
    if (!over) {
        if (screen && !screen->availableGeometry().contains(frameGeometry()))
            place();
        return;
    }
    place();
    // Already open under the view when the view came, it comes up over it.
    if (wasOpen)
        raise();
}

void TCostWindow::TakeFocus()
{
    QWidget *had = mainWindow_->focusWidget();
    if (had && had != mainWindow_ && had->window() == mainWindow_)
        returnFocus_ = had;
    const int marked = int(model_->Marked());
    if (marked >= 0)
        table_->setCurrentIndex(model_->index(marked, 0));
    else if (model_->rowCount() > 0)
        table_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
    raise();
    activateWindow();
    table_->setFocus(Qt::OtherFocusReason);
}

void TCostWindow::closeEvent(QCloseEvent *event)
{
    // Closed while it has the focus (by F3, Escape or its close button,
    // which all come here while it is still active), the window hands the
    // focus back to where it came from, so that a screen reader does not land on the bare main
    // window.
    const bool hadFocus = isActiveWindow() || (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()));
    if (hadFocus && mainWindow_->isVisible()) {
        // Once the window is gone: while it hides, the platform may still
        // take the activation from the main window.
        QTimer::singleShot(0, mainWindow_, [main = mainWindow_, back = returnFocus_] {
            QWidget *target = back;
            if (!target || !target->isVisible() || !target->isEnabled() || target->window() != main)
                target = main->findChild<QWidget *>(QStringLiteral("IVisual"));
            main->activateWindow();
            if (target)
                target->setFocus(Qt::OtherFocusReason);
        });
    }
    returnFocus_ = nullptr;
    QWidget::closeEvent(event);
}

void TCostWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 || event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
