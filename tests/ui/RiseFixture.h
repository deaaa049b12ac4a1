#pragma once

// Decrease key and Delete node on the whole program without their dialogs,
// for the teaching features' tests: a heap shown from its record, and the
// command run on the first place of a key as the lesson files name nodes.

#include "TFMain.h"
#include "THeapRecord.h"
#include "TNodePlace.h"
#include "TProgram.h"
#include "TRiseCommand.h"

#include <QPushButton>

#include <cstdint>
#include <optional>

namespace RiseFixture {

// A tree of order 3 beside a single 9: "0:[9] 3:[3 12 40 53 8 20 15 60]".
// 53 hangs under 40 under the root 3, 60 under 15 under 8 under 3, and 12
// and 20 are leaves under 3 and 8.
inline THeapRecord Example()
{
    return THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{3, {3, 12, 40, 53, 8, 20, 15, 60}}}};
}

// Makes the record the heap on display, as a heap made from chosen keys.
inline void ShowHeap(TProgram &program, const THeapRecord &record)
{
    program.FMain.ShowNewHeap(record.Rebuild(), TCommandKind::CreateFromKeys);
    // Keys go to the window, not to a count field that would keep them.
    program.FMain.BRandomHeap->setFocus();
}

// Runs Decrease key of the first node that holds key to newKey, or Delete
// node of it when newKey is none; false if the command was refused.
inline bool Run(TProgram &program, std::int32_t key, std::optional<std::int32_t> newKey)
{
    const std::optional<TNodePlace> place = FirstPlaceOf(THeapRecord::Of(*program.FMain.CurrentHeap), key);
    if (!place)
        return false;
    return newKey ? TRiseCommand::Decrease(program.FMain, *place, *newKey)
                  : TRiseCommand::Delete(program.FMain, *place);
}

} // namespace RiseFixture
