// The cost view in the whole program: it follows the commands as they run
// and the history as it moves, its table holds the figures worked by hand,
// its CSV file holds the table's rows, the plot is written as PNG and SVG
// through QSaveFile (a target that cannot be written gets the error box and
// leaves no file), the lesson handout gets the cost page, and the button
// adds 1 to 35 one by one.

#include "ErrorBoxReader.h"
#include "ICostPlot.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TAreaMenu.h"
#include "TChosenKeys.h"
#include "TCostTableModel.h"
#include "TCostTexts.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TFMain.h"
#include "THeap.h"
#include "THistoryExports.h"
#include "THistoryView.h"
#include "TProgram.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cmath>
#include <optional>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// The bars of the command on display, drawn by the plot in this colour.
constexpr QRgb MarkedBar = 0xff7db8f0u;
// The plot's colours: the eager heap's bars and lines, the lazy heap's, and
// the darker ones of the points and of Φ.
constexpr QRgb EagerColour = 0xff2a6fb0u;
constexpr QRgb LazyColour = 0xffe07b20u;
constexpr QRgb EagerPointColour = 0xff102e52u;
constexpr QRgb LazyPointColour = 0xff8a3f00u;

// The hand-worked session: Create heap from keys 17 58 42 makes 17 over 58
// and 42 (3 units: each element; Φ 0 to 2); Add key 5 places one root and
// links twice, 5 over 42 and then 5 over 17 (3 units, Φ 2 to 1), where the
// lazy heap only joins the root (1 unit, Φ 4 to 6, two for each tree);
// Extract minimum looks at the one root and returns its two children, which
// differ in order (3 units, Φ 1 to 2), while the lazy heap looks at its
// three roots, returns nothing and links nothing, since 17's tree and 42
// differ in order (3 units, Φ 6 to 4).
void WorkedSession(TFMain &main)
{
    TChosenKeys::Create(main, {17, 58, 42});
    TChosenKeys::Add(main, 5);
    QTest::mouseClick(main.BDelmin, Qt::LeftButton);
}

// One table row as the CSV file writes it.
QStringList TableRow(const QAbstractItemModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(model.index(row, column).data().toString());
    return cells;
}

QStringList TableHeader(const QAbstractItemModel &model)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(model.headerData(column, Qt::Horizontal).toString().replace(QStringLiteral("\u03a6"),
                                                                                  QStringLiteral("Phi")));
    return cells;
}

qsizetype Count(const QImage &picture, QRgb colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            count += line[x] == colour;
    }
    return count;
}

// Pixels within a few steps of each channel of a colour, as antialiasing
// leaves the middle of a line or a marker.
qsizetype Near(const QImage &picture, QRgb colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            count += std::abs(qRed(line[x]) - qRed(colour)) <= 12 && std::abs(qGreen(line[x]) - qGreen(colour)) <= 12
                     && std::abs(qBlue(line[x]) - qBlue(colour)) <= 12;
    }
    return count;
}

// A word of a page as pdftotext -bbox gives it, its box in points.
struct TWord {
    QString Text;
    QRectF Box;
};

std::vector<TWord> Words(const QString &html)
{
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<TWord> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back(TWord{m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The box of the first run of words on one line that is the given name and
// stands alone in a legend: nothing on its line right after it closer than
// a word's gap apart, so that a heading or a sentence is not taken.
std::optional<QRectF> Legend(const std::vector<TWord> &words, const QStringList &name)
{
    for (std::size_t i = 0; i + std::size_t(name.size()) <= words.size(); ++i) {
        bool same = true;
        QRectF box = words[i].Box;
        for (qsizetype j = 0; j < name.size() && same; ++j) {
            const TWord &word = words[i + std::size_t(j)];
            same = word.Text == name[j] && std::abs(word.Box.top() - box.top()) < 0.5;
            box = box.united(word.Box);
        }
        if (!same)
            continue;
        // In a legend the sample stands left of the name: a gap of at least
        // two lines' height before it, with no word in between.
        bool clear = true;
        for (const TWord &other : words) {
            if (std::abs(other.Box.top() - box.top()) < 0.5 && other.Box.right() <= box.left()
                && other.Box.right() > box.left() - box.height() * 2)
                clear = false;
        }
        if (clear)
            return box;
    }
    return std::nullopt;
}

// The number of runs of a colour along one row of a picture, and the
// pixels they cover.
std::pair<int, int> Runs(const QImage &picture, int y, int from, int to, QRgb colour)
{
    int runs = 0;
    int covered = 0;
    bool in = false;
    for (int x = from; x < to; ++x) {
        const bool near = Near(picture.copy(x, y, 1, 1), colour) > 0;
        runs += near && !in;
        covered += near;
        in = near;
    }
    return {runs, covered};
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The program shown with its cost view found in the build.
struct TCostProgram {
    TProgram program;
    TFMain &main = program.FMain;
    TCostView &cost = *program.Cost;

    TCostProgram() { cost.PluginFolders = {QStringLiteral(QUORVEL_PLOT_FOLDER)}; }
};

} // namespace

class TestCostView : public QObject {
    Q_OBJECT

private slots:
    void viewFollowsCommandsAndHistory();
    void keyAndMenuOpenAndClose();
    void focusComesAndGoesBack_data();
    void focusComesAndGoesBack();
    void cellsReadWithTheirNames();
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void csvRowsEqualTheTable_data();
    void csvRowsEqualTheTable();
    void plotIsWrittenWhole_data();
    void plotIsWrittenWhole();
    void unwritableTargetIsReported_data();
    void unwritableTargetIsReported();
    void handoutHoldsTheCostPage();
    void legendTellsTheLinesApart();
    void sentenceSaysWhatTheCommandCost();
    void addOneToThirtyFive_data();
    void addOneToThirtyFive();
};

void TestCostView::viewFollowsCommandsAndHistory()
{
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    TCostWindow *window = run.cost.Window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY2(window->Plot(), "the plot's plugin was not loaded");
    const QImage empty = window->Plot()->Picture();
    QCOMPARE(Count(empty, MarkedBar), 0);
    const TCostTableModel &model = *window->Model();
    QCOMPARE(model.rowCount(), 0);

    TChosenKeys::Create(run.main, {17, 58, 42});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(TableRow(model, 0), (QStringList{"1", "Create heap from keys", "3", "0", "2", "5", "3", "4", "7", "3",
                                              "5", "3", "7"}));
    TChosenKeys::Add(run.main, 5);
    QTest::mouseClick(run.main.BDelmin, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(TableRow(model, 1),
             (QStringList{"2", "Add key", "3", "2", "1", "2", "1", "6", "3", "6", "7", "4", "10"}));
    QCOMPARE(TableRow(model, 2),
             (QStringList{"3", "Extract minimum", "3", "1", "2", "4", "3", "4", "1", "9", "11", "7", "11"}));
    QCOMPARE(model.Marked(), 2);
    QCOMPARE(model.headerData(2, Qt::Vertical, Qt::AccessibleTextRole).toString(), QStringLiteral("on display"));
    QCOMPARE(model.headerData(1, Qt::Vertical, Qt::AccessibleTextRole).toString(), QString());
    QVERIFY(Count(window->Plot()->Picture(), MarkedBar) > 0);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(window->Table());
    QVERIFY(table);
    QVERIFY2(table->text(QAccessible::Description).contains(QStringLiteral("command 3, Extract minimum")),
             qPrintable(table->text(QAccessible::Description)));

    // Back at the first step, the view stands where it stood then.
    QTest::keyClick(&run.main, Qt::Key_Home);
    QVERIFY(run.program.History->LookingBack());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.Marked(), 0);
    QCOMPARE(TableRow(model, 0)[2], QStringLiteral("3"));
    QVERIFY2(table->text(QAccessible::Description).contains(QStringLiteral("command 1,")),
             qPrintable(table->text(QAccessible::Description)));
    // One step back from the newest: the extraction's first steps, not yet
    // all of it.
    QTest::keyClick(&run.main, Qt::Key_End);
    QTest::keyClick(&run.main, Qt::Key_PageUp);
    const TLessonStep *shown = run.program.History->ShownStep();
    QVERIFY(shown);
    QCOMPARE(shown->CommandNumber, 3);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.Rows().back(), run.cost.Ledger().AsFarAs(*shown).back());
    QVERIFY(!model.Rows().back().Finished);
    // At the newest step again, the whole session.
    QTest::keyClick(&run.main, Qt::Key_End);
    QVERIFY(!run.program.History->LookingBack());
    QCOMPARE(model.Rows(), run.cost.Ledger().Commands());
    QVERIFY(model.Rows().back().Finished);
}

void TestCostView::keyAndMenuOpenAndClose()
{
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    // Made only when first opened.
    QVERIFY(!run.cost.Window());
    TChosenKeys::Create(run.main, {4, 8});
    QTest::keyClick(&run.main, Qt::Key_F3);
    QVERIFY(run.cost.Window());
    QTRY_VERIFY(run.cost.Window()->isVisible());
    // Opened while closed commands ran, it shows them all.
    QCOMPARE(run.cost.Window()->Model()->rowCount(), 1);
    // The view takes the focus, and F3 there closes it again.
    QTRY_COMPARE(QApplication::activeWindow(), run.cost.Window());
    QTest::keyClick(run.cost.Window()->Table(), Qt::Key_F3);
    QTRY_VERIFY(!run.cost.Window()->isVisible());
    QVERIFY(run.program.AreaMenu->Menu()->actions().contains(run.cost.ToggleAction));
    run.cost.ToggleAction->trigger();
    QTRY_VERIFY(run.cost.Window()->isVisible());
    QTest::keyClick(run.cost.Window(), Qt::Key_Escape);
    QTRY_VERIFY(!run.cost.Window()->isVisible());
}

void TestCostView::focusComesAndGoesBack_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<bool>("fromButton");
    QTest::addColumn<bool>("buttonHidden");

    QTest::newRow("F3, back to the button") << "F3" << true << false;
    QTest::newRow("Escape, back to the button") << "Escape" << true << false;
    QTest::newRow("close button, back to the button") << "close" << true << false;
    QTest::newRow("opened from the menu, back to the picture") << "Escape" << false << false;
    QTest::newRow("the button hidden meanwhile, back to the picture") << "F3" << true << true;
}

// F3 puts the focus in the table, on the row on display, so that a screen
// reader reads it at once; closing the view gives it back to the main
// window's control that had it, or to the heap's picture, never to the bare
// window.
void TestCostView::focusComesAndGoesBack()
{
    QFETCH(QString, closedBy);
    QFETCH(bool, fromButton);
    QFETCH(bool, buttonHidden);

    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    WorkedSession(run.main);
    // Back at the union, so that the row on display is not the last.
    QTest::keyClick(&run.main, Qt::Key_Home);
    QTest::keyClick(&run.main, Qt::Key_PageDown);
    QCOMPARE(run.program.History->ShownStep()->CommandNumber, 2);
    QPushButton *button = run.main.BDelmin;
    if (fromButton) {
        button->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_F3);
    } else {
        // No control of the main window has the focus.
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        QVERIFY(!run.main.focusWidget());
        run.cost.ToggleAction->trigger();
    }
    TCostWindow *window = run.cost.Window();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTRY_COMPARE(QApplication::focusWidget(), window->Table());
    QCOMPARE(window->Table()->currentIndex().row(), 1);
    QCOMPARE(window->Model()->Marked(), 1);

    if (buttonHidden)
        button->hide();
    if (closedBy == u"F3")
        QTest::keyClick(window->Table(), Qt::Key_F3);
    else if (closedBy == u"Escape")
        QTest::keyClick(window->Table(), Qt::Key_Escape);
    else
        QVERIFY(window->close());
    QTRY_VERIFY(!window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &run.main);
    QWidget *expected = fromButton && !buttonHidden ? static_cast<QWidget *>(button) : run.main.IVisual;
    QTRY_COMPARE(QApplication::focusWidget(), expected);
}

// A screen reader hears each row with its command first and every figure
// after its column's name, and each other cell with its command and its
// column's name; a cell's description says only whether it is on display,
// since the column's heading is said anyway.
void TestCostView::cellsReadWithTheirNames()
{
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    WorkedSession(run.main);
    TCostWindow *window = run.cost.Window();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(window->Table());
    QVERIFY(table);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 3);
    const auto name = [cells](int row, int column) {
        QAccessibleInterface *cell = cells->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };
    const auto description = [cells](int row, int column) {
        QAccessibleInterface *cell = cells->cellAt(row, column);
        return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)");
    };
    QCOMPARE(name(1, 0), QStringLiteral("Command 2, Add key: actual 3, \u03a6 2 to 1, amortised 2, lazy actual 1, "
                                        "lazy \u03a6 4 to 6, lazy amortised 3, total actual 6, total amortised 7, "
                                        "lazy total actual 4, lazy total amortised 10"));
    QCOMPARE(name(1, 1), QStringLiteral("Command 2: Add key"));
    QCOMPARE(name(1, 3), QStringLiteral("Command 2: \u03a6 before 2"));
    QCOMPARE(name(2, 12), QStringLiteral("Command 3: lazy total amortised 11"));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < cells->columnCount(); ++column)
            QCOMPARE(description(row, column), row == 2 ? QStringLiteral("on display") : QString());
    }
    // Looking back into the extraction, its row says so far.
    QTest::keyClick(&run.main, Qt::Key_PageUp);
    QVERIFY(name(2, 0).startsWith(QStringLiteral("Command 3, Extract minimum, so far: actual ")));
}

void TestCostView::tabReachesEveryControl_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

// A keyboard user who has moved to the cost window reaches the table and
// the button by Tab alone, either way round, and every place the focus
// stops at has a name for a screen reader.
void TestCostView::tabReachesEveryControl()
{
    QFETCH(bool, forward);
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    TChosenKeys::Create(run.main, {4, 8});
    run.cost.Toggle();
    TCostWindow *window = run.cost.Window();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *table = window->findChild<QTableView *>(QStringLiteral("CostTable"));
    QVERIFY(table);
    table->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), table);

    QList<QWidget *> stops;
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->window(), window);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(focus);
        QVERIFY(reader);
        QVERIFY2(!reader->text(QAccessible::Name).isEmpty(), qPrintable(focus->metaObject()->className()));
        if (!stops.contains(focus))
            stops << focus;
    }
    QVERIFY(stops.contains(window->AddOneByOne));
    QVERIFY(stops.contains(table));
}

void TestCostView::csvRowsEqualTheTable_data()
{
    QTest::addColumn<int>("lookBack");
    QTest::addColumn<int>("shownRow");
    QTest::newRow("at the newest step") << 0 << 2;
    QTest::newRow("looking back into the extraction") << 1 << 2;
    QTest::newRow("looking back at the first command") << 20 << 0;
}

// The file holds every command of the session, whole, as the table holds
// them at the newest step, however far the history looks back, and its
// last column marks the command on display.
void TestCostView::csvRowsEqualTheTable()
{
    QFETCH(int, lookBack);
    QFETCH(int, shownRow);

    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    WorkedSession(run.main);
    run.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.main));
    const QAbstractItemModel &model = *run.cost.Window()->Model();
    std::vector<QStringList> newest;
    for (int row = 0; row < model.rowCount(); ++row)
        newest.push_back(TableRow(model, row));
    QCOMPARE(newest.size(), std::size_t(3));
    for (int press = 0; press < lookBack; ++press)
        QTest::keyClick(&run.main, Qt::Key_PageUp);
    QCOMPARE(run.program.History->LookingBack(), lookBack > 0);
    QCOMPARE(model.rowCount(), shownRow + 1);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cost.csv"));
    QVERIFY(run.cost.SaveCsvTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), int(newest.size()) + 1);
    QCOMPARE(lines[0].split(QLatin1Char(',')), TableHeader(model) << QStringLiteral("On display"));
    for (int row = 0; row < int(newest.size()); ++row) {
        QStringList fields = lines[row + 1].split(QLatin1Char(','));
        QCOMPARE(fields.takeLast(), row == shownRow ? QStringLiteral("yes") : QString());
        QCOMPARE(fields, newest[std::size_t(row)]);
    }
}

void TestCostView::plotIsWrittenWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("PNG") << "png";
    QTest::newRow("SVG") << "svg";
}

void TestCostView::plotIsWrittenWhole()
{
    QFETCH(QString, kind);

    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    WorkedSession(run.main);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An old file is replaced whole.
    const QString path = dir.filePath(QStringLiteral("plot"));
    {
        QFile old(path + QLatin1Char('.') + kind);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'o'));
    }
    QStringList asked;
    run.cost.AskPath = [&](const QString &, const QString &suggested, const QString &) {
        asked.append(suggested);
        return path;
    };
    (kind == u"png" ? run.cost.Window()->SavePng : run.cost.Window()->SaveSvg)->trigger();
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].endsWith(QStringLiteral("quorvel-cost.") + kind));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("plot.") + kind});
    QFile file(path + QLatin1Char('.') + kind);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(!data.contains(QByteArray(100, 'o')));
    const QWidget *plot = run.cost.Window()->Plot()->Widget();
    if (kind == u"png") {
        QImage picture;
        QVERIFY(picture.loadFromData(data, "PNG"));
        // Wide enough for a slide, drawn at a scale rather than stretched.
        QVERIFY2(picture.width() >= 1600, qPrintable(QString::number(picture.width())));
        QVERIFY(std::abs(double(picture.height()) / picture.width() - double(plot->height()) / plot->width()) < 0.01);
        QVERIFY(Count(picture, MarkedBar) > 0);
    } else {
        QVERIFY(data.startsWith("<?xml"));
        QVERIFY(data.contains("<svg"));
        QVERIFY(data.contains(QStringLiteral("width=\"%1").arg(plot->width()).toLatin1()));
        // The bars of the command on display are drawn in the plot's colour.
        QVERIFY(data.toLower().contains("#7db8f0"));
    }
}

void TestCostView::unwritableTargetIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");

    // Relative to a fresh folder that holds only "plain.txt".
    QTest::newRow("PNG, no such folder") << "png" << "missing/plot.png" << "No such file or directory";
    QTest::newRow("SVG, a file where a folder should be") << "svg" << "plain.txt/plot.svg" << "Not a directory";
    QTest::newRow("CSV, no such folder") << "csv" << "missing/cost.csv" << "No such file or directory";
}

void TestCostView::unwritableTargetIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, why);

    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    WorkedSession(run.main);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QStringList entries = Entries(dir.path());
    const QString path = dir.filePath(target);
    run.cost.AskPath = [&](const QString &, const QString &, const QString &) { return path; };
    const std::vector<TCommandCost> rows = run.cost.Rows();

    ErrorBoxReader boxes;
    TCostWindow &window = *run.cost.Window();
    (kind == u"png" ? window.SavePng : kind == u"svg" ? window.SaveSvg : window.SaveCsv)->trigger();

    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains(QDir::toNativeSeparators(path)), qPrintable(boxes.texts[0]));
    QVERIFY2(boxes.texts[0].contains(why), qPrintable(boxes.texts[0]));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(Entries(dir.path()), entries);
    QCOMPARE(run.cost.Rows(), rows);
}

void TestCostView::handoutHoldsTheCostPage()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    // The view was never opened: the handout loads the plot for its page.
    WorkedSession(run.main);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    QVERIFY(run.program.Exports->SaveLessonTo(path));
    QProcess process;
    // In layout mode, so that each row of the table stays a line.
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The steps come first, then the cost page on a page of its own.
    const qsizetype page = text.indexOf(QStringLiteral("\fWhat it costs"));
    QVERIFY2(page > 0, qPrintable(text.right(2000)));
    QVERIFY(text.lastIndexOf(QStringLiteral("Command 3: Extract minimum")) < page);
    const QString costs = text.mid(page).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QVERIFY2(costs.contains(QStringLiteral("the number of trees in the root list")), qPrintable(costs));
    QVERIFY2(costs.contains(QStringLiteral("Lazy total amortised")), qPrintable(costs));
    // The table's rows, worked by hand (see WorkedSession).
    for (const QString &row : {QStringLiteral("1 Create heap from keys 3 0 2 5 3 4 7 3 5 3 7"),
                               QStringLiteral("2 Add key 3 2 1 2 1 6 3 6 7 4 10"),
                               QStringLiteral("3 Extract minimum 3 1 2 4 3 4 1 9 11 7 11")})
        QVERIFY2(costs.contains(row), qPrintable(costs.right(700)));
    // The sentence on where each heap pays stands once on the page, and the
    // plot says what the last command cost.
    const QString pays = TCostTexts::WhereEachPays();
    QCOMPARE(costs.count(pays), 1);
    QVERIFY2(costs.contains(TCostTexts::CommandSentence(run.cost.Ledger().Commands().back())), qPrintable(costs));

    // Where the words stand on the cost page, in points.
    process.start(pdftotext, {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"), QStringLiteral("3"),
                              QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    const std::vector<TWord> words = Words(QString::fromUtf8(process.readAllStandardOutput()));
    QVERIFY(words.size() > 100);
    // No two words of one line run into each other: no heading is cut.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const TWord &left = words[i - 1];
        const TWord &right = words[i];
        if (std::abs(left.Box.top() - right.Box.top()) < 0.5 && right.Box.left() > left.Box.left())
            QVERIFY2(left.Box.right() <= right.Box.left() + 0.5,
                     qPrintable(QStringLiteral("%1 runs into %2").arg(left.Text, right.Text)));
    }
    // The page drawn, at 2 pixels a point: every legend entry has its sample
    // just left of its name, in its series' colour.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY(!pdftoppm.isEmpty());
    const QString picture = dir.filePath(QStringLiteral("page"));
    process.start(pdftoppm, {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"), QStringLiteral("3"),
                             QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-singlefile"),
                             QStringLiteral("-png"), path, picture});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    QImage drawn;
    QVERIFY(drawn.load(picture + QStringLiteral(".png")));
    const struct {
        QStringList name;
        QRgb colour;
    } entries[] = {
        {{QStringLiteral("Lazy"), QStringLiteral("actual")}, LazyColour},
        {{QStringLiteral("Amortised")}, EagerPointColour},
        {{QStringLiteral("Lazy"), QStringLiteral("amortised")}, LazyPointColour},
        {{QStringLiteral("Total"), QStringLiteral("amortised")}, EagerColour},
        {{QStringLiteral("Lazy"), QStringLiteral("\u03a6")}, LazyPointColour},
    };
    // The plot stands between its first chart's title and the table.
    double plotTop = 0;
    double plotBottom = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].Text == u"Cost" && words[i + 1].Text == u"of" && plotTop == 0)
            plotTop = words[i].Box.top();
        if (words[i].Text == u"No." && words[i + 1].Text == u"Name")
            plotBottom = words[i].Box.top();
    }
    QVERIFY(plotTop > 0 && plotBottom > plotTop);
    std::vector<TWord> inPlot;
    for (const TWord &word : words) {
        if (word.Box.top() > plotTop && word.Box.top() < plotBottom)
            inPlot.push_back(word);
    }
    for (const auto &entry : entries) {
        const std::optional<QRectF> found = Legend(inPlot, entry.name);
        QVERIFY2(found, qPrintable(entry.name.join(QLatin1Char(' '))));
        // The sample: as long as two and a half lines of text are high.
        const QRectF box = *found;
        const QRect sample(QPointF(box.left() - box.height() * 3, box.top()).toPoint() * 2,
                           QSizeF(box.height() * 3, box.height()).toSize() * 2);
        QVERIFY2(Near(drawn.copy(sample), entry.colour) > 4, qPrintable(entry.name.join(QLatin1Char(' '))));
    }
}

// The totals' legend: in its first row the eager heap's solid line is one
// run of its colour, the dashed one several, and Φ's dotted line many more,
// shorter; each amortised point of the two heaps stays in sight where they
// fall together, the eager heap's filled circle inside the lazy heap's
// hollow square.
void TestCostView::legendTellsTheLinesApart()
{
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    WorkedSession(run.main);
    QWidget *plot = run.cost.Window()->Plot()->Widget();
    const QWidget *legend = plot->findChild<QWidget *>(QStringLiteral("TotalsLegend"));
    QVERIFY(legend);
    const QImage picture = run.cost.Window()->Plot()->Picture();
    const double scale = double(picture.width()) / plot->width();
    const QRect area(QPointF(legend->mapTo(plot, QPoint(0, 0))).toPoint() * scale, legend->size() * scale);
    const QImage seen = picture.copy(area);
    // The middle of the first row, where the samples' lines run.
    const int row = int((2 + legend->fontMetrics().height() / 2.0 + 2) * scale);
    const int cell = seen.width() / 3;
    const int sample = int(legend->fontMetrics().height() * 3 * scale);
    const auto [solid, solidCovered] = Runs(seen, row, 0, sample, EagerColour);
    const auto [dashed, dashedCovered] = Runs(seen, row, cell, cell + sample, EagerColour);
    const auto [dotted, dottedCovered] = Runs(seen, row, 2 * cell, 2 * cell + sample, EagerPointColour);
    QCOMPARE(solid, 1);
    QVERIFY2(dashed >= 3 && dotted > dashed, qPrintable(QStringLiteral("%1 %2").arg(dashed).arg(dotted)));
    QVERIFY(solidCovered > dashedCovered && dashedCovered > dottedCovered && dottedCovered > 0);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(legend));
    QVERIFY(reader);
    QVERIFY2(reader->text(QAccessible::Description).contains(QStringLiteral("Total amortised: dashed line")),
             qPrintable(reader->text(QAccessible::Description)));

    // Create heap gives both heaps the same figures but Φ: 3 actual, and
    // amortised 5 on the eager heap, 7 on the lazy. An empty heap then
    // costs 0 on both, amortised 0: the two points fall on one place.
    TChosenKeys::Create(run.main, {});
    TChosenKeys::Create(run.main, {});
    const std::vector<TCommandCost> rows = run.cost.Rows();
    QCOMPARE(rows.back().Eager.Amortised(), rows.back().Lazy.Amortised());
    const QImage both = run.cost.Window()->Plot()->Picture();
    QVERIFY(Near(both, EagerPointColour) > 0);
    QVERIFY(Near(both, LazyPointColour) > 0);
}

// Under the plot a sentence says what the command on display cost each
// heap and how Φ paid for it, and it follows the history.
void TestCostView::sentenceSaysWhatTheCommandCost()
{
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    const QLabel *sentence = run.cost.Window()->Plot()->Widget()->findChild<QLabel *>(QStringLiteral("WhereEachPays"));
    QVERIFY(sentence);
    QCOMPARE(sentence->text(), TCostTexts::NoCommand());
    WorkedSession(run.main);
    QCOMPARE(sentence->text(), QStringLiteral("Command 3, Extract minimum: the eager heap did 3 units, \u03a6 rose from "
                                              "1 to 2 and put 1 by, amortised 4; the lazy heap did 3 units, \u03a6 "
                                              "fell from 6 to 4 and paid 2 of them, amortised 1."));
    QTest::keyClick(&run.main, Qt::Key_Home);
    QTest::keyClick(&run.main, Qt::Key_PageDown);
    QCOMPARE(sentence->text(), QStringLiteral("Command 2, Add key, so far: the eager heap did 0 units, \u03a6 stayed at "
                                              "2, amortised 0; the lazy heap did 1 unit, \u03a6 rose from 4 to 6 and "
                                              "put 2 by, amortised 3."));
    QTest::keyClick(&run.main, Qt::Key_End);
    QVERIFY(sentence->text().startsWith(QStringLiteral("Command 3, Extract minimum: ")));
}

void TestCostView::addOneToThirtyFive_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("heapBefore");
    QTest::newRow("from no heap") << false << false;
    QTest::newRow("from a full heap, which is replaced") << false << true;
    QTest::newRow("refused while a lesson holds the commands") << true << true;
}

void TestCostView::addOneToThirtyFive()
{
    QFETCH(bool, busy);
    QFETCH(bool, heapBefore);

    InjectedKeys keys(SpreadKeys());
    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    if (heapBefore) {
        run.main.ENodeN1->setText(QStringLiteral("35"));
        QTest::mouseClick(run.main.BRandomHeap, Qt::LeftButton);
    }
    const std::size_t before = run.cost.Ledger().Commands().size();
    run.cost.Busy = [busy] { return busy; };
    run.cost.Toggle();
    QTest::mouseClick(run.cost.Window()->AddOneByOne, Qt::LeftButton);
    const std::vector<TCommandCost> &rows = run.cost.Ledger().Commands();
    if (busy) {
        QCOMPARE(rows.size(), before);
        return;
    }
    QCOMPARE(rows.size(), before + 36);
    QCOMPARE(rows[before].Command, TCommandKind::CreateFromKeys);
    QCOMPARE(rows[before].Eager.PhiAfter, 0);
    std::vector<std::int32_t> actual, expected;
    for (std::uint32_t count = 0; count < 35; ++count) {
        const TCommandCost &add = rows[before + 1 + count];
        QCOMPARE(add.Command, TCommandKind::AddKey);
        QCOMPARE(add.Eager.Amortised(), 2);
        actual.push_back(add.Eager.Actual);
        expected.push_back(1 + std::countr_one(count));
    }
    QCOMPARE(actual, expected);
    QVERIFY(run.main.CurrentHeap);
    QCOMPARE(run.main.CurrentHeap->Count, 35);
    QCOMPARE(run.cost.Window()->Model()->rowCount(), int(rows.size()));
    QVERIFY(run.cost.Window()->AddOneByOne->isEnabled());
}

QTEST_MAIN(TestCostView)
#include "TestCostView.moc"
