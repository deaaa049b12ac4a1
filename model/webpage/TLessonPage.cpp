#include "TLessonPage.h"

#include "CostColumns.h"
#include "TAreaDescription.h"
#include "TBinaryText.h"
#include "TCommandHeading.h"
#include "TLesson.h"
#include "TLessonParts.h"
#include "TPseudocode.h"
#include "TSaveWhole.h"
#include "TStepSvg.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

#include <map>

namespace TLessonPage {

namespace {

using namespace TLessonParts;

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A file of the page built into the program; its absence is a broken
// build, not something a user can mend.
QString Part(const char *name)
{
    QFile file(QStringLiteral(":/webpage/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The web page's %s is not built into the program.", name);
    return QString::fromUtf8(file.readAll());
}

// The binary view in lines, as the view shows it from left to right.
QString BinaryLines(const TBinaryState &state)
{
    QStringList lines;
    if (const QString sum = TBinaryText::Sum(state); !sum.isEmpty())
        lines << sum + QStringLiteral(" = ") + TBinaryText::SumInBinary(state);
    const std::vector<std::int32_t> digits = TBinaryText::Digits(state);
    QStringList orders;
    QStringList trees;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        orders << QString::number(digits.size() - 1 - i);
        trees << QString::number(digits[i]);
    }
    lines << QStringLiteral("order %1").arg(orders.join(QLatin1Char(' ')));
    lines << QStringLiteral("trees %1").arg(trees.join(QLatin1Char(' ')));
    lines << TBinaryText::Result(state);
    lines << TBinaryText::TallyLinks(state);
    lines << TBinaryText::TallyComparisons(state);
    lines.removeAll(QString());
    return Escaped(lines.join(QLatin1Char('\n')));
}

QString Pseudocode(const TLessonStep &step)
{
    const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(step.Command);
    const std::int32_t marked = TPseudocode::LineOf(step.Command, step.Event);
    QString html = QStringLiteral("<ol class=\"code\">");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool now = std::int32_t(i) == marked;
        html += QStringLiteral("<li class=\"d%1\"%2>%3</li>")
                    .arg(lines[i].Depth)
                    .arg(now ? QStringLiteral(" aria-current=\"step\"") : QString())
                    .arg(Escaped(lines[i].Text));
    }
    return html + QStringLiteral("</ol>");
}

// Every step of the steps' command, by command number, for "step 4 of 9".
std::int32_t StepsOfCommand(const std::deque<TLessonStep> &steps, std::size_t index)
{
    std::size_t last = index;
    while (last + 1 < steps.size() && steps[last + 1].CommandNumber == steps[index].CommandNumber)
        ++last;
    return steps[last].Number;
}

QString Step(const TLessonStep &step, std::size_t index, std::int32_t ofCommand, bool first)
{
    const std::size_t number = index + 1;
    QString html = QStringLiteral("<article class=\"step\" id=\"step-%1\" aria-labelledby=\"h%1\">"
                                  "<h2 id=\"h%1\">%2 \u00b7 step %3 of %4</h2>")
                       .arg(number)
                       .arg(Escaped(CommandHeading(step)))
                       .arg(step.Number)
                       .arg(ofCommand);
    if (const QString said = SaidText(step.Said, step.Notes); first && !said.isEmpty())
        html += QStringLiteral("<p class=\"said\">%1</p>").arg(Escaped(said));
    html += TStepSvg::Picture(step.Area, TAreaDescription::DescribeArea(step.Area));
    html += QStringLiteral("<p class=\"sentence\">%1</p>").arg(Escaped(step.Narration));
    if (!step.Remark.isEmpty())
        html += QStringLiteral("<p class=\"verdict\">%1</p>").arg(Escaped(step.Remark));
    // Headings rather than named regions: a page of every step would hold
    // hundreds of regions of the same two names.
    html += QStringLiteral("<div class=\"views\"><div><h3>Binary view</h3><pre class=\"binary\">%1</pre></div>"
                           "<div><h3>Pseudocode</h3>%2</div></div></article>\n")
                .arg(BinaryLines(step.Binary), Pseudocode(step));
    return html;
}

QString CostTable(const std::vector<TCommandCost> &costs)
{
    if (costs.empty())
        return QString();
    QString html = QStringLiteral("<section id=\"cost\" aria-labelledby=\"cost-heading\">"
                                  "<h2 id=\"cost-heading\">What each command cost</h2>"
                                  "<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-label=\"Cost table\">"
                                  "<table><thead><tr>");
    for (int column = 0; column < CostColumnCount; ++column)
        html += QStringLiteral("<th scope=\"col\">%1</th>").arg(Escaped(CostColumnHeader(column)));
    html += QStringLiteral("</tr></thead><tbody>");
    for (const TCommandCost &row : costs) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < CostColumnCount; ++column)
            html += QStringLiteral("<td>%1</td>").arg(Escaped(CostCell(row, column)));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table></div></section>");
}

} // namespace

QString Version()
{
    return QStringLiteral(QUORVEL_VERSION);
}

QByteArray Page(const TLesson &lesson, const TLessonHeading &heading, const std::vector<TCommandCost> &costs,
                const TProgress &progress)
{
    const std::deque<TLessonStep> &steps = lesson.Steps();
    QString body;
    // Up to about 4.5 kB a step, mostly the picture and the pseudocode.
    body.reserve(qsizetype(steps.size()) * 4608);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (progress && !progress(i, steps.size()))
            return QByteArray();
        body += Step(steps[i], i, StepsOfCommand(steps, i), BeginsCommand(lesson, i));
    }
    if (const QString said = SaidText(lesson.PendingSaid(), lesson.PendingNotes()); !said.isEmpty())
        body += QStringLiteral("<p class=\"said closing\">%1</p>").arg(Escaped(said));
    const std::map<QString, QString> parts = {
        {QStringLiteral("TITLE"), Escaped(Title(lesson, heading))},
        {QStringLiteral("STYLE"), Part("page.css")},
        {QStringLiteral("FACTS"), Escaped(Facts(lesson, heading))},
        {QStringLiteral("VERSION"), Escaped(heading.Program + QLatin1Char(' ') + Version())},
        {QStringLiteral("COUNT"), QString::number(steps.size())},
        {QStringLiteral("STEPS"), body},
        {QStringLiteral("COST"), CostTable(costs)},
        {QStringLiteral("SCRIPT"), Part("page.js")},
    };
    // The template's markers are filled in one pass over the template alone,
    // so that a teacher's sentence that looks like a marker stays as written.
    const QString pattern = Part("page.html");
    QString page;
    page.reserve(body.size() + 65536);
    qsizetype done = 0;
    static const QRegularExpression marker(QStringLiteral("@([A-Z]+)@"));
    for (QRegularExpressionMatchIterator it = marker.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto part = parts.find(match.captured(1));
        if (part == parts.end())
            continue;
        page += QStringView(pattern).mid(done, match.capturedStart() - done);
        page += part->second;
        done = match.capturedEnd();
    }
    page += QStringView(pattern).mid(done);
    return page.toUtf8();
}

QString Save(const TLesson &lesson, const TLessonHeading &heading, const std::vector<TCommandCost> &costs,
             const QString &path, const TProgress &progress)
{
    return SaveWhole(path, [&](QIODevice &device) {
        const QByteArray page = Page(lesson, heading, costs, progress);
        return !page.isEmpty() && device.write(page) == page.size();
    });
}

} // namespace TLessonPage
