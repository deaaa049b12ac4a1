#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// One command of a lesson file, as read from its line (see TLessonLine) or
// made by the writer. Only the fields of its kind mean anything; the others
// keep their defaults, so that two commands compare equal exactly when they
// are the same command.
//
//   create 42 17 58      Create, Keys: the heap adding them one by one builds
//   create               Create, no keys: an empty heap
//   create random 10     Create, Random, Count
//   unify 3 9 1          Unify, Keys: the second heap is built from them
//   unify random 7       Unify, Random, Count
//   add 5                Add, Key
//   add random           Add, Random
//   extract              Extract
//   seed 1234            Seed, Seed
//   manual on            Manual, On
//   say Any sentence     Say, Sentence (trimmed, otherwise verbatim)
//   decrease 42 to 7     Decrease, Key, NewKey: the first 42 in list order
//   delete 42            Delete, Key: the first 42 in list order
//   decrease 42 at 2 to 7
//   delete 42 at 2       Place: the second 42 in the order the picture shows
//                        the nodes (tree by tree from the left, in each tree
//                        from the top down, then left to right)
//   pause                Pause: hold before the next command, as Manual does
//   ask Q | A | B* | C because R
//                        Ask, Sentence (the question), Choices, Right (the
//                        starred choice's index), Because (may be empty)
//   note Any text        Note, Sentence: for the teacher's eyes only
//   title Any text       Title, Sentence: the lesson's name
//   speed 1.5            Speed, Tenths: the pause in tenths of a second (0..50)
//   predict on           Predict, On
//   diy off              Diy, On
struct TLessonCommand {
    enum class TKind {
        Create,
        Unify,
        Add,
        Extract,
        Seed,
        Manual,
        Say,
        Decrease,
        Delete,
        Pause,
        Ask,
        Note,
        Title,
        Speed,
        Predict,
        Diy,
    };

    TKind Kind = TKind::Extract;
    // Create, Unify and Add: the keys are drawn at random instead of given.
    bool Random = false;
    // Create and Unify with given keys, in the order written.
    std::vector<std::int32_t> Keys;
    // Create and Unify with random keys: how many elements the heap gets.
    std::int32_t Count = 0;
    // Add, Decrease and Delete with a given key; Decrease's new key.
    std::int32_t Key = 0;
    std::int32_t NewKey = 0;
    // Decrease and Delete: which place of Key, from 1, in picture order.
    std::int32_t Place = 1;
    // Seed: the session's seed from this line on.
    std::uint32_t Seed = 0;
    // Manual, Predict and Diy: ticked (on) or unticked (off).
    bool On = false;
    // Say, Note and Title: the text, never empty; Ask: the question.
    QString Sentence;
    // Ask: the choices in file order (2 to 7), the right one's index, and
    // the reason shown with the verdict (empty where none is given).
    std::vector<QString> Choices;
    std::int32_t Right = 0;
    QString Because;
    // Speed: the length of a timed pause in tenths of a second, 0..50.
    std::int32_t Tenths = 0;

    bool operator==(const TLessonCommand &) const = default;

    // The command's first word as a lesson file writes it: "create", "unify", ...
    static QString Word(TKind kind);

    // True for the commands that change the heap, which need a heap on
    // display first, as their buttons do: unify, add, extract, decrease and
    // delete.
    bool NeedsHeap() const;

    // How many elements the heap holds after this command, given how many it
    // held before; commands that leave the heap alone return count. Decrease
    // keeps the count, and delete takes one away as extract does (never below 0).
    std::int32_t CountAfter(std::int32_t count) const;

    // The command as one line of a lesson file, without a line break, which
    // TLessonLine reads back to an equal command: "unify 3 9 1".
    QString Text() const;
};
