#include "TCostView.h"

#include "ErrorBox.h"
#include "ICostPlot.h"
#include "TChosenKeys.h"
#include "TCostCsv.h"
#include "TCostPage.h"
#include "TCostPlotLoader.h"
#include "TCostWindow.h"
#include "TFMain.h"
#include "THeap.h"
#include "TLesson.h"
#include "TPictureFile.h"
#include "TSaveDialog.h"
#include "TSaveWhole.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The keys the button adds, and so the heap's largest size.
constexpr std::int32_t LastKey = 35;

// Clears a flag when the scope ends, however it ends.
class TFlagScope {
public:
    // The flag must outlive the scope. The destructor writes false instead of the earlier value,
    // so a caller tests the flag first and does not nest two scopes on it.
    explicit TFlagScope(bool &flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~TFlagScope() { flag_ = false; }
    // A copy would clear the flag once more, possibly while the first scope still runs.
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &flag_;
};

} // namespace

TCostView::TCostView(TFMain &window)
    : QObject(&window)
    , PluginFolders(TCostPlotLoader::DefaultFolders())
    , main_(window)
    , folder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    ToggleAction = new QAction(QStringLiteral("What it costs"), this);
    ToggleAction->setObjectName(QStringLiteral("CostViewAction"));
    ToggleAction->setShortcut(QKeySequence(Qt::Key_F3));
    connect(ToggleAction, &QAction::triggered, this, Guarded([this] { Toggle(); }));
}

TCostWindow &TCostView::MadeWindow()
{
    if (!window_) {
        QString why;
        ICostPlotFactory *factory = TCostPlotLoader::Load(PluginFolders, why);
        window_ = new TCostWindow(&main_, factory, why);
        // F3 closes the window from the window itself too, the same action.
        window_->addAction(ToggleAction);
        connect(window_->AddOneByOne, &QPushButton::clicked, this, Guarded([this] { AddOneByOne(); }));
        connect(window_->SavePng, &QAction::triggered, this, Guarded([this] {
            Ask(QStringLiteral("Save plot"), QStringLiteral("quorvel-cost.png"), QStringLiteral("PNG pictures (*.png)"),
                QStringLiteral("png"), [this](const QString &path) { return SavePngTo(path); });
        }));
        connect(window_->SaveSvg, &QAction::triggered, this, Guarded([this] {
            Ask(QStringLiteral("Save plot"), QStringLiteral("quorvel-cost.svg"),
                QStringLiteral("SVG drawings (*.svg)"), QStringLiteral("svg"),
                [this](const QString &path) { return SaveSvgTo(path); });
        }));
        connect(window_->SaveCsv, &QAction::triggered, this, Guarded([this] {
            Ask(QStringLiteral("Save figures"), QStringLiteral("quorvel-cost.csv"),
                QStringLiteral("Comma-separated values (*.csv)"), QStringLiteral("csv"),
                [this](const QString &path) { return SaveCsvTo(path); });
        }));
        Refresh();
    }
    return *window_;
}

void TCostView::Toggle()
{
    if (window_ && window_->isVisible()) {
        window_->close();
        return;
    }
    MadeWindow();
    Update();
    QWidget *over = Over ? Over() : nullptr;
    window_->Open(over);
    // Over the presentation view the keys stay in the view, which the
    // teacher steps through; beside the main window the view is what the
    // key was pressed for, and a screen reader goes there with the focus.
    if (!over)
        window_->TakeFocus();
}

void TCostView::PlaceAgain()
{
    if (window_ && window_->isVisible())
        window_->Open(Over ? Over() : nullptr);
}

void TCostView::Record(const TLessonStep &step)
{
    // The ledger takes the step even while the history looks back. The window then keeps its
    // earlier figures, and ShowLive brings in what was added meanwhile.
    ledger_.Record(step);
    if (!recorded_)
        Refresh();
}

void TCostView::ShowRecorded(const TLessonStep &step)
{
    recorded_.emplace(step.CommandNumber, step.Number);
    Refresh();
}

void TCostView::ShowLive()
{
    recorded_.reset();
    Refresh();
}

std::vector<TCommandCost> TCostView::Rows() const
{
    return recorded_ ? ledger_.AsFarAs(recorded_->first, recorded_->second) : ledger_.Commands();
}

void TCostView::Refresh()
{
    // A closed window is brought up to date when it opens again.
    if (window_ && window_->isVisible())
        Update();
}

void TCostView::Update()
{
    const std::vector<TCommandCost> rows = Rows();
    // The last row is the marked one. The size is made signed before 1 is taken off, so that no
    // rows give -1, which marks nothing.
    window_->Show(rows, std::ptrdiff_t(rows.size()) - 1);
}

// running_ stays set from before the heap is made until after the last key, so a second call
// during the run returns at once, even between two commands.
void TCostView::AddOneByOne()
{
    if (running_ || main_.CommandRunning() || !main_.FormEnabled() || (Busy && Busy()))
        return;
    const TFlagScope running(running_);
    if (window_)
        window_->AddOneByOne->setEnabled(false);
    TChosenKeys::Create(main_, {});
    for (std::int32_t key = 1; key <= LastKey; ++key) {
        // A close asked for during a command is carried out when it ends.
        if (main_.CloseRequested() || !main_.isVisible())
            break;
        TChosenKeys::Add(main_, key);
    }
    if (window_)
        window_->AddOneByOne->setEnabled(true);
}

// Turns the dialog's answer into a saved file: with the suffix "csv", "heap" becomes "heap.csv",
// while "heap.txt" stays as typed. The save function shows its own error, so a false result needs
// no more than a return here.
void TCostView::Ask(const QString &caption, const QString &name, const QString &filter, const QString &suffix,
                    const std::function<bool(const QString &)> &save)
{
    const QString suggested = QDir(LastFolder ? LastFolder() : folder_).filePath(name);
    QString path;
    if (AskPath) {
        path = AskPath(caption, suggested, filter);
    } else {
        TSaveDialog dialog(window_, caption, suggested, filter, suffix);
        path = dialog.Ask();
    }
    if (path.isEmpty())
        return;
    // A name typed without its ending gets it, so that the file opens by a click.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    // Only a file written makes its folder the one the next dialog opens in.
    if (!save(path))
        return;
    folder_ = QFileInfo(path).absolutePath();
    if (Saved)
        Saved(folder_);
}

// An empty error text stands for success throughout the exports. The bool tells Ask whether the
// file was written.
bool TCostView::Report(const QString &error)
{
    if (error.isEmpty())
        return true;
    ShowErrorBox(error);
    return false;
}

bool TCostView::SavePngTo(const QString &path)
{
    // Makes the window if the view was never opened, since the plot belongs to it.
    ICostPlot *plot = MadeWindow().Plot();
    if (!plot)
        return Report(QStringLiteral("Could not write the file \"%1\": the plot could not be shown")
                          .arg(QDir::toNativeSeparators(path)));
    return Report(TPictureFile::SavePng(plot->Picture(), path));
}

bool TCostView::SaveSvgTo(const QString &path)
{
    ICostPlot *plot = MadeWindow().Plot();
    if (!plot)
        return Report(QStringLiteral("Could not write the file \"%1\": the plot could not be shown")
                          .arg(QDir::toNativeSeparators(path)));
    return Report(SaveWhole(path, [plot](QIODevice &device) { return plot->WriteSvg(device); }));
}

bool TCostView::SaveCsvTo(const QString &path)
{
    // Every command of the session, whole, even while the history looks
    // back at an earlier one, which the last column marks.
    const std::vector<TCommandCost> &rows = ledger_.Commands();
    std::ptrdiff_t shown = std::ptrdiff_t(rows.size()) - 1;
    if (recorded_) {
        const TCommandCost *row = ledger_.Find(recorded_->first);
        shown = row ? row - rows.data() : -1;
    }
    const QByteArray text = CostCsv(rows, shown).toLatin1();
    return Report(SaveWhole(path, [&text](QIODevice &device) { return device.write(text) == text.size(); }));
}

// Nothing is drawn until the returned function is called. It captures this, so the view must still
// exist then.
TLessonAppendix TCostView::Appendix()
{
    return [this](QPainter &painter, const QSizeF &page, const std::function<void()> &newPage) {
        // The handout holds the whole session, as its steps do.
        const std::vector<TCommandCost> rows = ledger_.Commands();
        ICostPlot *plot = MadeWindow().Plot();
        // Stays empty when there is no plot, and the page is still drawn with the rows.
        TCostPage::TPlot draw;
        if (plot) {
            // The window and the handout share one plot object, so it is filled with all rows for
            // the drawing and set back to Rows() afterwards, which may end at an earlier step.
            plot->Show(rows, std::ptrdiff_t(rows.size()) - 1);
            draw = [plot](QPainter &on, const QRectF &target) { plot->Render(on, target); };
        }
        const bool drawn = TCostPage::Draw(painter, page, newPage, rows, draw);
        // The window shows what it showed before.
        if (plot) {
            const std::vector<TCommandCost> shown = Rows();
            plot->Show(shown, std::ptrdiff_t(shown.size()) - 1);
        }
        return drawn;
    };
}
