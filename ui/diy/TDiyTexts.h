#pragma once

#include "TDiyTally.h"
#include "TMove.h"
#include "TMoveCheck.h"
#include "TMoveVerdict.h"

#include <QString>

#include <cstdint>

// What Do it yourself mode says, in the narration line, the bottom strip
// and the lesson. The score is worded from TDiyTally: a consolidation's
// closing Finished counts as one of its moves, so the moves are called
// "consolidation moves", not "links".
namespace TDiyTexts {

// What the learner is asked to do at a step, without a hint of the answer:
// the keys first, then briefly the mouse.
QString Prompt(TDiyPhase phase);
// The rise of a key, without a hint of the answer: swap with a node, or Finished.
QString RisePrompt(std::int32_t key);
// The root just ringed to go under another one: what to do next.
QString ChosenPrompt(std::int32_t key);
// A root's accessible name, which says its order, as the picture shows it
// by the tree's shape, and the description while the keyboard is on it:
// "root 8, order 0, tree 2 of 4".
QString RootName(std::int32_t key, std::int32_t order, std::int32_t position, std::int32_t roots);
QString RootDescription(std::int32_t key, std::int32_t order, std::int32_t position, std::int32_t roots);

// A node's accessible name during a rise, from its key and where it is
// (TNodePlace's words): "node 40, in the tree of order 3, under 12"; the
// rising node says so: "node 5, rising, in the tree of order 3, under 40".
QString NodeName(std::int32_t key, const QString &place, bool rising);

// The verdict on a wrong move: "Wrong move: 9 is smaller than 25.", the
// model's reason as one sentence.
QString Wrong(const TMoveVerdict &verdict);
// The verdict on a right move, which the step's own sentence follows:
// "Right first time: 42 under 8.", "Right after 2 wrong tries: 42 under 8."
QString Right(const TMoveCheck &check, const TMove &move, std::int32_t wrongTries);
// A move made by Show me: "Shown: 42 under 8.", "Shown: Finished, as no two
// trees share an order.", "Shown: remove 9, the first root with the smallest key."
QString Shown(const TMoveCheck &check, const TMove &move);

// The score for the lesson, in whole words: "swaps right first time: 2 of
// 3; minimum right first time: 1 of 1; consolidation moves right first
// time: 5 of 6; shown: 1", the rise's steps (its Finished counting as one)
// first, as a delete makes them before its pick; a part
// without a step the learner made is left out, and with no step at all it
// is "no moves yet".
QString Score(const TDiyTally &tally);
// The score for the bottom strip, named as the mode's, with every step the
// learner was asked for: "Do it yourself 5 of 6 right first time, 1 shown",
// or with short the same without the shown ones.
QString Strip(const TDiyTally &tally, bool shortForm);

// One wrong try for the lesson, as the model's transcript words it:
// "Wrong try (28 under 37): 37 cannot go above 28: the smaller key must be the root."
QString WrongTry(const QString &words, const QString &reason);

} // namespace TDiyTexts
