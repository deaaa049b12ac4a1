// The lesson's web page without a browser: every step in the handout's
// order with each of its parts, the heading and the cost table, nothing
// that would be fetched, the teacher's text written as text, and the page
// written whole or not at all. What a browser makes of it is checked by
// browser/check-page.mjs.

#include "FileSizeLimit.h"
#include "TAreaDescription.h"
#include "TCommandHeading.h"
#include "TCostLedger.h"
#include "TLesson.h"
#include "TLessonLine.h"
#include "TLessonPage.h"
#include "TLessonReplay.h"
#include "TPseudocode.h"
#include "TRandomSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A lesson made by replaying lesson lines, as the command line makes one.
struct TMade {
    TLesson lesson;
    std::vector<TCommandCost> costs;
    QString page;
};

std::unique_ptr<TMade> Make(const QStringList &lines)
{
    auto made = std::make_unique<TMade>();
    TRandomSource::Seed(42);
    TLessonReplay replay(&made->lesson);
    for (const QString &line : lines) {
        const TLessonLine read = TLessonLine::Read(line);
        if (!read.Command)
            qFatal("not a lesson line: %s", qPrintable(line));
        replay.Apply(*read.Command);
    }
    TCostLedger ledger;
    for (const TLessonStep &step : made->lesson.Steps())
        ledger.Record(step);
    made->costs = ledger.Commands();
    TLessonHeading heading;
    heading.Made = QDateTime(QDate(2027, 1, 2), QTime(20, 15));
    made->page = QString::fromUtf8(TLessonPage::Page(made->lesson, heading, made->costs));
    return made;
}

const QStringList WorkedUnion = {
    QStringLiteral("say The first heap."),
    QStringLiteral("create 17 58 42"),
    QStringLiteral("say The second heap."),
    QStringLiteral("unify 12 20 30 40 8"),
    QStringLiteral("say One tree is left."),
};

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The text between one step's start and the next one's.
QString StepPart(const QString &page, std::size_t number)
{
    const qsizetype from = page.indexOf(QStringLiteral("<article class=\"step\" id=\"step-%1\"").arg(number));
    const qsizetype to = page.indexOf(QStringLiteral("</article>"), from);
    return from < 0 || to < 0 ? QString() : page.mid(from, to - from);
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestLessonPage : public QObject {
    Q_OBJECT

private slots:
    void everyStepHasItsPartsInOrder();
    void headingAndCostTableCloseAndOpenIt();
    void nothingIsFetched();
    void teachersTextStaysText_data();
    void teachersTextStaysText();
    void pageIsWrittenWholeOrNotAtAll_data();
    void pageIsWrittenWholeOrNotAtAll();
    void stoppedWritingLeavesNoFile();
};

void TestLessonPage::everyStepHasItsPartsInOrder()
{
    const auto made = Make(WorkedUnion);
    const std::deque<TLessonStep> &steps = made->lesson.Steps();
    QCOMPARE(steps.size(), std::size_t(7));
    qsizetype previous = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TLessonStep &step = steps[i];
        const qsizetype at = made->page.indexOf(QStringLiteral("id=\"step-%1\"").arg(i + 1));
        QVERIFY2(at > previous, qPrintable(QStringLiteral("step %1 out of order").arg(i + 1)));
        previous = at;
        const QString part = StepPart(made->page, i + 1);
        const std::int32_t ofCommand = step.Command == TCommandKind::Union ? 6 : 1;
        QVERIFY2(part.contains(QStringLiteral("%1 \u00b7 step %2 of %3</h2>")
                                   .arg(Escaped(CommandHeading(step)))
                                   .arg(step.Number)
                                   .arg(ofCommand)),
                 qPrintable(part.left(200)));
        QVERIFY(part.contains(QStringLiteral("aria-label=\"%1\"")
                                  .arg(Escaped(TAreaDescription::DescribeArea(step.Area)))));
        QVERIFY(part.contains(QStringLiteral("<p class=\"sentence\">%1</p>").arg(Escaped(step.Narration))));
        // One circle and one key for each node on display.
        const std::int32_t nodes = step.Area.Heap.Count() + (step.Area.Second ? step.Area.Second->Count() : 0);
        QCOMPARE(part.count(QStringLiteral("<circle ")), nodes);
        QCOMPARE(part.count(QStringLiteral("<text ")), nodes);
        // The pseudocode marks the step's line, and only it.
        const std::int32_t line = TPseudocode::LineOf(step.Command, step.Event);
        QCOMPARE(part.count(QStringLiteral("aria-current=\"step\"")), line >= 0 ? 1 : 0);
        if (line >= 0) {
            const QString marked = TPseudocode::Lines(step.Command)[std::size_t(line)].Text;
            QVERIFY(part.contains(QStringLiteral("aria-current=\"step\">%1</li>").arg(Escaped(marked))));
        }
        // What was said before a command goes with its first step only.
        QCOMPARE(part.contains(QStringLiteral("class=\"said\"")), step.Number == 1);
    }
    QVERIFY(StepPart(made->page, 2).contains(QStringLiteral("The second heap.")));
    QVERIFY(StepPart(made->page, 2).contains(QStringLiteral("3 + 5 = 11 + 101")));
    QVERIFY(StepPart(made->page, 7).contains(QStringLiteral("= 1000 (8)")));
    QCOMPARE(made->page.count(QStringLiteral("<article ")), 7);
}

void TestLessonPage::headingAndCostTableCloseAndOpenIt()
{
    const auto made = Make(WorkedUnion);
    const QString &page = made->page;
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">")));
    QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(page.contains(QStringLiteral("<title>Quorvel lesson</title>")));
    QVERIFY(page.contains(QStringLiteral("<h1 dir=\"auto\">Quorvel lesson</h1>")));
    QVERIFY(page.contains(QStringLiteral("Made on 2027-01-02 20:15 from seed 42: 7 steps of 2 commands.")));
    QVERIFY(page.contains(QStringLiteral("Made with Quorvel %1.").arg(TLessonPage::Version())));
    // The sentence said after the last command comes after the last step,
    // and the cost table, one row per command, last.
    const qsizetype last = page.indexOf(QStringLiteral("id=\"step-7\""));
    const qsizetype closing = page.indexOf(QStringLiteral("One tree is left."));
    const qsizetype cost = page.indexOf(QStringLiteral("<section id=\"cost\""));
    QVERIFY(last < closing && closing < cost);
    QCOMPARE(made->costs.size(), std::size_t(2));
    QCOMPARE(page.mid(cost).count(QStringLiteral("<tr>")), 1 + 2);
    QVERIFY(page.mid(cost).contains(QStringLiteral("<td>Unify</td>")));
    // A lesson's own title, from its "title" line, names the page instead.
    made->lesson.SetTitle(QStringLiteral("Carries & links"));
    const QString titled = QString::fromUtf8(TLessonPage::Page(made->lesson, TLessonHeading(), made->costs));
    QVERIFY(titled.contains(QStringLiteral("<title>Carries &amp; links</title>")));
    QVERIFY(titled.contains(QStringLiteral("<h1 dir=\"auto\">Carries &amp; links</h1>")));
    // A verdict on an answer, Predict's or Do it yourself's, goes with its
    // step, after the sentence; the other steps have none.
    made->lesson.SetNewestRemark(QStringLiteral("Right: 8 < 12."));
    const QString judged = QString::fromUtf8(TLessonPage::Page(made->lesson, TLessonHeading(), made->costs));
    QVERIFY(StepPart(judged, 7).contains(QStringLiteral("</p><p class=\"verdict\">Right: 8 &lt; 12.</p>")));
    QCOMPARE(judged.count(QStringLiteral("class=\"verdict\"")), 1);
    // A page without steps is still a whole page, with nothing to step through.
    const auto empty = Make({QStringLiteral("say Nothing yet.")});
    QCOMPARE(empty->page.count(QStringLiteral("<article ")), 0);
    QVERIFY(empty->page.contains(QStringLiteral("Nothing yet.")));
    QVERIFY(!empty->page.contains(QStringLiteral("id=\"cost\"")));
    QVERIFY(empty->page.trimmed().endsWith(QStringLiteral("</html>")));
}

void TestLessonPage::nothingIsFetched()
{
    const auto made = Make(WorkedUnion + QStringList{QStringLiteral("extract"), QStringLiteral("delete 20")});
    // No address of anything outside: no scheme, no source, no style import,
    // and every link is to a place on the page itself.
    for (const char *outside : {"http:", "https:", "src=", "url(", "@import", "<link", "<img", "<iframe"})
        QVERIFY2(!made->page.contains(QLatin1String(outside)), outside);
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = link.globalMatch(made->page); it.hasNext();)
        QVERIFY2(it.next().captured(1).startsWith(u'#'), "a link that leaves the page");
    // The style and the scripts are the page's own, in it: the mark that
    // scripts run, at the top, and the player.
    QCOMPARE(made->page.count(QStringLiteral("<style>")), 1);
    QCOMPARE(made->page.count(QStringLiteral("<script>")), 2);
    QCOMPARE(made->page.count(QStringLiteral("<script")), 2);
    QVERIFY(made->page.contains(QStringLiteral("prefers-color-scheme: dark")));
    QVERIFY(made->page.contains(QStringLiteral("history.pushState")));
}

void TestLessonPage::teachersTextStaysText_data()
{
    QTest::addColumn<QString>("said");

    QTest::newRow("markup") << "Watch <script>alert(1)</script> & \"this\"";
    QTest::newRow("the template's own marker") << "@STEPS@ and @TITLE@ stay as written";
    QTest::newRow("a right-to-left name") << "\u05e9\u05dc\u05d5\u05dd and 42";
}

void TestLessonPage::teachersTextStaysText()
{
    QFETCH(QString, said);

    const auto made = Make({QStringLiteral("say ") + said, QStringLiteral("create 3 1 2")});
    const QString part = StepPart(made->page, 1);
    QVERIFY2(part.contains(Escaped(said)), qPrintable(part.left(400)));
    QVERIFY(!made->page.contains(QStringLiteral("<script>alert")));
    QCOMPARE(made->page.count(QStringLiteral("<article ")), 1);
    QCOMPARE(made->page.count(QStringLiteral("<title>")), 1);
}

void TestLessonPage::pageIsWrittenWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");

    // Relative to a fresh folder that holds "plain.txt" and "old.html".
    QTest::newRow("written whole replaces the old page") << "old.html" << "";
    QTest::newRow("no such folder") << "missing/lesson.html" << "No such file or directory";
    QTest::newRow("a file where a folder should be") << "plain.txt/lesson.html" << "Not a directory";
    // The limit on a file's size stands in for a full disk.
    QTest::newRow("disk full midway leaves the old page") << "old.html" << "File too large";
}

void TestLessonPage::pageIsWrittenWholeOrNotAtAll()
{
    QFETCH(QString, target);
    QFETCH(QString, why);

    const auto made = Make(WorkedUnion);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old(3000, 'o');
    for (const char *name : {"plain.txt", "old.html"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    const QString path = dir.filePath(target);
    QString error;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (why == u"File too large")
            limit = std::make_unique<FileSizeLimit>(8 * 1024);
        TLessonHeading heading;
        heading.Made = QDateTime(QDate(2027, 1, 2), QTime(20, 15));
        error = TLessonPage::Save(made->lesson, heading, made->costs, path);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("old.html"), QStringLiteral("plain.txt")}));
    if (why.isEmpty()) {
        QCOMPARE(error, QString());
        QCOMPARE(QString::fromUtf8(Contents(path)), made->page);
        return;
    }
    QVERIFY2(error.contains(why) && error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(Contents(dir.filePath(QStringLiteral("old.html"))), old);
}

void TestLessonPage::stoppedWritingLeavesNoFile()
{
    const auto made = Make(WorkedUnion);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::size_t told = 0;
    const QString error = TLessonPage::Save(made->lesson, TLessonHeading(), made->costs,
                                            dir.filePath(QStringLiteral("lesson.html")),
                                            [&told](std::size_t done, std::size_t total) {
                                                ++told;
                                                return done < total / 2;
                                            });
    QVERIFY(!error.isEmpty());
    QCOMPARE(told, std::size_t(4));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestLessonPage)
#include "TestLessonPage.moc"
