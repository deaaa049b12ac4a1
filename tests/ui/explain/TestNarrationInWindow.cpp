// The narration line in the whole program: the sentence at every pause of
// the worked union and the worked extraction, with the recorded step's
// picture equal to what the drawing area shows at that pause; the hint
// before the first heap; Extract minimum on an empty heap; a sentence too
// long for the line; and the announcement of every change.

#include "MainWindowFixture.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TLesson.h"
#include "TNarration.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace MainWindowFixture;

namespace {

// Keys in the order the commands draw them: a heap of 3 is 42 and 17 over
// 58; a heap of 5 is 8 and 12 over 30 linked with 20 over 40. The 0s are
// drawn for records that a link replaces.
const QList<int> WorkedUnionKeys{42, 0, 17, 58, 8, 0, 0, 0, 12, 30, 20, 40};
// A heap of 7: 30, 25 over 50, and 9 over 41 linked with 15 over 77.
const QList<int> WorkedExtractionKeys{30, 0, 25, 50, 0, 0, 0, 9, 41, 15, 77};

} // namespace

class TestNarrationInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sentenceAtEveryPause_data();
    void sentenceAtEveryPause();
    void hintBeforeTheFirstHeap();
    void extractOnAnEmptyHeapOnlySaysSo();
    void longSentenceIsCutAndWholeInTheTooltip();
    void screenReadersReadEverySentence();
};

void TestNarrationInWindow::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestNarrationInWindow::sentenceAtEveryPause_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("sentences");

    QTest::newRow("worked union") << WorkedUnionKeys << 3 << "BUnion" << QStringList{
        "The second heap of 5 elements (101 in binary: orders 0 and 2) stands to the right of the first.",
        "Merged the two root lists by order (0, 0, 1, 2). Order 0 now occurs twice: 11 + 101 needs 3 links.",
        "Linked the two trees of order 0: 8 is smaller than 42, so 42's tree goes under 8 (a tree of order 1).",
        "Linked the two trees of order 1: 8 is smaller than 17, so 17's tree goes under 8 (a tree of order 2).",
        "Linked the two trees of order 2: 8 is smaller than 12, so 12's tree goes under 8 (a tree of order 3).",
        "Done: 8 elements, 1000 in binary: order 3; 3 links, one for each carry of 11 + 101."};
    QTest::newRow("worked extraction") << WorkedExtractionKeys << 7 << "BDelmin" << QStringList{
        "Removed the smallest root, 9; its children, trees of orders 1 and 0, join the root list.",
        "Linked the two trees of order 0: 30 is smaller than 41, so 41's tree goes under 30 (a tree of order 1).",
        "Three trees of order 1 in a row: the first stays, and the last two are linked: 15 is smaller than 25, "
        "so 25's tree goes under 15 (a tree of order 2).",
        "Done: 6 elements, 110 in binary: orders 1 and 2; 2 links and 4 key comparisons to find the minimum and link."};
}

void TestNarrationInWindow::sentenceAtEveryPause()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, count);
    QFETCH(QString, command);
    QFETCH(QStringList, sentences);

    InjectedKeys injected(keys);
    TProgram program;
    TFMain &window = program.FMain;
    window.TBSpeed->setValue(0);
    window.ENodeN2->setText(QStringLiteral("5"));
    CreateHeap(window, count);

    // At every pause: the line's sentence, and the recorded step's picture
    // against the drawing area the user sees.
    QStringList said;
    QStringList pictureFaults;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        said.append(program.Narration->Sentence());
        const std::unique_ptr<TBitmap> recorded = program.Lesson.Steps().back().Area.Draw();
        if (recorded->Image() != window.IVisual->Picture()->Image())
            pictureFaults.append(QStringLiteral("pause %1").arg(said.size()));
    });
    QTest::mouseClick(window.findChild<QPushButton *>(command), Qt::LeftButton);
    // The union's last sentence follows its last pause; the extraction
    // pauses after its last picture too.
    if (command == u"BUnion")
        said.append(program.Narration->Sentence());
    QCOMPARE(said, sentences);
    QVERIFY2(pictureFaults.isEmpty(), qPrintable(pictureFaults.join(u", ")));
    QCOMPARE(program.Narration->accessibleName(), sentences.last());
}

void TestNarrationInWindow::hintBeforeTheFirstHeap()
{
    TProgram program;
    QCOMPARE(program.Narration->Sentence(), TNarration::StartHint());
    QVERIFY(program.Narration->Sentence().contains(u"F1"));
    // The line stands in the strip above the drawing area.
    QVERIFY(program.Narration->geometry().bottom() < program.FMain.IVisual->geometry().top());
    QVERIFY(program.Narration->geometry().top() >= 0);
}

void TestNarrationInWindow::extractOnAnEmptyHeapOnlySaysSo()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    window.TBSpeed->setValue(0);
    CreateHeap(window, 1);
    QTest::mouseClick(window.BDelmin, Qt::LeftButton);
    QCOMPARE(window.CurrentHeap->Count, 0);
    const std::size_t steps = program.Lesson.Steps().size();
    const QImage before = window.IVisual->Picture()->Image();
    const THeap *heap = window.CurrentHeap.get();

    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    QTest::mouseClick(window.BDelmin, Qt::LeftButton);
    QCOMPARE(program.Narration->Sentence(),
             QStringLiteral("The heap is empty: there is no minimum to extract, so nothing changes."));
    QCOMPARE(gates.count(), 0);
    QCOMPARE(window.CurrentHeap.get(), heap);
    QCOMPARE(window.CurrentHeap->Count, 0);
    QCOMPARE(window.IVisual->Picture()->Image(), before);
    QVERIFY(window.BDelmin->isEnabled());
    // Nothing happened, so the history has no new step.
    QCOMPARE(program.Lesson.Steps().size(), steps);
}

void TestNarrationInWindow::longSentenceIsCutAndWholeInTheTooltip()
{
    TProgram program;
    const QString shortOne = QStringLiteral("Short.");
    program.Narration->Say(shortOne);
    QCOMPARE(program.Narration->text(), shortOne);
    QVERIFY(program.Narration->toolTip().isEmpty());

    QString longOne;
    while (program.Narration->fontMetrics().horizontalAdvance(longOne) < 3 * program.Narration->width())
        longOne += QStringLiteral("Three trees of order 1 in a row: the first stays. ");
    program.Narration->Say(longOne);
    QVERIFY(program.Narration->text() != longOne);
    QVERIFY(program.Narration->text().endsWith(QChar(0x2026)));
    QVERIFY(program.Narration->fontMetrics().horizontalAdvance(program.Narration->text())
            <= program.Narration->contentsRect().width());
    QCOMPARE(program.Narration->toolTip(), longOne);
    QCOMPARE(program.Narration->Sentence(), longOne);
    QCOMPARE(program.Narration->accessibleName(), longOne);
}

void TestNarrationInWindow::screenReadersReadEverySentence()
{
    // Without a screen reader attached the toolkit sends no change events
    // on; what a reader is told to read at each change is the line's
    // accessible name, read here at every pause.
    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    window.TBSpeed->setValue(0);
    CreateHeap(window, 3);
    window.ENodeN2->setText(QStringLiteral("5"));
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(program.Narration);
    QVERIFY(line);
    QStringList read;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] { read.append(line->text(QAccessible::Name)); });
    QTest::mouseClick(window.BUnion, Qt::LeftButton);
    read.append(line->text(QAccessible::Name));
    QCOMPARE(read.size(), 6);
    QCOMPARE(read.first(), program.Lesson.Steps()[1].Narration);
    QCOMPARE(read.last(), program.Narration->Sentence());
    QCOMPARE(QSet<QString>(read.begin(), read.end()).size(), 6);
}

QTEST_MAIN(TestNarrationInWindow)
#include "TestNarrationInWindow.moc"
