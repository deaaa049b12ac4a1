#include "TLessonCommand.h"

#include <QStringList>

namespace {

QString KeyText(const std::vector<std::int32_t> &keys)
{
    QStringList words;
    for (const std::int32_t key : keys)
        words << QString::number(key);
    return words.join(QLatin1Char(' '));
}

// The first place is the one meant without "at", so it is not written.
QString PlaceText(std::int32_t place)
{
    return place == 1 ? QString() : QStringLiteral(" at %1").arg(place);
}

} // namespace

QString TLessonCommand::Word(TKind kind)
{
    switch (kind) {
    case TKind::Create:
        return QStringLiteral("create");
    case TKind::Unify:
        return QStringLiteral("unify");
    case TKind::Add:
        return QStringLiteral("add");
    case TKind::Extract:
        return QStringLiteral("extract");
    case TKind::Seed:
        return QStringLiteral("seed");
    case TKind::Manual:
        return QStringLiteral("manual");
    case TKind::Say:
        return QStringLiteral("say");
    case TKind::Decrease:
        return QStringLiteral("decrease");
    case TKind::Delete:
        return QStringLiteral("delete");
    case TKind::Pause:
        return QStringLiteral("pause");
    case TKind::Ask:
        return QStringLiteral("ask");
    case TKind::Note:
        return QStringLiteral("note");
    case TKind::Title:
        return QStringLiteral("title");
    case TKind::Speed:
        return QStringLiteral("speed");
    case TKind::Predict:
        return QStringLiteral("predict");
    case TKind::Diy:
        return QStringLiteral("diy");
    }
    return {};
}

bool TLessonCommand::NeedsHeap() const
{
    switch (Kind) {
    case TKind::Unify:
    case TKind::Add:
    case TKind::Extract:
    case TKind::Decrease:
    case TKind::Delete:
        return true;
    case TKind::Create:
    case TKind::Seed:
    case TKind::Manual:
    case TKind::Say:
    case TKind::Pause:
    case TKind::Ask:
    case TKind::Note:
    case TKind::Title:
    case TKind::Speed:
    case TKind::Predict:
    case TKind::Diy:
        return false;
    }
    return false;
}

std::int32_t TLessonCommand::CountAfter(std::int32_t count) const
{
    switch (Kind) {
    case TKind::Create:
        return Random ? Count : std::int32_t(Keys.size());
    case TKind::Unify:
        return count + (Random ? Count : std::int32_t(Keys.size()));
    case TKind::Add:
        return count + 1;
    case TKind::Extract:
    case TKind::Delete:
        return count > 0 ? count - 1 : 0;
    case TKind::Decrease:
    case TKind::Seed:
    case TKind::Manual:
    case TKind::Say:
    case TKind::Pause:
    case TKind::Ask:
    case TKind::Note:
    case TKind::Title:
    case TKind::Speed:
    case TKind::Predict:
    case TKind::Diy:
        return count;
    }
    return count;
}

QString TLessonCommand::Text() const
{
    QString text = Word(Kind);
    switch (Kind) {
    case TKind::Create:
    case TKind::Unify:
        if (Random)
            text += QStringLiteral(" random %1").arg(Count);
        else if (!Keys.empty())
            text += QLatin1Char(' ') + KeyText(Keys);
        break;
    case TKind::Add:
        text += Random ? QStringLiteral(" random") : QStringLiteral(" %1").arg(Key);
        break;
    case TKind::Extract:
        break;
    case TKind::Seed:
        text += QStringLiteral(" %1").arg(Seed);
        break;
    case TKind::Manual:
    case TKind::Predict:
    case TKind::Diy:
        text += On ? QStringLiteral(" on") : QStringLiteral(" off");
        break;
    case TKind::Say:
    case TKind::Note:
    case TKind::Title:
        text += QLatin1Char(' ') + Sentence;
        break;
    case TKind::Decrease:
        text += QStringLiteral(" %1").arg(Key) + PlaceText(Place) + QStringLiteral(" to %1").arg(NewKey);
        break;
    case TKind::Delete:
        text += QStringLiteral(" %1").arg(Key) + PlaceText(Place);
        break;
    case TKind::Pause:
        break;
    case TKind::Ask: {
        text += QLatin1Char(' ') + Sentence;
        for (std::size_t i = 0; i < Choices.size(); ++i) {
            text += QStringLiteral(" | ") + Choices[i];
            if (std::int32_t(i) == Right)
                text += QLatin1Char('*');
        }
        if (!Because.isEmpty())
            text += QStringLiteral(" because ") + Because;
        break;
    }
    case TKind::Speed:
        text += QStringLiteral(" %1.%2").arg(Tenths / 10).arg(Tenths % 10);
        break;
    }
    return text;
}
