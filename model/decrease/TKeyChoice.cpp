#include "TKeyChoice.h"

#include "TKeyList.h"
#include "TRandomSource.h"

TKeyChoice TKeyChoice::Read(const QString &text, const THeapRecord &heap)
{
    TKeyChoice choice;
    const TKeyList list = TKeyList::Parse(text, 1);
    if (!list.Valid()) {
        choice.Message = list.Error;
        return choice;
    }
    if (list.Keys.empty()) {
        choice.Message = QStringLiteral("Type the key of a node, from 0 to %1.").arg(TRandomSource::KeyBound - 1);
        return choice;
    }
    const std::int32_t key = list.Keys.front();
    choice.Places = PicturePlacesOf(heap, key);
    if (choice.Places.empty())
        choice.Message = heap.Trees.empty() ? QStringLiteral("The heap is empty: there is no %1 in it.").arg(key)
                                            : QStringLiteral("There is no %1 in the heap.").arg(key);
    else if (choice.Places.size() == 1)
        choice.Message = QStringLiteral("%1 is %2.").arg(key).arg(choice.Places.front().Description);
    else
        choice.Message = QStringLiteral("%1 occurs %2 times: choose one.").arg(key).arg(choice.Places.size());
    return choice;
}
