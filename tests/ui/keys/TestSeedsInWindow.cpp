// The session's seed in the whole program: shown in the strip below the
// panels and in About, chosen with "Use seed…", replayed with "Start
// again": the same seed and the same commands give the same heaps, also
// when the seed is chosen while a command is held at a pause.

#include "RecordText.h"
#include "AboutU.h"
#include "EntryDialogDriver.h"
#include "MainWindowFixture.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TRandomSource.h"
#include "TSeedActions.h"
#include "TStatusLabel.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cstdint>

using namespace MainWindowFixture;
using EntryDialogDriver::TAnswer;
using EntryDialogDriver::TPress;

namespace {

QString AboutLastLine(const TFAbout &about)
{
    return about.RichEdit1->document()->lastBlock().text();
}

bool ShowMain(TProgram &program)
{
    program.FMain.show();
    return QTest::qWaitForWindowActive(&program.FMain);
}

// A few commands as the user gives them, with the heap after each.
QStringList Lesson(TFMain &window)
{
    QStringList heaps;
    const auto heap = [&] { heaps << RecordText(THeapRecord::Of(*window.CurrentHeap)); };
    CreateHeap(window, 10);
    heap();
    QTest::mouseClick(window.BAdd, Qt::LeftButton);
    heap();
    window.ENodeN2->setText(QStringLiteral("7"));
    QTest::mouseClick(window.BUnion, Qt::LeftButton);
    heap();
    QTest::mouseClick(window.BDelmin, Qt::LeftButton);
    heap();
    CreateHeap(window, 5);
    heap();
    return heaps;
}

// The heap Create heap 10 makes from the start of the seed, made without
// the window. It reseeds the source, so it is taken before the program's
// own seed is set.
QString FirstHeapOfSeed(std::uint32_t seed)
{
    TRandomSource::Seed(seed);
    const THeap heap(10);
    return RecordText(THeapRecord::Of(heap));
}

} // namespace

class TestSeedsInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sessionSeedShownAtStart();
    void useSeedThenStartAgainReplaysTheLesson();
    void refusedSeedChangesNothing();
    void seedChosenDuringAPauseCountsFromTheNextCommand();
};

void TestSeedsInWindow::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestSeedsInWindow::init()
{
    TRandomSource::Inject({});
}

void TestSeedsInWindow::sessionSeedShownAtStart()
{
    TProgram program;
    QVERIFY(ShowMain(program));
    // Creating the main window seeded the session from the clock.
    const QString seed = QString::number(TRandomSource::SessionSeed());
    QCOMPARE(program.Status->text(), QStringLiteral("seed ") + seed);
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(program.Status);
    QVERIFY(status);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("seed ") + seed);
    QCOMPARE(AboutLastLine(program.FAbout), QStringLiteral("Session seed: ") + seed);
    QCOMPARE(program.FAbout.RichEdit1->document()->firstBlock().text(), QStringLiteral("Quorvel version 1.0"));
}

void TestSeedsInWindow::useSeedThenStartAgainReplaysTheLesson()
{
    const QString expectedFirst = FirstHeapOfSeed(42u);

    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    window.TBSpeed->setValue(0);
    CreateHeap(window, 3);

    const QString clockSeed = QString::number(TRandomSource::SessionSeed());
    TAnswer answer(QStringLiteral("42"), TPress::Ok);
    program.Seeds->UseSeed->trigger();
    QCOMPARE(answer.Shown(), 1);
    QCOMPARE(answer.Title(), QStringLiteral("Use seed"));
    // The dialog offers the seed in force.
    QCOMPARE(answer.Offered(), clockSeed);
    QCOMPARE(TRandomSource::SessionSeed(), 42u);
    QCOMPARE(program.Status->text(), QStringLiteral("seed 42"));
    QCOMPARE(AboutLastLine(program.FAbout), QStringLiteral("Session seed: 42"));
    QVERIFY2(program.Narration->Sentence().startsWith(QStringLiteral("Seed 42: ")),
             qPrintable(program.Narration->Sentence()));

    const QStringList first = Lesson(window);
    QCOMPARE(first.front(), expectedFirst);

    program.Seeds->StartAgain->trigger();
    QVERIFY2(program.Narration->Sentence().startsWith(QStringLiteral("Start again: ")),
             qPrintable(program.Narration->Sentence()));
    QCOMPARE(program.Status->text(), QStringLiteral("seed 42"));
    const QStringList replayed = Lesson(window);
    QCOMPARE(replayed, first);
    // Without Start again the keys go on, and the next lesson differs.
    QVERIFY(Lesson(window) != first);
}

void TestSeedsInWindow::refusedSeedChangesNothing()
{
    const QString expected = FirstHeapOfSeed(7u);
    TProgram program;
    QVERIFY(ShowMain(program));
    program.Seeds->Use(7u);
    const QString said = program.Narration->Sentence();

    {
        TAnswer answer(QStringLiteral("4294967296"), TPress::Ok);
        program.Seeds->UseSeed->trigger();
        QCOMPARE(answer.Shown(), 1);
        QCOMPARE(answer.Offered(), QStringLiteral("7"));
        QVERIFY(!answer.OkEnabled());
    }
    {
        TAnswer answer(QStringLiteral("99"), TPress::Cancel);
        program.Seeds->UseSeed->trigger();
        QCOMPARE(answer.Shown(), 1);
    }
    QCOMPARE(TRandomSource::SessionSeed(), 7u);
    QCOMPARE(program.Status->text(), QStringLiteral("seed 7"));
    QCOMPARE(program.Narration->Sentence(), said);
    CreateHeap(program.FMain, 10);
    QCOMPARE(RecordText(THeapRecord::Of(*program.FMain.CurrentHeap)), expected);
}

// Keys are drawn when a command builds its heaps, so a seed chosen while a
// command is held at a pause changes nothing of that command; the next one
// starts from the new seed. The step's sentence stays on the line.
void TestSeedsInWindow::seedChosenDuringAPauseCountsFromTheNextCommand()
{
    const QString expected = FirstHeapOfSeed(2024u);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    CreateHeap(window, 6);
    const THeapRecord before = THeapRecord::Of(*window.CurrentHeap);
    window.CBManual->setChecked(true);

    bool chosen = false;
    QString saidWhileHeld;
    QString saidAfterChoosing;
    QTimer hold;
    hold.setInterval(5);
    QObject::connect(&hold, &QTimer::timeout, [&] {
        if (!window.Gate->AwaitingStep || !window.CommandRunning())
            return;
        if (!chosen) {
            chosen = true;
            saidWhileHeld = program.Narration->Sentence();
            TAnswer answer(QStringLiteral("2024"), TPress::Ok);
            program.Seeds->UseSeed->trigger();
            saidAfterChoosing = program.Narration->Sentence();
        }
        QTest::mouseClick(window.BName, Qt::LeftButton);
    });
    hold.start();
    QTest::mouseClick(window.BAdd, Qt::LeftButton);
    QTRY_VERIFY(!window.CommandRunning());
    hold.stop();
    window.CBManual->setChecked(false);

    QVERIFY(chosen);
    QCOMPARE(saidAfterChoosing, saidWhileHeld);
    QCOMPARE(TRandomSource::SessionSeed(), 2024u);
    QCOMPARE(program.Status->text(), QStringLiteral("seed 2024"));
    // The element added is the one drawn before the seed changed.
    QCOMPARE(window.CurrentHeap->Count, before.Count() + 1);
    window.TBSpeed->setValue(0);
    CreateHeap(window, 10);
    QCOMPARE(RecordText(THeapRecord::Of(*window.CurrentHeap)), expected);
}

QTEST_MAIN(TestSeedsInWindow)
#include "TestSeedsInWindow.moc"
