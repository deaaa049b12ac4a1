#include "TCostCsv.h"

#include "TNarration.h"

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

QString CostCsv(const std::vector<TCommandCost> &commands)
{
    const QStringList header{
        QStringLiteral("Command"),           QStringLiteral("Name"),
        QStringLiteral("Actual"),            QStringLiteral("Phi before"),
        QStringLiteral("Phi after"),         QStringLiteral("Amortised"),
        QStringLiteral("Lazy actual"),       QStringLiteral("Lazy Phi after"),
        QStringLiteral("Lazy amortised"),    QStringLiteral("Total actual"),
        QStringLiteral("Total amortised"),   QStringLiteral("Lazy total actual"),
        QStringLiteral("Lazy total amortised"),
    };
    const QString end = QStringLiteral("\r\n");
    QString text = header.join(QLatin1Char(',')) + end;
    for (const TCommandCost &row : commands) {
        const QStringList fields{
            QString::number(row.CommandNumber),
            Field(TNarration::CommandName(row.Command)),
            QString::number(row.Eager.Actual),
            QString::number(row.Eager.PhiBefore),
            QString::number(row.Eager.PhiAfter),
            QString::number(row.Eager.Amortised()),
            QString::number(row.Lazy.Actual),
            QString::number(row.Lazy.PhiAfter),
            QString::number(row.Lazy.Amortised()),
            QString::number(row.EagerTotal.Actual),
            QString::number(row.EagerTotal.Amortised),
            QString::number(row.LazyTotal.Actual),
            QString::number(row.LazyTotal.Amortised),
        };
        text += fields.join(QLatin1Char(',')) + end;
    }
    return text;
}
