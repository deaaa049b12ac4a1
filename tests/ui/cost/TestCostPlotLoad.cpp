// The charting library comes with the cost view, not with the program: it is
// not mapped into the process until the view first opens, and a plot plugin
// that cannot be found leaves the rest of the view working and says why.
// A process of its own, since once loaded the library stays.

#include "ProgramFixture.h"
#include "TChosenKeys.h"
#include "TCostTableModel.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TProgram.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace ProgramFixture;

namespace {

// Whether a library whose file name holds the text is mapped into this process.
bool Mapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

} // namespace

class TestCostPlotLoad : public QObject {
    Q_OBJECT

private slots:
    void chartsLibraryComesWithTheView();
    void missingPluginIsSaid();
};

void TestCostPlotLoad::chartsLibraryComesWithTheView()
{
    QVERIFY(QFile::exists(QStringLiteral("/proc/self/maps")));
    TProgram program;
    program.Cost->PluginFolders = {QStringLiteral(QUORVEL_PLOT_FOLDER)};
    QVERIFY(ShowProgram(program));
    TChosenKeys::Create(program.FMain, {3, 1, 2});
    QVERIFY(!Mapped("libQt6Charts"));
    QVERIFY(!Mapped("quorvel-cost-plot"));
    program.Cost->Toggle();
    QVERIFY(program.Cost->Window()->Plot());
    QVERIFY(Mapped("libQt6Charts"));
    QVERIFY(Mapped("quorvel-cost-plot"));
}

void TestCostPlotLoad::missingPluginIsSaid()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    TProgram program;
    program.Cost->PluginFolders = {empty.path()};
    QVERIFY(ShowProgram(program));
    TChosenKeys::Create(program.FMain, {3, 1, 2});
    program.Cost->Toggle();
    TCostWindow *window = program.Cost->Window();
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->Plot());
    const auto *missing = window->findChild<QLabel *>(QStringLiteral("CostPlotMissing"));
    QVERIFY(missing);
    QVERIFY2(missing->text().contains(empty.path()), qPrintable(missing->text()));
    QVERIFY(!window->SavePng->isEnabled());
    QVERIFY(!window->SaveSvg->isEnabled());
    // The table and the CSV file need no plot.
    QCOMPARE(window->Model()->rowCount(), 1);
    QVERIFY(window->SaveCsv->isEnabled());
}

QTEST_MAIN(TestCostPlotLoad)
#include "TestCostPlotLoad.moc"
