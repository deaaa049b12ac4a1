/*
 * Holds the wording about costs in one place, with a rule and its reason in separate functions so
 * that a caller can set them apart or join them. The cost page draws some of these texts, and
 * HelpSection joins them all into wrapped plain text. What they say has to stay true to the
 * counting code, such as TEagerCounter, so a change in what is counted needs a change here.
 */
#include "TCostTexts.h"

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
    return QStringLiteral("The eager heap pays at every union, linking as it goes; the lazy heap pays nothing at "
                          "a union and everything at the next Extract minimum.");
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
        Potential() + QLatin1Char(' ') + PotentialReason(),
        Amortised(),
        MergeRule() + QLatin1Char(' ') + MergeReason(),
        CreateRule() + QLatin1Char(' ') + CreateReason(),
        LazyExtractRule() + QLatin1Char(' ') + LazyExtractReason(),
        WhereEachPays(),
    };
    QStringList text{QStringLiteral("THE COST VIEW"), QString()};
    for (const QString &paragraph : paragraphs) {
        QString latin = paragraph;
        // Done before wrapping, because "Phi" is two characters longer than the sign it replaces
        // and could push a wrapped line past the limit. Another character outside Latin-1 in the
        // texts would need a replacement of its own here.
        latin.replace(QStringLiteral("Φ"), QStringLiteral("Phi")).replace(QStringLiteral("−"), QStringLiteral("-"));
        text += Wrapped(latin, 50);
        text.append(QString());
    }
    // Drops the blank line after the last paragraph, so the section ends in a single line break.
    text.removeLast();
    return text.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace TCostTexts
