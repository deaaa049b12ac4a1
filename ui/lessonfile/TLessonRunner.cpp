#include "TLessonRunner.h"

#include "ErrorBox.h"
#include "Isolated.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "TImage.h"
#include "THeap.h"
#include "TInputBlocker.h"
#include "TLesson.h"
#include "TLessonNarration.h"
#include "TNarrationLine.h"
#include "TNodePlace.h"
#include "TNoteCaption.h"
#include "TRiseCommand.h"
#include "TSayCaption.h"
#include "TSeedActions.h"

#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using TKind = TLessonCommand::TKind;

// Runs its action when the scope ends, also when a command throws, so that
// a lesson never leaves the panel refusing input.
class TAtEnd {
public:
    explicit TAtEnd(std::function<void()> action)
        : action_(std::move(action))
    {
    }
    ~TAtEnd() { action_(); }
    TAtEnd(const TAtEnd &) = delete;
    TAtEnd &operator=(const TAtEnd &) = delete;

private:
    std::function<void()> action_;
};

const QString PausedSentence = QStringLiteral("Paused: PageDown to go on.");

QCheckBox *Box(const std::function<QCheckBox *()> &source)
{
    return source ? source() : nullptr;
}

} // namespace

TLessonRunner::TLessonRunner(TFMain &window, TLesson &lesson, TNarrationLine &narration, TSeedActions &seeds)
    : QObject(&window)
    , window_(window)
    , windowObject_(&window)
    , lesson_(lesson)
    , narration_(narration)
    , seeds_(seeds)
    , panelInput_(new TInputBlocker(window.Panel1))
    , caption_(new TSayCaption(*window.IVisual, narration))
    , notes_(new TNoteCaption(*window.IVisual, *caption_))
{
    // Quit or the frame's close: between commands the close is carried out
    // at once, which ends the gate's loop; during a command it is carried
    // out when the command ends. Either way the window is hidden then, and
    // the lesson must run nothing more.
    window.installEventFilter(this);
}

bool TLessonRunner::Start(const TLessonScript &script, const QString &name)
{
    if (running_ || !script.Ok() || script.Commands.empty() || window_.CommandRunning() || !window_.FormEnabled())
        return false;
    script_ = script;
    scriptName_ = name;
    commands_ = script.Commands;
    lines_ = script.Lines;
    // Isolated once: every sentence that names the file puts it among its own words.
    name_ = Isolated(name);
    next_ = 0;
    running_ = true;
    between_ = false;
    stopAsked_ = false;
    hidden_ = false;
    first_ = true;
    endedAtGate_ = false;
    pauseNext_ = false;
    // A lesson without a title line is not named by the one before.
    title_.clear();
    window_.setWindowTitle(QStringLiteral("Quorvel"));
    atLine_ = lines_.front();
    said_.clear();
    notes_->Clear();
    panelInput_->SetEnabled(false);
    emit Started();
    emit Moved();
    // Not inside the caller: a drop must be answered before the lesson's
    // pauses hold, and every start then runs the same way.
    QTimer::singleShot(0, this, Guarded([this] { Run(); }));
    return true;
}

void TLessonRunner::Stop()
{
    if (!running_)
        return;
    stopAsked_ = true;
    if (holding_)
        holding_->quit();
    else if (between_)
        window_.BNameClick();
    if (EndAsk)
        EndAsk();
}

bool TLessonRunner::CanRestart() const
{
    return !script_.Commands.empty() && !window_.CommandRunning() && window_.FormEnabled();
}

bool TLessonRunner::Restart(std::int32_t toLine)
{
    if (!CanRestart())
        return false;
    if (running_) {
        // Started again once this run has unwound from its wait.
        restartTo_ = toLine;
        Stop();
        return true;
    }
    const TLessonScript script = script_;
    if (!Start(script, scriptName_))
        return false;
    // Going to a line holds there, the first line too.
    if (toLine > 0)
        fastUntil_ = toLine;
    return true;
}

QString TLessonRunner::Counter() const
{
    if (!running_)
        return QString();
    const QString name = title_.isEmpty() ? name_ : Isolated(title_);
    return QStringLiteral("%1 \u00b7 step %2 of %3").arg(name).arg(atLine_).arg(lines_.back());
}

void TLessonRunner::SayAgain()
{
    if (between_)
        SayWith(before_, after_, beforeSaid_);
}

bool TLessonRunner::eventFilter(QObject *watched, QEvent *event)
{
    // Closing hides the window; the window system's own hiding (a window
    // minimised) is spontaneous and ends nothing.
    if (watched == windowObject_ && event->type() == QEvent::Hide && !event->spontaneous() && running_) {
        hidden_ = true;
        if (holding_)
            holding_->quit();
    }
    return false;
}

bool TLessonRunner::Closed() const
{
    return hidden_ || window_.CloseRequested();
}

bool TLessonRunner::ShouldEnd() const
{
    return stopAsked_ || Closed();
}

void TLessonRunner::Run()
{
    const TAtEnd end([this] { Finish(); });
    if (Fast())
        BeginFast();
    for (; next_ < commands_.size(); ++next_) {
        if (ShouldEnd())
            return;
        const TLessonCommand &command = commands_[next_];
        // The line gone to is reached: from here the lesson runs as always,
        // and holds before its first command there.
        if (Fast() && lines_[next_] >= *fastUntil_) {
            EndFast();
            pauseNext_ = true;
        }
        if (atLine_ != lines_[next_] && (command.NeedsHeap() || command.Kind == TKind::Create || command.Kind == TKind::Ask)) {
            atLine_ = lines_[next_];
            emit Moved();
        }
        switch (command.Kind) {
        case TKind::Say:
            said_ << command.Sentence;
            lesson_.Say(command.Sentence);
            continue;
        case TKind::Seed:
            seeds_.Use(command.Seed);
            continue;
        case TKind::Manual:
        case TKind::Speed:
        case TKind::Predict:
        case TKind::Diy:
            SetControl(command);
            continue;
        case TKind::Pause:
            // Running at once, nothing holds until the line gone to.
            if (!Fast())
                pauseNext_ = true;
            continue;
        case TKind::Note:
            notes_->Add(command.Sentence);
            lesson_.SpeakerNote(command.Sentence);
            emit NoteShown(command.Sentence);
            continue;
        case TKind::Title:
            SetTitle(command.Sentence);
            continue;
        case TKind::Ask:
            if (!Fast())
                RunAsk(command);
            // Ended at the pause before it: the question is the line not run.
            if (endedAtGate_)
                return;
            continue;
        case TKind::Create:
        case TKind::Unify:
        case TKind::Add:
        case TKind::Extract:
        case TKind::Decrease:
        case TKind::Delete:
            break;
        }
        if (!Fast()) {
            WaitBefore(command, lines_[next_]);
            // Quit or a close at the gate ended its loop; Stop let it go.
            if (ShouldEnd()) {
                endedAtGate_ = true;
                return;
            }
        }
        said_.clear();
        notes_->Clear();
        first_ = false;
        RunCommand(command);
    }
    if (Fast())
        EndFast();
    // A pause after the last command holds before the lesson's end.
    if (pauseNext_ && !ShouldEnd()) {
        pauseNext_ = false;
        HoldPaused(QStringLiteral("Next: the end of the lesson."));
    }
}

void TLessonRunner::HoldPaused(const QString &after)
{
    shown_ = first_ ? QString() : narration_.Sentence();
    beforeSaid_ = !said_.isEmpty();
    before_ = beforeSaid_ ? TLessonNarration::Joined(said_) : first_ ? QStringLiteral("Lesson %1.").arg(name_) : shown_;
    after_ = PausedSentence + QLatin1Char(' ') + after;
    SayWith(before_, after_, beforeSaid_);
    between_ = true;
    QEventLoop loop;
    // Paused already for those told of the wait.
    holding_ = &loop;
    // "Next step" and what stands for it (PageDown, a remote's key) let it
    // go; Stop and a close end it.
    const QMetaObject::Connection next = connect(window_.BName, &QPushButton::clicked, &loop, &QEventLoop::quit);
    emit Waiting();
    if (!ShouldEnd())
        loop.exec();
    disconnect(next);
    holding_ = nullptr;
    between_ = false;
}

void TLessonRunner::RunAsk(const TLessonCommand &command)
{
    if (pauseNext_) {
        pauseNext_ = false;
        HoldPaused(TLessonNarration::Next(command, lines_[next_], lines_.back()));
        // Ended at the pause, as at a gate: the question was not asked.
        if (ShouldEnd()) {
            endedAtGate_ = true;
            return;
        }
    }
    if (!Ask)
        return;
    // The verdict stays in front until the next command, with what was said.
    if (const std::optional<QString> verdict = Ask(command))
        said_ << *verdict;
}

void TLessonRunner::SetControl(const TLessonCommand &command)
{
    switch (command.Kind) {
    case TKind::Manual:
        if (Fast())
            manualAfter_ = command.On;
        else
            window_.CBManual->setChecked(command.On);
        break;
    case TKind::Speed:
        if (Fast())
            speedAfter_ = command.Tenths;
        else
            window_.TBSpeed->setValue(command.Tenths);
        break;
    case TKind::Predict:
        // Ticking one unticks the other, as the two boxes do.
        if (Fast()) {
            predictAfter_ = command.On;
            diyAfter_ = diyAfter_ && !command.On;
        }
        else if (QCheckBox *box = Box(PredictBox))
            box->setChecked(command.On);
        break;
    case TKind::Diy:
        if (Fast()) {
            diyAfter_ = command.On;
            predictAfter_ = predictAfter_ && !command.On;
        }
        else if (QCheckBox *box = Box(DiyBox))
            box->setChecked(command.On);
        break;
    default:
        break;
    }
}

void TLessonRunner::BeginFast()
{
    manualAfter_ = window_.CBManual->isChecked();
    speedAfter_ = window_.TBSpeed->value();
    QCheckBox *predict = Box(PredictBox);
    QCheckBox *diy = Box(DiyBox);
    predictAfter_ = predict && predict->isChecked();
    diyAfter_ = diy && diy->isChecked();
    // Without pauses and questions, and quietly: the controls are the
    // user's again, as the lines read meanwhile set them, once it ends.
    for (QWidget *control : std::initializer_list<QWidget *>{window_.CBManual, window_.TBSpeed, predict, diy}) {
        if (!control)
            continue;
        const QSignalBlocker quiet(control);
        if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(false);
        else if (auto *slider = qobject_cast<QSlider *>(control))
            slider->setValue(0);
    }
}

void TLessonRunner::EndFast()
{
    fastUntil_.reset();
    {
        const QSignalBlocker manual(window_.CBManual);
        window_.CBManual->setChecked(false);
        const QSignalBlocker speed(window_.TBSpeed);
        window_.TBSpeed->setValue(0);
    }
    // Through the signals, as a user's change: whoever follows the controls
    // sees where they end up.
    window_.TBSpeed->setValue(speedAfter_);
    window_.CBManual->setChecked(manualAfter_);
    // Unticked before the other is ticked, as the two exclude each other.
    QCheckBox *predict = Box(PredictBox);
    QCheckBox *diy = Box(DiyBox);
    if (diy && !diyAfter_)
        diy->setChecked(false);
    if (predict)
        predict->setChecked(predictAfter_);
    if (diy && diyAfter_)
        diy->setChecked(true);
}

void TLessonRunner::SetTitle(const QString &title)
{
    title_ = title;
    lesson_.SetTitle(title);
    window_.setWindowTitle(Isolated(title) + QStringLiteral(" \u2014 Quorvel"));
    emit Moved();
}

void TLessonRunner::WaitBefore(const TLessonCommand &command, std::int32_t line)
{
    // The last step's sentence stays in front unless the teacher said
    // something: a command that ends without a pause would otherwise have
    // it replaced unread.
    shown_ = first_ ? QString() : narration_.Sentence();
    beforeSaid_ = !said_.isEmpty();
    if (!said_.isEmpty())
        before_ = TLessonNarration::Joined(said_);
    else if (first_)
        before_ = QStringLiteral("Lesson %1.").arg(name_);
    else
        before_ = shown_;
    after_ = TLessonNarration::Next(command, line, lines_.back());
    if (pauseNext_) {
        pauseNext_ = false;
        HoldPaused(after_);
        return;
    }
    SayWith(before_, after_, beforeSaid_);
    between_ = true;
    emit Waiting();
    window_.wait();
    between_ = false;
}

void TLessonRunner::RunCommand(const TLessonCommand &command)
{
    switch (command.Kind) {
    case TKind::Create:
        if (command.Random) {
            window_.ENodeN1->setText(QString::number(command.Count));
            window_.BRandomHeapClick();
        } else {
            TChosenKeys::Create(window_, command.Keys);
        }
        break;
    case TKind::Unify:
        if (command.Random) {
            window_.ENodeN2->setText(QString::number(command.Count));
            window_.BUnionClick();
        } else {
            TChosenKeys::Unify(window_, command.Keys);
        }
        break;
    case TKind::Add:
        if (command.Random)
            window_.BAddClick();
        else
            TChosenKeys::Add(window_, command.Key);
        break;
    case TKind::Extract:
        window_.BDelminClick();
        break;
    case TKind::Decrease:
    case TKind::Delete:
        RunOnNode(command);
        break;
    default:
        break;
    }
}

void TLessonRunner::RunOnNode(const TLessonCommand &command)
{
    // The line's place of the key in picture order, as the lesson's replay
    // and writer take it. Where the heap holds no such key (random keys
    // drawn by another seed), or fewer places of it, nothing runs, as when
    // a dialog finds no such key, and the line and the record say that the
    // line was skipped.
    std::optional<TNodePlace> place;
    std::size_t found = 0;
    if (window_.CurrentHeap) {
        const THeapRecord heap = THeapRecord::Of(*window_.CurrentHeap);
        place = PlaceOf(heap, command.Key, command.Place);
        found = PicturePlacesOf(heap, command.Key).size();
    }
    if (!place) {
        const QString note =
            found == 0 ? QStringLiteral("Line %1: there is no %2 in the heap; skipped.").arg(lines_[next_]).arg(command.Key)
                       : QStringLiteral("Line %1: the heap holds %2 only %3 %4; skipped.")
                             .arg(lines_[next_])
                             .arg(command.Key)
                             .arg(found)
                             .arg(found == 1 ? QStringLiteral("time") : QStringLiteral("times"));
        said_ << note;
        lesson_.Note(note);
        return;
    }
    if (command.Kind == TKind::Delete)
        TRiseCommand::Delete(window_, *place);
    else
        TRiseCommand::Decrease(window_, *place, command.NewKey);
}

void TLessonRunner::SayWith(const QString &before, const QString &after, bool said)
{
    const QString sentence = before.isEmpty() ? after : before + QLatin1Char(' ') + after;
    const QString line =
        TLessonNarration::ShortLine(before, after, narration_.fontMetrics(), narration_.contentsRect().width());
    narration_.Say(sentence, line);
    if (said && line != sentence)
        caption_->Show(before);
}

void TLessonRunner::Finish()
{
    const bool closed = Closed();
    const bool stopped = stopAsked_ && next_ < commands_.size();
    running_ = false;
    between_ = false;
    pauseNext_ = false;
    if (Fast())
        EndFast();
    notes_->Clear();
    panelInput_->SetEnabled(true);
    // A closed window says nothing more.
    if (!closed) {
        // What the last command showed stays in front; what was said for
        // a command that will not run is not said again.
        QString before;
        if (stopped)
            before = first_ ? QString() : endedAtGate_ ? shown_ : narration_.Sentence();
        else if (!said_.isEmpty())
            before = TLessonNarration::Joined(said_);
        else if (!first_)
            before = narration_.Sentence();
        if (stopped)
            SayWith(before, QStringLiteral("Lesson %1 stopped: from line %2 on, nothing ran.")
                                .arg(name_)
                                .arg(lines_[next_]));
        else
            SayWith(before, QStringLiteral("End of the lesson %1.").arg(name_), !said_.isEmpty());
    }
    commands_.clear();
    lines_.clear();
    said_.clear();
    emit Ended();
    emit Moved();
    // A restart asked for during the run starts it again now that it has
    // ended, unless the window went meanwhile.
    if (const std::optional<std::int32_t> to = std::exchange(restartTo_, std::nullopt); to && !closed)
        QTimer::singleShot(0, this, Guarded([this, line = *to] { Restart(line); }));
}
