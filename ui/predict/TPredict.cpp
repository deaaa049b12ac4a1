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

#include <QFontMetrics>

#include <algorithm>
#include <utility>
#include <variant>

namespace {

// The numbers of the links question stand in a row below every heap
// picture: no root list of at most 35 elements is more than 6 cells
// (228 pixels) high, which drawn at y = 15 ends at y = 243.
constexpr int NumberTop = 250;
constexpr int NumberLeft = 15;
constexpr int NumberSize = 26;
constexpr int NumberStep = 34;
// The teacher's choices: the room around a box's label and between two boxes.
constexpr int OwnPadding = 14;
constexpr int OwnGap = 8;
// The font the marks draw their labels in (TPredictMarks::paintEvent).
constexpr int LabelPixels = 10;

QFont LabelFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(LabelPixels);
    font.setBold(true);
    return font;
}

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
    // The teacher's question is asked whether the box is ticked or not.
    QMetaObject::Connection unticked;
    if (question_->Kind() != TQuestionKind::Own)
        unticked = connect(box_, &QCheckBox::toggled, &loop, Guarded([this] {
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
    const bool own = question_->Kind() == TQuestionKind::Own;
    for (std::size_t i = 0; i < question_->Choices().size(); ++i) {
        // Roots carry the digit that picks them, numbers themselves, and
        // the teacher's choices their digit and their words.
        if (own)
            labels.append(OwnLabel(i));
        else
            labels.append(QString::number(question_->AboutRoots() ? int(i) + 1 : question_->Choices()[i]));
        names.append(question_->CandidateName(i));
        described.append(question_->ChoiceName(i));
    }
    // Laid out once the labels are known, and cut to the boxes that fit.
    if (own) {
        places_ = OwnPlaces(labels);
        const QFontMetrics metrics(LabelFont());
        for (qsizetype i = 0; i < labels.size(); ++i)
            labels[i] = metrics.elidedText(labels[i], Qt::ElideRight, places_[std::size_t(i)].width() - OwnPadding / 2);
    }
    marks_->Ask(places_, question_->AboutRoots() ? TPredictMarks::TShape::Ring : TPredictMarks::TShape::Box, labels,
                names, described, question_->Text());
    // Tab and Enter work at once; the focus goes back once the question is answered.
    marks_->setFocus(Qt::OtherFocusReason);
    narration_.Say(question_->Prompt());
}

QString TPredict::OwnLabel(std::size_t index) const
{
    return QStringLiteral("%1  %2").arg(index + 1).arg(question_->ChoiceTexts()[index]);
}

std::vector<QRect> TPredict::OwnPlaces(const QStringList &labels) const
{
    const QFontMetrics metrics(LabelFont());
    std::vector<int> widths;
    int total = 0;
    for (const QString &label : labels) {
        widths.push_back(std::max(NumberSize, metrics.horizontalAdvance(label) + OwnPadding));
        total += widths.back();
    }
    const int room = window_.IVisual->width() - 2 * NumberLeft - OwnGap * (int(labels.size()) - 1);
    if (total > room) {
        const int each = std::max(NumberSize, room / std::max<int>(1, int(labels.size())));
        std::fill(widths.begin(), widths.end(), each);
    }
    std::vector<QRect> places;
    int left = NumberLeft;
    for (const int width : widths) {
        places.emplace_back(left, NumberTop, width, NumberSize);
        left += width + OwnGap;
    }
    return places;
}

std::optional<QString> TPredict::AskOwn(TQuestion question)
{
    if (wait_ || question_ || window_.CloseRequested())
        return std::nullopt;
    ownVerdict_.reset();
    // Placed by ShowQuestion, which knows the labels.
    Ask(std::move(question), {});
    return std::exchange(ownVerdict_, std::nullopt);
}

void TPredict::EndOwn()
{
    if (question_ && question_->Kind() == TQuestionKind::Own)
        GiveUp();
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
    Conclude(verdict.Text, verdict.Right, index);
}

void TPredict::ShowAnswer()
{
    if (!question_ || IsLookingBack())
        return;
    Conclude(question_->Shown(), std::nullopt);
}

void TPredict::Conclude(const QString &verdict, std::optional<bool> right, std::optional<std::size_t> index)
{
    if (question_->Kind() == TQuestionKind::Own) {
        // About no step: the verdict stays in the line until the lesson goes
        // on, and the lesson keeps the question, the answer and the score
        // among what was said before the next command.
        const TQuestion asked = *question_;
        question_.reset();
        Count(right);
        const QString answered = index ? QStringLiteral(" Answered %1.").arg(asked.ChoiceTexts()[*index]) : QString();
        lesson_.Note(QStringLiteral("Asked: ") + asked.Text() + answered + QLatin1Char(' ') + verdict
                     + QStringLiteral(" Score: ") + score_.Text() + QLatin1Char('.'));
        ownVerdict_ = verdict;
        narration_.Say(verdict);
        EndWait(right);
        return;
    }
    // The links and swaps questions are about the step on display, which
    // is the newest recorded; the others are about a step still to come,
    // which says the verdict again in front of its own sentence. A screen
    // reader hears the verdict once: the step's line goes on from it.
    const bool aboutShownStep =
        question_->Kind() == TQuestionKind::Links || question_->Kind() == TQuestionKind::Swaps;
    question_.reset();
    lastVerdict_ = verdict;
    Count(right);
    const QString remark = verdict + QStringLiteral(" Score: ") + score_.Text() + QLatin1Char('.');
    if (aboutShownStep) {
        narration_.Say(verdict + QLatin1Char(' ') + lesson_.Steps().back().Narration);
        lesson_.SetNewestRemark(remark);
    } else {
        narration_.Say(verdict);
        verdict_ = verdict;
        remark_ = remark;
    }
    EndWait(right);
}

void TPredict::Count(std::optional<bool> right)
{
    if (right)
        score_.Add(*right);
    else
        score_.AddShown();
    status_.SetPart(TStatusLabel::ScorePart, QStringLiteral("Predict ") + score_.Text());
}

void TPredict::EndWait(std::optional<bool> right)
{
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
