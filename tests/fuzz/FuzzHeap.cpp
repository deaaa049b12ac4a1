// Decodes its bytes into a sequence of heap operations and checks every
// invariant of the heap after each one, against a multiset of the keys.
#include "HeapInvariants.h"
#include "Settings.h"
#include "THeap.h"
#include "TRandomSource.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

// The bytes left to decode; keys and operations are read from the front.
struct TInput {
    const std::uint8_t *data;
    std::size_t size;

    std::uint8_t Next()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};

void Require(const std::string &fault, const char *after)
{
    if (fault.empty())
        return;
    std::fprintf(stderr, "after %s: %s\n", after, fault.c_str());
    std::abort();
}

// Builds a heap whose keys come from the input, and records them.
std::unique_ptr<THeap> Build(TInput &input, std::int32_t n, std::multiset<std::int32_t> &keys)
{
    std::multiset<std::int32_t> drawn;
    TRandomSource::Inject([&input, &drawn] {
        const std::int32_t key = input.Next() % TRandomSource::KeyBound;
        drawn.insert(key);
        return key;
    });
    auto heap = std::make_unique<THeap>(static_cast<std::uint16_t>(n));
    TRandomSource::Inject({});
    // Some draws make record nodes that a link then drops, so the heap holds
    // n of the keys drawn, not all of them.
    std::multiset<std::int32_t> held;
    for (const auto &tree : heap->Trees())
        Require(CheckTree(*tree, held), "building");
    if (std::int32_t(held.size()) != n || !std::includes(drawn.begin(), drawn.end(), held.begin(), held.end()))
        Require("the new heap does not hold n of the keys drawn", "building");
    keys.insert(held.begin(), held.end());
    return heap;
}

void Render(THeap &heap, const char *after)
{
    const std::int32_t before = heap.Picture.Height();
    heap.Render();
    Require(CheckPicture(heap, before), after);
}

// Every link makes one tree out of two and is reported once.
void Consolidate(THeap &heap, int &links, const char *after)
{
    const std::size_t before = heap.Trees().size();
    links = 0;
    heap.Consolidate();
    if (before - heap.Trees().size() != std::size_t(links))
        Require("the links reported differ from the trees joined", after);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text drawing needs a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input{data, size};
    std::multiset<std::int32_t> keys;
    std::unique_ptr<THeap> heap = Build(input, 0, keys);
    int links = 0;
    heap->OnLink = [&links] { ++links; };
    // A bounded number of operations keeps every input quick.
    for (int step = 0; step < 24 && input.size > 0; ++step) {
        switch (input.Next() % 3) {
        case 0: {
            keys.clear();
            heap = Build(input, input.Next() % (MaxElements + 1), keys);
            heap->OnLink = [&links] { ++links; };
            Require(CheckHeap(*heap, keys, THeapState::Consolidated), "create");
            Render(*heap, "create");
            break;
        }
        case 1: {
            const std::int32_t room = MaxElements - heap->Count;
            std::unique_ptr<THeap> second = Build(input, input.Next() % (room + 1), keys);
            second->MergeInto(*heap);
            Require(CheckHeap(*heap, keys, THeapState::Merged), "merge");
            Consolidate(*heap, links, "union");
            Require(CheckHeap(*heap, keys, THeapState::Consolidated), "union");
            Render(*heap, "union");
            break;
        }
        default: {
            if (heap->Count == 0)
                break;
            std::int32_t smallest = heap->Trees().front()->Root()->Key;
            for (const auto &tree : heap->Trees())
                smallest = std::min(smallest, tree->Root()->Key);
            if (smallest != *keys.begin())
                Require("the smallest root is not the smallest key", "extraction");
            heap->ExtractMin();
            keys.erase(keys.begin());
            Require(CheckHeap(*heap, keys, THeapState::Merged), "extraction");
            Consolidate(*heap, links, "extraction");
            Require(CheckHeap(*heap, keys, THeapState::Consolidated), "consolidation");
            Render(*heap, "extraction");
            break;
        }
        }
    }
    return 0;
}
