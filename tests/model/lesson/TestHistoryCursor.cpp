// Looking back through a lesson without a window: where the cursor goes,
// what the narration line says at each place, and that the cursor keeps its
// step while the lesson lets its oldest steps go.

#include "THeap.h"
#include "THistoryCursor.h"
#include "TLesson.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// A lesson of whole commands on a small heap; each command records the
// given number of steps (the last is its end, the others links).
class LessonBuilder {
public:
    // Keys 5, 9 and 2 give a heap of three elements, with one tree of order 0 and one of order 1.
    // The capacity is the number of steps the lesson keeps before it lets the oldest go.
    explicit LessonBuilder(std::size_t capacity = TLesson::DefaultCapacity)
        : lesson(capacity)
        , heap_(THeap::FromKeys({5, 9, 2}))
    {
    }

    // Records steps - 1 links and then the end, so one step means the end alone. The heap is not
    // changed by this: the events only tell of work, which is enough for a cursor that looks at
    // steps. Returning the builder lets commands be chained.
    LessonBuilder &Command(TCommandKind kind, int steps)
    {
        lesson.BeginCommand(kind, heap_.get());
        // The keys in the event change with i, so the links of one command differ from each other.
        for (int i = 1; i < steps; ++i)
            lesson.Record(TLinkedEvent{2, 5 + i, 0, 0, 1, 2, 5 + i, false, false, {1}}, *heap_);
        lesson.Record(TFinishedEvent{heap_->Count, heap_->Degrees()}, *heap_);
        return *this;
    }

    // Tests make a cursor on this lesson and may record more afterwards, so the builder has to
    // outlive the cursor; declaring it first sees to that.
    TLesson lesson;

private:
    std::unique_ptr<THeap> heap_;
};

// A step as "command.number", to compare places at a glance.
QString Place(const TLessonStep *step)
{
    // Command and step number stay with a step when older ones are dropped, while its index
    // shifts. The null case covers a lesson without steps.
    return step ? QStringLiteral("%1.%2").arg(step->CommandNumber).arg(step->Number) : QStringLiteral("none");
}

// Moves are values here so that a table row can hold a list of them.
enum class Move { Back, Forward, First, Newest };

// Passes on the cursor's own answer, which is true only if the move changed the place.
bool Apply(THistoryCursor &cursor, Move move)
{
    switch (move) {
    case Move::Back:
        return cursor.Back();
    case Move::Forward:
        return cursor.Forward();
    case Move::First:
        return cursor.First();
    case Move::Newest:
        return cursor.Newest();
    }
    // The switch returns for each of the four moves; this line only gives the function a result on
    // the remaining path.
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(QList<Move>)

class TestHistoryCursor : public QObject {
    Q_OBJECT

private slots:
    void emptyLessonHasNothingToLookAt();
    void movesStopAtBothEnds_data();
    void movesStopAtBothEnds();
    void textSaysWhichStep_data();
    void textSaysWhichStep();
    void aCommandWithoutStepsMakesTheShownOneEarlier();
    void atTheNewestTheTextIsTheNarration();
    void keepsItsStepWhileTheOldestAreLetGo();
};

// Without steps each move must report no change, and the cursor must offer a null step and an
// empty text.
void TestHistoryCursor::emptyLessonHasNothingToLookAt()
{
    TLesson lesson;
    THistoryCursor cursor(lesson);
    for (Move move : {Move::Back, Move::Forward, Move::First, Move::Newest})
        QVERIFY(!Apply(cursor, move));
    QVERIFY(!cursor.LookingBack());
    QCOMPARE(cursor.Shown(), nullptr);
    QVERIFY(cursor.Text().isEmpty());
}

// The column changed holds one answer for each move of the row, in the same order.
void TestHistoryCursor::movesStopAtBothEnds_data()
{
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<QList<bool>>("changed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("lookingBack");

    // The lesson: command 1 with one step, command 2 with three: 1.1 2.1 2.2 2.3.
    QTest::newRow("back once") << QList<Move>{Move::Back} << QList<bool>{true} << "2.2" << true;
    // Three moves lead from 2.3 over 2.2 and 2.1 to 1.1; the fourth has nowhere to go and must say
    // so.
    QTest::newRow("back past the first stops there")
        << QList<Move>{Move::Back, Move::Back, Move::Back, Move::Back} << QList<bool>{true, true, true, false}
        << "1.1" << true;
    QTest::newRow("forward at the newest does not move")
        << QList<Move>{Move::Forward} << QList<bool>{false} << "2.3" << false;
    // Reaching the newest step by going forward counts as being at the newest, just as if Newest
    // had been called.
    QTest::newRow("back and forward again ends looking back")
        << QList<Move>{Move::Back, Move::Forward} << QList<bool>{true, true} << "2.3" << false;
    QTest::newRow("forward from the first steps one")
        << QList<Move>{Move::First, Move::Forward} << QList<bool>{true, true} << "2.1" << true;
    QTest::newRow("first twice moves once") << QList<Move>{Move::First, Move::First} << QList<bool>{true, false}
                                            << "1.1" << true;
    QTest::newRow("newest from the first")
        << QList<Move>{Move::First, Move::Newest} << QList<bool>{true, true} << "2.3" << false;
    QTest::newRow("newest while at the newest") << QList<Move>{Move::Newest} << QList<bool>{false} << "2.3" << false;
}

void TestHistoryCursor::movesStopAtBothEnds()
{
    QFETCH(QList<Move>, moves);
    QFETCH(QList<bool>, changed);
    QFETCH(QString, shown);
    QFETCH(bool, lookingBack);

    LessonBuilder built;
    built.Command(TCommandKind::Create, 1).Command(TCommandKind::Union, 3);
    THistoryCursor cursor(built.lesson);
    QList<bool> results;
    for (Move move : moves)
        results.append(Apply(cursor, move));
    // Comparing the whole list shows which move of the row gave the wrong answer, not only that
    // the last place is wrong.
    QCOMPARE(results, changed);
    QCOMPARE(Place(cursor.Shown()), shown);
    QCOMPARE(cursor.LookingBack(), lookingBack);
}

// The column backs counts from the newest step. With nothing let go the ten steps are 1.1, 2.1,
// 2.2 and 3.1 to 3.7, so 4 back is 3.3 and 7 back is 2.2.
void TestHistoryCursor::textSaysWhichStep_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("backs");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("position");

    // The lesson: Create (1 step), Extract (2 steps), Union (7 steps).
    QTest::newRow("a step of the newest command") << 100 << 4 << ""
        << "Step 3 of 7 of this union, looking back: PageDown to go on. ";
    QTest::newRow("the first step of the newest command") << 100 << 6 << ""
        << "Step 1 of 7 of this union, looking back: PageDown to go on. ";
    QTest::newRow("an earlier command") << 100 << 7 << ""
        << "Step 2 of 2 of an earlier extraction (command 2), looking back: PageDown to go on. ";
    QTest::newRow("the first step of the session, nothing let go") << 100 << 9 << ""
        << "Step 1 of 1 of an earlier heap creation (command 1), looking back: PageDown to go on. ";
    // Ten steps in a lesson that keeps nine: 1.1 is gone, and 8 back from 3.7 is 2.1, the first
    // one left.
    QTest::newRow("the oldest kept after one was let go") << 9 << 8 << ""
        << "Step 1 of 2 of an earlier extraction (command 2), the oldest kept (the step before it is gone), "
           "looking back: PageDown to go on. ";
    // The command's first steps are gone, yet its count of steps stays whole.
    QTest::newRow("the oldest kept inside a command") << 5 << 4 << ""
        << "Step 3 of 7 of this union, the oldest kept (the 5 steps before it are gone), "
           "looking back: PageDown to go on. ";
    QTest::newRow("a remark follows the narration") << 100 << 1 << "Right: you said 8."
        << "Step 6 of 7 of this union, looking back: PageDown to go on. ";
}

void TestHistoryCursor::textSaysWhichStep()
{
    QFETCH(int, capacity);
    QFETCH(int, backs);
    QFETCH(QString, remark);
    QFETCH(QString, position);

    LessonBuilder built{std::size_t(capacity)};
    // The union gets six steps here and its seventh below, which still belongs to it because no
    // new command is begun in between.
    built.Command(TCommandKind::Create, 1).Command(TCommandKind::Extract, 2).Command(TCommandKind::Union, 6);
    // The remark goes to the step that is newest at this moment, 3.6, so it has to be set before
    // the seventh step is recorded.
    if (!remark.isEmpty())
        built.lesson.SetNewestRemark(remark);
    // One more step of the union, so that the remark belongs to the step before.
    built.lesson.Record(TFinishedEvent{3, {0, 1}}, *THeap::FromKeys({5, 9, 2}));
    THistoryCursor cursor(built.lesson);
    for (int i = 0; i < backs; ++i)
        cursor.Back();
    QVERIFY(cursor.LookingBack());
    const TLessonStep &step = *cursor.Shown();
    // The position texts end in a blank, so the narration can follow directly; a remark needs a
    // blank of its own.
    const QString expected = position + step.Narration + (remark.isEmpty() ? QString() : QLatin1Char(' ') + remark);
    QCOMPARE(cursor.Text(), expected);
}

void TestHistoryCursor::aCommandWithoutStepsMakesTheShownOneEarlier()
{
    // An extraction that waits for its pick has begun but recorded nothing:
    // the union's last step, still on display, is no longer this command's.
    LessonBuilder built;
    built.Command(TCommandKind::Create, 1).Command(TCommandKind::Union, 6);
    const std::size_t unionEnd = built.lesson.Steps().size() - 1;
    QCOMPARE(THistoryCursor::Position(built.lesson, unionEnd), QStringLiteral("Step 6 of 6 of this union"));
    const std::unique_ptr<THeap> heap = THeap::FromKeys({5, 9, 2});
    built.lesson.BeginCommand(TCommandKind::Extract, heap.get());
    QCOMPARE(THistoryCursor::Position(built.lesson, unionEnd),
             QStringLiteral("Step 6 of 6 of an earlier union (command 2)"));
}

// At the newest step the line has no position before it and leaves out the remark, though one is
// set. Going back and forward again must give the same line as never having moved.
void TestHistoryCursor::atTheNewestTheTextIsTheNarration()
{
    LessonBuilder built;
    built.Command(TCommandKind::Create, 1).Command(TCommandKind::Add, 3);
    built.lesson.SetNewestRemark(QStringLiteral("Right."));
    THistoryCursor cursor(built.lesson);
    QCOMPARE(cursor.Text(), built.lesson.Steps().back().Narration);
    cursor.Back();
    cursor.Forward();
    QCOMPARE(cursor.Text(), built.lesson.Steps().back().Narration);
}

void TestHistoryCursor::keepsItsStepWhileTheOldestAreLetGo()
{
    LessonBuilder built(6);
    // Five steps, one fewer than the lesson can keep, so nothing is dropped yet; two moves back
    // from 2.4 lead to 2.2.
    built.Command(TCommandKind::Create, 1).Command(TCommandKind::Union, 4);
    THistoryCursor cursor(built.lesson);
    cursor.Back();
    cursor.Back();
    QCOMPARE(Place(cursor.Shown()), QStringLiteral("2.2"));
    // Two more steps push 1.1 out (capacity 6): the cursor stays on 2.2,
    // now at another index.
    built.Command(TCommandKind::Extract, 2);
    QCOMPARE(built.lesson.Dropped(), std::size_t(1));
    QCOMPARE(Place(cursor.Shown()), QStringLiteral("2.2"));
    // The list now starts at 2.1, so 2.2 has gone from index 2 to index 1.
    QCOMPARE(cursor.ShownIndex(), std::size_t(1));
    // The newest command is now the extraction, so the same step is told as part of an earlier
    // union.
    QVERIFY(cursor.Text().startsWith(QStringLiteral("Step 2 of 4 of an earlier union (command 2), looking back")));
    // Once its own step is gone it shows the oldest kept.
    built.Command(TCommandKind::Extract, 3);
    // Ten steps were recorded and six are kept: 1.1, 2.1, 2.2 and 2.3 are gone, the cursor's own
    // step among them.
    QCOMPARE(built.lesson.Dropped(), std::size_t(4));
    QCOMPARE(Place(cursor.Shown()), QStringLiteral("2.4"));
    QVERIFY(cursor.LookingBack());
    QVERIFY(cursor.Text().contains(QStringLiteral("the oldest kept (the 4 steps before it are gone)")));
    // The oldest kept step is the end of the way back, and going forward from it leads into the
    // next command.
    QVERIFY(!cursor.Back());
    QVERIFY(cursor.Forward());
    QCOMPARE(Place(cursor.Shown()), QStringLiteral("3.1"));
}

QTEST_MAIN(TestHistoryCursor)
#include "TestHistoryCursor.moc"
