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
#include "TRiseCommand.h"
#include "TSayCaption.h"
#include "TSeedActions.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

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
{
    // Quit or the frame's close: between commands the close is carried out
    // at once, which ends the gate's loop; during a command it is carried
    // out when the command ends. Either way the window is hidden then, and
    // the lesson must run nothing more.
    window.installEventFilter(this);
}

bool TLessonRunner::Start(const TLessonScript &script, const QString &name)
{
    if (running_ || !script.Ok() || window_.CommandRunning() || !window_.FormEnabled())
        return false;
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
    said_.clear();
    panelInput_->SetEnabled(false);
    emit Started();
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
    if (between_)
        window_.BNameClick();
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
    if (watched == windowObject_ && event->type() == QEvent::Hide && !event->spontaneous() && running_)
        hidden_ = true;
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
    for (; next_ < commands_.size(); ++next_) {
        if (ShouldEnd())
            return;
        const TLessonCommand &command = commands_[next_];
        switch (command.Kind) {
        case TKind::Say:
            said_ << command.Sentence;
            lesson_.Say(command.Sentence);
            continue;
        case TKind::Seed:
            seeds_.Use(command.Seed);
            continue;
        case TKind::Manual:
            window_.CBManual->setChecked(command.On);
            continue;
        case TKind::Create:
        case TKind::Unify:
        case TKind::Add:
        case TKind::Extract:
        case TKind::Decrease:
        case TKind::Delete:
            break;
        }
        WaitBefore(command, lines_[next_]);
        // Quit or a close at the gate ended its loop; Stop let it go.
        if (ShouldEnd()) {
            endedAtGate_ = true;
            return;
        }
        said_.clear();
        first_ = false;
        RunCommand(command);
    }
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
    // The first place of the key in list order, as the lesson's replay and
    // writer take it. Where the heap holds no such key (random keys drawn
    // by another seed) nothing runs, as when a dialog finds no such key,
    // and the line and the record say that the line was skipped.
    const std::optional<TNodePlace> place =
        window_.CurrentHeap ? FirstPlaceOf(THeapRecord::Of(*window_.CurrentHeap), command.Key) : std::nullopt;
    if (!place) {
        const QString note = QStringLiteral("Line %1: there is no %2 in the heap; skipped.")
                                 .arg(lines_[next_])
                                 .arg(command.Key);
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
}
