// The session's seed in the whole program: shown in the strip below the
// panels and in About, chosen with "Use seed…", replayed with "Start
// again": the same seed and the same commands give the same heaps, also
// when the seed is chosen while a command is held at a pause, and over long
// random sessions of the window's four commands.

#include "RecordText.h"
#include "AboutU.h"
#include "EntryDialogDriver.h"
#include "MainWindowFixture.h"
#include "Settings.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TRandomSource.h"
#include "TSeedActions.h"
#include "TStatusLabel.h"
#include "TStepGate.h"
#include "TestSeed.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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

// One command of a session as the user gives it: the button, and for
// Create heap and Unify the count typed into its field first.
struct TSessionCommand {
    enum TKind { Create, Union, Add, Extract };
    TKind Kind = Create;
    int Count = 0;
};

QString Describe(const TSessionCommand &command)
{
    switch (command.Kind) {
    case TSessionCommand::Create:
        return QStringLiteral("Create heap %1").arg(command.Count);
    case TSessionCommand::Union:
        return QStringLiteral("Unify %1").arg(command.Count);
    case TSessionCommand::Add:
        return QStringLiteral("Add element");
    case TSessionCommand::Extract:
        break;
    }
    return QStringLiteral("Extract minimum");
}

// A random session drawn from commandSeed, with every count the fields
// take. It opens with Create heap, since the other commands wait for the
// first heap.
std::vector<TSessionCommand> SessionOf(quint32 commandSeed, int commands)
{
    QRandomGenerator choose(commandSeed);
    std::vector<TSessionCommand> session{{TSessionCommand::Create, int(choose.bounded(DesignedMaxElements + 1))}};
    while (int(session.size()) < commands) {
        const auto kind = TSessionCommand::TKind(choose.bounded(4));
        const bool counted = kind == TSessionCommand::Create || kind == TSessionCommand::Union;
        session.push_back({kind, counted ? int(choose.bounded(DesignedMaxElements + 1)) : 0});
    }
    return session;
}

void TypeCount(QLineEdit *field, int count)
{
    field->selectAll();
    QTest::keyClicks(field, QString::number(count));
}

// The heap after each command of the session, given to the real window of a
// program of its own whose seed is keySeed; empty if the window never showed.
QStringList WindowHeaps(std::uint32_t keySeed, const std::vector<TSessionCommand> &session)
{
    TProgram program;
    TFMain &window = program.FMain;
    if (!ShowMain(program))
        return {};
    window.TBSpeed->setValue(0);
    window.CBManual->setChecked(false);
    program.Seeds->Use(keySeed);
    QStringList heaps;
    for (const TSessionCommand &command : session) {
        switch (command.Kind) {
        case TSessionCommand::Create:
            TypeCount(window.ENodeN1, command.Count);
            QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
            break;
        case TSessionCommand::Union:
            TypeCount(window.ENodeN2, command.Count);
            QTest::mouseClick(window.BUnion, Qt::LeftButton);
            break;
        case TSessionCommand::Add:
            QTest::mouseClick(window.BAdd, Qt::LeftButton);
            break;
        case TSessionCommand::Extract:
            QTest::mouseClick(window.BDelmin, Qt::LeftButton);
            break;
        }
        heaps << (window.CurrentHeap ? RecordText(THeapRecord::Of(*window.CurrentHeap)) : QStringLiteral("no heap"));
    }
    return heaps;
}

// The heaps the model's operations build from keySeed for the same session,
// as the window's commands are meant to use them: Create heap n a heap of n,
// Unify a second heap of the count cut so that the heap never holds more
// than 35 (Add element of 1), merged and consolidated, and Extract minimum
// the extraction and consolidation of a heap that is not empty. A key the
// window drew besides these, or a reseeding, shifts every later heap's keys,
// which two runs of the window alone would replay alike.
QStringList ModelHeaps(std::uint32_t keySeed, const std::vector<TSessionCommand> &session)
{
    TRandomSource::Seed(keySeed);
    std::unique_ptr<THeap> heap;
    QStringList heaps;
    const auto unite = [&](int wanted) {
        THeap second(static_cast<std::uint16_t>(std::min(wanted, DesignedMaxElements - heap->Count)));
        second.MergeInto(*heap);
        heap->Consolidate();
    };
    for (const TSessionCommand &command : session) {
        switch (command.Kind) {
        case TSessionCommand::Create:
            heap = std::make_unique<THeap>(static_cast<std::uint16_t>(command.Count));
            break;
        case TSessionCommand::Union:
            unite(command.Count);
            break;
        case TSessionCommand::Add:
            unite(1);
            break;
        case TSessionCommand::Extract:
            if (heap->Count > 0) {
                heap->ExtractMin();
                heap->Consolidate();
            }
            break;
        }
        heaps << RecordText(THeapRecord::Of(*heap));
    }
    return heaps;
}

} // namespace

class TestSeedsInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sessionSeedShownAtStart();
    void aboutMadeBeforeASeedFollowsIt();
    void useSeedThenStartAgainReplaysTheLesson();
    void refusedSeedChangesNothing();
    void seedChosenDuringAPauseCountsFromTheNextCommand();
    void sameSeedSameHeaps_data();
    void sameSeedSameHeaps();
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
    QCOMPARE(AboutLastLine(program.About()), QStringLiteral("Session seed: ") + seed);
    QCOMPARE(program.About().RichEdit1->document()->firstBlock().text(), QStringLiteral("Quorvel version 1.0"));
}

// About is made when first opened; once it exists, every seed chosen after
// that must reach it as well.
void TestSeedsInWindow::aboutMadeBeforeASeedFollowsIt()
{
    TProgram program;
    QVERIFY(ShowMain(program));
    const TFAbout &about = program.About();
    QCOMPARE(AboutLastLine(about), QStringLiteral("Session seed: %1").arg(TRandomSource::SessionSeed()));
    program.Seeds->Use(42u);
    QCOMPARE(AboutLastLine(about), QStringLiteral("Session seed: 42"));
    // Something else seeds the source; Start again shows the seed it restarts.
    TRandomSource::Seed(9u);
    program.Seeds->Restart();
    QCOMPARE(AboutLastLine(about), QStringLiteral("Session seed: 9"));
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
    QCOMPARE(AboutLastLine(program.About()), QStringLiteral("Session seed: 42"));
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

void TestSeedsInWindow::sameSeedSameHeaps_data()
{
    QTest::addColumn<std::uint32_t>("keySeed");
    QTest::addColumn<quint32>("commandSeed");

    QTest::addRow("seed 42, commands 1") << 42u << 1u;
    QTest::addRow("seed 0, commands 2") << 0u << 2u;
    QTest::addRow("largest seed, commands 3") << 4294967295u << 3u;
    const quint32 commands = TestSeed("sameSeedSameHeaps");
    const std::uint32_t keys = QRandomGenerator(commands).generate();
    QTest::addRow("random: commands %u (set QUORVEL_SEED to repeat)", commands) << keys << commands;
}

// A random session of the window's four commands, clicked through their
// buttons at speed 0, run twice in two programs given the same seed, shows
// the same heap after every command, and the heap the model's operations
// build from that seed.
void TestSeedsInWindow::sameSeedSameHeaps()
{
    QFETCH(std::uint32_t, keySeed);
    QFETCH(quint32, commandSeed);
    // Every command draws its pictures, which the sanitizers slow down most.
    const int commands = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 40 : 150;
    const std::vector<TSessionCommand> session = SessionOf(commandSeed, commands);
    const QStringList first = WindowHeaps(keySeed, session);
    const QStringList second = WindowHeaps(keySeed, session);
    const QStringList modelled = ModelHeaps(keySeed, session);
    QCOMPARE(first.size(), qsizetype(session.size()));
    QCOMPARE(second.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QString command = QStringLiteral("command %1, %2").arg(i + 1).arg(Describe(session[std::size_t(i)]));
        QVERIFY2(second[i] == first[i], qPrintable(QStringLiteral("%1: %2 / again %3").arg(command, first[i], second[i])));
        QVERIFY2(first[i] == modelled[i],
                 qPrintable(QStringLiteral("%1: window %2 / model %3").arg(command, first[i], modelled[i])));
    }
}

QTEST_MAIN(TestSeedsInWindow)
#include "TestSeedsInWindow.moc"
