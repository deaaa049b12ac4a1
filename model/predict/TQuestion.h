#pragma once

#include "TCommandTally.h"
#include "TStepEvent.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What the learner is asked to predict.
enum class TQuestionKind {
    // Before a link: which of the two roots becomes the parent.
    Parent,
    // Before Extract minimum removes a root: which root goes.
    Removed,
    // After a union's merge: how many links consolidation will make.
    Links,
    // After Decrease key or Delete node has set the key: how many swaps its
    // rise will make.
    Swaps,
    // A question of the teacher's own, from a lesson file's "ask" line:
    // its choices are the teacher's words, one of them right.
    Own,
};

// The judgement on an answer, in words that say why.
struct TVerdict {
    bool Right = false;
    QString Text;
};

// One prediction question, made from the step the heap is about to take:
// its wording, its candidates and the right one among them, and the verdict
// on any answer. A question is judged by what the heap reports it will do,
// so that the verdict and the step shown next never disagree.
class TQuestion {
public:
    // The numbers the links question offers go at least up to this many;
    // no union of heaps of at most 35 elements makes more than five links.
    static constexpr std::int32_t MostLinks = 6;
    // The numbers the swaps question offers go at least up to this many: a
    // node of a heap of at most 35 elements lies at most five levels down.
    static constexpr std::int32_t MostSwaps = 5;

    static TQuestion Parent(const TLinkedEvent &planned);
    static TQuestion Removed(const TExtractPlannedEvent &planned);
    // afterMerge is the command's state once the two root lists form one.
    static TQuestion Links(const TBinaryState &afterMerge);
    // set is the key just set, with the swaps the heap will make.
    static TQuestion Swaps(const TKeySetEvent &set);
    // The teacher's question with its choices in the order written, the
    // index of the right one, and the reason given with the verdict (may be
    // empty). Precondition: right is an index of choices.
    static TQuestion Own(const QString &text, std::vector<QString> choices, std::size_t right, const QString &because);

    TQuestionKind Kind() const { return kind_; }
    // Whether the candidates are roots of the list on display (and not numbers).
    bool AboutRoots() const { return kind_ == TQuestionKind::Parent || kind_ == TQuestionKind::Removed; }
    // The teacher's choices in their order on screen; empty for the program's questions.
    const std::vector<QString> &ChoiceTexts() const { return texts_; }

    // The question alone: "Which root becomes the parent?"
    QString Text() const;
    // The question followed by how to answer it, as the narration asks it.
    QString Prompt() const;
    // After an answer that is no candidate: which the candidates are, then the question again.
    QString Reminder() const;

    // The candidates in their order on screen, left to right: positions in
    // the root list as shown for questions about roots, the numbers
    // 0, 1, ... for the links and swaps questions.
    const std::vector<std::int32_t> &Choices() const { return choices_; }
    // What the marks say of the candidate the keyboard is on: "8, the right
    // root", "25, root 2 of 3", "3 links", "1 swap".
    QString ChoiceName(std::size_t index) const;
    // The name of a candidate's own accessible object, which a screen reader
    // lists with the others: "root 8, right", "root 25, tree 2 of 3",
    // "0 links". Each starts with what sets it apart from the other
    // candidates, so that a list read aloud can be told apart at once.
    QString CandidateName(std::size_t index) const;
    // The candidate a digit key picks: 1 (left) and 2 (right) for the two
    // roots of a link, 1 to n for the roots from the left, the number itself
    // for the links and swaps questions, 1 to n for the teacher's choices;
    // nothing for any other digit.
    std::optional<std::size_t> ChoiceOfDigit(int digit) const;
    // The index of the right candidate in Choices().
    std::size_t RightChoice() const { return right_; }

    // The verdict on picking candidate `index` of Choices(), which must be valid.
    TVerdict Judge(std::size_t index) const;
    // The answer shown instead of given, and why: "Shown: it makes 2 links, as ...".
    QString Shown() const;

private:
    explicit TQuestion(TQuestionKind kind);

    QString JudgeParent(std::size_t index) const;
    QString JudgeRemoved(std::size_t index) const;
    QString JudgeLinks(std::size_t index) const;
    QString JudgeSwaps(std::size_t index) const;
    QString JudgeOwn(std::size_t index) const;
    // The right choice and the teacher's reason: "the answer is 3, because ...".
    QString OwnAnswer() const;

    TQuestionKind kind_;
    std::vector<std::int32_t> choices_;
    // The root key of each candidate; empty for the links question.
    std::vector<std::int32_t> keys_;
    std::size_t right_ = 0;
    // The links question: the command and the two counts it adds.
    TCommandKind command_ = TCommandKind::Union;
    std::int32_t first_ = 0;
    std::int32_t second_ = 0;
    // The swaps question: the key that rises and the keys above it, from
    // its parent's up.
    std::int32_t risingKey_ = 0;
    std::vector<std::int32_t> ancestors_;
    // The teacher's question: its wording, its choices and its reason.
    QString text_;
    std::vector<QString> texts_;
    QString because_;
};
