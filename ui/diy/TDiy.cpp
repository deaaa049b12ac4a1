#include "TDiy.h"

#include "ErrorBox.h"
#include "Settings.h"
#include "TDiyControls.h"
#include "TDiyMarks.h"
#include "TDiyTexts.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TNodePlace.h"
#include "TRootCircles.h"
#include "TStatusLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QPushButton>

#include <algorithm>
#include <tuple>
#include <utility>
#include <variant>

namespace {

bool TakesMoves(TCommandKind command)
{
    // The commands whose consolidation the window reports link by link, and
    // whose final picture it announces, and those whose rise it reports swap
    // by swap; the others are left to the program.
    return command == TCommandKind::Union || command == TCommandKind::Add || command == TCommandKind::AddKey
           || command == TCommandKind::Extract || command == TCommandKind::DecreaseKey
           || command == TCommandKind::Delete;
}

// Every node of the heap where the drawing area shows it, tree by tree and
// in each tree row by row from the left, the order the keyboard's ring
// walks and a screen reader lists them in.
std::vector<TNodeCircle> NodesInReadingOrder(const THeapRecord &heap)
{
    std::vector<TNodeCircle> nodes = NodeCircles(heap, QPoint(NodeRadius, NodeRadius));
    std::stable_sort(nodes.begin(), nodes.end(), [](const TNodeCircle &a, const TNodeCircle &b) {
        return std::tuple(a.Tree, a.Circle.y(), a.Circle.x()) < std::tuple(b.Tree, b.Circle.y(), b.Circle.x());
    });
    return nodes;
}

// Where a node is, in the words that tell it from the other places of its key.
QString PlaceWords(const THeapRecord &heap, const TNodeCircle &node)
{
    for (const TNodePlace &place : PlacesOf(heap, node.Key)) {
        if (place.Tree == node.Tree && place.Node == node.Node)
            return place.Description;
    }
    return QString();
}

} // namespace

TDiy::TDiy(TFMain &window, TLesson &lesson, TNarrationLine &narration, TStatusLabel &status)
    : QObject(&window)
    , window_(window)
    , lesson_(lesson)
    , narration_(narration)
    , status_(status)
    , controls_(new TDiyControls(window))
    , marks_(new TDiyMarks(window.IVisual))
{
    controls_->OnFinished = [this] { Finish(); };
    controls_->OnShowMe = [this] { ShowMe(); };
    connect(controls_->Box, &QCheckBox::toggled, this, Guarded([this] { UpdateActionsShown(); }));

    marks_->OnChoice = [this](std::size_t index) { Root(index); };
    marks_->OnDrag = [this](std::size_t from, std::size_t onto) { Drag(from, onto); };
    marks_->OnMiss = [this] { Miss(); };
    // Escape lets go of the ringed root, as a miss does.
    marks_->OnCancel = [this] { Miss(); };

    window.Reports.CommandStarted.Subscribe([this](TCommandKind command) { CommandStarted(command); });
    window.Reports.CommandEnded.Subscribe([this](TCommandKind) { CommandEnded(); });
    window.Reports.StepComing.Subscribe(
        [this](TCommandKind command, const TStepEvent &event) { StepComing(command, event); });
    window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) { StepShown(event); });
    window.Reports.CloseDeferred.Subscribe([this] { Stop(); });
}

QCheckBox *TDiy::Box() const
{
    return controls_->Box;
}

QPushButton *TDiy::FinishedButton() const
{
    return controls_->Finished;
}

QPushButton *TDiy::ShowMeButton() const
{
    return controls_->ShowMe;
}

void TDiy::ExcludeWith(QCheckBox *predict)
{
    controls_->ExcludeWith(predict);
    connect(predict, &QCheckBox::toggled, this, Guarded([this, predict] {
        if (predict->isChecked() && active_)
            Stop();
    }));
}

bool TDiy::WillSay(const TStepEvent &event) const
{
    return verdict_.has_value() && !std::holds_alternative<TNothingToExtractEvent>(event);
}

bool TDiy::IsLookingBack() const
{
    return LookingBack && LookingBack();
}

bool TDiy::Taking() const
{
    return check_.has_value() && !IsLookingBack();
}

void TDiy::CommandStarted(TCommandKind command)
{
    // Once a close is put off, the command only runs out; the program ends after it.
    active_ = controls_->Box->isChecked() && TakesMoves(command) && !window_.CloseRequested();
    commandFocus_ = QApplication::focusWidget();
    focusParked_ = false;
    ringNext_ = -1;
    score_.BeginCommand();
    verdict_.reset();
    wrongTries_.clear();
    UpdateActionsShown();
}

void TDiy::CommandEnded()
{
    // The control that had the focus before the command gets it back from
    // the heap picture, where it waited out the command's last pause.
    // The window itself had it when the refusing command panel took it
    // from one of its controls; the window's focus home then takes it over.
    if (std::exchange(focusParked_, false) && QApplication::focusWidget() == window_.IVisual
        && (commandFocus_ == &window_ || CanTakeFocus(commandFocus_)))
        commandFocus_->setFocus(Qt::OtherFocusReason);
}

bool TDiy::CanTakeFocus(const QWidget *control) const
{
    return control && control != marks_ && control != &window_ && control->window() == &window_
           && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

void TDiy::StepComing(TCommandKind command, const TStepEvent &event)
{
    if (!active_ || window_.CloseRequested() || !window_.CurrentHeap)
        return;
    // A decrease ends where its key stays; a delete goes on to its extraction.
    if (std::holds_alternative<TSwappedEvent>(event))
        Await(TDiyPhase::Rise, false);
    else if (std::holds_alternative<TSettledEvent>(event))
        Await(TDiyPhase::Rise, command == TCommandKind::DecreaseKey);
    else if (std::holds_alternative<TLinkedEvent>(event))
        Await(TDiyPhase::Consolidate, false);
    else if (std::holds_alternative<TFinishedEvent>(event))
        Await(TDiyPhase::Consolidate, true);
    else if (std::holds_alternative<TExtractPlannedEvent>(event))
        Await(TDiyPhase::PickMinimum, false);
}

void TDiy::Await(TDiyPhase phase, bool lastMove)
{
    // The picture on display shows the root list as the check sees it.
    check_.emplace(phase, *window_.CurrentHeap);
    chosen_ = -1;
    nodes_.clear();
    rising_ = -1;
    if (phase == TDiyPhase::Rise)
        PlaceNodes();
    wrongFrom_ = score_.WrongTries().size();
    controls_->SetActionsEnabled(true);
    ShowMove();
    QEventLoop loop;
    wait_ = &loop;
    emit Awaiting();
    // A move may already have been made while the step was being offered.
    if (check_)
        loop.exec();
    wait_ = nullptr;
    // A quit of the whole application ends the loop too.
    if (check_)
        Stop();
    QWidget *focus = QApplication::focusWidget();
    const bool onActions = focus == nullptr || focus == controls_->Finished || focus == controls_->ShowMe;
    WithdrawMarks();
    const bool ours = marksHadFocus_ || onActions;
    // The focus leaves the actions before they are disabled, so that a
    // screen reader is never left on an object that is gone.
    if (ours)
        ReturnFocus(lastMove || !active_);
    controls_->SetActionsEnabled(false);
    marksHadFocus_ = false;
    nodes_.clear();
    rising_ = -1;
    emit Ended();
}

void TDiy::ReturnFocus(bool lastMove)
{
    // Between moves, and after the last one until the command ends, a pause
    // may hold, in which Space must not tick a box: the heap picture holds
    // the focus until the next offer, or until the command's end gives it
    // back to the control that had it.
    QWidget *before = commandFocus_;
    if (lastMove && CanTakeFocus(before) && !qobject_cast<QCheckBox *>(before)) {
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    window_.IVisual->setFocus(Qt::OtherFocusReason);
    focusParked_ = lastMove;
}

void TDiy::PlaceNodes()
{
    // The heap does not change while the move waits, so its nodes are
    // placed once for every offer of the step. The rise's check, made
    // before, has made sure that a key rises.
    const THeapRecord heap = THeapRecord::Of(*window_.CurrentHeap);
    const TRisingNode rising = *window_.CurrentHeap->Rising();
    nodes_ = NodesInReadingOrder(heap);
    nodeNames_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const bool isRising = nodes_[i].Tree == rising.Tree && nodes_[i].Node == rising.Node;
        if (isRising)
            rising_ = int(i);
        nodeNames_.append(TDiyTexts::NodeName(nodes_[i].Key, PlaceWords(heap, nodes_[i]), isRising));
    }
    risingKey_ = rising.Key;
}

void TDiy::ShowMove()
{
    hiddenForHistory_ = IsLookingBack();
    if (hiddenForHistory_) {
        WithdrawMarks();
        return;
    }
    const TMoveCheck &check = *check_;
    if (check.Phase() == TDiyPhase::Rise) {
        std::vector<QRect> places;
        for (const TNodeCircle &node : nodes_)
            places.push_back(node.Circle);
        const QString prompt = Prompt();
        marks_->Offer(std::move(places), nodeNames_, nodeNames_, prompt);
        marks_->SetRising(rising_);
        marks_->setFocus(Qt::OtherFocusReason);
        RingNext();
        narration_.Say(prompt);
        return;
    }
    const std::int32_t roots = check.Roots();
    QStringList names;
    QStringList described;
    for (std::int32_t i = 0; i < roots; ++i) {
        const std::int32_t key = check.Keys()[std::size_t(i)];
        names.append(TDiyTexts::RootName(key, check.Orders()[std::size_t(i)], i, roots));
        described.append(TDiyTexts::RootDescription(key, check.Orders()[std::size_t(i)], i, roots));
    }
    const QString prompt = Prompt();
    marks_->Offer(RootCircles(check.Orders()), names, described, prompt);
    marks_->SetChosen(chosen_);
    // Tab and Enter work at once; the focus goes back once the move is made.
    marks_->setFocus(Qt::OtherFocusReason);
    RingNext();
    narration_.Say(chosen_ >= 0 ? TDiyTexts::ChosenPrompt(check.Keys()[std::size_t(chosen_)]) : prompt);
}

void TDiy::RingNext()
{
    // A learner on the keys made the move before: the ring is on a root at
    // once, which a screen reader names, and Enter picks it.
    const int count = int(marks_->Places().size());
    if (ringNext_ >= 0 && count > 0 && marks_->Focused() < 0)
        marks_->FocusCandidate(std::min(ringNext_, count - 1));
}

QString TDiy::Prompt() const
{
    return check_->Phase() == TDiyPhase::Rise ? TDiyTexts::RisePrompt(risingKey_) : TDiyTexts::Prompt(check_->Phase());
}

void TDiy::HistoryMoved()
{
    // Only a change between looking back and the newest step matters.
    if (check_ && IsLookingBack() != hiddenForHistory_)
        ShowMove();
}

void TDiy::Root(std::size_t index)
{
    if (!Taking())
        return;
    if (check_->Phase() == TDiyPhase::Rise) {
        if (index < nodes_.size())
            Try(TMove::Swap(nodes_[index].Tree, nodes_[index].Node));
        return;
    }
    if (index >= std::size_t(check_->Roots()))
        return;
    const int root = int(index);
    if (check_->Phase() == TDiyPhase::PickMinimum) {
        Try(TMove::Pick(root));
        return;
    }
    // The ringed root clicked again is let go.
    if (chosen_ == root) {
        Miss();
        return;
    }
    if (chosen_ >= 0) {
        Try(TMove::Link(chosen_, root));
        return;
    }
    chosen_ = root;
    marks_->SetChosen(root);
    narration_.Say(TDiyTexts::ChosenPrompt(check_->Keys()[index]));
}

void TDiy::Drag(std::size_t from, std::size_t onto)
{
    if (!Taking())
        return;
    // Extract minimum asks for one root, which a drag does not name.
    if (check_->Phase() == TDiyPhase::PickMinimum) {
        Miss();
        return;
    }
    // The rising key dragged onto a node is a swap with it, as a click on
    // that node is; a drag of any other node names no move.
    if (check_->Phase() == TDiyPhase::Rise) {
        if (int(from) == rising_)
            Root(onto);
        else
            Miss();
        return;
    }
    Try(TMove::Link(int(from), int(onto)));
}

void TDiy::Miss()
{
    if (!Taking())
        return;
    chosen_ = -1;
    marks_->SetChosen(-1);
    narration_.Say(Prompt());
}

void TDiy::Finish()
{
    if (!Taking())
        return;
    // Before the pick there is no consolidation to finish.
    if (check_->Phase() == TDiyPhase::PickMinimum) {
        Miss();
        return;
    }
    Try(TMove::Finished());
}

void TDiy::ShowMe()
{
    if (!Taking())
        return;
    const TMove move = score_.Show(*check_);
    EndStep(TDiyTexts::Shown(*check_, move));
}

void TDiy::Try(const TMove &move)
{
    const TMoveVerdict verdict = score_.Try(*check_, move);
    chosen_ = -1;
    marks_->SetChosen(-1);
    if (!verdict.Right()) {
        // Nothing else changes: the next try is judged on the same list.
        narration_.Say(TDiyTexts::Wrong(verdict));
        emit Judged(false);
        return;
    }
    const std::int32_t wrong = std::int32_t(score_.WrongTries().size() - wrongFrom_);
    const QString right = TDiyTexts::Right(*check_, move, wrong);
    emit Judged(true);
    EndStep(right);
}

void TDiy::EndStep(const QString &verdict)
{
    verdict_ = verdict;
    KeepWrongTries();
    check_.reset();
    WithdrawMarks();
    UpdateStatus();
    if (wait_)
        wait_->quit();
}

void TDiy::WithdrawMarks()
{
    // Hidden with the focus, the marks would pass it on to the next control
    // and leave a screen reader on a root that is gone: the heap picture
    // takes it first, until the wait's end says where it goes.
    if (marks_->hasFocus()) {
        marksHadFocus_ = true;
        ringNext_ = marks_->Focused();
        window_.IVisual->setFocus(Qt::OtherFocusReason);
    }
    marks_->Withdraw();
}

void TDiy::KeepWrongTries()
{
    const std::vector<TWrongTry> &tries = score_.WrongTries();
    for (std::size_t i = wrongFrom_; i < tries.size(); ++i)
        wrongTries_.append(TDiyTexts::WrongTry(tries[i].Words, tries[i].Reason));
    wrongFrom_ = tries.size();
}

void TDiy::Stop()
{
    active_ = false;
    if (!check_)
        return;
    // The wrong tries of the step left open still go into the lesson, with
    // the step the program then makes.
    KeepWrongTries();
    check_.reset();
    WithdrawMarks();
    if (!lesson_.Steps().empty())
        narration_.Say(lesson_.Steps().back().Narration);
    if (wait_)
        wait_->quit();
}

void TDiy::StepShown(const TStepEvent &event)
{
    if (std::holds_alternative<TNothingToExtractEvent>(event) || lesson_.Steps().empty())
        return;
    const bool closing = std::holds_alternative<TFinishedEvent>(event);
    if (closing && !verdict_ && active_ && !score_.Command().Empty()) {
        // A decrease's last move is made before its closing step, which
        // still ends with the score, as every command's closing step does.
        QStringList remark{QStringLiteral("Score: %1.").arg(TDiyTexts::Score(score_.Session())),
                           QStringLiteral("This command: %1").arg(score_.Command().Sentence())};
        remark.append(wrongTries_);
        lesson_.SetNewestRemark(remark.join(QLatin1Char(' ')));
        wrongTries_.clear();
    }
    if (verdict_ || !wrongTries_.isEmpty()) {
        const QString narration = lesson_.Steps().back().Narration;
        QStringList remark;
        if (verdict_ && closing) {
            // The command's result stays first, as every closing sentence
            // starts; the verdict on Finished follows it in the line and the lesson.
            const QString said = narration + QLatin1Char(' ') + *verdict_;
            lesson_.SetNewestNarration(said);
            narration_.Say(said);
            remark.append(QStringLiteral("Score: %1.").arg(TDiyTexts::Score(score_.Session())));
            if (!score_.Command().Empty())
                remark.append(QStringLiteral("This command: %1").arg(score_.Command().Sentence()));
        } else if (verdict_) {
            // The step the move made is now shown and recorded: the verdict
            // stays readable in front of what the step did.
            narration_.Say(*verdict_ + QLatin1Char(' ') + narration);
            remark.append(*verdict_ + QStringLiteral(" Score: %1.").arg(TDiyTexts::Score(score_.Session())));
        }
        remark.append(wrongTries_);
        lesson_.SetNewestRemark(remark.join(QLatin1Char(' ')));
        verdict_.reset();
        wrongTries_.clear();
    }
    if (closing) {
        active_ = false;
        UpdateActionsShown();
    }
}

void TDiy::UpdateStatus()
{
    if (score_.Session().Empty())
        return;
    // The strip cuts what does not fit and keeps the whole in its tooltip
    // and accessible name.
    status_.SetPart(StatusPart, TDiyTexts::Strip(score_.Session(), false));
}

void TDiy::UpdateActionsShown()
{
    controls_->SetActionsShown(controls_->Box->isChecked() || active_);
}
