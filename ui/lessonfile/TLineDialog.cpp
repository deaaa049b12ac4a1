#include "TLineDialog.h"

#include <algorithm>
#include <utility>

TLineDialog::TLineDialog(QWidget *parent, std::vector<std::int32_t> lines)
    : TEntryDialog(parent, QStringLiteral("Go to line"),
                   QStringLiteral("The line of the lesson to go to, from %1 to %2. The commands before it run at "
                                  "once, without pauses:")
                       .arg(lines.front())
                       .arg(lines.back()),
                   [lines](const QString &text) { return Check(text, lines); })
{
    setObjectName(QStringLiteral("GoToLineDialog"));
}

std::int32_t TLineDialog::Line() const
{
    return Text().trimmed().toInt();
}

TEntryVerdict TLineDialog::Check(const QString &text, const std::vector<std::int32_t> &lines)
{
    const QString trimmed = text.trimmed();
    const QString range = QStringLiteral("Type a line from %1 to %2.").arg(lines.front()).arg(lines.back());
    if (trimmed.isEmpty())
        return {false, range};
    bool number = false;
    const int line = trimmed.toInt(&number);
    if (!number || line < lines.front() || line > lines.back())
        return {false, QStringLiteral("That is no line of the lesson. ") + range};
    // The command the lesson holds before: the first at or after the line.
    const auto at = std::lower_bound(lines.begin(), lines.end(), line);
    if (*at == line)
        return {true, QStringLiteral("The lesson holds before line %1.").arg(line)};
    return {true, QStringLiteral("Line %1 holds no command: the lesson holds before line %2.").arg(line).arg(*at)};
}
