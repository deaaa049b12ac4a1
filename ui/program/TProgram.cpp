#include "TProgram.h"

#include "ErrorBox.h"
#include "TAccessibleNames.h"
#include "TAnnouncer.h"
#include "TAreaMenu.h"
#include "TBinaryStrip.h"
#include "TChoices.h"
#include "TCostView.h"
#include "TDecreaseActions.h"
#include "TDialogText.h"
#include "TDiy.h"
#include "TDiyMarks.h"
#include "TFocusHome.h"
#include "TGlideOverlay.h"
#include "THistoryExports.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TKeyActions.h"
#include "TKeyboard.h"
#include "TLessonActions.h"
#include "TLessonDrop.h"
#include "TLessonRunner.h"
#include "TNarration.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TPresent.h"
#include "TPresentPicture.h"
#include "TPresentView.h"
#include "TPseudocodeWindow.h"
#include "TQuestion.h"
#include "TRandomSource.h"
#include "TSeedActions.h"
#include "TSmoothMoves.h"
#include "TSpeechAccessible.h"
#include "TStatusLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <variant>

TProgram::TProgram()
{
    // Before any feature names a control, which makes the control's
    // interface: the command panels get their role from it.
    TSpeechAccessible::Install();
    WireDialogs();
    Narration = new TNarrationLine(&FMain);
    // The free strip above the drawing area.
    Narration->setGeometry(16, 3, 737, 18);
    AreaMenu = new TAreaMenu(FMain.IVisual);
    // The right end of the free strip below the panels; its left part is the binary view's.
    Status = new TStatusLabel(&FMain);
    Status->setGeometry(583, 427, 170, 18);
    Keyboard = new TKeyboard(FMain);
    WireNarration();
    WireHistory();
    WireKeys();
    WireDecrease();
    WireSeeds();
    WireLessons();
    WireCost();
    WireSpeech();
    WireBinaryView();
    WirePseudocode();
    WireAccessibility();
    WireGlide();
    WirePresent();
    WirePredict();
    WireDiy();
    WireChoices();
}

void TProgram::WireDialogs()
{
    RunGuarded([this] {
        try {
            helpFile_ = TFHelp::ReadHelpFile();
        } catch (...) {
            // Reported once all three windows exist, as it always was: only
            // a start-up that goes straight to its first frame gains from
            // making About and Help later, and this one waits for a click.
            About();
            Help();
            throw;
        }
    });
    FMain.SetDialogs([this]() -> TFAbout & { return About(); }, [this]() -> TFHelp & { return Help(); });
}

TFAbout &TProgram::About()
{
    if (!about_) {
        about_ = std::make_unique<TFAbout>();
        // A screen reader reads a dialog's description when it opens; the
        // text itself takes no focus and would never be read.
        new TDialogText(*about_, [this] { return about_->RichEdit1->toPlainText(); });
        QObject::connect(about_.get(), &TFAbout::EnableMain, &FMain, [this] { FMain.SetFormEnabled(true); });
    }
    return *about_;
}

TFHelp &TProgram::Help()
{
    if (!help_) {
        help_ = std::make_unique<TFHelp>();
        // Read-only, but with a caret that the arrow keys move, so that a
        // screen reader reads the help line by line.
        help_->HelpText->setTextInteractionFlags(help_->HelpText->textInteractionFlags()
                                                 | Qt::TextSelectableByKeyboard);
        if (helpFile_)
            help_->ShowHelpFile(*helpFile_);
    }
    return *help_;
}

void TProgram::WireNarration()
{
    Narration->Say(TNarration::StartHint());
    FMain.Reports.CommandStarted.Subscribe([this](TCommandKind command) {
        Lesson.BeginCommand(command, FMain.CurrentHeap.get(), TRandomSource::SessionSeed());
    });
    FMain.Reports.StepShown.Subscribe([this](TCommandKind command, const TStepEvent &event) {
        if (std::holds_alternative<TNothingToExtractEvent>(event)) {
            Narration->Say(TNarration::Narrate(command, event, Lesson.Tally().State()));
            return;
        }
        const TLessonStep &step = Lesson.Record(event, *FMain.CurrentHeap);
        // Predict and Do it yourself, made before any command can run, say
        // some steps themselves: a question or a verdict goes in place of the sentence.
        if (!Predict->WillSay(event) && !Diy->WillSay(event))
            Narration->Say(step.Narration);
    });
}

void TProgram::WireHistory()
{
    // After the narration, which records each step before this sees it.
    History = new THistoryView(FMain, Lesson, *Narration);
    Keyboard->Forward = [this] { History->Forward(); };
    Keyboard->Back = [this] { History->Back(); };
    Keyboard->First = [this] { History->First(); };
    Keyboard->Newest = [this] { History->Newest(); };
    // The binary view is made later, before the first step can be looked at.
    History->ShowBinary = [this](const TBinaryState &state) { Binary->Show(state); };
    Exports = new THistoryExports(FMain, Lesson, *History);
    Exports->Seed = [] { return std::optional<std::uint32_t>(TRandomSource::SessionSeed()); };
    FMain.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &) { Exports->UpdateEnabled(); });
    AreaMenu->AddGroup({History->BackAction, History->ForwardAction});
    AreaMenu->AddGroup(Exports->Actions());
    // A session saved as a lesson switches Manual where it was switched.
    Lesson.SetManual(FMain.CBManual->isChecked());
    QObject::connect(FMain.CBManual, &QCheckBox::toggled, History, [this](bool on) { Lesson.SetManual(on); });
}

void TProgram::WireKeys()
{
    Keys = new TKeyActions(FMain, *Narration);
    AreaMenu->AddGroup(Keys->Actions());
    Keys->FollowMenu(*AreaMenu->Menu());
}

void TProgram::WireDecrease()
{
    Decrease = new TDecreaseActions(FMain, *Narration);
    AreaMenu->AddGroup(Decrease->Actions());
    Decrease->FollowMenu(*AreaMenu->Menu());
    // Both are asked only when an action triggers, once the lesson runner exists.
    Decrease->Busy = [this] { return LessonRunner->Running(); };
    Decrease->LookingBack = [this] { return History->LookingBack(); };
    // Through the keys' hook, which Predict and Do it yourself follow too.
    Decrease->ShowNewest = [this] { Keyboard->Newest(); };
}

void TProgram::WireSeeds()
{
    Seeds = new TSeedActions(FMain, [this] { return about_.get(); }, *Status, *Narration);
    AreaMenu->AddGroup(Seeds->Actions());
}

void TProgram::WirePredict()
{
    // Last: a question waits inside its subscriber, so the narration, the
    // lesson and the history must have seen each step before it.
    Predict = new TPredict(FMain, Lesson, *Narration, *Status);
    Present->AddOverlay(Predict->Marks(), [this] { return Predict->Marks()->Focused(); });
    Predict->LookingBack = [this] { return History->LookingBack(); };
    // Every move of the history tells the question, after the history has
    // moved: back at the newest step the question is shown and asked again.
    const auto thenPredict = [this](std::function<void()> move) {
        return [this, move = std::move(move)] {
            if (move)
                move();
            Predict->HistoryMoved();
        };
    };
    Keyboard->Forward = thenPredict(Keyboard->Forward);
    Keyboard->Back = thenPredict(Keyboard->Back);
    Keyboard->First = thenPredict(Keyboard->First);
    Keyboard->Newest = thenPredict(Keyboard->Newest);
    for (QPushButton *button : {History->BackButton, History->ForwardButton})
        QObject::connect(button, &QPushButton::clicked, Predict, Guarded([this] { Predict->HistoryMoved(); }));
    for (QAction *action : {History->BackAction, History->ForwardAction})
        QObject::connect(action, &QAction::triggered, Predict, Guarded([this] { Predict->HistoryMoved(); }));
    // The binary view counts the union's carries, which are the very links
    // the links question asks for: it is hidden while that question waits,
    // and its tooltip and description, which a screen reader reaches hidden
    // or not, say why instead.
    QObject::connect(Predict, &TPredict::Asked, Binary, Guarded([this] {
        if (Predict->Question() && Predict->Question()->Kind() == TQuestionKind::Links)
            Binary->Withhold(QStringLiteral("Hidden while Predict asks how many links the union will make."));
    }));
    QObject::connect(Predict, &TPredict::Ended, Binary, Guarded([this] {
        // Described again as the state it shows.
        Binary->Show(Binary->State());
        Binary->show();
    }));
}

void TProgram::WireDiy()
{
    // After Predict, last of all: a move waits inside its subscriber, so the
    // narration, the lesson and the history must have seen each step before it.
    Diy = new TDiy(FMain, Lesson, *Narration, *Status);
    // Over Predict's in the presentation view, as in the drawing area.
    Present->AddOverlay(Diy->Marks(), [this] { return Diy->Marks()->Focused(); });
    // Its two actions can be clicked in the view too, where only their keys reached them.
    Present->AddButton(Diy->FinishedButton());
    Present->AddButton(Diy->ShowMeButton());
    Diy->ExcludeWith(Predict->Box());
    Diy->LookingBack = [this] { return History->LookingBack(); };
    // Every move of the history tells the waiting move, after the history
    // has moved: back at the newest step the move is offered again.
    const auto thenDiy = [this](std::function<void()> move) {
        return [this, move = std::move(move)] {
            if (move)
                move();
            Diy->HistoryMoved();
        };
    };
    Keyboard->Forward = thenDiy(Keyboard->Forward);
    Keyboard->Back = thenDiy(Keyboard->Back);
    Keyboard->First = thenDiy(Keyboard->First);
    Keyboard->Newest = thenDiy(Keyboard->Newest);
    for (QPushButton *button : {History->BackButton, History->ForwardButton})
        QObject::connect(button, &QPushButton::clicked, Diy, Guarded([this] { Diy->HistoryMoved(); }));
    for (QAction *action : {History->BackAction, History->ForwardAction})
        QObject::connect(action, &QAction::triggered, Diy, Guarded([this] { Diy->HistoryMoved(); }));
    // At a waiting question or move, the key that steps on (a presenter
    // remote's PageDown) shows the answer, or makes the move by Show me.
    Keyboard->Forward = [this, forward = Keyboard->Forward] {
        if (!History->LookingBack() && Predict->Question())
            Predict->ShowAnswer();
        else if (!History->LookingBack() && Diy->Check())
            Diy->ShowMeButton()->click();
        else if (forward)
            forward();
    };
}

void TProgram::WireBinaryView()
{
    Binary = new TBinaryStrip(&FMain);
    // The left part of the free strip below the panels.
    Binary->setGeometry(16, 427, 560, 18);
    Binary->Show(Lesson.Tally().State());
    // A command starts from the heap on display: until its first step the
    // view shows that heap, not the last step of the command before, which
    // a question asked before the first step would otherwise stand beside.
    FMain.Reports.CommandStarted.Subscribe([this](TCommandKind) { Binary->Show(Lesson.Tally().State()); });
    // After the narration, which records each step before this sees it.
    FMain.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) {
        // Extract minimum on an empty heap records nothing and changes nothing.
        if (!std::holds_alternative<TNothingToExtractEvent>(event) && !Lesson.Steps().empty())
            Binary->Show(Lesson.Steps().back().Binary);
    });
}

void TProgram::WirePseudocode()
{
    Pseudocode = new TPseudocodeWindow(&FMain);
    auto *toggle = new QShortcut(QKeySequence(Qt::Key_F2), &FMain);
    toggle->setContext(Qt::WindowShortcut);
    QObject::connect(toggle, &QShortcut::activated, Pseudocode, Guarded([this] {
        Pseudocode->Toggle();
        // The window takes no focus: a screen reader is told where it stands.
        Announcer->Announce(Pseudocode->isVisible()
                                ? QStringLiteral("Pseudocode window open. ") + Pseudocode->accessibleDescription()
                                : QStringLiteral("Pseudocode window closed."));
    }));
    FMain.Reports.CommandStarted.Subscribe([this](TCommandKind command) { Pseudocode->ShowCommand(command); });
    FMain.Reports.StepShown.Subscribe(
        [this](TCommandKind command, const TStepEvent &event) { Pseudocode->ShowStep(command, event); });
    History->Moved.Subscribe([this](const TLessonStep *lookingBackAt) {
        if (lookingBackAt)
            Pseudocode->ShowRecorded(lookingBackAt->Command, lookingBackAt->Event);
        else
            Pseudocode->ShowLive();
    });
}

void TProgram::WireAccessibility()
{
    AccessibleNames = new TAccessibleNames(FMain);
    // After the narration, which records each step before this sees it.
    FMain.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) {
        if (!std::holds_alternative<TNothingToExtractEvent>(event) && !Lesson.Steps().empty())
            AccessibleNames->DescribeArea(Lesson.Steps().back().Area);
    });
    // The drawing area is described as it is seen: the recorded step while
    // the history looks back, the newest one otherwise.
    History->Moved.Subscribe([this](const TLessonStep *lookingBackAt) {
        if (lookingBackAt)
            AccessibleNames->DescribeArea(lookingBackAt->Area);
        else if (!Lesson.Steps().empty())
            AccessibleNames->DescribeArea(Lesson.Steps().back().Area);
    });
}

void TProgram::WireSpeech()
{
    Announcer = new TAnnouncer(&FMain);
    FocusHome = new TFocusHome(FMain);
    // Every sentence of the line, as it appears; but not what the screen
    // reader reads anyway as the focus comes to the picture (the line) or
    // to a question's marks (the question).
    Narration->Said.Subscribe([this] { Announcer->Announce(Narration->Sentence()); });
    Announcer->ReadByFocus = [this] { return FocusHome->TakeArrival(Narration->Sentence()); };
    FMain.Reports.CommandEnded.Subscribe([this](TCommandKind) { FocusHome->CommandEnded(); });
    // A lesson is followed from the picture, where the page keys of a
    // remote step on and nothing else takes them.
    QObject::connect(LessonRunner, &TLessonRunner::Started, FocusHome, [this] { FocusHome->GoHome(); });
    // R reads the step's sentence and the heap on display again.
    auto *readAgain = new QShortcut(QKeySequence(Qt::Key_R), &FMain);
    readAgain->setContext(Qt::WindowShortcut);
    QObject::connect(readAgain, &QShortcut::activated, Announcer, Guarded([this] {
        Announcer->AnnounceAgain(Narration->Sentence() + QLatin1Char(' ')
                            + FMain.IVisual->property(TSpeechAccessible::DescriptionProperty).toString());
    }));
}

void TProgram::WireGlide()
{
    // Before Predict and Do it yourself, which wait inside their
    // subscribers: the glide runs while they wait.
    Glide = new TSmoothMoves(FMain, Lesson, FMain.IVisual, false);
    // The frames at the ratio of the area's own picture, so that a glide
    // ends on that very picture.
    Glide->Overlay()->PixelRatio = [this] {
        const TBitmap *picture = FMain.IVisual->Picture();
        return picture ? picture->PixelRatio() : FMain.IVisual->devicePixelRatioF();
    };
    // The area's picture as drawn, the first frame of the glide that leaves
    // it; the area shows the newest step as soon as it comes.
    Glide->Overlay()->Below = [this](const TAreaRecord &area) {
        const TBitmap *picture = FMain.IVisual->Picture();
        return picture && !Lesson.Steps().empty() && Lesson.Steps().back().Area == area ? picture->Image() : QImage();
    };
    AreaMenu->AddGroup({Glide->Action()});
    // Looking back, or forward again, shows its picture at once.
    History->Moved.Subscribe([this](const TLessonStep *) { Glide->Stop(); });
}

void TProgram::WireLessons()
{
    LessonRunner = new TLessonRunner(FMain, Lesson, *Narration, *Seeds);
    Lessons = new TLessonActions(FMain, Lesson, *LessonRunner);
    AreaMenu->AddGroup(Lessons->Actions());
    Lessons->FollowMenu(*AreaMenu->Menu());
    new TLessonDrop(*FMain.IVisual, [this] { return Lessons->CanOpen(); },
                    [this](const QString &path) { Lessons->OpenFile(path); });
    // A lesson holds the commands and the seed from its start to its end.
    const auto lessonRuns = [this] { return LessonRunner->Running(); };
    Keys->Busy = lessonRuns;
    Seeds->Busy = lessonRuns;
    QObject::connect(AreaMenu->Menu(), &QMenu::aboutToShow, Seeds, [this] {
        for (QAction *action : Seeds->Actions())
            action->setEnabled(!LessonRunner->Running());
    });
    QObject::connect(AreaMenu->Menu(), &QMenu::aboutToHide, Seeds, [this] {
        for (QAction *action : Seeds->Actions())
            action->setEnabled(true);
    });
    FMain.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &) { Lessons->UpdateEnabled(); });
    // Back at the newest step while the lesson waits between commands, the
    // line says again what comes next instead of the last step's sentence.
    History->Moved.Subscribe([this](const TLessonStep *lookingBackAt) {
        if (!lookingBackAt)
            LessonRunner->SayAgain();
    });
    // The teacher's questions are Predict's, made before any lesson can run;
    // so are the boxes of the "predict" and "diy" lines.
    LessonRunner->Ask = [this](const TLessonCommand &command) {
        return Predict->AskOwn(
            TQuestion::Own(command.Sentence, command.Choices, std::size_t(command.Right), command.Because));
    };
    LessonRunner->EndAsk = [this] { Predict->EndOwn(); };
    LessonRunner->PredictBox = [this] { return Predict->Box(); };
    LessonRunner->DiyBox = [this] { return Diy->Box(); };
    // A speaker note is for the teacher, who may follow by ear: it is
    // spoken, but never put on the narration line, which the class sees.
    // Both are made after this, before any lesson can run.
    QObject::connect(LessonRunner, &TLessonRunner::NoteShown, LessonRunner,
                     [this](const QString &note) { Announcer->Announce(QStringLiteral("Note: ") + note); });
    QObject::connect(LessonRunner, &TLessonRunner::Moved, LessonRunner, [this] { Present->Refresh(); });
}

void TProgram::WireChoices()
{
    // Last: every choice it keeps must exist before it is restored.
    Choices = new TChoices(FMain);
    const auto keepBox = [this](const QString &key, QCheckBox *box) {
        Choices->KeepFlag(key, false, [box] { return box->isChecked(); }, [box](bool on) { box->setChecked(on); });
        Choices->WriteOn(box, &QCheckBox::toggled);
    };
    keepBox(QStringLiteral("Predict"), Predict->Box());
    keepBox(QStringLiteral("DoItYourself"), Diy->Box());
    // Each view's smooth moves keep the default they are made with.
    const auto keepGlide = [this](const QString &key, TSmoothMoves *glide) {
        Choices->KeepFlag(
            key, glide->Enabled(), [glide] { return glide->Enabled(); }, [glide](bool on) { glide->SetEnabled(on); });
        Choices->WriteOn(glide, &TSmoothMoves::EnabledChanged);
    };
    keepGlide(QStringLiteral("SmoothMoves/MainWindow"), Glide);
    keepGlide(QStringLiteral("SmoothMoves/PresentationView"), PresentGlide);
    Choices->KeepText(
        QStringLiteral("PresentationView/Screen"), QString(), [this] { return Present->ChosenScreen; },
        [this](const QString &name) { Present->ChosenScreen = name; });
    Choices->WriteOn(Present->ScreenMenu(), &QMenu::triggered);
    Choices->KeepWindow(QStringLiteral("Pseudocode"), *Pseudocode, [this](QPoint place) { Pseudocode->OpenAt(place); });
    Choices->KeepFolder(
        QStringLiteral("Exports/Folder"), THistoryExports::DefaultFolder(), [this] { return Exports->Folder(); },
        [this](const QString &folder) { Exports->UseFolder(folder); });
    // The exports' folder changes only when one of them writes a file.
    Choices->WriteOn(Exports->SavePicture, &QAction::triggered);
    Choices->WriteOn(Exports->SaveLesson, &QAction::triggered);
    Cost->Saved = [this, saved = Cost->Saved](const QString &folder) {
        saved(folder);
        Choices->Changed();
    };
    AreaMenu->AddGroup({Choices->ResetAction()});
}

void TProgram::WireCost()
{
    Cost = new TCostView(FMain);
    AreaMenu->AddGroup({Cost->ToggleAction});
    // A lesson holds the commands from its start to its end.
    Cost->Busy = [this] { return LessonRunner->Running(); };
    // After the narration, which records each step before this sees it.
    FMain.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) {
        if (!std::holds_alternative<TNothingToExtractEvent>(event) && !Lesson.Steps().empty())
            Cost->Record(Lesson.Steps().back());
    });
    History->Moved.Subscribe([this](const TLessonStep *lookingBackAt) {
        if (lookingBackAt)
            Cost->ShowRecorded(*lookingBackAt);
        else
            Cost->ShowLive();
    });
    Exports->Appendices = [this] { return std::vector<TLessonAppendix>{Cost->Appendix()}; };
    Exports->Costs = [this] { return Cost->Ledger().Commands(); };
    // One last folder for every export, and with it one remembered choice.
    Cost->LastFolder = [this] { return Exports->Folder(); };
    Cost->Saved = [this](const QString &folder) { Exports->UseFolder(folder); };
}

void TProgram::WirePresent()
{
    // After the narration, the history and the binary view, whose steps it
    // shows; Predict and Do it yourself add their marks over its picture
    // when they are made.
    Present = new TPresent(FMain, Lesson, *History, *Narration, *Binary);
    AreaMenu->AddGroup({Present->Action, Present->ScreenAction()});
    Present->Score = [this] {
        QStringList parts;
        for (const int part : {int(TStatusLabel::ScorePart), int(TDiy::StatusPart)}) {
            if (const QString text = Status->Part(part); !text.isEmpty())
                parts.append(text);
        }
        return parts.isEmpty() ? QString() : QStringLiteral("Score: ") + parts.join(QStringLiteral("  \u00b7  "));
    };
    Status->Changed.Subscribe([this] { Present->Refresh(); });
    // The drawing area's own menu, as if the area had been clicked at the same point.
    Present->ContextMenu = [this](QContextMenuEvent::Reason reason, const QPoint &area, const QPoint &at) {
        AreaMenu->OpenAt(reason, area, at);
    };
    // Smooth moves of its own over its picture, on from the start. Before
    // Predict and Do it yourself, which wait inside their subscribers: the
    // glide runs while they wait.
    PresentGlide = new TSmoothMoves(FMain, Lesson, Present->Picture(), true);
    PresentGlide->Action()->setText(QStringLiteral("Smooth moves in the presentation view"));
    PresentGlide->Action()->setObjectName(QStringLiteral("PresentSmoothMovesAction"));
    // The frames at the very ratio of the view's picture, so that a glide
    // ends on that picture.
    PresentGlide->Overlay()->PixelRatio = [this] { return Present->PictureRatio(); };
    // A new command's zoom glides as its nodes do, with the view's smooth moves.
    Present->ZoomGlides = [this] { return PresentGlide->Enabled(); };
    // The view's picture as drawn, the first frame of the glide that leaves
    // it; none while it looks back, when it shows another step. It is drawn
    // again for a new step only once a glide has covered it, and so may
    // still show the step before.
    PresentGlide->Overlay()->Below = [this](const TAreaRecord &area) {
        const TPresentPicture &view = *Present->View()->Picture;
        const TBitmap *picture = view.Drawn();
        return picture && !History->LookingBack() && view.DrawnArea() == area
                       && picture->PixelRatio() == Present->PictureRatio()
                   ? picture->Image()
                   : QImage();
    };
    // The frames end where the view's picture does.
    PresentGlide->Overlay()->Extent = [this] {
        const QRect shown = Present->Zoom().Shown;
        return QSize(shown.right() + 1, shown.bottom() + 1);
    };
    AreaMenu->AddGroup({PresentGlide->Action()});
    History->Moved.Subscribe([this](const TLessonStep *) { PresentGlide->Stop(); });
    // The cost window opens over the view while it is open (the main
    // window is under it then), and goes back beside the main window after.
    Cost->Over = [this]() -> QWidget * { return Present->IsOpen() ? Present->View() : nullptr; };
    Present->Switched.Subscribe([this](bool) { Cost->PlaceAgain(); });
    // The step counter says where a running lesson is.
    Present->LessonCounter = [this] { return LessonRunner->Counter(); };
}
