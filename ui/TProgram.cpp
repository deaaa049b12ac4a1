/*
 * Builds the parts around the main window and connects them: dialogs first, then the narration
 * line, menu, status label and keyboard, and last the subscriptions and actions that use them.
 * During a command, the window's reports pass through the lesson, whose text ends up in the
 * narration line.
 */
#include "TProgram.h"

#include "ErrorBox.h"
#include "TAreaMenu.h"
#include "TImage.h"
#include "TKeyActions.h"
#include "TKeyboard.h"
#include "TNarration.h"
#include "TNarrationLine.h"
#include "TSeedActions.h"
#include "TStatusLabel.h"

#include <variant>

TProgram::TProgram()
{
    // FormCreate throws if the help file cannot be opened or read; the dialog then keeps its
    // built-in text.
    RunGuarded([this] { FHelp.FormCreate(); });
    FMain.SetDialogs(&FAbout, &FHelp);
    QObject::connect(&FAbout, &TFAbout::EnableMain, &FMain, [this] { FMain.SetFormEnabled(true); });

    Narration = new TNarrationLine(&FMain);
    // The free strip above the drawing area.
    Narration->setGeometry(16, 3, 737, 18);
    AreaMenu = new TAreaMenu(FMain.IVisual);
    // The right end of the free strip below the panels; its left part is the binary view's.
    Status = new TStatusLabel(&FMain);
    Status->setGeometry(583, 427, 170, 18);
    Keyboard = new TKeyboard(FMain);
    WireNarration();
    WireKeys();
    WireSeeds();
}

void TProgram::WireNarration()
{
    Narration->Say(TNarration::StartHint());
    FMain.CommandStarted.Subscribe(
        [this](TCommandKind command) { Lesson.BeginCommand(command, FMain.CurrentHeap.get()); });
    FMain.StepShown.Subscribe([this](TCommandKind command, const TStepEvent &event) {
        // This case comes first because the heap may not exist yet, and the line below
        // dereferences it.
        if (std::holds_alternative<TNothingToExtractEvent>(event)) {
            Narration->Say(TNarration::Narrate(command, event, Lesson.Tally().State()));
            return;
        }
        Narration->Say(Lesson.Record(event, *FMain.CurrentHeap).Narration);
    });
}

void TProgram::WireKeys()
{
    Keys = new TKeyActions(FMain);
    AreaMenu->AddGroup(Keys->Actions());
    Keys->FollowMenu(*AreaMenu->Menu());
}

void TProgram::WireSeeds()
{
    Seeds = new TSeedActions(FMain, FAbout, *Status, *Narration);
    AreaMenu->AddGroup(Seeds->Actions());
}
