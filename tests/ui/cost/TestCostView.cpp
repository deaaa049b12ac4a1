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
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <bit>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// The bars of the command on display, drawn by the plot in this colour.
constexpr QRgb MarkedBar = 0xff7db8f0u;

// The hand-worked session: Create heap from keys 17 58 42 makes 17 over 58
// and 42 (3 units: each element; Φ 0 to 2); Add key 5 places one root and
// links twice, 5 over 42 and then 5 over 17 (3 units, Φ 2 to 1), where the
// lazy heap only joins the root (1 unit, Φ 2 to 3); Extract minimum looks at
// the one root and returns its two children, which differ in order (3
// units, Φ 1 to 2), while the lazy heap looks at its three roots, returns
// nothing and links nothing, since 17's tree and 42 differ in order (3
// units, Φ 3 to 2).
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
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void csvRowsEqualTheTable_data();
    void csvRowsEqualTheTable();
    void plotIsWrittenWhole_data();
    void plotIsWrittenWhole();
    void unwritableTargetIsReported_data();
    void unwritableTargetIsReported();
    void handoutHoldsTheCostPage();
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
    QCOMPARE(TableRow(model, 0), (QStringList{"1", "Create heap from keys", "3", "0", "2", "5", "3", "2", "5", "3",
                                              "5", "3", "5"}));
    TChosenKeys::Add(run.main, 5);
    QTest::mouseClick(run.main.BDelmin, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(TableRow(model, 1),
             (QStringList{"2", "Add key", "3", "2", "1", "2", "1", "3", "2", "6", "7", "4", "7"}));
    QCOMPARE(TableRow(model, 2),
             (QStringList{"3", "Extract minimum", "3", "1", "2", "4", "3", "2", "2", "9", "11", "7", "9"}));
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
    // The main window keeps the focus and its keys.
    QCOMPARE(QApplication::activeWindow(), &run.main);
    QTest::keyClick(&run.main, Qt::Key_F3);
    QTRY_VERIFY(!run.cost.Window()->isVisible());
    QVERIFY(run.program.AreaMenu->Menu()->actions().contains(run.cost.ToggleAction));
    run.cost.ToggleAction->trigger();
    QTRY_VERIFY(run.cost.Window()->isVisible());
    QTest::keyClick(run.cost.Window(), Qt::Key_Escape);
    QTRY_VERIFY(!run.cost.Window()->isVisible());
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
    QTest::addColumn<bool>("lookBack");
    QTest::newRow("at the newest step") << false;
    QTest::newRow("looking back into the extraction") << true;
}

void TestCostView::csvRowsEqualTheTable()
{
    QFETCH(bool, lookBack);

    TCostProgram run;
    QVERIFY(ShowProgram(run.program));
    run.cost.Toggle();
    WorkedSession(run.main);
    if (lookBack)
        QTest::keyClick(&run.main, Qt::Key_PageUp);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cost.csv"));
    QVERIFY(run.cost.SaveCsvTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    const QAbstractItemModel &model = *run.cost.Window()->Model();
    QCOMPARE(lines.size(), model.rowCount() + 1);
    QCOMPARE(lines[0].split(QLatin1Char(',')), TableHeader(model));
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(lines[row + 1].split(QLatin1Char(',')), TableRow(model, row));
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
        QCOMPARE(picture.size(), plot->size() * plot->devicePixelRatioF());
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
    for (const QString &row : {QStringLiteral("1 Create heap from keys 3 0 2 5 3 2 5 3 5 3 5"),
                               QStringLiteral("2 Add key 3 2 1 2 1 3 2 6 7 4 7"),
                               QStringLiteral("3 Extract minimum 3 1 2 4 3 2 2 9 11 7 9")})
        QVERIFY2(costs.contains(row), qPrintable(costs.right(700)));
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
