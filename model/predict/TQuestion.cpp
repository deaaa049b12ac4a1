#include "TQuestion.h"

#include "KeyText.h"
#include "TNarration.h"

#include <QStringList>

#include <algorithm>

namespace {

QString LinkCount(std::int32_t n)
{
    if (n == 0)
        return QStringLiteral("no link");
    return n == 1 ? QStringLiteral("1 link") : QStringLiteral("%1 links").arg(n);
}

// "30, 25 and 9"
QString KeyList(const std::vector<std::int32_t> &keys)
{
    QStringList words;
    for (const std::int32_t key : keys)
        words.append(KeyText(key));
    // An empty list and a single key leave here, because the line below needs a last word to set
    // apart. The keys 30, 25 and 9 become "30, 25", then " and ", then "9".
    if (words.size() <= 1)
        return words.join(QString());
    return words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + words.last();
}

QString SwapCount(std::int32_t n)
{
    if (n == 0)
        return QStringLiteral("no swap");
    return n == 1 ? QStringLiteral("1 swap") : QStringLiteral("%1 swaps").arg(n);
}

// A sentence the program completes ends with a full stop unless the
// teacher gave it an end of its own.
QString Ended(const QString &sentence)
{
    const QChar last = sentence.isEmpty() ? QChar() : sentence.back();
    const bool hasEnd = last == u'.' || last == u'!' || last == u'?' || last == u'\u2026';
    return hasEnd ? sentence : sentence + QLatin1Char('.');
}

} // namespace

TQuestion::TQuestion(TQuestionKind kind)
    : kind_(kind)
{
}

TQuestion TQuestion::Parent(const TLinkedEvent &planned)
{
    TQuestion question(TQuestionKind::Parent);
    // choices_ and keys_ run in parallel: index 0 is the earlier tree, shown as left, and index 1
    // the later tree, shown as right. The wording methods and JudgeParent rely on this order.
    question.choices_ = {planned.EarlierPosition, planned.LaterPosition};
    question.keys_ = {planned.EarlierKey, planned.LaterKey};
    // The heap says which root it keeps; on equal keys that is the later tree's.
    const bool laterWins = planned.EqualKeys || planned.ParentKey == planned.LaterKey;
    question.right_ = laterWins ? 1 : 0;
    return question;
}

TQuestion TQuestion::Removed(const TExtractPlannedEvent &planned)
{
    TQuestion question(TQuestionKind::Removed);
    // The candidates are 0 to n - 1, so a root's position is also its index, and MinPosition can
    // serve as right_ unchanged. It must be a valid position in RootKeys.
    for (std::size_t j = 0; j < planned.RootKeys.size(); ++j)
        question.choices_.push_back(std::int32_t(j));
    question.keys_ = planned.RootKeys;
    question.right_ = std::size_t(planned.MinPosition);
    return question;
}

TQuestion TQuestion::Links(const TBinaryState &afterMerge)
{
    TQuestion question(TQuestionKind::Links);
    // The range grows when the heap makes more links than MostLinks, so the right answer is among
    // the candidates: 2 carries offer 0 to 6, 8 carries would offer 0 to 8. As the numbers start
    // at 0 without gaps, each is its own index.
    const std::int32_t highest = std::max(MostLinks, afterMerge.Carries);
    for (std::int32_t n = 0; n <= highest; ++n)
        question.choices_.push_back(n);
    // Every carry of the two counts in binary is one link of two trees.
    question.right_ = std::size_t(afterMerge.Carries);
    question.command_ = afterMerge.Command;
    question.first_ = afterMerge.First;
    question.second_ = afterMerge.Second;
    return question;
}

TQuestion TQuestion::Swaps(const TKeySetEvent &set)
{
    TQuestion question(TQuestionKind::Swaps);
    // Widened in the same way as the links range, so that right_ below is a valid index whatever
    // the heap reports.
    const std::int32_t highest = std::max(MostSwaps, set.Swaps);
    for (std::int32_t n = 0; n <= highest; ++n)
        question.choices_.push_back(n);
    question.right_ = std::size_t(set.Swaps);
    question.command_ = set.NewKey == MinusInfinity ? TCommandKind::Delete : TCommandKind::DecreaseKey;
    question.risingKey_ = set.NewKey;
    // Kept whole, not cut after the keys passed, because JudgeSwaps also names the key under which
    // the rise stops.
    question.ancestors_ = set.Ancestors;
    return question;
}

TQuestion TQuestion::Own(const QString &text, std::vector<QString> choices, std::size_t right, const QString &because)
{
    TQuestion question(TQuestionKind::Own);
    // The numbers are the digits that pick the choices, as the boxes show them.
    for (std::size_t i = 0; i < choices.size(); ++i)
        question.choices_.push_back(std::int32_t(i) + 1);
    question.right_ = right;
    question.text_ = text;
    question.texts_ = std::move(choices);
    question.because_ = because;
    return question;
}

QString TQuestion::Text() const
{
    switch (kind_) {
    case TQuestionKind::Parent:
        return QStringLiteral("Which root becomes the parent?");
    case TQuestionKind::Removed:
        return QStringLiteral("Which root will be removed?");
    case TQuestionKind::Swaps:
        return QStringLiteral("How many swaps will it take?");
    case TQuestionKind::Own:
        return text_;
    case TQuestionKind::Links:
        break;
    }
    const bool adding = command_ == TCommandKind::Add || command_ == TCommandKind::AddKey;
    return adding ? QStringLiteral("How many links will adding this element make?")
                  : QStringLiteral("How many links will this union make?");
}

QString TQuestion::Prompt() const
{
    switch (kind_) {
    case TQuestionKind::Parent:
        // The keys first: a screen-reader user hears the prompt, and the
        // mouse words last, briefly, for everyone else.
        return Text() + QStringLiteral(" Press 1 for %1 (left) or 2 for %2 (right), or Tab to a marked root and "
                                       "Enter; or click it.")
                            .arg(keys_[0])
                            .arg(keys_[1]);
    case TQuestionKind::Removed:
        return Text() + QStringLiteral(" Press 1 to %1 for the marked roots from the left, or Tab to one and "
                                       "Enter; or click it.")
                            .arg(keys_.size());
    case TQuestionKind::Own:
        return Ended(Text()) + QStringLiteral(" Press 1 to %1 for the choices below the picture, or Tab to one and "
                                              "Enter; or click it.")
                                   .arg(choices_.size());
    case TQuestionKind::Links:
    case TQuestionKind::Swaps:
        break;
    }
    return Text() + QStringLiteral(" Press a digit from 0 to %1, or click a number below the picture.")
                        .arg(choices_.back());
}

QString TQuestion::Reminder() const
{
    switch (kind_) {
    case TQuestionKind::Parent:
        return QStringLiteral("The candidates are the two marked roots, %1 (left) and %2 (right). ")
                   .arg(keys_[0])
                   .arg(keys_[1])
               + Text();
    case TQuestionKind::Removed:
        return QStringLiteral("The candidates are the marked roots, %1. ").arg(KeyList(keys_)) + Text();
    case TQuestionKind::Own:
        return QStringLiteral("The choices are numbered 1 to %1 below the picture. ").arg(choices_.size()) + Text();
    case TQuestionKind::Links:
    case TQuestionKind::Swaps:
        break;
    }
    return QStringLiteral("The candidates are the numbers 0 to %1 below the picture. ").arg(choices_.back()) + Text();
}

QString TQuestion::ChoiceName(std::size_t index) const
{
    switch (kind_) {
    case TQuestionKind::Parent:
        return QStringLiteral("%1, the %2 root")
            .arg(keys_[index])
            .arg(index == 0 ? QStringLiteral("left") : QStringLiteral("right"));
    case TQuestionKind::Removed:
        return QStringLiteral("%1, root %2 of %3").arg(KeyText(keys_[index])).arg(index + 1).arg(keys_.size());
    case TQuestionKind::Swaps:
        return SwapCount(choices_[index]);
    case TQuestionKind::Own:
        return QStringLiteral("%1, choice %2 of %3").arg(texts_[index]).arg(index + 1).arg(texts_.size());
    case TQuestionKind::Links:
        break;
    }
    return LinkCount(choices_[index]);
}

QString TQuestion::CandidateName(std::size_t index) const
{
    switch (kind_) {
    case TQuestionKind::Parent:
        return QStringLiteral("root %1, %2")
            .arg(keys_[index])
            .arg(index == 0 ? QStringLiteral("left") : QStringLiteral("right"));
    case TQuestionKind::Removed:
        return QStringLiteral("root %1, tree %2 of %3").arg(KeyText(keys_[index])).arg(index + 1).arg(keys_.size());
    case TQuestionKind::Swaps:
        return choices_[index] == 1 ? QStringLiteral("1 swap") : QStringLiteral("%1 swaps").arg(choices_[index]);
    case TQuestionKind::Own:
        // The digit first, which the box shows and which picks it.
        return QStringLiteral("%1, %2").arg(index + 1).arg(texts_[index]);
    case TQuestionKind::Links:
        break;
    }
    // The box shows the digit, so the name says the number too, "0 links" included.
    return choices_[index] == 1 ? QStringLiteral("1 link") : QStringLiteral("%1 links").arg(choices_[index]);
}

std::optional<std::size_t> TQuestion::ChoiceOfDigit(int digit) const
{
    // Roots are counted from 1, as a learner counts them; numbers are themselves.
    const int index = AboutRoots() || kind_ == TQuestionKind::Own ? digit - 1 : digit;
    if (index < 0 || std::size_t(index) >= choices_.size())
        return std::nullopt;
    return std::size_t(index);
}

TVerdict TQuestion::Judge(std::size_t index) const
{
    TVerdict verdict;
    verdict.Right = index == right_;
    switch (kind_) {
    case TQuestionKind::Parent:
        verdict.Text = JudgeParent(index);
        break;
    case TQuestionKind::Removed:
        verdict.Text = JudgeRemoved(index);
        break;
    case TQuestionKind::Links:
        verdict.Text = JudgeLinks(index);
        break;
    case TQuestionKind::Swaps:
        verdict.Text = JudgeSwaps(index);
        break;
    case TQuestionKind::Own:
        verdict.Text = JudgeOwn(index);
        break;
    }
    return verdict;
}

QString TQuestion::Shown() const
{
    if (kind_ == TQuestionKind::Removed) {
        const std::int32_t smallestKey = keys_[right_];
        const QString minimum = KeyText(smallestKey);
        const QString which = std::count(keys_.begin(), keys_.end(), smallestKey) > 1
                                  ? QStringLiteral("the first root that holds %1").arg(minimum)
                                  : QStringLiteral("the root %1").arg(minimum);
        return QStringLiteral("Shown: %1 is removed, as %2 is the smallest root key.").arg(which, minimum);
    }
    if (kind_ == TQuestionKind::Own)
        return QStringLiteral("Shown: ") + OwnAnswer();
    // The other verdicts on a wrong pick say the right answer and why
    // without naming the pick, which a shown answer does not have.
    const std::size_t wrong = right_ == 0 ? 1 : 0;
    const QString verdict = Judge(wrong).Text;
    const QLatin1String opening("Wrong: ");
    return QStringLiteral("Shown: ") + (verdict.startsWith(opening) ? verdict.mid(opening.size()) : verdict);
}

QString TQuestion::JudgeParent(std::size_t index) const
{
    const std::int32_t parent = keys_[right_];
    // A link has two candidates, so 1 - right_ is the index of the other one.
    const std::int32_t child = keys_[1 - right_];
    // Equal keys need their own sentences, since "smaller than" would be untrue of them.
    if (parent == child) {
        if (index == right_)
            return QStringLiteral("Right: both roots are %1, and on equal keys the later tree's root wins.").arg(parent);
        // The marker %1 stands here twice, and a single arg call fills both places.
        return QStringLiteral("Wrong: both roots are %1, and on equal keys the later tree's root wins: "
                              "the right-hand %1 becomes the parent.")
            .arg(parent);
    }
    if (index == right_)
        return QStringLiteral("Right: %1 is smaller than %2.").arg(parent).arg(child);
    return QStringLiteral("Wrong: %1 becomes the parent, because %1 is smaller than %2.").arg(parent).arg(child);
}

QString TQuestion::JudgeRemoved(std::size_t index) const
{
    // A delete's extraction removes the root of minus infinity.
    const std::int32_t smallestKey = keys_[right_];
    const QString minimum = KeyText(smallestKey);
    // At least 1, as the right root counts itself. For the keys 9, 4, 4 with right_ at 1 it is 2:
    // index 1 is right, index 2 is told that the first of the 2 holders goes, and index 0 that 9
    // is larger than 4. The sentences for several holders expect right_ to be the leftmost of
    // them.
    const auto holders = std::count(keys_.begin(), keys_.end(), smallestKey);
    if (index == right_) {
        if (holders > 1)
            return QStringLiteral("Right: %1 is the smallest root key, and of the %2 roots that hold it "
                                  "the first in the list goes.")
                .arg(minimum)
                .arg(holders);
        return QStringLiteral("Right: %1 is the smallest root key, and the smallest key of a heap is always a root.")
            .arg(minimum);
    }
    const QString chosen = KeyText(keys_[index]);
    // The right index has already returned, so an equal key means a second holder, and the plural
    // "roots" fits.
    if (keys_[index] == smallestKey)
        return QStringLiteral("Wrong: %1 roots hold the smallest key, %2, and the first of them in the list is removed.")
            .arg(holders)
            .arg(minimum);
    const QString which = holders > 1 ? QStringLiteral("the first root that holds %1").arg(minimum)
                                      : QStringLiteral("the root %1").arg(minimum);
    return QStringLiteral("Wrong: %1 is removed, as %2 is the smallest root key and %3 is larger.")
        .arg(which)
        .arg(minimum)
        .arg(chosen);
}

QString TQuestion::JudgeLinks(std::size_t index) const
{
    const std::int32_t links = choices_[right_];
    // The counts 3 and 1 are 11 and 1 in binary. Their sum carries out of the lowest two places,
    // so it has 2 carries and the union makes 2 links; 2 + 1 has none.
    const QString sum = QStringLiteral("%1 + %2 in binary").arg(TNarration::Binary(first_), TNarration::Binary(second_));
    QString why;
    if (links == 0)
        why = QStringLiteral("%1 has no carry").arg(sum);
    else
        why = QStringLiteral("%1 has %2, and every carry is one link")
                  .arg(sum, links == 1 ? QStringLiteral("1 carry") : QStringLiteral("%1 carries").arg(links));
    if (index == right_)
        return QStringLiteral("Right: %1, as %2.").arg(LinkCount(links), why);
    return QStringLiteral("Wrong: it makes %1, as %2.").arg(LinkCount(links), why);
}

QString TQuestion::JudgeSwaps(std::size_t index) const
{
    // The number of swaps is not stored by itself but read back from the right candidate.
    const std::int32_t swaps = choices_[right_];
    const QString key = KeyText(risingKey_);
    QStringList passed;
    // The first keys of ancestors_, one for each swap, are those the rising key passes, so swaps
    // must not exceed the size of ancestors_. If 5 rises under 20, 9 and 3 with 2 swaps, it passes
    // 20 and 9 and stops under 3.
    for (std::int32_t i = 0; i < swaps; ++i)
        passed.append(KeyText(ancestors_[std::size_t(i)]));
    const QString list = passed.size() <= 1 ? passed.join(QString())
                                            : passed.first(passed.size() - 1).join(QStringLiteral(", "))
                                                  + QStringLiteral(" and ") + passed.last();
    // Why the rise ends where it does: at the root, or under a key that is not larger.
    QString stop;
    // Every ancestor has been passed, or there was none. This has to be tested first, because
    // ancestors_[swaps] would then lie past the end.
    if (std::size_t(swaps) == ancestors_.size()) {
        stop = swaps == 0 ? QStringLiteral("it is a root, with no parent to change places with")
                          : QStringLiteral("so it reaches the root");
    } else {
        // The first key not passed, which is the parent at the place where the rise ends.
        const std::int32_t parent = ancestors_[std::size_t(swaps)];
        const QString then = swaps == 0 ? QStringLiteral("its parent") : QStringLiteral("then its parent");
        // An equal parent also ends the rise, but may not be called smaller: 9 under 20 and 9
        // makes 1 swap, then meets a parent that "is not larger".
        stop = parent == risingKey_ ? QStringLiteral("%1 %2 is not larger, so it stays").arg(then, KeyText(parent))
                                    : QStringLiteral("%1 %2 is smaller, so it stays").arg(then, KeyText(parent));
    }
    // Without swaps the list is empty and "is smaller than" would have nothing to name, so the
    // stop alone is the reason.
    const QString why = swaps == 0 ? stop : QStringLiteral("%1 is smaller than %2, %3").arg(key, list, stop);
    if (index == right_)
        return QStringLiteral("Right: %1, as %2.").arg(SwapCount(swaps), why);
    return QStringLiteral("Wrong: it takes %1, as %2.").arg(SwapCount(swaps), why);
}

QString TQuestion::OwnAnswer() const
{
    const QString answer = QStringLiteral("the answer is %1").arg(texts_[right_]);
    return Ended(because_.isEmpty() ? answer : answer + QStringLiteral(", because ") + because_);
}

QString TQuestion::JudgeOwn(std::size_t index) const
{
    if (index == right_)
        return because_.isEmpty() ? QStringLiteral("Right.") : Ended(QStringLiteral("Right, because ") + because_);
    return QStringLiteral("Wrong: ") + OwnAnswer();
}
