#include "TCostTexts.h"

#include "TNarration.h"

#include <QStringList>

namespace TCostTexts {

QString Unit()
{
    return QStringLiteral("Unit: 1 for each root looked at when a root list is merged or searched, "
                          "each child returned to the root list, each link and each swap of a decrease key.");
}

QString UnitReason()
{
    return QStringLiteral("Each is one small step of fixed size, so their number measures the command's work.");
}

QString Potential()
{
    return QStringLiteral("Potential Φ: the number of trees in the root list.");
}

QString PotentialReason()
{
    return QStringLiteral("Each tree left in the list is a link that a later command may have to pay for.");
}

QString LazyPotential()
{
    return QStringLiteral("On the lazy heap Φ is 2 for each tree.");
}

QString LazyPotentialReason()
{
    return QStringLiteral("Each of its trees is a root that the next Extract minimum looks at and then links or "
                          "keeps, 1 unit each, so a long root list left by unions is paid for when it is made.");
}

QString Bounds()
{
    return QStringLiteral("So an Add costs 2 amortised on the eager heap and 3 on the lazy heap, and an Extract "
                          "minimum from n elements at most 3 log2 n on either.");
}

QString Amortised()
{
    // The same sum as TCostFigures::Amortised. Adding one element to a heap of 3 places 1 root and
    // makes 2 links, so the actual cost is 3, Φ goes from 2 to 1 and the amortised cost is 2.
    return QStringLiteral("Amortised cost = actual cost + Φ after − Φ before.");
}

QString MergeRule()
{
    // With 3 roots in the list and 2 coming in, a union counts 2 before its links.
    return QStringLiteral("A union counts the roots of the heap that comes in, not those the list already holds.");
}

QString MergeReason()
{
    return QStringLiteral("Each root is placed in the list once, and the roots already there were paid for when "
                          "they were placed.");
}

QString CreateRule()
{
    return QStringLiteral("Create heap counts 1 for each element: its roots and the links its trees are made of.");
}

QString CreateReason()
{
    return QStringLiteral("A tree of 32 elements holds 31 links; the old heap is dropped with its trees, so Φ may fall.");
}

QString LazyExtractRule()
{
    return QStringLiteral("The lazy heap's Extract minimum counts each root its search looks at, each child returned "
                          "and each link.");
}

QString LazyExtractReason()
{
    return QStringLiteral("Its consolidation goes through the roots just looked at and the children just counted, "
                          "so it adds only its links.");
}

QString WhereEachPays()
{
    return QStringLiteral("The eager heap pays at every union for each root it places and each link it makes; the "
                          "lazy heap pays 1 for each root it joins and keeps 2 more in hand for it, which pay for the "
                          "search and the links of the next Extract minimum.");
}

namespace {

QString Units(std::int32_t units)
{
    return units == 1 || units == -1 ? QStringLiteral("%1 unit").arg(units) : QStringLiteral("%1 units").arg(units);
}

// What one heap did and how its Φ took part.
QString HeapPart(const QString &heap, const TCostFigures &figures)
{
    const std::int32_t change = figures.PhiAfter - figures.PhiBefore;
    QString phi;
    if (change < 0)
        phi = QStringLiteral("Φ fell from %1 to %2 and paid %3 of them").arg(figures.PhiBefore).arg(figures.PhiAfter)
                  .arg(-change);
    else if (change > 0)
        phi = QStringLiteral("Φ rose from %1 to %2 and put %3 by").arg(figures.PhiBefore).arg(figures.PhiAfter)
                  .arg(change);
    else
        phi = QStringLiteral("Φ stayed at %1").arg(figures.PhiBefore);
    return QStringLiteral("the %1 heap did %2, %3, amortised %4")
        .arg(heap, Units(figures.Actual), phi)
        .arg(figures.Amortised());
}

} // namespace

QString CommandSentence(const TCommandCost &row)
{
    return QStringLiteral("Command %1, %2%3: %4; %5.")
        .arg(row.CommandNumber)
        .arg(TNarration::CommandName(row.Command))
        .arg(row.Finished ? QString() : QStringLiteral(", so far"))
        .arg(HeapPart(QStringLiteral("eager"), row.Eager), HeapPart(QStringLiteral("lazy"), row.Lazy));
}

QString NoCommand()
{
    return QStringLiteral("No command yet: each command's cost on both heaps is told here.");
}

namespace {

// Breaks a paragraph at spaces into lines of at most width characters; a
// word longer than that stands on a line of its own.
QStringList Wrapped(const QString &paragraph, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. At a width of 50, a line of 44 characters still
        // takes a word of 5 but not one of 6. The test for an empty line keeps an overlong word
        // from leaving a blank line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QString HelpSection()
{
    const QStringList paragraphs{
        QStringLiteral("The cost view counts the work of every command in one unit, on the heap shown, which is "
                       "eager (it links at every union), and on a lazy heap that runs the same commands unseen."),
        Unit() + QLatin1Char(' ') + UnitReason(),
        Potential() + QLatin1Char(' ') + PotentialReason() + QLatin1Char(' ') + LazyPotential() + QLatin1Char(' ')
            + LazyPotentialReason(),
        Amortised() + QLatin1Char(' ') + Bounds(),
        MergeRule() + QLatin1Char(' ') + MergeReason(),
        CreateRule() + QLatin1Char(' ') + CreateReason(),
        LazyExtractRule() + QLatin1Char(' ') + LazyExtractReason(),
        WhereEachPays(),
    };
    QStringList text{QStringLiteral("THE COST VIEW"), QString()};
    for (const QString &paragraph : paragraphs) {
        QString latin = paragraph;
        latin.replace(QStringLiteral("Φ"), QStringLiteral("Phi")).replace(QStringLiteral("−"), QStringLiteral("-"));
        text += Wrapped(latin, 50);
        text.append(QString());
    }
    text.removeLast();
    return text.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace TCostTexts
