#include "TPredict.h"

#include "ErrorBox.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TPredictMarks.h"
#include "TRootCircles.h"
#include "TStatusLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFrame>
#include <QShortcut>

#include <variant>

namespace {

// The numbers of the links question stand in a row below every heap
// picture: no root list of at most 35 elements is more than 6 cells
// (228 pixels) high, which drawn at y = 15 ends at y = 243.
constexpr int NumberTop = 250;
constexpr int NumberLeft = 15;
constexpr int NumberSize = 26;
constexpr int NumberStep = 34;

} // namespace

TPredict::TPredict(TFMain &window, TLesson &lesson, TNarrationLine &narration, TStatusLabel &status)
    : QObject(&window)
    , window_(window)
    , lesson_(lesson)
    , narration_(narration)
    , status_(status)
{
    box_ = new QCheckBox(QStringLiteral("Predict"), window.Panel2);
    box_->setObjectName(QStringLiteral("CBPredict"));
    // The empty middle of the pacing panel, right of the history's buttons.
    box_->setGeometry(334, 8, 90, 17);
    box_->setAccessibleDescription(
        QStringLiteral("Ask before each step what it will do (key P); the score shows at the bottom right."));
    // Reached by Tab right after Manual, its neighbour among the pacing
    // controls, as well as by the P key and the mouse.
    box_->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(window.CBManual, box_);

    auto *toggle = new QShortcut(QKeySequence(Qt::Key_P), &window);
    toggle->setContext(Qt::WindowShortcut);
    toggle->setAutoRepeat(false);
    connect(toggle, &QShortcut::activated, this, Guarded([this] { box_->click(); }));

    for (int digit = 0; digit <= 9; ++digit) {
        auto *key = new QShortcut(QKeySequence(Qt::Key_0 + digit), &window);
        key->setContext(Qt::WindowShortcut);
        key->setAutoRepeat(false);
        // Only while a question waits; at any other time digits are the count fields'.
        key->setEnabled(false);
        connect(key, &QShortcut::activated, this, Guarded([this, digit] { Digit(digit); }));
        digitKeys_.push_back(key);
    }

    marks_ = new TPredictMarks(window.IVisual);
    marks_->OnChoice = [this](std::size_t index) { Choose(index); };
    marks_->OnMiss = [this] { Miss(); };

    window.Reports.CommandStarted.Subscribe([this](TCommandKind) { lastVerdict_.reset(); });
    window.Reports.StepComing.Subscribe([this](TCommandKind, const TStepEvent &event) { StepComing(event); });
    window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) { StepShown(event); });
    window.Reports.CloseDeferred.Subscribe([this] { GiveUp(); });
}

bool TPredict::Asking() const
{
    // Once a close is put off, the command only runs out; the program ends after it.
    return box_->isChecked() && !window_.CloseRequested() && wait_ == nullptr;
}

bool TPredict::IsLookingBack() const
{
    return LookingBack && LookingBack();
}

void TPredict::StepComing(const TStepEvent &event)
{
    if (!Asking() || !window_.CurrentHeap)
        return;
    // The picture on display still shows the root list before the step.
    const std::vector<QRect> circles = RootCircles(window_.CurrentHeap->Degrees());
    if (const auto *link = std::get_if<TLinkedEvent>(&event)) {
        Ask(TQuestion::Parent(*link),
            {circles[std::size_t(link->EarlierPosition)], circles[std::size_t(link->LaterPosition)]});
    } else if (const auto *planned = std::get_if<TExtractPlannedEvent>(&event)) {
        // With a single root there is nothing to predict.
        if (planned->RootKeys.size() >= 2)
            Ask(TQuestion::Removed(*planned), circles);
    }
}

bool TPredict::WillAsk(const TStepEvent &event) const
{
    if (!Asking())
        return false;
    // A root's key has no parent to pass, so its rise is nothing to predict.
    if (const auto *set = std::get_if<TKeySetEvent>(&event))
        return !set->Ancestors.empty();
    return std::holds_alternative<TMergedEvent>(event);
}

bool TPredict::WillSay(const TStepEvent &event) const
{
    if (std::holds_alternative<TNothingToExtractEvent>(event))
        return false;
    return verdict_ || (std::holds_alternative<TFinishedEvent>(event) && lastVerdict_) || WillAsk(event);
}

void TPredict::StepShown(const TStepEvent &event)
{
    // Says exactly what WillSay promised the narration, which has recorded
    // the step without saying it.
    if (std::holds_alternative<TNothingToExtractEvent>(event))
        return;
    const QString &narration = lesson_.Steps().back().Narration;
    if (verdict_) {
        // The step the answer was about is now shown and recorded: the
        // verdict stays readable in front of what the step did.
        narration_.Say(*verdict_ + QLatin1Char(' ') + narration);
        lesson_.SetNewestRemark(remark_);
        verdict_.reset();
    } else if (std::holds_alternative<TFinishedEvent>(event) && lastVerdict_) {
        // Without a pause the closing sentence follows the last verdict at
        // once and would hide it for good: the closing step carries it, in
        // the line and in the lesson, which the line always agrees with.
        // The command's result stays first, as every closing sentence starts.
        const QString closing = narration + QLatin1Char(' ') + *lastVerdict_;
        lesson_.SetNewestNarration(closing);
        narration_.Say(closing);
    }
    if (std::holds_alternative<TFinishedEvent>(event))
        lastVerdict_.reset();
    if (WillAsk(event)) {
        std::vector<QRect> numbers;
        const auto *set = std::get_if<TKeySetEvent>(&event);
        const TQuestion question = set ? TQuestion::Swaps(*set) : TQuestion::Links(lesson_.Tally().State());
        for (std::size_t i = 0; i < question.Choices().size(); ++i)
            numbers.emplace_back(NumberLeft + int(i) * NumberStep, NumberTop, NumberSize, NumberSize);
        Ask(question, std::move(numbers));
    }
}

void TPredict::Ask(TQuestion question, std::vector<QRect> places)
{
    question_ = std::move(question);
    places_ = std::move(places);
    focusBefore_ = QApplication::focusWidget();
    SetKeysEnabled(true);
    ShowQuestion();
    QEventLoop loop;
    wait_ = &loop;
    const QMetaObject::Connection unticked = connect(box_, &QCheckBox::toggled, &loop, Guarded([this] {
        if (!box_->isChecked())
            GiveUp();
    }));
    emit Asked();
    // An answer may already have come while the question was being shown.
    if (question_)
        loop.exec();
    disconnect(unticked);
    wait_ = nullptr;
    // A quit of the whole application ends the loop too.
    if (question_)
        GiveUp();
    SetKeysEnabled(false);
    if (marks_->hasFocus())
        ReturnFocus();
    marks_->Clear();
    emit Ended();
}

void TPredict::ReturnFocus()
{
    // The next question, when one follows at once, takes the focus back to its own marks.
    QWidget *before = focusBefore_;
    if (before && before != marks_ && before != &window_ && before->window() == &window_ && before->isVisible()
        && before->isEnabled() && before->focusPolicy() != Qt::NoFocus)
        before->setFocus(Qt::OtherFocusReason);
    else
        window_.IVisual->setFocus(Qt::OtherFocusReason);
}

void TPredict::ShowQuestion()
{
    hiddenForHistory_ = IsLookingBack();
    if (hiddenForHistory_) {
        marks_->Clear();
        return;
    }
    QStringList labels;
    QStringList names;
    QStringList described;
    for (std::size_t i = 0; i < question_->Choices().size(); ++i) {
        // Roots carry the digit that picks them, numbers themselves.
        labels.append(QString::number(question_->AboutRoots() ? int(i) + 1 : question_->Choices()[i]));
        names.append(question_->CandidateName(i));
        described.append(question_->ChoiceName(i));
    }
    marks_->Ask(places_, question_->AboutRoots() ? TPredictMarks::TShape::Ring : TPredictMarks::TShape::Box, labels,
                names, described, question_->Text());
    // Tab and Enter work at once; the focus goes back once the question is answered.
    marks_->setFocus(Qt::OtherFocusReason);
    narration_.Say(question_->Prompt());
}

void TPredict::HistoryMoved()
{
    // Only a change between looking back and the newest step matters: a
    // move among earlier steps leaves the marks hidden, and "Next step"
    // from the keys leaves a shown question as it is.
    if (question_ && IsLookingBack() != hiddenForHistory_)
        ShowQuestion();
}

void TPredict::Choose(std::size_t index)
{
    if (!question_ || IsLookingBack() || index >= question_->Choices().size())
        return;
    const TVerdict verdict = question_->Judge(index);
    Conclude(verdict.Text, verdict.Right);
}

void TPredict::ShowAnswer()
{
    if (!question_ || IsLookingBack())
        return;
    Conclude(question_->Shown(), std::nullopt);
}

void TPredict::Conclude(const QString &verdict, std::optional<bool> right)
{
    // The links and swaps questions are about the step on display, which
    // is the newest recorded; the others are about a step still to come,
    // which says the verdict again in front of its own sentence. A screen
    // reader hears the verdict once: the step's line goes on from it.
    const bool aboutShownStep =
        question_->Kind() == TQuestionKind::Links || question_->Kind() == TQuestionKind::Swaps;
    question_.reset();
    lastVerdict_ = verdict;
    if (right)
        score_.Add(*right);
    else
        score_.AddShown();
    status_.SetPart(TStatusLabel::ScorePart, QStringLiteral("Predict ") + score_.Text());
    const QString remark = verdict + QStringLiteral(" Score: ") + score_.Text() + QLatin1Char('.');
    if (aboutShownStep) {
        narration_.Say(verdict + QLatin1Char(' ') + lesson_.Steps().back().Narration);
        lesson_.SetNewestRemark(remark);
    } else {
        narration_.Say(verdict);
        verdict_ = verdict;
        remark_ = remark;
    }
    if (wait_)
        wait_->quit();
    if (right)
        emit Answered(*right);
    else
        emit AnswerShown();
}

void TPredict::Miss()
{
    if (question_ && !IsLookingBack())
        narration_.Say(question_->Reminder());
}

void TPredict::Digit(int digit)
{
    if (!question_ || IsLookingBack())
        return;
    if (const std::optional<std::size_t> index = question_->ChoiceOfDigit(digit))
        Choose(*index);
    else
        Miss();
}

void TPredict::GiveUp()
{
    if (!question_)
        return;
    question_.reset();
    // The command's last question has no verdict now.
    lastVerdict_.reset();
    // The line shows what the picture shows again.
    if (!lesson_.Steps().empty())
        narration_.Say(lesson_.Steps().back().Narration);
    if (wait_)
        wait_->quit();
}

void TPredict::SetKeysEnabled(bool enabled)
{
    for (QShortcut *key : digitKeys_)
        key->setEnabled(enabled);
}
