#pragma once

#include "THeap.h"
#include "TCommandReports.h"
#include "TStepEvent.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TFAbout;
class TFHelp;
class TImage;
class TInputBlocker;
class TStepGate;

// The main window: the drawing area that shows the heap on display, the
// command panel (Panel1) and the pacing panel (Panel2). A heap command runs
// to its end inside its button's click handler; its pauses re-enter the
// event loop at the step gate, while Panel1 refuses all input so that no
// second command can start.
class TFMain : public QWidget {
public:
    explicit TFMain(QWidget *parent = nullptr);
    ~TFMain() override;

    // The dialogs the About and Help buttons open, asked for at each
    // click so that they can be made when first needed; they live as long
    // as this window.
    using TAboutSource = std::function<TFAbout &()>;
    using THelpSource = std::function<TFHelp &()>;
    void SetDialogs(TAboutSource about, THelpSource help);

    // Lets the window take input again, or refuses it without greying it.
    void SetFormEnabled(bool enabled);
    bool FormEnabled() const;

    // The step gate: pauses by the speed control, or holds until "Next step".
    void wait();

    // Renders the heap on display and copies it into the drawing area at (15, 15).
    void ShowHeap();

    bool CommandRunning() const { return commandRunning_; }

    // What the window reports of its commands, for the teaching features.
    TCommandReports Reports;
    bool CloseRequested() const { return closeRequested_; }
    // The command running now, or the last one run.
    std::optional<TCommandKind> Command() const { return command_; }

    // Makes the second heap of a union from the count it may hold.
    using TSecondHeapMaker = std::function<std::unique_ptr<THeap>(std::uint16_t count)>;
    // The union of Unify: ENodeN2's count, limited so that the heap never
    // holds more than MaxElements, makes the second heap, which is shown,
    // merged and consolidated with Unify's pauses and reports. Features
    // that unite with chosen keys give their own maker.
    void Unite(TCommandKind kind, const TSecondHeapMaker &makeSecond);
    // Makes the heap the one on display, as Create heap does, with the lead-in.
    void ShowNewHeap(std::unique_ptr<THeap> heap, TCommandKind kind);

    // A feature's command on the heap on display, run as the buttons' are:
    // inside the command scope (Panel1 refuses input, a close waits), after
    // CommandStarted. steps makes the command's steps on CurrentHeap with
    // the calls below. Preconditions: no command runs and a heap is on
    // display.
    void RunCommand(TCommandKind kind, const std::function<void()> &steps);
    // Shows the picture the heap has drawn, reports the step the heap told
    // of last (its OnEvent) and pauses at the step gate.
    void ShowStep();
    // Reports a step of the running command before it is made (StepComing).
    void ReportComing(const TStepEvent &event);
    // Extract minimum's steps, from the look along the roots to the pause
    // after the final picture, as the running command's; Extract minimum
    // itself is exactly these. Precondition: the heap is not empty.
    void ExtractSteps();
    // Shows the final picture and reports it (TFinishedEvent), as a command
    // ends; without a pause.
    void ShowFinished();

    TImage *IVisual;
    QFrame *Panel1;
    QPushButton *BRandomHeap;
    QPushButton *BUnion;
    QPushButton *BDelmin;
    QLineEdit *ENodeN1;
    QLineEdit *ENodeN2;
    QPushButton *BAdd;
    QFrame *Panel2;
    QLabel *Label3;
    QSlider *TBSpeed;
    QCheckBox *CBManual;
    QPushButton *BName;
    QPushButton *BAbout;
    QPushButton *BQuit;
    QPushButton *BHelp;
    TStepGate *Gate;

    // The heap on display; empty until the first Create heap command.
    std::unique_ptr<THeap> CurrentHeap;

    void FormCreate();
    void BRandomHeapClick();
    void BUnionClick();
    void BAddClick();
    void BDelminClick();
    void BNameClick();
    void BQuitClick();
    void BAboutClick();
    void BHelpClick();
    void ENodeN1Change();
    void ENodeN2Click();
    void ENodeN1Exit();
    void ENodeN2Exit();
    void FormResize();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    // Clears the drawing area below and right of (15, 15) and copies the
    // heap's current picture there, without laying it out again.
    void ShowPicture();
    void ShowModal(QDialog &dialog);
    void BeginCommand();
    void EndCommand();
    void Report(const TStepEvent &event);
    // Reports what the heap told of its last operation, now that it is shown.
    void ReportHeapEvent();
    // Tells the teaching features, once a union's or an extraction's
    // consolidation is over and before its final picture, that the command
    // is about to finish (a TFinishedEvent as StepComing).
    void ReportFinishing();

    std::optional<TCommandKind> command_;
    // What the heap reported last, shown with the next picture.
    std::optional<TStepEvent> heapEvent_;

    TInputBlocker *panel1Input_;
    TInputBlocker *formInput_;
    TAboutSource about_;
    THelpSource help_;
    bool commandRunning_ = false;
    // True from the start of a dialog's modal showing until it has returned,
    // which is later than the dialog being hidden.
    bool dialogShowing_ = false;
    // A close asked for while a command runs is carried out when it ends.
    bool closeRequested_ = false;
};
