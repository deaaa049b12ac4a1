#pragma once

// Helpers of the Do it yourself tests: the worked examples on the whole
// program, a learner that makes moves from inside the wait the way a user
// does (by drag, by two clicks or by the keys), and what each step showed.

#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TChosenKeys.h"
#include "TDiy.h"
#include "TDiyMarks.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TLesson.h"
#include "TMoveCheck.h"
#include "TNarrationLine.h"
#include "TProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <variant>
#include <vector>

namespace DiyDriver {

// What the drawing area held and the lesson kept once a step was shown.
struct ShownStep {
    QImage picture;
    QString narration;
    QString remark;
    // What the narration line said.
    QString said;
    bool link = false;
};

// Records every step the program shows; subscribed after the program's
// own, so each step is recorded, said and remarked on before it is seen.
class StepRecorder {
public:
    explicit StepRecorder(TProgram &program)
    {
        program.FMain.Reports.StepShown.Subscribe([this, &program](TCommandKind, const TStepEvent &event) {
            if (std::holds_alternative<TNothingToExtractEvent>(event))
                return;
            const TLessonStep &step = program.Lesson.Steps().back();
            steps.push_back({program.FMain.IVisual->Picture()->Image().copy(), step.Narration, step.Remark,
                             program.Narration->Sentence(), std::holds_alternative<TLinkedEvent>(event)});
        });
    }

    std::vector<ShownStep> steps;
};

// The program shown, without pauses, with the first heap of a worked
// example on display, made from chosen keys: "union" shows 0/42 and 1/17
// over 58, to be united with 0/8 and 2/12; "extraction" shows 0/30, 1/25
// over 50 and 2/9 of 9 over 41 and 15 over 77. The other set-ups give the
// mistakes the worked examples cannot: "pairs" unites the union's first
// heap with 0/7 and 1/5 over 6, "sevens" unites 0/7 with 0/7, and "fours"
// shows 0/4 and 1/4 over 9 for an extraction.
inline bool Prepare(TProgram &program, const QString &setup)
{
    if (!ProgramFixture::ShowProgram(program))
        return false;
    static const std::vector<std::pair<QString, std::vector<std::int32_t>>> firsts{
        {QStringLiteral("union"), {17, 58, 42}},       {QStringLiteral("pairs"), {17, 58, 42}},
        {QStringLiteral("sevens"), {7}},                {QStringLiteral("extraction"), {9, 41, 15, 77, 25, 50, 30}},
        {QStringLiteral("fours"), {4, 9, 4}},
    };
    for (const auto &[name, keys] : firsts) {
        if (name == setup) {
            TChosenKeys::Create(program.FMain, keys);
            return true;
        }
    }
    return false;
}

inline bool IsExtraction(const QString &setup)
{
    return setup == u"extraction" || setup == u"fours";
}

// Runs the set-up's command to its end: the union with the second heap's
// keys, or Extract minimum.
inline void RunCommand(TProgram &program, const QString &setup)
{
    TFMain &window = program.FMain;
    if (IsExtraction(setup)) {
        QTest::mouseClick(window.BDelmin, Qt::LeftButton);
        return;
    }
    const std::vector<std::int32_t> second = setup == u"union"   ? std::vector<std::int32_t>{12, 20, 30, 40, 8}
                                             : setup == u"pairs" ? std::vector<std::int32_t>{5, 6, 7}
                                                                 : std::vector<std::int32_t>{7};
    window.ENodeN2->setText(QString::number(second.size()));
    window.Unite(TCommandKind::Union, [second](std::uint16_t) { return THeap::FromKeys(second); });
}

// The steps the program shows for the set-up's command with the mode off,
// and the name of the control that has the focus after it, when Manual
// had it before.
inline std::vector<ShownStep> ProgramsOwnSteps(const QString &setup, QString *focusAfter = nullptr)
{
    TProgram program;
    if (!Prepare(program, setup))
        return {};
    // Off whatever a test before left among the remembered choices.
    program.Diy->Box()->setChecked(false);
    StepRecorder recorder(program);
    program.FMain.CBManual->setFocus(Qt::OtherFocusReason);
    RunCommand(program, setup);
    if (focusAfter)
        *focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    return recorder.steps;
}

// The widget a key typed now goes to.
inline QWidget *KeyTarget(TProgram &program)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : &program.FMain;
}

inline QPoint RootPoint(TProgram &program, int position)
{
    return program.Diy->Marks()->Places()[std::size_t(position)].center();
}

inline void ClickRoot(TProgram &program, int position)
{
    QTest::mouseClick(program.Diy->Marks(), Qt::LeftButton, {}, RootPoint(program, position));
}

// Presses the button on one root, moves the pointer over to another and lets go there.
inline void DragRoot(TProgram &program, int from, int onto)
{
    TDiyMarks *marks = program.Diy->Marks();
    const QPoint start = RootPoint(program, from);
    const QPoint end = RootPoint(program, onto);
    QTest::mousePress(marks, Qt::LeftButton, {}, start);
    QTest::mouseMove(marks, (start + end) / 2);
    QTest::mouseMove(marks, end);
    QTest::mouseRelease(marks, Qt::LeftButton, {}, end);
}

// Moves the keyboard's ring to a root by Tab or Shift+Tab, then picks it.
inline void KeyToRoot(TProgram &program, int position, Qt::Key pick = Qt::Key_Return)
{
    TDiyMarks *marks = program.Diy->Marks();
    marks->setFocus(Qt::OtherFocusReason);
    for (int guard = 0; marks->Focused() != position && guard < 40; ++guard)
        QTest::keyClick(marks, Qt::Key_Tab, marks->Focused() > position ? Qt::ShiftModifier : Qt::NoModifier);
    QTest::keyClick(marks, pick);
}

// The position of the root with this key in the waiting step's list; -1 if none.
inline int PositionOf(const TMoveCheck &check, int key)
{
    for (std::int32_t i = 0; i < check.Roots(); ++i) {
        if (check.Keys()[std::size_t(i)] == key)
            return i;
    }
    return -1;
}

// Makes one move given in the learner's words, "42 under 8", "remove 9",
// "Finished" or "Show me", the way `how` names: "drag", "clicks" or
// "keys". A link and a pick need distinct keys in the list.
inline void Make(TProgram &program, const QString &words, const QString &how)
{
    const TMoveCheck &check = *program.Diy->Check();
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral("^(\\d+) under (\\d+)$")).match(words);
    const QRegularExpressionMatch pick = QRegularExpression(QStringLiteral("^remove (\\d+)$")).match(words);
    if (link.hasMatch()) {
        const int child = PositionOf(check, link.captured(1).toInt());
        const int parent = PositionOf(check, link.captured(2).toInt());
        if (how == u"drag") {
            DragRoot(program, child, parent);
        } else if (how == u"keys") {
            KeyToRoot(program, child, Qt::Key_Return);
            KeyToRoot(program, parent, Qt::Key_Space);
        } else {
            ClickRoot(program, child);
            ClickRoot(program, parent);
        }
    } else if (pick.hasMatch()) {
        const int position = PositionOf(check, pick.captured(1).toInt());
        if (how == u"keys")
            KeyToRoot(program, position, Qt::Key_Enter);
        else
            ClickRoot(program, position);
    } else {
        const bool finished = words == u"Finished";
        if (how == u"keys")
            QTest::keyClick(KeyTarget(program), finished ? Qt::Key_F : Qt::Key_S);
        else
            QTest::mouseClick(finished ? program.Diy->FinishedButton() : program.Diy->ShowMeButton(), Qt::LeftButton);
    }
}

// Watches every move the program awaits and acts from inside the wait, a
// moment after it began, as a user would. A wait left open for long is
// ended by Show me, so that a fault fails the test instead of hanging it.
class Learner {
public:
    using Act = std::function<void(int step, const TMoveCheck &check)>;

    Learner(TProgram &program, Act act)
        : program_(program)
        , act_(std::move(act))
    {
        QObject::connect(program.Diy, &TDiy::Awaiting, program.Diy, [this] { Awaited(); });
        rescue_.setSingleShot(true);
        rescue_.setInterval(10000);
        QObject::connect(&rescue_, &QTimer::timeout, program.Diy, [this] {
            rescued = true;
            // A dialog left open would hold the wait as well.
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            if (program_.Diy->Check())
                program_.Diy->ShowMeButton()->click();
        });
    }

    // The prompt said as each step was offered, and whether the marks were
    // shown with the focus.
    QStringList prompts;
    QList<bool> offered;
    int steps = 0;
    bool rescued = false;

private:
    void Awaited()
    {
        prompts.append(program_.Narration->Sentence());
        offered.append(program_.Diy->Marks()->isVisible() && program_.Diy->Marks()->hasFocus());
        const int step = steps++;
        rescue_.start();
        QTimer::singleShot(0, program_.Diy, [this, step] {
            if (const TMoveCheck *check = program_.Diy->Check())
                act_(step, *check);
        });
    }

    TProgram &program_;
    Act act_;
    QTimer rescue_;
};

// The steps of the newest command, oldest first.
inline std::vector<const TLessonStep *> NewestCommand(const TLesson &lesson)
{
    std::vector<const TLessonStep *> steps;
    const std::int64_t command = lesson.Steps().back().CommandNumber;
    for (const TLessonStep &step : lesson.Steps()) {
        if (step.CommandNumber == command)
            steps.push_back(&step);
    }
    return steps;
}

} // namespace DiyDriver
