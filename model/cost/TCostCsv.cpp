#include "TCostCsv.h"

#include "CostColumns.h"

#include <QStringList>

namespace {

// A field as RFC 4180 writes it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line break.
QString Field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString CostCsv(const std::vector<TCommandCost> &commands, std::ptrdiff_t shown)
{
    // Every character ASCII: the header writes Φ as "Phi".
    QStringList header;
    for (int column = 0; column < CostColumnCount; ++column)
        header << CostColumnHeader(column).replace(QStringLiteral("\u03a6"), QStringLiteral("Phi"));
    header << QStringLiteral("On display");
    const QString end = QStringLiteral("\r\n");
    QString text = header.join(QLatin1Char(',')) + end;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        QStringList fields;
        for (int column = 0; column < CostColumnCount; ++column)
            fields << Field(CostCell(commands[i], column));
        fields << (std::ptrdiff_t(i) == shown ? QStringLiteral("yes") : QString());
        text += fields.join(QLatin1Char(',')) + end;
    }
    return text;
}
