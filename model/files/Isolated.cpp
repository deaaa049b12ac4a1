#include "Isolated.h"

#include <QList>

namespace {

constexpr char32_t FirstStrongIsolate = 0x2068;
constexpr char32_t PopDirectionalIsolate = 0x2069;

// Left-to-right letters, European and Arabic digits and neutrals keep the
// order of the words around them in a left-to-right sentence; a
// right-to-left letter or a direction control may not.
bool CanReorder(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString Isolated(const QString &text)
{
    const QList<uint> codes = text.toUcs4();
    bool needed = false;
    for (const char32_t c : codes)
        needed = needed || CanReorder(QChar::direction(c));
    if (!needed)
        return text;
    QList<char32_t> isolated;
    isolated.reserve(codes.size() + 2);
    isolated.append(FirstStrongIsolate);
    qsizetype open = 0;
    for (const char32_t c : codes) {
        const QChar::Direction direction = QChar::direction(c);
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI) {
            ++open;
        } else if (direction == QChar::DirPDI) {
            if (open == 0)
                continue;
            --open;
        }
        isolated.append(c);
    }
    for (; open > 0; --open)
        isolated.append(PopDirectionalIsolate);
    isolated.append(PopDirectionalIsolate);
    return QString::fromUcs4(isolated.constData(), isolated.size());
}
