#pragma once

#include "THeap.h"
#include "TStepEvent.h"
#include "TStepObservers.h"

#include <QWidget>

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

    // The dialogs the About and Help buttons open; they live as long as this window.
    void SetDialogs(TFAbout *about, TFHelp *help);

    // Lets the window take input again, or refuses it without greying it.
    void SetFormEnabled(bool enabled);
    bool FormEnabled() const;

    // The step gate: pauses by the speed control, or holds until "Next step".
    void wait();

    // Renders the heap on display and copies it into the drawing area at (15, 15).
    void ShowHeap();

    bool CommandRunning() const { return commandRunning_; }

    // Reports for the teaching features, which subscribe to them instead of
    // reaching into the window. CommandStarted comes before a command's
    // first step; StepShown once a step's picture is in the drawing area,
    // before its pause, and at the end of every command; StepComing before
    // a link or an extraction is made. Unsubscribed, they cost nothing.
    TObservers<TCommandKind> CommandStarted;
    TObservers<TCommandKind, const TStepEvent &> StepShown;
    TObservers<TCommandKind, const TStepEvent &> StepComing;
    // Told when a close is put off because a command runs; the close is
    // carried out when the command ends.
    TObservers<> CloseDeferred;
    bool CloseRequested() const { return closeRequested_; }
    // The command running now, or the last one run.
    std::optional<TCommandKind> Command() const { return command_; }

    // Unify with a heap of one chosen key, with the same limit, pauses and
    // reports as "Add element".
    void AddKey(std::int32_t key);
    // Replaces the heap on display, as Create heap does, by the heap that
    // adding the keys one after another builds.
    void CreateFromKeys(const std::vector<std::int32_t> &keys);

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
    class TCommandScope;

    void CreateControls();
    void ConnectHandlers();
    // Clears the drawing area below and right of (15, 15) and copies the
    // heap's current picture there, without laying it out again.
    void ShowPicture();
    void ShowModal(QDialog &dialog);
    // Makes the new heap the one on display and shows it with the lead-in.
    void ShowNewHeap(std::unique_ptr<THeap> heap, TCommandKind kind);
    // The union; key, when set, is the one key of the second heap.
    void Unite(TCommandKind kind, std::optional<std::int32_t> key);
    void Report(const TStepEvent &event);
    // Reports what the heap told of its last operation, now that it is shown.
    void ReportHeapEvent();

    std::optional<TCommandKind> command_;
    // What the heap reported last, shown with the next picture.
    std::optional<TStepEvent> heapEvent_;

    TInputBlocker *panel1Input_;
    TInputBlocker *formInput_;
    TFAbout *about_ = nullptr;
    TFHelp *help_ = nullptr;
    bool commandRunning_ = false;
    // True from the start of a dialog's modal showing until it has returned,
    // which is later than the dialog being hidden.
    bool dialogShowing_ = false;
    // A close asked for while a command runs is carried out when it ends.
    bool closeRequested_ = false;
};
