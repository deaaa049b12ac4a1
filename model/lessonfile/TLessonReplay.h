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
// - decrease k to k2 is Decrease key on the first node that holds k in list
//   order (the trees in root-list order, each in record order, see
//   FirstPlaceOf), with its key set, one step per swap and the step where
//   it stays; delete k is Delete node on that node, its rise, then the
//   steps of Extract minimum. Either changes nothing when the heap holds
//   no k, or when k2 is not smaller than k, as the dialog would refuse it;
// - seed n seeds TRandomSource as "Use seed…" does, manual on/off ticks or
//   unticks Manual, and say keeps the sentence for the next command.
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
};
