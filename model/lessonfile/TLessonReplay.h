#pragma once

#include "TLessonCommand.h"
#include "TStepEvent.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class THeap;
class TLesson;

// Runs the commands of a lesson on a heap without a window, as the main
// window's buttons would run them, for the tests and the fuzzer (the program
// drives its real window instead):
// - create random n is Create heap with n elements, create k1 ... kn is
//   Create heap from keys (no keys: an empty heap);
// - unify random n is Unify with n, cut so that the heap never holds more
//   than MaxElements, and unify k1 ... kn unites with THeap::FromKeys of the
//   keys, of which only as many are taken as fit, as Add key on a full heap
//   unites with an empty heap;
// - add random is Add element and add k is Add key, both adding nothing to a
//   full heap;
// - extract is Extract minimum, which does nothing on an empty heap;
// - decrease k at n to k2 is Decrease key on the n-th node that holds k in
//   picture order (tree by tree from the left, in each tree from the top
//   down, then left to right, see PlaceOf; without "at", the first), with
//   its key set, one step per swap and the step where it stays; delete k
//   at n is Delete node on that node, its rise, then the steps of Extract
//   minimum. Either changes nothing when the heap holds fewer than n of k,
//   or when k2 is not smaller than k, as the dialog would refuse it;
// - seed n seeds TRandomSource as "Use seed…" does, manual on/off ticks or
//   unticks Manual (and tells the record, see TLesson::SetManual), and say
//   keeps the sentence for the next command;
// - pause and ask change nothing here (they hold and ask in the window);
//   note and title are told to the record (TLesson::SpeakerNote and
//   SetTitle) and kept, as are speed, predict and diy.
// Random keys come from TRandomSource, as the window's do. A command whose
// button would be disabled (a heap command before any heap) or whose dialog
// would not accept it (a create of more than MaxElements elements) changes
// nothing.
//
// Given a lesson, the replay records every step in it as the program records
// the steps it shows, with the seed in force and the sentences said, so that
// what a replay did can be compared, saved and read back.
class TLessonReplay {
public:
    explicit TLessonReplay(TLesson *record = nullptr);
    ~TLessonReplay();
    TLessonReplay(const TLessonReplay &) = delete;
    TLessonReplay &operator=(const TLessonReplay &) = delete;

    void Apply(const TLessonCommand &command);
    void Run(const std::vector<TLessonCommand> &commands);

    // The heap on display; none before the first create.
    const THeap *Heap() const { return heap_.get(); }
    bool Manual() const { return manual_; }
    // The sentences said since the last heap command ran, in order; the
    // narration line would show the last of them.
    const QStringList &Said() const { return said_; }
    // The speaker notes given so far, the title, the speed in tenths of a
    // second (none until a speed line) and whether Predict and Do it
    // yourself are on, as the lines so far set them.
    const QStringList &Notes() const { return notes_; }
    const QString &Title() const { return title_; }
    std::optional<std::int32_t> Tenths() const { return tenths_; }
    bool Predict() const { return predict_; }
    bool Diy() const { return diy_; }

private:
    void Create(const TLessonCommand &command);
    void Unite(const TLessonCommand &command);
    void Extract();
    void Decrease(const TLessonCommand &command);
    void Delete(const TLessonCommand &command);
    // The rise of a key just set, a step for each swap and one where it stays.
    void Rise();
    void Begin(TCommandKind kind);
    void Shown(const TStepEvent &event);
    void ShowPending();
    void Adopt(std::unique_ptr<THeap> heap);

    TLesson *record_;
    std::unique_ptr<THeap> heap_;
    // What the heap reported last, recorded when its picture would be shown.
    std::optional<TStepEvent> pending_;
    bool manual_ = false;
    QStringList said_;
    QStringList notes_;
    QString title_;
    std::optional<std::int32_t> tenths_;
    bool predict_ = false;
    bool diy_ = false;
};
