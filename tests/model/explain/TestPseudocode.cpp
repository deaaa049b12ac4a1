// The pseudocode of every command and the line each step stands at: every
// step the main window reports has its line, a step a command does not make
// has none, and the lines are well formed, with consolidation's three cases.

#include "TNarration.h"
#include "TPseudocode.h"

#include <QtTest>

#include <algorithm>
#include <array>

// Needed for the types to be used as columns of a test table. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(TCommandKind)
Q_DECLARE_METATYPE(TStepEvent)

namespace {

// The array's size is deduced from the list, but the list is kept by hand: a new command has to be
// added here, or the check of well formed lines passes it by.
constexpr std::array AllCommands{TCommandKind::Create, TCommandKind::Union,          TCommandKind::Add,
                                 TCommandKind::Extract, TCommandKind::CreateFromKeys, TCommandKind::AddKey};

// Gives an empty text for an index outside the pseudocode, the -1 of "no line" included, so a
// wrong index shows up as a failed comparison and not as a read out of bounds.
QString LineText(TCommandKind command, std::int32_t line)
{
    const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(command);
    return line >= 0 && line < std::int32_t(lines.size()) ? lines[std::size_t(line)].Text : QString();
}

} // namespace

class TestPseudocode : public QObject {
    Q_OBJECT

private slots:
    void everyReportedStepHasItsLine_data();
    void everyReportedStepHasItsLine();
    void stepsACommandDoesNotMakeMarkNothing_data();
    void stepsACommandDoesNotMakeMarkNothing();
    void linesAreWellFormed();
    void consolidationHasItsThreeCases();
    void spokenNamesTheLine();
};

// The fragment is a few words of the expected line, not its index, so lines can be added or moved
// without touching the table. The events are made with default fields: the rows check which line
// belongs to a kind of event under a command.
void TestPseudocode::everyReportedStepHasItsLine_data()
{
    QTest::addColumn<TCommandKind>("command");
    QTest::addColumn<TStepEvent>("event");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("Create heap: shown") << TCommandKind::Create << TStepEvent(TCreatedEvent{}) << "show H";
    QTest::newRow("Create from keys: shown") << TCommandKind::CreateFromKeys << TStepEvent(TCreatedEvent{}) << "show H";
    // The three commands that bring in a second heap go through the same four pauses, so their
    // rows are made in a loop. The command's name in the row tells which one failed.
    for (const TCommandKind command : {TCommandKind::Union, TCommandKind::Add, TCommandKind::AddKey}) {
        const QByteArray name = TNarration::CommandName(command).toUtf8();
        QTest::addRow("%s: second heap", name.constData()) << command << TStepEvent(TSecondHeapEvent{}) << "show it to the right";
        QTest::addRow("%s: merged", name.constData()) << command << TStepEvent(TMergedEvent{}) << "merge the root lists";
        QTest::addRow("%s: linked", name.constData()) << command << TStepEvent(TLinkedEvent{}) << "link x and y";
        QTest::addRow("%s: finished", name.constData()) << command << TStepEvent(TFinishedEvent{}) << "done";
    }
    QTest::newRow("Extract: empty heap") << TCommandKind::Extract << TStepEvent(TNothingToExtractEvent{}) << "if H is empty";
    QTest::newRow("Extract: planned") << TCommandKind::Extract << TStepEvent(TExtractPlannedEvent{}) << "smallest key";
    QTest::newRow("Extract: extracted") << TCommandKind::Extract << TStepEvent(TExtractedEvent{}) << "children";
    QTest::newRow("Extract: linked") << TCommandKind::Extract << TStepEvent(TLinkedEvent{}) << "link x and y";
    QTest::newRow("Extract: finished") << TCommandKind::Extract << TStepEvent(TFinishedEvent{}) << "done";
}

void TestPseudocode::everyReportedStepHasItsLine()
{
    QFETCH(TCommandKind, command);
    QFETCH(TStepEvent, event);
    QFETCH(QString, fragment);
    const std::int32_t line = TPseudocode::LineOf(command, event);
    // Never the heading: a step is always inside the algorithm.
    QVERIFY2(line > 0, qPrintable(QString::number(line)));
    // Also guards the next line: an index past the end gives an empty text, which lacks the
    // fragment, so the test stops here before the list is indexed.
    QVERIFY2(LineText(command, line).contains(fragment), qPrintable(LineText(command, line)));
    QVERIFY(TPseudocode::Lines(command)[std::size_t(line)].Depth > 0);
}

// The counterpart of the table above: events that exist but have no place in the given command.
// LineOf must answer -1 for them, not 0, as 0 is the index of the heading.
void TestPseudocode::stepsACommandDoesNotMakeMarkNothing_data()
{
    QTest::addColumn<TCommandKind>("command");
    QTest::addColumn<TStepEvent>("event");

    QTest::newRow("Create heap links nothing") << TCommandKind::Create << TStepEvent(TLinkedEvent{});
    QTest::newRow("Create heap has no end step") << TCommandKind::Create << TStepEvent(TFinishedEvent{});
    QTest::newRow("Unify extracts nothing") << TCommandKind::Union << TStepEvent(TExtractedEvent{});
    // An empty heap ends an extraction early, but a union with one still runs its usual steps, so
    // this event has no line there.
    QTest::newRow("Unify on an empty heap still unites") << TCommandKind::Union << TStepEvent(TNothingToExtractEvent{});
    QTest::newRow("Extract shows no second heap") << TCommandKind::Extract << TStepEvent(TSecondHeapEvent{});
    QTest::newRow("Extract merges no two lists") << TCommandKind::Extract << TStepEvent(TMergedEvent{});
}

void TestPseudocode::stepsACommandDoesNotMakeMarkNothing()
{
    QFETCH(TCommandKind, command);
    QFETCH(TStepEvent, event);
    QCOMPARE(TPseudocode::LineOf(command, event), -1);
}

void TestPseudocode::linesAreWellFormed()
{
    for (const TCommandKind command : AllCommands) {
        const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(command);
        QVERIFY(lines.size() >= 4);
        QCOMPARE(lines.front().Depth, 0);
        // Starts at the second line because each line is measured against the one before. After a
        // line of depth 1 a depth of 2 is allowed and 3 is not, while any step back out is fine as
        // long as it stays at 1 or more.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // Only the heading is at the outer level, and a block opens one level at a time.
            QVERIFY2(lines[i].Depth >= 1 && lines[i].Depth <= lines[i - 1].Depth + 1, qPrintable(lines[i].Text));
            QVERIFY(!lines[i].Text.isEmpty());
            // A line followed by a deeper one opens a block and must end with a colon. The heading
            // is exempt by i > 1, since the body is always deeper than it.
            if (lines[i].Depth > lines[i - 1].Depth && i > 1)
                QVERIFY2(lines[i - 1].Text.endsWith(QLatin1Char(':')), qPrintable(lines[i - 1].Text));
        }
    }
}

void TestPseudocode::consolidationHasItsThreeCases()
{
    for (const TCommandKind command : {TCommandKind::Union, TCommandKind::Add, TCommandKind::AddKey, TCommandKind::Extract}) {
        const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(command);
        // The loop is found by its first word, because the number of lines before it may differ
        // between the commands.
        const auto loop = std::find_if(lines.begin(), lines.end(),
                                       [](const TPseudocode::TLine &line) { return line.Text.startsWith(QStringLiteral("while")); });
        QVERIFY(loop != lines.end());
        QStringList cases;
        // The body of the loop is whatever follows at a greater depth, up to the first line back
        // at the loop's own depth or the end. Two words of each line are enough to tell the cases
        // apart and leave their wording free.
        for (auto line = loop + 1; line != lines.end() && line->Depth > loop->Depth; ++line)
            cases.append(line->Text.section(QLatin1Char(' '), 0, 1));
        QCOMPARE(cases, (QStringList{"if order(x)", "else if", "else: link"}));
        // Three in a row: x moves on to y, so its comment must not say that x stays.
        const QString skip = (loop + 2)->Text;
        // The second case stands two lines after the loop. The comparison above has proved that
        // the body has exactly three lines, so this line and the link's line, three after the
        // loop, exist.
        QVERIFY2(skip.contains(QStringLiteral("x := y")) && !skip.contains(QStringLiteral("x stays"))
                     && skip.contains(QStringLiteral("link the last two")),
                 qPrintable(skip));
        // A link is the last case, and the pause after it stands there.
        QCOMPARE(TPseudocode::LineOf(command, TLinkedEvent{}), std::int32_t(loop - lines.begin()) + 3);
    }
}

void TestPseudocode::spokenNamesTheLine()
{
    const std::int32_t link = TPseudocode::LineOf(TCommandKind::Union, TLinkedEvent{});
    // Kept as text so that it can go into one arg() call together with the line. Both markers are
    // then replaced in a single pass, and a percent sign with a digit in the line itself would not
    // be taken for a marker.
    const QString size = QString::number(TPseudocode::Lines(TCommandKind::Union).size());
    QCOMPARE(TPseudocode::Spoken(TCommandKind::Union, link),
             QStringLiteral("Unify, now at line %1 of %2: %3").arg(link + 1).arg(size, LineText(TCommandKind::Union, link)));
    // With -1 there is no current line to name, so the sentence gives the length of the pseudocode
    // instead. In the case above the index is spoken as counted from 1, hence link + 1.
    QCOMPARE(TPseudocode::Spoken(TCommandKind::Extract, -1),
             QStringLiteral("Extract minimum in pseudocode, %1 lines; no step yet.")
                 .arg(TPseudocode::Lines(TCommandKind::Extract).size()));
}

// The pseudocode is plain text, so an application object without a graphical interface is enough
// and the test needs no display.
QTEST_GUILESS_MAIN(TestPseudocode)
#include "TestPseudocode.moc"
