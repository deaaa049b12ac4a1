// A long random session on the real main window: thousands of user actions
// (clicks on every control, typing and pasting into the count fields, the
// pacing controls, About and Help, also from inside the step gate), with the
// heap, the drawing area and the command panel checked after every one.
// Beside it run Predict mode (every question answered at random), Do it
// yourself mode (right and wrong moves at random), looking back through the
// steps, and the binary view, pseudocode window and accessible names; each
// checker knows what the others legitimately change on screen, and they
// share one log and one first fault (TSession).
//
// The session is drawn from one seed, printed at the start; run again with
// QUORVEL_SEED=<seed> to replay a failure. QUORVEL_SOAK_ACTIONS sets the
// number of actions (2000 by default).

#include "AboutU.h"
#include "DialogQueue.h"
#include "KeyText.h"
#include "TAreaMenu.h"
#include "TDecreaseActions.h"
#include "CountFields.h"
#include "HeapInvariants.h"
#include "MainWindowFixture.h"
#include "TAccessibleNames.h"
#include "TBinaryStrip.h"
#include "TBinaryText.h"
#include "TDiy.h"
#include "TDiyMarks.h"
#include "TDiyTexts.h"
#include "THistoryView.h"
#include "TPixelRatioScope.h"
#include "TestSeed.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TPseudocodeWindow.h"
#include "TQuestion.h"
#include "TStatusLabel.h"
#include "HelpU.h"
#include "TNodePlace.h"
#include "TProgram.h"
#include "Settings.h"
#include "TBitmap.h"
#include "TCanvas.h"
#include "TFMain.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TImage.h"
#include "TNarrationLine.h"
#include "TRandomSource.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int DefaultActions = 2000;
// Timed pauses at speed 1 last 100 ms each; this many keep the run short.
constexpr int TimedGateBudget = 60;
constexpr int AreaWidth = 737;
constexpr int AreaHeight = 281;
constexpr int Offset = 15;

int SoakActions()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("QUORVEL_SOAK_ACTIONS", &ok);
    if (ok && actions > 0)
        return actions;
    // Half as many under the sanitizers, which slow every action down.
    return qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? DefaultActions / 2 : DefaultActions;
}

std::multiset<std::int32_t> KeysOf(const THeap &heap)
{
    std::multiset<std::int32_t> keys;
    for (const auto &tree : heap.Trees())
        CheckTree(*tree, keys);
    return keys;
}

int Bits(std::int32_t n)
{
    return std::popcount(static_cast<std::uint32_t>(n));
}

// The keys a random heap of n elements draws: one for the order-0 tree of
// every set bit, and for an order-i tree grown from it two keys for each of
// its 2^i - 1 links, most of which the links replace.
std::size_t DrawsFor(std::int32_t n)
{
    std::size_t draws = 0;
    for (int i = 0; i < 16; ++i) {
        if (n & (1 << i))
            draws += 1 + (i > 0 ? (std::size_t{1} << (i + 1)) - 2 : 0);
    }
    return draws;
}

// Whether every key of part is in whole, as often as in part.
bool Within(const std::multiset<std::int32_t> &part, const std::multiset<std::int32_t> &whole)
{
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

std::multiset<std::int32_t> Minus(const std::multiset<std::int32_t> &whole, const std::multiset<std::int32_t> &part)
{
    std::multiset<std::int32_t> rest;
    std::set_difference(whole.begin(), whole.end(), part.begin(), part.end(), std::inserter(rest, rest.end()));
    return rest;
}

// The keys above a node of a tree, its parent's first: node i's parent is
// i with its lowest set bit cleared. Worked out here on its own, as the
// swaps a rise must make follow from it.
std::vector<std::int32_t> KeysAbove(const TTreeRecord &tree, std::int32_t node)
{
    std::vector<std::int32_t> above;
    while (node > 0) {
        node &= node - 1;
        above.push_back(tree.Keys[std::size_t(node)]);
    }
    return above;
}

// A heap in the middle of a rise: the trees keep the orders they had, the
// keys are the ones expected, and heap order holds everywhere except
// between the rising node and its parent.
QString RiseFault(const THeap &heap, const std::vector<std::int32_t> &orders, const std::multiset<std::int32_t> &keys)
{
    const std::optional<TRisingNode> rising = heap.Rising();
    const THeapRecord record = THeapRecord::Of(heap);
    if (record.Orders() != orders)
        return QStringLiteral("the trees changed their orders");
    std::multiset<std::int32_t> held;
    for (std::size_t t = 0; t < record.Trees.size(); ++t) {
        const TTreeRecord &tree = record.Trees[t];
        held.insert(tree.Keys.begin(), tree.Keys.end());
        for (std::int32_t i = 1; i < std::int32_t(tree.Keys.size()); ++i) {
            const bool risingHere = rising && rising->Tree == std::int32_t(t) && rising->Node == i;
            if (!risingHere && tree.Keys[std::size_t(i & (i - 1))] > tree.Keys[std::size_t(i)])
                return QStringLiteral("heap order is broken in tree %1 at node %2").arg(t).arg(i);
        }
    }
    if (held != keys)
        return QStringLiteral("the keys changed besides the rising one");
    return {};
}

// The square of a node's circle in the drawing area, where the heap's
// picture stands at (Offset, Offset): a tree of order k is 2^(k-1) cells
// wide (one for k = 0), its upper half in the right half from the top row,
// its lower half at its left edge one row down.
QRect NodeCircle(const THeapRecord &heap, std::int32_t tree, std::int32_t node)
{
    int column = 0;
    for (std::int32_t t = 0; t < tree; ++t)
        column += heap.Trees[std::size_t(t)].Degree == 0 ? 1 : 1 << (heap.Trees[std::size_t(t)].Degree - 1);
    int row = 0;
    for (std::int32_t k = heap.Trees[std::size_t(tree)].Degree; k > 0; --k) {
        const int half = 1 << (k - 1);
        if (node < half) {
            column += k >= 2 ? 1 << (k - 2) : 0;
        } else {
            ++row;
            node -= half;
        }
    }
    return QRect(Offset + column * CellSize, Offset + row * CellSize, 2 * NodeRadius, 2 * NodeRadius);
}

QPoint NodeCentre(const THeapRecord &heap, std::int32_t tree, std::int32_t node)
{
    return NodeCircle(heap, tree, node).center();
}

// What a refused input, or a command that does nothing, must leave alone.
struct TSnapshot {
    const THeap *heap = nullptr;
    std::int32_t count = 0;
    std::int32_t pictureHeight = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> roots; // degree, root key
    QString n1;
    QString n2;

    bool operator==(const TSnapshot &other) const
    {
        return heap == other.heap && count == other.count && roots == other.roots && n1 == other.n1
               && n2 == other.n2;
    }
};

enum class TCommand { None, Create, Union, Add, Extract, Decrease, Delete };

const char *Name(TCommand command)
{
    switch (command) {
    case TCommand::None:
        return "none";
    case TCommand::Create:
        return "Create heap";
    case TCommand::Union:
        return "Unify";
    case TCommand::Add:
        return "Add element";
    case TCommand::Extract:
        return "Extract minimum";
    case TCommand::Decrease:
        return "Decrease key";
    case TCommand::Delete:
        return "Delete node";
    }
    return "?";
}

// Whether a count field's text is one the commands can read: empty, or one or
// two ASCII digits worth at most 35. Worked out here on its own, so that the
// soak does not trust the code it checks.
bool ValidCountText(const QString &text)
{
    if (text.size() > 2)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return text.isEmpty() || text.toInt() <= DesignedMaxElements;
}

int CountOf(const QString &text)
{
    return text.isEmpty() ? 0 : text.toInt();
}

// What the narration line says at a step: its own narration, or, when an
// answer was judged just before the step, the verdict (the remark up to
// its score) in front of it.
bool SaysStep(const QString &said, const TLessonStep &step)
{
    if (said == step.Narration)
        return true;
    const qsizetype score = step.Remark.lastIndexOf(QStringLiteral(" Score: "));
    return score > 0 && said == step.Remark.left(score) + QLatin1Char(' ') + step.Narration;
}

// What the checkers of one session share: the log of the last actions, the
// first fault any of them found, and the actions they put off for later.
class TSession {
public:
    explicit TSession(TFMain &window)
        : m_(window)
    {
    }

    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    void SetIndex(int index) { index_ = index; }

    void Log(const QString &what)
    {
        log_.push_back(QStringLiteral("#%1 %2").arg(index_).arg(what));
        if (log_.size() > 25)
            log_.pop_front();
    }

    // The first fault counts: what follows it may be only its consequence.
    void Fail(const QString &what)
    {
        if (!fault_.isEmpty())
            return;
        fault_ = QStringLiteral("action #%1: %2\nlast actions:\n").arg(index_).arg(what);
        for (const QString &line : log_)
            fault_ += QStringLiteral("  ") + line + QLatin1Char('\n');
    }

    const QString &Fault() const { return fault_; }
    bool Failed() const { return !fault_.isEmpty(); }
    int Pending() const { return pending_; }

    // While a dialog's showing has not ended (its exec() has not returned).
    void BeginShowing() { ++showing_; }
    void EndShowing() { --showing_; }

    // Runs an action later from the event loop, as a user acting at a random
    // moment. An action on the main window waits while a dialog is open,
    // since the user cannot reach the window then, and until its showing has
    // ended: timers due in the same pass of the loop as the closing would
    // otherwise click the window between the dialog hiding and its exec()
    // returning.
    void Later(int ms, std::function<void()> action, bool onMainWindow = true)
    {
        ++pending_;
        QTimer::singleShot(ms, &m_, [this, action = std::move(action), onMainWindow]() mutable {
            --pending_;
            if (onMainWindow && (QApplication::activeModalWidget() != nullptr || showing_ > 0)) {
                Later(1, std::move(action), onMainWindow);
                return;
            }
            // The user clicks the window first when it is not the active one.
            if (onMainWindow && !m_.isActiveWindow()) {
                m_.activateWindow();
                Later(1, std::move(action), onMainWindow);
                return;
            }
            action();
        });
    }

private:
    TFMain &m_;
    int index_ = -1;
    int pending_ = 0;
    int showing_ = 0;
    QString fault_;
    std::deque<QString> log_;
};

class TPredictSoak {
public:
    TPredictSoak(TProgram &program, TSession &session, std::uint32_t seed)
        : p_(program)
        , m_(program.FMain)
        , s_(session)
        , rng_(seed)
    {
        QObject::connect(p_.Predict, &TPredict::Asked, &m_, [this] { OnAsked(); });
        QObject::connect(p_.Predict, &TPredict::Answered, &m_, [this](bool right) { OnAnswered(right); });
        // Subscribed after the program's own: each step is recorded and said.
        m_.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) { OnStep(event); });
        m_.Reports.CommandStarted.Subscribe([this](TCommandKind) {
            links_ = 0;
            if (Chance(0.15))
                Toggle();
        });
        QObject::connect(m_.Gate, &TStepGate::Entered, &m_, [this] {
            if (Chance(0.05))
                Later(Uniform(0, 1), [this] { Toggle(); });
        });
        p_.Predict->Box()->setChecked(true);
    }

    TPredictSoak(const TPredictSoak &) = delete;
    TPredictSoak &operator=(const TPredictSoak &) = delete;

    // What must hold whenever no command runs.
    void CheckIdle()
    {
        if (p_.Predict->Question())
            return Fail(QStringLiteral("a question still waits after its command"));
        if (p_.Predict->Marks()->isVisible())
            return Fail(QStringLiteral("the marks are shown while no question waits"));
        if (!p_.Binary->isVisible())
            return Fail(QStringLiteral("the binary view stays hidden after a question"));
        if (expect_ != TExpect::None || linksExpected_ || swapsExpected_)
            return Fail(QStringLiteral("the step an answer predicted never came"));
        if (p_.Predict->Score().Asked() != answered_ || p_.Predict->Score().Right() != right_)
            return Fail(QStringLiteral("the score says %1, but %2 of %3 answers were right")
                            .arg(p_.Predict->Score().Text())
                            .arg(right_)
                            .arg(answered_));
        if (answered_ > 0 && !p_.Status->text().contains(p_.Predict->Score().Text()))
            return Fail(QStringLiteral("the bottom strip \"%1\" lacks the score").arg(p_.Status->text()));
    }

    void Summary() const
    {
        qInfo("soak predict: %d questions, %d answers (%d right), %d asked again, %d unticked, %d looked back, "
              "%d toggles",
              asked_, answered_, right_, again_, unticked_, lookedBack_, toggles_);
    }

private:
    enum class TExpect { None, Parent, Removed };

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    void Fail(const QString &what) { s_.Fail(QStringLiteral("predict: ") + what); }
    void Log(const QString &what) { s_.Log(what); }
    void Later(int ms, std::function<void()> action) { s_.Later(ms, std::move(action)); }

    QWidget *KeyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == &m_ ? focus : static_cast<QWidget *>(&m_);
    }

    void Toggle()
    {
        ++toggles_;
        QCheckBox *box = p_.Predict->Box();
        const bool was = box->isChecked();
        // P types into a focused count field instead.
        const bool byKey = Chance(0.5) && !qobject_cast<QLineEdit *>(QApplication::focusWidget());
        Log(QStringLiteral("%1 Predict by %2").arg(was ? "untick" : "tick", byKey ? "P" : "a click"));
        if (byKey)
            QTest::keyClick(KeyTarget(), Qt::Key_P);
        else
            QTest::mouseClick(box, Qt::LeftButton);
        if (box->isChecked() == was)
            Fail(QStringLiteral("%1 did not toggle Predict").arg(byKey ? "P" : "a click"));
    }

    void OnAsked()
    {
        ++asked_;
        const int serial = ++serial_;
        // Answered a moment later from inside the wait, or, after a fault,
        // ended by unticking the box, so that the session never hangs.
        Later(Uniform(0, 2), [this, serial] { Answer(serial); });
        kind_.reset();
        const TQuestion *question = p_.Predict->Question();
        const TPredictMarks &marks = *p_.Predict->Marks();
        if (!question)
            return Fail(QStringLiteral("Asked without a question"));
        if (!m_.CommandRunning() || !p_.Predict->Box()->isChecked() || m_.CloseRequested())
            return Fail(QStringLiteral("a question outside a command, with Predict off or after a close"));
        // A question can come while the user looks back (Next step pressed
        // there); its marks show once the history is back at the newest step.
        const bool lookingBack = p_.History->LookingBack();
        if (!lookingBack && (!marks.isVisible() || marks.Places().size() != question->Choices().size()))
            return Fail(QStringLiteral("the marks do not show the %1 candidates").arg(question->Choices().size()));
        // The window's focus, which it has whenever it is the active one.
        if (!lookingBack && m_.focusWidget() != &marks)
            return Fail(QStringLiteral("the marks do not have the focus"));
        if (!lookingBack && !p_.Narration->Sentence().startsWith(question->Text()))
            return Fail(QStringLiteral("the narration \"%1\" does not ask the question").arg(p_.Narration->Sentence()));
        const THeap &heap = *m_.CurrentHeap;
        std::size_t expected = 0;
        if (question->AboutRoots() && !lookingBack) {
            // The fixture's own account of where each tree puts its root.
            const QList<int> cells = MainWindowFixture::RootCells(MainWindowFixture::Degrees(heap));
            for (std::size_t i = 0; i < question->Choices().size(); ++i) {
                const std::size_t position = std::size_t(question->Choices()[i]);
                if (position >= std::size_t(cells.size()))
                    return Fail(QStringLiteral("a candidate at position %1 of %2 trees").arg(position).arg(cells.size()));
                const QRect place = marks.Places()[i];
                const int cell = cells[qsizetype(position)];
                if (place != QRect(Offset + cell * CellSize, Offset, 2 * NodeRadius, 2 * NodeRadius))
                    return Fail(QStringLiteral("candidate %1 is marked at x = %2, its root is in cell %3")
                                    .arg(i)
                                    .arg(place.x())
                                    .arg(cell));
                if (m_.IVisual->Picture()->Pixel(place.x() + NodeRadius, place.y() + 7) != clSilver)
                    return Fail(QStringLiteral("candidate %1 is marked where the picture shows no root").arg(i));
            }
        }
        switch (question->Kind()) {
        case TQuestionKind::Parent: {
            const std::size_t earlier = std::size_t(question->Choices()[0]);
            const std::size_t later = std::size_t(question->Choices()[1]);
            const TBinomTree &e = *heap.Trees()[earlier];
            const TBinomTree &l = *heap.Trees()[later];
            if (later != earlier + 1 || e.Degree() != l.Degree())
                return Fail(QStringLiteral("the link's candidates %1 and %2 are no neighbours of one order").arg(earlier).arg(later));
            // The later tree's root wins a tie.
            expected = l.Root()->Key <= e.Root()->Key ? 1 : 0;
            expectedValue_ = expected == 1 ? l.Root()->Key : e.Root()->Key;
            break;
        }
        case TQuestionKind::Removed:
            for (std::size_t j = 0; j < heap.Trees().size(); ++j) {
                if (heap.Trees()[j]->Root()->Key < heap.Trees()[expected]->Root()->Key)
                    expected = j;
            }
            expectedValue_ = std::int32_t(expected);
            break;
        case TQuestionKind::Links:
            if (p_.Binary->isVisible())
                return Fail(QStringLiteral("the binary view shows the carries while the links question waits"));
            expected = std::size_t(std::popcount(std::uint32_t(first_)) + std::popcount(std::uint32_t(second_))
                                   - std::popcount(std::uint32_t(first_ + second_)));
            expectedValue_ = std::int32_t(expected);
            break;
        case TQuestionKind::Swaps: {
            // Asked with the key set: it changes places with every parent
            // above it with a larger key, up to the first that is not.
            const std::optional<TRisingNode> rising = heap.Rising();
            if (!rising)
                return Fail(QStringLiteral("the swaps question comes with no key rising"));
            const TTreeRecord tree = TTreeRecord::Of(*heap.Trees()[std::size_t(rising->Tree)]);
            for (std::int32_t node = rising->Node; node > 0 && rising->Key < tree.Keys[std::size_t(node & (node - 1))];
                 node &= node - 1)
                ++expected;
            expectedValue_ = std::int32_t(expected);
            break;
        }
        case TQuestionKind::Own:
            // Only a lesson's ask line asks one, and this session runs none.
            return Fail(QStringLiteral("a teacher's question is asked in a session without a lesson"));
        }
        if (question->RightChoice() != expected)
            return Fail(QStringLiteral("the program takes candidate %1 for right, the heap says %2")
                            .arg(question->RightChoice())
                            .arg(expected));
        kind_ = question->Kind();
        rightIndex_ = expected;
        picked_.reset();
    }

    // Answers the question of the given serial number, if it still waits.
    void Answer(int serial)
    {
        const TQuestion *question = p_.Predict->Question();
        if (!question || serial != serial_ || s_.Failed()) {
            // A digit typed by the soak's own actions may have answered it first.
            if (question && s_.Failed())
                p_.Predict->Box()->setChecked(false);
            return;
        }
        TPredictMarks *marks = p_.Predict->Marks();
        const std::size_t count = question->Choices().size();
        const std::size_t pick = Chance(0.5) ? rightIndex_ : std::size_t(Uniform(0, int(count) - 1));
        const int roll = Uniform(0, 99);
        if (p_.History->LookingBack()) {
            QTest::keyClick(&m_, Qt::Key_End);
            Later(1, [this, serial] { Answer(serial); });
            return;
        }
        if (roll < 30) {
            Log(QStringLiteral("predict: click candidate %1").arg(pick));
            picked_ = pick;
            const QRect place = marks->Places()[pick];
            QTest::mouseClick(marks, Qt::LeftButton, {}, place.center());
        } else if (roll < 50) {
            const int digit = question->AboutRoots() ? int(pick) + 1 : question->Choices()[pick];
            Log(QStringLiteral("predict: key %1").arg(digit));
            picked_ = pick;
            QTest::keyClick(KeyTarget(), Qt::Key(Qt::Key_0 + digit));
        } else if (roll < 62) {
            Log(QStringLiteral("predict: Tab to candidate %1, Enter").arg(pick));
            picked_ = pick;
            marks->setFocus(Qt::OtherFocusReason);
            // Tab moves one candidate on, Shift+Tab one back; the first Tab
            // lands on the first, the first Shift+Tab on the last.
            while (marks->Focused() != int(pick) && !s_.Failed()) {
                const int from = marks->Focused();
                const bool forward = from < int(pick);
                QTest::keyClick(marks, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                const int to = from < 0 ? 0 : from + (forward ? 1 : -1);
                if (marks->Focused() != to || !marks->hasFocus())
                    Fail(QStringLiteral("Tab from candidate %1 reached %2, not %3").arg(from).arg(marks->Focused()).arg(to));
            }
            QTest::keyClick(marks, Chance(0.5) ? Qt::Key_Return : Qt::Key_Enter);
        } else if (roll < 80) {
            AskAgain(*question, *marks, roll < 71);
            if (p_.Predict->Question())
                Later(Uniform(0, 1), [this, serial] { Answer(serial); });
            return;
        } else if (roll < 90) {
            ++lookedBack_;
            Log(QStringLiteral("predict: PageUp, then End"));
            // To the window: a focused slider would take the page keys.
            const QString before = p_.Narration->Sentence();
            QTest::keyClick(&m_, Qt::Key_PageUp);
            // At the session's first step there is nothing to go back to,
            // and then nothing changes: the line keeps what it said.
            const bool movedBack = p_.History->LookingBack();
            if (movedBack && marks->isVisible())
                Fail(QStringLiteral("the marks stay shown while looking back"));
            const QString prompt = movedBack ? question->Prompt() : before;
            QTest::keyClick(&m_, Qt::Key_End);
            if (p_.History->LookingBack() || !marks->isVisible() || p_.Narration->Sentence() != prompt)
                Fail(QStringLiteral("back at the newest step the question is not asked again: %1, marks %2, \"%3\"")
                         .arg(p_.History->LookingBack() ? "looking back" : "at the newest")
                         .arg(marks->isVisible() ? "shown" : "hidden")
                         .arg(p_.Narration->Sentence()));
            Later(Uniform(0, 1), [this, serial] { Answer(serial); });
            return;
        } else {
            ++unticked_;
            Log(QStringLiteral("predict: untick while asked"));
            const int answersBefore = answered_;
            Toggle();
            if (p_.Predict->Question() || answered_ != answersBefore)
                Fail(QStringLiteral("unticking Predict did not end the question unanswered"));
            kind_.reset();
            return;
        }
        if (p_.Predict->Question())
            Fail(QStringLiteral("the answer did not end the question"));
    }

    // A click off every candidate, or a digit that picks none: the question
    // is asked again, and nothing else happens.
    void AskAgain(const TQuestion &question, TPredictMarks &marks, bool click)
    {
        ++again_;
        const int answersBefore = answered_;
        if (click) {
            // No root ring reaches below y = 49 and no number box above y = 250.
            const QPoint off(Uniform(0, AreaWidth - 1), Uniform(60, 240));
            Log(QStringLiteral("predict: click off the candidates at (%1, %2)").arg(off.x()).arg(off.y()));
            QTest::mouseClick(&marks, Qt::LeftButton, {}, off);
        } else {
            const int count = int(question.Choices().size());
            int digit = 0;
            if (question.AboutRoots())
                digit = count >= 9 ? 0 : (Chance(0.3) ? 0 : Uniform(count + 1, 9));
            else
                digit = Uniform(count, 9);
            Log(QStringLiteral("predict: key %1, no candidate").arg(digit));
            QTest::keyClick(KeyTarget(), Qt::Key(Qt::Key_0 + digit));
        }
        if (!p_.Predict->Question() || answered_ != answersBefore)
            return Fail(QStringLiteral("a pick of no candidate answered the question"));
        if (p_.Narration->Sentence() != question.Reminder())
            Fail(QStringLiteral("a pick of no candidate said \"%1\"").arg(p_.Narration->Sentence()));
    }

    void OnAnswered(bool right)
    {
        ++answered_;
        if (right)
            ++right_;
        const QString said = p_.Narration->Sentence();
        if (!said.startsWith(right ? QStringLiteral("Right: ") : QStringLiteral("Wrong: ")))
            Fail(QStringLiteral("the verdict \"%1\" on a %2 answer").arg(said, right ? "right" : "wrong"));
        if (picked_ && right != (*picked_ == rightIndex_))
            Fail(QStringLiteral("candidate %1 judged %2, the right one is %3")
                     .arg(*picked_)
                     .arg(right ? "right" : "wrong")
                     .arg(rightIndex_));
        if (!p_.Status->text().contains(p_.Predict->Score().Text()))
            Fail(QStringLiteral("the bottom strip \"%1\" lacks the score").arg(p_.Status->text()));
        if (!kind_)
            return Fail(QStringLiteral("an answer to no question"));
        if (*kind_ == TQuestionKind::Links || *kind_ == TQuestionKind::Swaps) {
            // Said at once, in front of the merge or the key set it is
            // about, which is the newest step; the links are counted at the
            // command's end, the swaps where the key stays.
            const QString step = QLatin1Char(' ') + p_.Lesson.Steps().back().Narration;
            verdict_ = said.endsWith(step) ? said.left(said.size() - step.size()) : said;
            CheckRemark(p_.Lesson.Steps().back(), said);
            (*kind_ == TQuestionKind::Links ? linksExpected_ : swapsExpected_) = expectedValue_;
        } else {
            verdict_ = said;
            expect_ = *kind_ == TQuestionKind::Parent ? TExpect::Parent : TExpect::Removed;
            stepValue_ = expectedValue_;
        }
        kind_.reset();
    }

    void CheckRemark(const TLessonStep &step, const QString &said)
    {
        if (!step.Remark.startsWith(verdict_ + QStringLiteral(" Score: ")))
            Fail(QStringLiteral("the step's remark \"%1\" is not the verdict \"%2\"").arg(step.Remark, verdict_));
        if (said != verdict_ + QLatin1Char(' ') + step.Narration)
            Fail(QStringLiteral("the line says \"%1\", not the verdict and the step").arg(said));
    }

    void OnStep(const TStepEvent &event)
    {
        if (p_.Predict->Marks()->isVisible())
            Fail(QStringLiteral("marks shown as a step is shown"));
        if (const auto *second = std::get_if<TSecondHeapEvent>(&event)) {
            first_ = second->FirstCount;
            second_ = second->Second.Count();
        }
        if (std::holds_alternative<TLinkedEvent>(event))
            ++links_;
        if (const auto *settled = std::get_if<TSettledEvent>(&event); settled && swapsExpected_) {
            if (settled->Swaps != *swapsExpected_)
                Fail(QStringLiteral("the key rose by %1 swaps, %2 were expected").arg(settled->Swaps).arg(*swapsExpected_));
            swapsExpected_.reset();
        }
        if (linksExpected_ && std::holds_alternative<TFinishedEvent>(event)) {
            if (links_ != *linksExpected_)
                Fail(QStringLiteral("the union made %1 links, %2 were expected").arg(links_).arg(*linksExpected_));
            linksExpected_.reset();
        }
        const TLessonStep *step = p_.Lesson.Steps().empty() ? nullptr : &p_.Lesson.Steps().back();
        switch (expect_) {
        case TExpect::None:
            return;
        case TExpect::Parent:
            if (const auto *link = std::get_if<TLinkedEvent>(&event)) {
                if (link->ParentKey != stepValue_)
                    Fail(QStringLiteral("the link kept %1 on top, %2 was expected").arg(link->ParentKey).arg(stepValue_));
                CheckRemark(*step, p_.Narration->Sentence());
            } else {
                Fail(QStringLiteral("a link question was followed by no link"));
            }
            expect_ = TExpect::None;
            return;
        case TExpect::Removed:
            if (const auto *extracted = std::get_if<TExtractedEvent>(&event)) {
                if (extracted->Position != stepValue_)
                    Fail(QStringLiteral("root %1 was removed, %2 was expected").arg(extracted->Position).arg(stepValue_));
                CheckRemark(*step, p_.Narration->Sentence());
            } else {
                Fail(QStringLiteral("a removal question was followed by no extraction"));
            }
            expect_ = TExpect::None;
            return;
        }
    }

    TProgram &p_;
    TFMain &m_;
    TSession &s_;
    std::mt19937 rng_;
    int serial_ = 0;
    // The question waiting, its right candidate worked out here, the one picked.
    std::optional<TQuestionKind> kind_;
    std::size_t rightIndex_ = 0;
    std::optional<std::size_t> picked_;
    // The right answer worked out here for the question waiting: a parent
    // key, a position or a number of links.
    std::int32_t expectedValue_ = 0;
    // What the step after an answer must show: the parent key of the link
    // or the position extracted; and the links the union must have made
    // by its end.
    TExpect expect_ = TExpect::None;
    std::int32_t stepValue_ = 0;
    std::optional<int> linksExpected_;
    std::optional<int> swapsExpected_;
    QString verdict_;
    std::int32_t first_ = 0;
    std::int32_t second_ = 0;
    int links_ = 0;
    int asked_ = 0, answered_ = 0, right_ = 0, again_ = 0, unticked_ = 0, lookedBack_ = 0, toggles_ = 0;
};

// Makes the moves of Do it yourself mode at random whenever the mode has a
// command: right and wrong links, picks and Finished by drag, by clicks and
// by the keys, Show me, clicks off the roots, looking back, and the box and
// Predict changed while a move waits; checks each verdict against the heap
// and each move's step against what the move said.
class TDiySoak {
public:
    TDiySoak(TProgram &program, TSession &session, std::uint32_t seed)
        : p_(program)
        , m_(program.FMain)
        , s_(session)
        , rng_(seed)
    {
        QObject::connect(p_.Diy, &TDiy::Awaiting, &m_, [this] { OnAwaiting(); });
        QObject::connect(p_.Diy, &TDiy::Judged, &m_, [this](bool right) { ++(right ? judgedRight_ : judgedWrong_); });
        // Subscribed after the program's own: each step is recorded and said.
        m_.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) { OnStep(event); });
        // The box counts from the next command on.
        m_.Reports.CommandStarted.Subscribe([this](TCommandKind) {
            if (Chance(0.25))
                Toggle();
        });
        QObject::connect(p_.Predict, &TPredict::Asked, &m_, [this] {
            if (p_.Diy->Active() || p_.Diy->Check())
                Fail(QStringLiteral("Predict asks in a command of Do it yourself mode"));
        });
    }

    TDiySoak(const TDiySoak &) = delete;
    TDiySoak &operator=(const TDiySoak &) = delete;

    // What must hold whenever no command runs.
    void CheckIdle()
    {
        if (p_.Diy->Check() || p_.Diy->Marks()->isVisible())
            return Fail(QStringLiteral("a move still waits after its command"));
        if (p_.Diy->Active())
            return Fail(QStringLiteral("the mode is still on after its command"));
        if (expect_)
            return Fail(QStringLiteral("the step a move made never came"));
        if (p_.Diy->FinishedButton()->isVisible() != p_.Diy->Box()->isChecked() || p_.Diy->FinishedButton()->isEnabled())
            return Fail(QStringLiteral("Finished is shown or enabled between commands against the box"));
        const TDiyTally &session = p_.Diy->Score().Session();
        // A rising key's swaps and its Finished are steps of their own kind.
        if (session.Picks + session.Moves + session.Swaps != judgedRight_)
            return Fail(QStringLiteral("the score counts %1 steps made, %2 right moves were judged")
                            .arg(session.Picks + session.Moves + session.Swaps)
                            .arg(judgedRight_));
        if (session.PicksShown + session.MovesShown + session.SwapsShown != shown_)
            return Fail(QStringLiteral("the score counts %1 steps shown, Show me made %2")
                            .arg(session.PicksShown + session.MovesShown + session.SwapsShown)
                            .arg(shown_));
        if (!session.Empty() && !p_.Status->text().contains(TDiyTexts::Strip(session, true)))
            return Fail(QStringLiteral("the bottom strip \"%1\" lacks the score").arg(p_.Status->text()));
    }

    void Summary() const
    {
        qInfo("soak do it yourself: %d moves awaited, %d right and %d wrong moves judged, %d shown, %d missed, "
              "%d looked back, %d toggles, %d ended by Predict",
              awaited_, judgedRight_, judgedWrong_, shown_, missed_, lookedBack_, toggles_, endedByPredict_);
    }

private:
    // What the next step shown must be: the move just made, and how it was judged.
    struct TExpected {
        TMove move;
        std::int32_t childKey = 0;
        std::int32_t parentKey = 0;
        QString verdict;
        TDiyPhase phase = TDiyPhase::Consolidate;
    };

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    void Fail(const QString &what) { s_.Fail(QStringLiteral("diy: ") + what); }
    void Log(const QString &what) { s_.Log(QStringLiteral("diy: ") + what); }
    void Later(int ms, std::function<void()> action) { s_.Later(ms, std::move(action)); }

    QWidget *KeyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == &m_ ? focus : static_cast<QWidget *>(&m_);
    }

    // A letter typed into a focused count field is the field's.
    bool LettersReachTheWindow() const { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) == nullptr; }

    void Toggle()
    {
        ++toggles_;
        QCheckBox *box = p_.Diy->Box();
        const bool was = box->isChecked();
        const bool byKey = Chance(0.5) && LettersReachTheWindow();
        Log(QStringLiteral("%1 the box by %2").arg(was ? "untick" : "tick", byKey ? "D" : "a click"));
        if (byKey)
            QTest::keyClick(KeyTarget(), Qt::Key_D);
        else
            QTest::mouseClick(box, Qt::LeftButton);
        if (box->isChecked() == was)
            Fail(QStringLiteral("%1 did not toggle the box").arg(byKey ? "D" : "a click"));
        if (box->isChecked() && p_.Predict->Box()->isChecked())
            Fail(QStringLiteral("both modes are ticked"));
    }

    void OnAwaiting()
    {
        ++awaited_;
        const int serial = ++serial_;
        // Moved a moment later from inside the wait, or, after a fault,
        // ended by Show me, so that the session never hangs.
        Later(Uniform(0, 2), [this, serial] { Act(serial); });
        const TMoveCheck *check = p_.Diy->Check();
        if (!check)
            return Fail(QStringLiteral("Awaiting without a step"));
        if (!m_.CommandRunning() || !p_.Diy->Active() || m_.CloseRequested())
            return Fail(QStringLiteral("a move awaited outside a command of the mode or after a close"));
        if (p_.Predict->Question())
            return Fail(QStringLiteral("a question and a move wait at once"));
        const THeap &heap = *m_.CurrentHeap;
        const QList<int> degrees = MainWindowFixture::Degrees(heap);
        if (check->Roots() != degrees.size())
            return Fail(QStringLiteral("the step has %1 roots, the heap %2").arg(check->Roots()).arg(degrees.size()));
        for (std::size_t i = 0; i < heap.Trees().size(); ++i) {
            if (check->Orders()[i] != degrees[qsizetype(i)] || check->Keys()[i] != heap.Trees()[i]->Root()->Key)
                return Fail(QStringLiteral("the step's root %1 is not the heap's").arg(i));
        }
        // A move can come while the user looks back; it is offered once the
        // history is back at the newest step.
        if (p_.History->LookingBack())
            return;
        const TDiyMarks &marks = *p_.Diy->Marks();
        if (!marks.isVisible() || m_.focusWidget() != &marks)
            return Fail(QStringLiteral("the roots are not offered with the focus"));
        if (!p_.Narration->Sentence().startsWith(QStringLiteral("Your move: ")))
            return Fail(QStringLiteral("the line \"%1\" does not ask for the move").arg(p_.Narration->Sentence()));
        if (!p_.Diy->FinishedButton()->isEnabled() || !p_.Diy->ShowMeButton()->isEnabled())
            return Fail(QStringLiteral("Finished and Show me do not work while a move waits"));
        if (check->Phase() == TDiyPhase::Rise) {
            // Every node is offered, each at its own circle, and the rising
            // one is ringed.
            const THeapRecord record = THeapRecord::Of(heap);
            std::multiset<std::pair<int, int>> offered, circles;
            for (const QRect &place : marks.Places())
                offered.emplace(place.x(), place.y());
            for (std::size_t t = 0; t < record.Trees.size(); ++t)
                for (std::size_t i = 0; i < record.Trees[t].Keys.size(); ++i) {
                    const QRect circle = NodeCircle(record, std::int32_t(t), std::int32_t(i));
                    if (circle.size() != QSize(2 * NodeRadius, 2 * NodeRadius))
                        return Fail(QStringLiteral("a node's circle has the wrong size"));
                    circles.emplace(circle.x(), circle.y());
                }
            for (const QRect &place : marks.Places())
                if (place.size() != QSize(2 * NodeRadius, 2 * NodeRadius))
                    return Fail(QStringLiteral("a node is offered in a square of %1 x %2").arg(place.width()).arg(place.height()));
            if (offered != circles)
                return Fail(QStringLiteral("the nodes are not offered at their circles"));
            const std::optional<TRisingNode> rising = heap.Rising();
            if (!rising || marks.Rising() < 0
                || marks.Places()[std::size_t(marks.Rising())].center()
                       != NodeCentre(record, rising->Tree, rising->Node))
                return Fail(QStringLiteral("the rising node is not the one ringed"));
            return;
        }
        // The fixture's own account of where each tree puts its root.
        const QList<int> cells = MainWindowFixture::RootCells(degrees);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (marks.Places()[std::size_t(i)] != QRect(Offset + cells[i] * CellSize, Offset, 2 * NodeRadius, 2 * NodeRadius))
                return Fail(QStringLiteral("root %1 is offered away from its circle").arg(i));
        }
    }

    void Act(int serial)
    {
        const TMoveCheck *waiting = p_.Diy->Check();
        if (!waiting || serial != serial_)
            return;
        if (s_.Failed()) {
            p_.Diy->ShowMeButton()->click();
            return;
        }
        if (p_.History->LookingBack()) {
            QTest::keyClick(&m_, Qt::Key_End);
            Later(1, [this, serial] { Act(serial); });
            return;
        }
        const TMoveCheck check = *waiting;
        const int roll = Uniform(0, 99);
        if (roll < 45)
            Make(check, check.Next());
        else if (roll < 75)
            Make(check, RandomMove(check));
        else if (roll < 85)
            ShowMe(check);
        else if (roll < 90)
            Miss(check);
        else if (roll < 95)
            LookBack(check);
        else if (roll < 98)
            Toggle();
        else
            return TickPredict();
        if (p_.Diy->Check() && serial == serial_)
            Later(Uniform(0, 1), [this, serial] { Act(serial); });
    }

    TMove RandomMove(const TMoveCheck &check)
    {
        if (check.Phase() == TDiyPhase::Rise) {
            if (Chance(0.25))
                return TMove::Finished();
            const THeapRecord record = THeapRecord::Of(*m_.CurrentHeap);
            const int tree = Uniform(0, int(record.Trees.size()) - 1);
            return TMove::Swap(tree, Uniform(0, int(record.Trees[std::size_t(tree)].Keys.size()) - 1));
        }
        if (check.Phase() == TDiyPhase::PickMinimum)
            return TMove::Pick(Uniform(0, check.Roots() - 1));
        if (check.Roots() < 2 || Chance(0.2))
            return TMove::Finished();
        const int child = Uniform(0, check.Roots() - 1);
        int parent = Uniform(0, check.Roots() - 2);
        if (parent >= child)
            ++parent;
        return TMove::Link(child, parent);
    }

    QPoint RootPoint(int position) const { return p_.Diy->Marks()->Places()[std::size_t(position)].center(); }

    // Where a node is offered during a rise: the place at its circle.
    int NodePlace(const TMove &swap) const
    {
        const QPoint centre = NodeCentre(THeapRecord::Of(*m_.CurrentHeap), swap.Tree, swap.Node);
        const std::vector<QRect> &places = p_.Diy->Marks()->Places();
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].center() == centre)
                return int(i);
        return -1;
    }

    // Picks a root by the keyboard's ring: Tab moves it one root on,
    // Shift+Tab one back; the first Tab lands on the first root.
    void KeyTo(int position)
    {
        TDiyMarks *marks = p_.Diy->Marks();
        marks->setFocus(Qt::OtherFocusReason);
        while (marks->Focused() != position && !s_.Failed()) {
            const int from = marks->Focused();
            const bool forward = from < position;
            QTest::keyClick(marks, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            const int to = from < 0 ? 0 : from + (forward ? 1 : -1);
            if (marks->Focused() != to || !marks->hasFocus())
                Fail(QStringLiteral("Tab from root %1 reached %2, not %3").arg(from).arg(marks->Focused()).arg(to));
        }
        QTest::keyClick(marks, Chance(0.5) ? Qt::Key_Return : Qt::Key_Space);
    }

    void Press(QPushButton *button, Qt::Key key)
    {
        if (Chance(0.5) && LettersReachTheWindow())
            QTest::keyClick(KeyTarget(), key);
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // Makes a move by a way picked at random, and checks at once what a
    // wrong one leaves: the same heap and picture, the model's reason.
    void Make(const TMoveCheck &check, const TMove &move)
    {
        TDiyMarks *marks = p_.Diy->Marks();
        const TMoveVerdict verdict = check.Judge(move);
        const int how = Uniform(0, 2);
        static const char *const ways[] = {"drag", "clicks", "keys"};
        Log(QStringLiteral("%1 by %2 (%3)").arg(check.Words(move), ways[how], verdict.Right() ? "right" : "wrong"));
        const THeap *heap = m_.CurrentHeap.get();
        const std::vector<std::pair<std::int32_t, std::int32_t>> roots = Roots();
        const QImage picture = m_.IVisual->Picture()->Image().copy();
        const int judged = judgedRight_ + judgedWrong_;
        if (verdict.Right()) {
            const bool link = move.Kind == TMoveKind::Link;
            expect_ = TExpected{move, link ? check.Keys()[std::size_t(move.Child)] : 0,
                                link ? check.Keys()[std::size_t(move.Parent)] : 0,
                                QStringLiteral("Right "), check.Phase()};
        }
        if (move.Kind == TMoveKind::Swap) {
            const int place = NodePlace(move);
            if (place < 0)
                return Fail(QStringLiteral("node %1/%2 is not offered").arg(move.Tree).arg(move.Node));
            // The rising key dragged onto the node is the same move as a click on it.
            if (how == 0 && marks->Rising() >= 0 && marks->Rising() != place) {
                QTest::mousePress(marks, Qt::LeftButton, {}, RootPoint(marks->Rising()));
                QTest::mouseMove(marks, RootPoint(place));
                QTest::mouseRelease(marks, Qt::LeftButton, {}, RootPoint(place));
            } else if (how == 2) {
                KeyTo(place);
            } else {
                QTest::mouseClick(marks, Qt::LeftButton, {}, RootPoint(place));
            }
        } else if (move.Kind == TMoveKind::Link) {
            if (how == 0) {
                QTest::mousePress(marks, Qt::LeftButton, {}, RootPoint(move.Child));
                QTest::mouseMove(marks, RootPoint(move.Parent));
                QTest::mouseRelease(marks, Qt::LeftButton, {}, RootPoint(move.Parent));
            } else if (how == 1) {
                QTest::mouseClick(marks, Qt::LeftButton, {}, RootPoint(move.Child));
                if (marks->Chosen() != move.Child)
                    Fail(QStringLiteral("a click on root %1 did not ring it").arg(move.Child));
                QTest::mouseClick(marks, Qt::LeftButton, {}, RootPoint(move.Parent));
            } else {
                KeyTo(move.Child);
                KeyTo(move.Parent);
            }
        } else if (move.Kind == TMoveKind::Pick) {
            if (how == 2)
                KeyTo(move.Position);
            else
                QTest::mouseClick(marks, Qt::LeftButton, {}, RootPoint(move.Position));
        } else {
            Press(p_.Diy->FinishedButton(), Qt::Key_F);
        }
        if (judgedRight_ + judgedWrong_ != judged + 1)
            return Fail(QStringLiteral("the move was judged %1 times").arg(judgedRight_ + judgedWrong_ - judged));
        if (verdict.Right()) {
            if (p_.Diy->Check())
                Fail(QStringLiteral("a right move did not end the wait"));
            return;
        }
        if (!p_.Diy->Check())
            return Fail(QStringLiteral("a wrong move ended the wait"));
        if (p_.Narration->Sentence() != QStringLiteral("Wrong move: %1.").arg(verdict.Reason))
            return Fail(QStringLiteral("a wrong move said \"%1\"").arg(p_.Narration->Sentence()));
        if (m_.CurrentHeap.get() != heap || Roots() != roots || m_.IVisual->Picture()->Image() != picture)
            return Fail(QStringLiteral("a wrong move changed the heap or its picture"));
        if (marks->Chosen() != -1 || !marks->isVisible())
            Fail(QStringLiteral("after a wrong move a root stays ringed, or the roots are no longer offered"));
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> Roots() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> roots;
        for (const auto &tree : m_.CurrentHeap->Trees())
            roots.emplace_back(tree->Degree(), tree->Root()->Key);
        return roots;
    }

    void ShowMe(const TMoveCheck &check)
    {
        ++shown_;
        const TMove move = check.Next();
        Log(QStringLiteral("Show me (%1)").arg(check.Words(move)));
        const bool link = move.Kind == TMoveKind::Link;
        expect_ = TExpected{move, link ? check.Keys()[std::size_t(move.Child)] : 0,
                            link ? check.Keys()[std::size_t(move.Parent)] : 0, QStringLiteral("Shown: "),
                            check.Phase()};
        Press(p_.Diy->ShowMeButton(), Qt::Key_S);
        if (p_.Diy->Check())
            Fail(QStringLiteral("Show me did not end the wait"));
    }

    // A click off every root, a root clicked twice, or ringed and let go by
    // Escape: nothing is judged, and the line asks for the move again.
    void Miss(const TMoveCheck &check)
    {
        ++missed_;
        TDiyMarks *marks = p_.Diy->Marks();
        const int judged = judgedRight_ + judgedWrong_;
        const int how = check.Roots() > 0 && check.Phase() != TDiyPhase::Rise ? Uniform(0, 2) : 0;
        if (how == 0 && check.Phase() == TDiyPhase::Rise) {
            // No tree of a heap of at most 35 elements reaches the bottom right corner.
            const QPoint off(AreaWidth - Uniform(2, 20), AreaHeight - Uniform(2, 20));
            Log(QStringLiteral("click off the nodes at (%1, %2)").arg(off.x()).arg(off.y()));
            QTest::mouseClick(marks, Qt::LeftButton, {}, off);
        } else if (how == 0) {
            // No root's ring reaches below y = 49.
            const QPoint off(Uniform(0, AreaWidth - 1), Uniform(60, AreaHeight - 1));
            Log(QStringLiteral("click off the roots at (%1, %2)").arg(off.x()).arg(off.y()));
            QTest::mouseClick(marks, Qt::LeftButton, {}, off);
        } else if (check.Phase() == TDiyPhase::PickMinimum) {
            Log(QStringLiteral("click off the roots, Enter before any Tab"));
            marks->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(marks, Qt::LeftButton, {}, QPoint(AreaWidth - 5, AreaHeight - 5));
        } else {
            const int root = Uniform(0, check.Roots() - 1);
            Log(QStringLiteral("ring root %1, then %2").arg(root).arg(how == 1 ? "click it again" : "Escape"));
            QTest::mouseClick(marks, Qt::LeftButton, {}, RootPoint(root));
            if (how == 1)
                QTest::mouseClick(marks, Qt::LeftButton, {}, RootPoint(root));
            else
                QTest::keyClick(marks, Qt::Key_Escape);
        }
        if (judgedRight_ + judgedWrong_ != judged || !p_.Diy->Check() || marks->Chosen() != -1)
            return Fail(QStringLiteral("a miss was taken for a move, or left a root ringed"));
        if (!p_.Narration->Sentence().startsWith(QStringLiteral("Your move: ")))
            Fail(QStringLiteral("a miss said \"%1\"").arg(p_.Narration->Sentence()));
    }

    void LookBack(const TMoveCheck &check)
    {
        if (p_.Lesson.Steps().size() < 2)
            return;
        ++lookedBack_;
        Log(QStringLiteral("PageUp, then End"));
        // To the window: a focused slider would take the page keys.
        QTest::keyClick(&m_, Qt::Key_PageUp);
        if (p_.History->LookingBack() && p_.Diy->Marks()->isVisible())
            Fail(QStringLiteral("the roots stay offered while looking back"));
        const int judged = judgedRight_ + judgedWrong_;
        if (p_.History->LookingBack() && check.Roots() > 0) {
            // The picture shows an earlier step: a screen reader's press takes nothing.
            p_.Diy->Marks()->Press(0);
            QTest::mouseClick(p_.Diy->FinishedButton(), Qt::LeftButton);
            if (judgedRight_ + judgedWrong_ != judged || !p_.Diy->Check())
                Fail(QStringLiteral("a move was taken while looking back"));
        }
        QTest::keyClick(&m_, Qt::Key_End);
        if (p_.History->LookingBack() || !p_.Diy->Marks()->isVisible()
            || !p_.Narration->Sentence().startsWith(QStringLiteral("Your move: ")))
            Fail(QStringLiteral("back at the newest step the move is not offered again: \"%1\"")
                     .arg(p_.Narration->Sentence()));
    }

    void TickPredict()
    {
        ++endedByPredict_;
        Log(QStringLiteral("tick Predict while a move waits"));
        QTest::mouseClick(p_.Predict->Box(), Qt::LeftButton);
        if (p_.Diy->Check() || p_.Diy->Active() || p_.Diy->Box()->isChecked())
            Fail(QStringLiteral("Predict ticked did not end the mode's part in the command"));
    }

    void OnStep(const TStepEvent &event)
    {
        if (p_.Diy->Marks()->isVisible())
            Fail(QStringLiteral("roots offered as a step is shown"));
        if (!expect_ || std::holds_alternative<TNothingToExtractEvent>(event))
            return;
        const TExpected expected = *expect_;
        expect_.reset();
        const TLessonStep &step = p_.Lesson.Steps().back();
        const QString said = p_.Narration->Sentence();
        if (expected.move.Kind == TMoveKind::Link) {
            if (const auto *link = std::get_if<TLinkedEvent>(&event)) {
                if (link->ParentKey != expected.parentKey || link->ChildKey != expected.childKey)
                    return Fail(QStringLiteral("the link put %1 under %2, the move said %3 under %4")
                                    .arg(link->ChildKey)
                                    .arg(link->ParentKey)
                                    .arg(expected.childKey)
                                    .arg(expected.parentKey));
            } else {
                return Fail(QStringLiteral("a link was followed by no link"));
            }
        } else if (expected.move.Kind == TMoveKind::Swap) {
            const auto *swapped = std::get_if<TSwappedEvent>(&event);
            if (!swapped)
                return Fail(QStringLiteral("a swap was followed by no swap"));
            if (swapped->Tree != expected.move.Tree || swapped->To != expected.move.Node)
                return Fail(QStringLiteral("the key rose to %1/%2, the move named %3/%4")
                                .arg(swapped->Tree).arg(swapped->To).arg(expected.move.Tree).arg(expected.move.Node));
        } else if (expected.phase == TDiyPhase::Rise) {
            if (!std::holds_alternative<TSettledEvent>(event))
                return Fail(QStringLiteral("Finished of a rise was followed by another step than where the key stays"));
        } else if (expected.move.Kind == TMoveKind::Pick) {
            if (const auto *extracted = std::get_if<TExtractedEvent>(&event)) {
                if (extracted->Position != expected.move.Position)
                    return Fail(QStringLiteral("root %1 was removed, %2 was picked")
                                    .arg(extracted->Position)
                                    .arg(expected.move.Position));
            } else {
                return Fail(QStringLiteral("a pick was followed by no extraction"));
            }
        } else {
            if (!std::holds_alternative<TFinishedEvent>(event))
                return Fail(QStringLiteral("Finished was followed by another step"));
            // The closing sentence keeps the result first and ends with the verdict.
            if (said != step.Narration || !said.contains(QLatin1Char(' ') + expected.verdict)
                || !step.Remark.startsWith(QStringLiteral("Score: ")))
                Fail(QStringLiteral("the closing line \"%1\" lacks the verdict").arg(said));
            return;
        }
        if (!said.startsWith(expected.verdict) || !said.endsWith(QLatin1Char(' ') + step.Narration)
            || !step.Remark.startsWith(said.left(said.size() - step.Narration.size() - 1) + QStringLiteral(" Score: ")))
            Fail(QStringLiteral("the step after a move says \"%1\" with the remark \"%2\"").arg(said, step.Remark));
    }

    TProgram &p_;
    TFMain &m_;
    TSession &s_;
    std::mt19937 rng_;
    int serial_ = 0;
    std::optional<TExpected> expect_;
    int awaited_ = 0, judgedRight_ = 0, judgedWrong_ = 0, shown_ = 0, missed_ = 0, lookedBack_ = 0, toggles_ = 0,
        endedByPredict_ = 0;
};

class TSoak {
public:
    TSoak(TProgram &program, TSession &session, std::uint32_t seed)
        : p_(program)
        , m_(program.FMain)
        , s_(session)
        , rng_(seed)
        , keys_(seed ^ 0x9e3779b9u)
    {
        TRandomSource::Inject([this] {
            const std::int32_t key = std::uniform_int_distribution<std::int32_t>(0, 99)(keys_);
            drawn_.push_back(key);
            return key;
        });
        QObject::connect(m_.Gate, &TStepGate::Entered, &m_, [this] { OnGate(); });
        const std::pair<QPushButton *, TCommand> commands[] = {{m_.BRandomHeap, TCommand::Create},
                                                                {m_.BUnion, TCommand::Union},
                                                                {m_.BAdd, TCommand::Add},
                                                                {m_.BDelmin, TCommand::Extract}};
        for (const auto &[button, command] : commands) {
            const TCommand kind = command;
            // The window's own handler was connected first, so "clicked"
            // reaches this test once the command has run to its end.
            QObject::connect(button, &QPushButton::pressed, &m_, [this, kind] { OnPressed(kind); });
            QObject::connect(button, &QPushButton::clicked, &m_, [this, kind] { OnClicked(kind); });
        }
        QObject::connect(m_.ENodeN1, &QLineEdit::textChanged, &m_, [this] {
            if (m_.CommandRunning())
                Fail(QStringLiteral("ENodeN1 changed during a command"));
        });
        m_.Reports.CommandStarted.Subscribe([this](TCommandKind) {
            ++started_;
            // Decrease key and Delete node start as their menu or dialog
            // closes: what waited for it may act again. A window manager
            // gives the main window back its activation then; the offscreen
            // platform leaves no window active, so the user's keys would
            // reach nothing.
            EndRiseShowing();
            if (rise_ && !m_.isActiveWindow()) {
                m_.activateWindow();
                if (!QTest::qWaitForWindowActive(&m_))
                    Fail(QStringLiteral("the main window cannot be activated"));
            }
        });
        QObject::connect(&p_.About(), &TFAbout::EnableMain, &m_, [this] { ++enableMain_; });
        // A gate that holds for this long means the driver lost a release.
        watchdog_.setInterval(1000);
        QObject::connect(&watchdog_, &QTimer::timeout, &m_, [this] {
            if (m_.CommandRunning() && m_.CBManual->isChecked() && m_.Gate->AwaitingStep
                && QApplication::activeModalWidget() == nullptr && sinceGate_.elapsed() > 20000) {
                Fail(QStringLiteral("a manual gate held for 20 s although Next step was scheduled"));
                m_.BNameClick();
            }
        });
        watchdog_.start();
    }

    ~TSoak() { TRandomSource::Inject({}); }

    TSoak(const TSoak &) = delete;
    TSoak &operator=(const TSoak &) = delete;

    // The session starts as a user in a hurry would: the speed at 0, so that
    // pauses of the starting second do not fill the run.
    void Start()
    {
        Log(QStringLiteral("start"));
        MoveSlider(0);
    }

    void Act(int index)
    {
        s_.SetIndex(index);
        commandsThisAction_ = 0;
        // After a dialog the user clicks the main window before going on in it.
        if (!m_.isActiveWindow()) {
            m_.activateWindow();
            if (!QTest::qWaitForWindowActive(&m_))
                return Fail(QStringLiteral("the main window cannot be activated"));
        }
        // Keep the timed pauses within budget: once it is spent the driver
        // puts the speed back to 0 before anything else.
        if (m_.TBSpeed->value() > 0 && timedGates_ >= TimedGateBudget) {
            MoveSlider(0);
            return;
        }
        // Decrease key and Delete node, by the menu on a node or by their
        // keys and dialogs.
        if (Chance(0.1))
            return RiseCommand();
        const int roll = Uniform(0, 99);
        if (roll < 8)
            CreateHeap();
        else if (roll < 18)
            ClickCommand(m_.BUnion, Chance(0.5));
        else if (roll < 28)
            ClickCommand(m_.BAdd, false);
        else if (roll < 42)
            ClickCommand(m_.BDelmin, false);
        else if (roll < 53)
            TypeInto(Field());
        else if (roll < 59)
            PasteInto(Field());
        else if (roll < 62)
            TabAway();
        else if (roll < 66)
            SpaceOnFocus();
        else if (roll < 71)
            ToggleManual();
        else if (roll < 79)
            MoveSlider(PickSpeed());
        else if (roll < 83)
            NextStep();
        else if (roll < 87)
            OpenAbout();
        else if (roll < 90)
            OpenHelp();
        else if (roll < 93)
            ClickCommand(m_.BRandomHeap, false);
        else if (roll < 97)
            PressKey();
        else
            ClickCommand(m_.BDelmin, false);
    }

    // What must hold whenever no command runs and no dialog is open.
    void CheckIdle(bool grab)
    {
        if (m_.CommandRunning() || running_ != TCommand::None)
            return Fail(QStringLiteral("a command still runs after its action returned"));
        if (QApplication::activeModalWidget() != nullptr)
            return Fail(QStringLiteral("a dialog stayed open"));
        if (!m_.FormEnabled())
            return Fail(QStringLiteral("the main window still refuses input after its dialog closed"));
        CheckFields();
        if (!m_.CurrentHeap) {
            if (m_.IVisual->Picture() != nullptr)
                return Fail(QStringLiteral("the drawing area was drawn on before the first heap"));
            if (m_.BUnion->isEnabled() || m_.BAdd->isEnabled() || m_.BDelmin->isEnabled())
                return Fail(QStringLiteral("a heap command is enabled before the first heap"));
            return;
        }
        if (!m_.BUnion->isEnabled() || !m_.BAdd->isEnabled() || !m_.BDelmin->isEnabled())
            return Fail(QStringLiteral("a heap command is disabled after the first heap"));
        const THeap &heap = *m_.CurrentHeap;
        if (heap.Count > MaxElements)
            return Fail(QStringLiteral("the heap holds %1 elements").arg(heap.Count));
        if (const std::string fault = CheckHeap(heap, expected_, THeapState::Consolidated); !fault.empty())
            return Fail(QStringLiteral("heap: ") + QString::fromStdString(fault));
        CheckArea();
        if (grab)
            CheckScreen();
    }

    void Summary() const
    {
        qInfo("soak: %d commands (%d create, %d unify, %d add, %d extract, %d decrease, %d delete), %d gates "
              "(%d timed), %d refused inputs, %d dialogs, %d pastes, %d typed",
              stats_.commands, stats_.create, stats_.unify, stats_.add, stats_.extract, stats_.decrease, stats_.del,
              stats_.gates, timedGates_, stats_.refused, stats_.dialogs, stats_.pastes, stats_.typed);
    }

private:
    // ----- randomness -----
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    QLineEdit *Field() { return Chance(0.5) ? m_.ENodeN1 : m_.ENodeN2; }

    int PickSpeed() { return timedGates_ < TimedGateBudget && Chance(0.15) ? 1 : 0; }

    QString JunkText()
    {
        static const QString pieces[] = {
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("35"),
            QStringLiteral("36"), QStringLiteral("99"), QStringLiteral("a"), QStringLiteral(" "),
            QStringLiteral("-"), QStringLiteral("+"), QString(QChar(0x00e9)), QString(QChar(0x0663)),
            QString(QChar(0x0416)), QStringLiteral("12"), QStringLiteral("00"), QStringLiteral("510"),
        };
        QString text;
        const int n = Uniform(0, 3);
        for (int i = 0; i < n; ++i)
            text += pieces[Uniform(0, int(std::size(pieces)) - 1)];
        return text;
    }

    QString CountText() { return QString::number(Uniform(0, 35)); }

    // ----- recording -----
    void Fail(const QString &what) { s_.Fail(what); }
    void Log(const QString &what) { s_.Log(what); }
    void Later(int ms, std::function<void()> action, bool onMainWindow) { s_.Later(ms, std::move(action), onMainWindow); }

    TSnapshot Snap() const
    {
        TSnapshot s;
        s.n1 = m_.ENodeN1->text();
        s.n2 = m_.ENodeN2->text();
        if (const THeap *heap = m_.CurrentHeap.get()) {
            s.heap = heap;
            s.count = heap->Count;
            s.pictureHeight = heap->Picture.Height();
            for (const auto &tree : heap->Trees())
                s.roots.emplace_back(tree->Degree(), tree->Root()->Key);
        }
        return s;
    }

    // ----- command tracking -----
    void OnPressed(TCommand kind)
    {
        ++commandsThisAction_;
        if (refusing_ > 0)
            return Fail(QStringLiteral("%1 took a press that had to be refused").arg(QLatin1String(Name(kind))));
        if (m_.CommandRunning() || running_ != TCommand::None)
            return Fail(QStringLiteral("%1 started inside %2").arg(QLatin1String(Name(kind)), QLatin1String(Name(running_))));
        running_ = kind;
        before_ = Snap();
        gates_ = 0;
        drawn_.clear();
    }

    void OnClicked(TCommand kind)
    {
        if (running_ != kind)
            return Fail(QStringLiteral("%1 ended without having started").arg(QLatin1String(Name(kind))));
        running_ = TCommand::None;
        if (m_.CommandRunning())
            return Fail(QStringLiteral("%1 is still marked running after its handler").arg(QLatin1String(Name(kind))));
        ++stats_.commands;
        Verify(kind);
    }

    void Verify(TCommand kind)
    {
        const QString name = QLatin1String(Name(kind));
        if (!m_.CurrentHeap)
            return Fail(name + QStringLiteral(" left no heap"));
        const THeap &heap = *m_.CurrentHeap;
        std::int32_t heightBefore = before_.pictureHeight;
        switch (kind) {
        case TCommand::Create: {
            ++stats_.create;
            if (!ValidCountText(before_.n1) || before_.n1.isEmpty())
                return Fail(QStringLiteral("Create heap read the count text \"%1\"").arg(before_.n1));
            const int n = CountOf(before_.n1);
            if (heap.Count != n)
                return Fail(QStringLiteral("Create heap with \"%1\" made %2 elements").arg(before_.n1).arg(heap.Count));
            if (drawn_.size() != DrawsFor(n))
                return Fail(QStringLiteral("Create heap of %1 drew %2 keys").arg(n).arg(drawn_.size()));
            expected_ = KeysOf(heap);
            if (!Within(expected_, std::multiset<std::int32_t>(drawn_.begin(), drawn_.end())))
                return Fail(QStringLiteral("Create heap holds keys it never drew"));
            if (gates_ != 0)
                return Fail(QStringLiteral("Create heap paused %1 times").arg(gates_));
            heightBefore = CellSize;
            break;
        }
        case TCommand::Union:
        case TCommand::Add: {
            ++(kind == TCommand::Add ? stats_.add : stats_.unify);
            if (before_.heap != &heap)
                return Fail(name + QStringLiteral(" replaced the heap"));
            const QString asked = kind == TCommand::Add ? QStringLiteral("1") : before_.n2;
            const std::int32_t had = before_.count;
            const bool limited = !asked.isEmpty() && CountOf(asked) + had > MaxElements;
            const QString used = limited ? QString::number(MaxElements - had) : asked;
            if (m_.ENodeN2->text() != used)
                return Fail(QStringLiteral("%1 with \"%2\" on %3 elements left ENodeN2 at \"%4\", expected \"%5\"")
                                .arg(name, asked)
                                .arg(had)
                                .arg(m_.ENodeN2->text(), used));
            const int added = CountOf(used);
            if (drawn_.size() != DrawsFor(added))
                return Fail(QStringLiteral("%1 drew %2 keys for %3 elements").arg(name).arg(drawn_.size()).arg(added));
            // The old keys all stay; the new ones are keys the second heap drew.
            const std::multiset<std::int32_t> after = KeysOf(heap);
            if (!Within(expected_, after))
                return Fail(name + QStringLiteral(" lost keys of the heap"));
            const std::multiset<std::int32_t> fresh = Minus(after, expected_);
            if (int(fresh.size()) != added || !Within(fresh, std::multiset<std::int32_t>(drawn_.begin(), drawn_.end())))
                return Fail(QStringLiteral("%1 of %2 elements brought %3 keys, not all of them drawn")
                                .arg(name)
                                .arg(added)
                                .arg(fresh.size()));
            expected_ = after;
            if (heap.Count != had + added)
                return Fail(QStringLiteral("%1 of %2 and %3 gave %4 elements").arg(name).arg(had).arg(added).arg(heap.Count));
            // Two pauses of its own, then one per link of the consolidation.
            const int links = Bits(had) + Bits(added) - Bits(had + added);
            if (gates_ != 2 + links)
                return Fail(QStringLiteral("%1 of %2 and %3 paused %4 times, expected %5")
                                .arg(name)
                                .arg(had)
                                .arg(added)
                                .arg(gates_)
                                .arg(2 + links));
            break;
        }
        case TCommand::Extract: {
            ++stats_.extract;
            if (before_.heap != &heap)
                return Fail(name + QStringLiteral(" replaced the heap"));
            if (before_.count == 0) {
                if (!(Snap() == before_) || gates_ != 0)
                    return Fail(QStringLiteral("Extract minimum on an empty heap did something"));
                break;
            }
            auto first = before_.roots.begin();
            for (auto it = before_.roots.begin(); it != before_.roots.end(); ++it) {
                if (it->second < first->second)
                    first = it;
            }
            if (expected_.empty() || *expected_.begin() != first->second)
                return Fail(QStringLiteral("the smallest root key %1 is not the heap's minimum").arg(first->second));
            expected_.erase(expected_.begin());
            if (!drawn_.empty())
                return Fail(QStringLiteral("Extract minimum drew keys"));
            if (heap.Count != before_.count - 1)
                return Fail(QStringLiteral("Extract minimum on %1 elements left %2").arg(before_.count).arg(heap.Count));
            const int links = Bits(before_.count) - 1 + first->first - Bits(before_.count - 1);
            if (gates_ != 2 + links)
                return Fail(QStringLiteral("Extract minimum paused %1 times, expected %2").arg(gates_).arg(2 + links));
            break;
        }
        case TCommand::Decrease:
        case TCommand::Delete: {
            const bool deleting = kind == TCommand::Delete;
            ++(deleting ? stats_.del : stats_.decrease);
            if (before_.heap != &heap)
                return Fail(name + QStringLiteral(" replaced the heap"));
            if (!drawn_.empty())
                return Fail(name + QStringLiteral(" drew keys"));
            const TTreeRecord &tree = rise_->heap.Trees[std::size_t(rise_->tree)];
            const std::int32_t key = tree.Keys[std::size_t(rise_->node)];
            const std::vector<std::int32_t> above = KeysAbove(tree, rise_->node);
            expected_.erase(expected_.find(key));
            if (!deleting)
                expected_.insert(rise_->newKey);
            // A pause for the key set, one per swap and one where it stays;
            // a delete's key rises to the root, and Extract minimum follows.
            int swaps = 0;
            while (swaps < int(above.size()) && rise_->newKey < above[std::size_t(swaps)])
                ++swaps;
            const int links = Bits(before_.count) - 1 + tree.Degree - Bits(before_.count - 1);
            const int gates = deleting ? 2 + int(above.size()) + 2 + links : 2 + swaps;
            if (gates_ != gates)
                return Fail(QStringLiteral("%1 of %2 paused %3 times, expected %4").arg(name).arg(key).arg(gates_).arg(gates));
            if (heap.Count != before_.count - (deleting ? 1 : 0))
                return Fail(QStringLiteral("%1 on %2 elements left %3").arg(name).arg(before_.count).arg(heap.Count));
            if (!deleting && THeapRecord::Of(heap).Orders() != rise_->heap.Orders())
                return Fail(QStringLiteral("Decrease key changed the trees' orders"));
            break;
        }
        case TCommand::None:
            break;
        }
        if (heap.Count > MaxElements)
            return Fail(QStringLiteral("%1 made %2 elements").arg(name).arg(heap.Count));
        if (const std::string fault = CheckHeap(heap, expected_, THeapState::Consolidated); !fault.empty())
            return Fail(name + QStringLiteral(": ") + QString::fromStdString(fault));
        CheckArea();
        if (const std::string fault = CheckPicture(heap, heightBefore); !fault.empty())
            return Fail(name + QStringLiteral(": ") + QString::fromStdString(fault));
        CheckNarration(kind);
    }

    // The line says what the command did, in numbers the heap confirms, and
    // it is the newest recorded step's.
    void CheckNarration(TCommand kind)
    {
        const QString said = p_.Narration->Sentence();
        const THeap &heap = *m_.CurrentHeap;
        const bool nothing = kind == TCommand::Extract && before_.count == 0;
        const QString elements = heap.Count == 1 ? QStringLiteral("1 element") : QStringLiteral("%1 elements").arg(heap.Count);
        const QString opening = nothing                    ? QStringLiteral("The heap is empty")
                                : kind == TCommand::Create ? QStringLiteral("Created a heap of ") + elements
                                                           : QStringLiteral("Done: ") + elements;
        if (!said.startsWith(opening))
            return Fail(QStringLiteral("after %1 the narration says \"%2\"").arg(QLatin1String(Name(kind)), said));
        if (heap.Count > 0 && !nothing && !said.contains(QString::number(heap.Count, 2) + QStringLiteral(" in binary")))
            return Fail(QStringLiteral("the narration \"%1\" does not give %2 in binary").arg(said).arg(heap.Count));
        if (!nothing && (p_.Lesson.Steps().empty() || !SaysStep(said, p_.Lesson.Steps().back())))
            return Fail(QStringLiteral("the narration line is not the newest step's"));
    }

    // ----- checks -----
    void CheckFields()
    {
        for (QLineEdit *field : {m_.ENodeN1, m_.ENodeN2}) {
            const QString text = field->text();
            if (!ValidCountText(text))
                return Fail(QStringLiteral("%1 holds \"%2\"").arg(field->objectName(), text));
            if (text.isEmpty() && m_.focusWidget() != field)
                return Fail(QStringLiteral("%1 was left empty").arg(field->objectName()));
        }
    }

    // The drawing area shows exactly the current heap at (15, 15), white
    // right of and below it, and nothing in the top and left strips but the
    // short lead-in line of Create heap.
    void CheckArea()
    {
        const TBitmap *area = m_.IVisual->Picture();
        if (!area)
            return Fail(QStringLiteral("the drawing area has no picture after a command"));
        THeap &heap = *m_.CurrentHeap;
        heap.Render();
        const TBitmap &picture = heap.Picture;
        const QImage &shown = area->Image();
        const QImage &drawn = picture.Image();
        if (shown.width() != AreaWidth || shown.height() != AreaHeight)
            return Fail(QStringLiteral("the drawing area is %1 x %2").arg(shown.width()).arg(shown.height()));
        const int w = picture.Width();
        const int h = picture.Height();
        if (Offset + w > AreaWidth || Offset + h > AreaHeight)
            return Fail(QStringLiteral("the heap picture %1 x %2 does not fit").arg(w).arg(h));
        const QRgb key = picture.Pixel(0, h - 1);
        for (int y = 0; y < AreaHeight; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            const QRgb *source =
                y >= Offset && y < Offset + h ? reinterpret_cast<const QRgb *>(drawn.constScanLine(y - Offset)) : nullptr;
            for (int x = 0; x < AreaWidth; ++x) {
                QRgb expected = clWhite;
                if (x < Offset) {
                    if (y == 2 * Offset && x >= 2)
                        expected = clBlack;
                } else if (source && x < Offset + w) {
                    const QRgb pixel = source[x - Offset];
                    expected = pixel == key ? clWhite : pixel;
                }
                if (row[x] != expected)
                    return Fail(QStringLiteral("drawing area pixel (%1, %2) is %3, expected %4 (heap of %5, picture %6 x %7)")
                                    .arg(x)
                                    .arg(y)
                                    .arg(row[x], 8, 16, QLatin1Char('0'))
                                    .arg(expected, 8, 16, QLatin1Char('0'))
                                    .arg(heap.Count)
                                    .arg(w)
                                    .arg(h));
            }
        }
    }

    // What the widget paints is its picture.
    void CheckScreen()
    {
        const QImage grabbed = m_.IVisual->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // While the user looks back, the recorded picture is the one shown.
        const QImage shown = p_.History->ShownPicture();
        if (grabbed != shown.convertToFormat(QImage::Format_RGB32))
            Fail(QStringLiteral("the drawing area paints something else than its picture"));
    }

    // Input that the window must refuse (Panel1 during a command, the whole
    // window while About is open) changes nothing and starts nothing.
    void RefusedInput()
    {
        const TSnapshot before = Snap();
        const bool aboutOpen = QApplication::activeModalWidget() == &p_.About();
        const int choice = Uniform(0, 9);
        static const char *const what[] = {"click Create heap", "click Unify", "click Add element",
                                           "click Extract minimum", "type into ENodeN1", "type into ENodeN2",
                                           "Space on Unify", "paste into ENodeN1", "Minus", "Delete"};
        // A dialog that opens is answered by nobody and counted.
        const DialogQueue::TQueue noDialog;
        Log(QStringLiteral("refused: %1%2").arg(QLatin1String(what[choice]), aboutOpen ? QStringLiteral(" (About open)") : QString()));
        ++stats_.refused;
        ++refusing_;
        switch (choice) {
        case 0:
            QTest::mouseClick(m_.BRandomHeap, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(m_.BUnion, Qt::LeftButton);
            break;
        case 2:
            QTest::mouseClick(m_.BAdd, Qt::LeftButton);
            break;
        case 3:
            QTest::mouseClick(m_.BDelmin, Qt::LeftButton);
            break;
        case 4:
            QTest::mouseClick(m_.ENodeN1, Qt::LeftButton);
            QTest::keyClicks(m_.ENodeN1, QStringLiteral("7"));
            break;
        case 5:
            QTest::keyClick(m_.ENodeN2, Qt::Key_Backspace);
            QTest::keyClicks(m_.ENodeN2, QStringLiteral("3"));
            break;
        case 6:
            QTest::keyClick(m_.BUnion, Qt::Key_Space);
            break;
        case 7:
            QGuiApplication::clipboard()->setText(QStringLiteral("4"));
            QTest::keyClick(m_.ENodeN1, Qt::Key_V, Qt::ControlModifier);
            break;
        case 8:
        case 9:
            QTest::keyClick(&m_, choice == 8 ? Qt::Key_Minus : Qt::Key_Delete);
            break;
        }
        --refusing_;
        if (!noDialog.Shown().isEmpty())
            Fail(QStringLiteral("refused input \"%1\" opened a dialog").arg(QLatin1String(what[choice])));
        if (!(Snap() == before))
            Fail(QStringLiteral("refused input \"%1\" changed the heap or a count field").arg(QLatin1String(what[choice])));
    }

    // ----- the step gate -----
    void OnGate()
    {
        ++gates_;
        ++stats_.gates;
        sinceGate_.restart();
        if (refusing_ > 0)
            Fail(QStringLiteral("a gate was entered during input that had to be refused: a second command ran"));
        if (!m_.CommandRunning())
            Fail(QStringLiteral("a gate was entered while no command runs"));
        if (running_ == TCommand::None || running_ == TCommand::Create)
            Fail(QStringLiteral("a gate was entered inside %1").arg(QLatin1String(Name(running_))));
        if (const THeap *heap = m_.CurrentHeap.get()) {
            if (heap->Rising()) {
                if (!rise_)
                    Fail(QStringLiteral("a key rises inside %1").arg(QLatin1String(Name(running_))));
                else if (const QString fault = RiseFault(*heap, rise_->heap.Orders(), RisingKeys()); !fault.isEmpty())
                    Fail(QStringLiteral("heap inside a rise: ") + fault);
            } else if (const std::string fault = CheckHeap(*heap, KeysOf(*heap), THeapState::Linking); !fault.empty()) {
                Fail(QStringLiteral("heap inside a gate: ") + QString::fromStdString(fault));
            }
        }
        // The step recorded for this pause is the heap on display, and the
        // line says its narration.
        if (m_.CurrentHeap && !p_.Lesson.Steps().empty()) {
            const TLessonStep &step = p_.Lesson.Steps().back();
            if (!(step.Area.Heap == THeapRecord::Of(*m_.CurrentHeap)))
                Fail(QStringLiteral("the step recorded at a pause is not the heap on display"));
            if (!SaysStep(p_.Narration->Sentence(), step))
                Fail(QStringLiteral("the narration at a pause is not its step's"));
        }
        if (!m_.CBManual->isChecked() && m_.TBSpeed->value() > 0)
            ++timedGates_;
        if (!s_.Failed()) {
            if (Chance(0.15))
                RefusedInput();
            if (Chance(0.08))
                Later(Uniform(0, 1), [this] {
                    if (m_.CommandRunning())
                        RefusedInput();
                }, true);
            if (Chance(0.04))
                Later(Uniform(0, 1), [this] { OpenAbout(); }, true);
            if (Chance(0.02))
                Later(Uniform(0, 1), [this] { OpenHelp(); }, true);
            if (Chance(0.05))
                Later(Uniform(0, 1), [this] { MoveSlider(PickSpeed()); }, true);
            if (Chance(0.03))
                Later(Uniform(0, 1), [this] { ToggleManual(); }, true);
            if (Chance(0.05))
                Later(Uniform(0, 1), [this] { NextStep(); }, true);
            if (Chance(0.05))
                Later(Uniform(0, 1), [this] { PressKey(); }, true);
        }
        // A holding gate needs a release, whatever happened above.
        if (m_.CBManual->isChecked()) {
            const int how = Uniform(0, 19);
            if (how < 5) {
                NextStep();
            } else if (how < 17) {
                Later(Uniform(0, 1), [this] { NextStep(); }, true);
            } else {
                Later(Uniform(0, 1), [this] {
                    if (m_.CBManual->isChecked())
                        ToggleManual();
                }, true);
            }
        }
    }

    // ----- user actions -----
    void ClickCommand(QPushButton *button, bool typeFirst)
    {
        if (typeFirst)
            SetCount(m_.ENodeN2, CountText());
        const bool enabled = button->isEnabled();
        Log(QStringLiteral("click %1%2").arg(button->objectName(), enabled ? QString() : QStringLiteral(" (disabled)")));
        QTest::mouseClick(button, Qt::LeftButton);
        if (!enabled && commandsThisAction_ != 0)
            Fail(QStringLiteral("a disabled button ran a command"));
        if (enabled && commandsThisAction_ != 1)
            Fail(QStringLiteral("a click on %1 ran %2 commands").arg(button->objectName()).arg(commandsThisAction_));
    }

    // The keys the heap holds while a key rises: the one chosen replaced
    // by the new key.
    std::multiset<std::int32_t> RisingKeys() const
    {
        std::multiset<std::int32_t> keys = expected_;
        keys.erase(keys.find(rise_->heap.Trees[std::size_t(rise_->tree)].Keys[std::size_t(rise_->node)]));
        keys.insert(rise_->newKey);
        return keys;
    }

    // Decrease key or Delete node on a random node: by a right-click on it
    // and the menu, or by the key and the dialog, which takes the key and a
    // place of it chosen with the arrows; now and then a dialog is
    // cancelled, and a key of 0 cannot be decreased, so nothing runs.
    void RiseCommand()
    {
        const bool deleting = Chance(0.5);
        const TCommand kind = deleting ? TCommand::Delete : TCommand::Decrease;
        // A focused count field would take the keys, and the speed slider
        // takes - for a shorter pause: the user leaves it first, and an
        // empty count field becomes 0 then, as before a button's command.
        const auto takesTheKey = [this, deleting](QWidget *focus) {
            return qobject_cast<QLineEdit *>(focus) != nullptr || (!deleting && focus == m_.TBSpeed);
        };
        for (int i = 0; i < 3 && takesTheKey(QApplication::focusWidget()); ++i)
            TabAway();
        QWidget *focus = QApplication::focusWidget();
        const bool byMenu = Chance(0.4) || qobject_cast<QLineEdit *>(focus) != nullptr;
        const QString name = QLatin1String(Name(kind));
        const std::size_t stepsBefore = p_.Lesson.Steps().size();
        if (!m_.CurrentHeap || m_.CurrentHeap->Count == 0) {
            Log(name + QStringLiteral(" without a node"));
            const DialogQueue::TQueue noDialog;
            const TSnapshot before = Snap();
            QTest::keyClick(&m_, deleting ? Qt::Key_Delete : Qt::Key_Minus);
            if (!noDialog.Shown().isEmpty() || !(Snap() == before) || p_.Lesson.Steps().size() != stepsBefore)
                Fail(name + QStringLiteral(" without a node opened a dialog or changed something"));
            if (!p_.Narration->Sentence().contains(QStringLiteral("no node to")))
                Fail(QStringLiteral("%1 without a node says \"%2\"").arg(name, p_.Narration->Sentence()));
            return;
        }
        TRise rise;
        rise.heap = THeapRecord::Of(*m_.CurrentHeap);
        rise.tree = Uniform(0, int(rise.heap.Trees.size()) - 1);
        const TTreeRecord &tree = rise.heap.Trees[std::size_t(rise.tree)];
        rise.node = Uniform(0, int(tree.Keys.size()) - 1);
        const std::int32_t key = tree.Keys[std::size_t(rise.node)];
        rise.newKey = deleting ? MinusInfinity : key > 0 ? Uniform(0, key - 1) : 0;
        const bool cancel = Chance(0.05);
        QList<DialogQueue::TAnswer> answers;
        // While the history looks back the picture is an older one: the
        // dialog asks for the node.
        const bool onNode = byMenu && !p_.History->LookingBack();
        if (!onNode) {
            // The node's place among the key's places in the order the
            // picture shows them, as the dialog's list numbers them.
            const int place = PictureNumberOf(rise.heap, rise.tree, rise.node) - 1;
            answers.append({QString::number(key), true, [place](TEntryDialog &dialog) {
                                for (int i = 0; i < place; ++i)
                                    QTest::keyClick(dialog.Field, Qt::Key_Down);
                            }});
        }
        if (!deleting)
            answers.append(DialogQueue::TAnswer(QString::number(rise.newKey)));
        if (cancel && !answers.isEmpty())
            answers.last().Ok = false;
        Log(QStringLiteral("%1 %2 (node %3/%4)%5%6%7")
                .arg(name)
                .arg(key)
                .arg(rise.tree)
                .arg(rise.node)
                .arg(deleting ? QString() : QStringLiteral(" to %1").arg(rise.newKey))
                .arg(byMenu ? QStringLiteral(" by the menu") : QStringLiteral(" by its key"))
                .arg(cancel ? QStringLiteral(", cancelled") : QString()));
        const bool runs = !(cancel && !answers.isEmpty()) && (deleting || key > 0);
        const DialogQueue::TQueue queue(answers);
        const int started = started_;
        rise_ = rise;
        OnPressed(kind);
        // Until the command starts or the action is over, the menu and the
        // dialogs hold the window as a dialog does (see TSession::Later).
        s_.BeginShowing();
        riseShowing_ = true;
        if (byMenu) {
            QMenu *menu = p_.AreaMenu->Menu();
            const QPoint at = m_.IVisual->mapTo(&m_, NodeCentre(rise.heap, rise.tree, rise.node));
            QTest::mouseClick(m_.windowHandle(), Qt::RightButton, {}, at);
            if (!QTest::qWaitForWindowExposed(menu)) {
                EndRiseShowing();
                rise_.reset();
                running_ = TCommand::None;
                return Fail(QStringLiteral("the drawing area's menu did not open"));
            }
            QAction *action = deleting ? p_.Decrease->Delete : p_.Decrease->Decrease;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        } else {
            if (!focus || focus->window() != &m_)
                focus = &m_;
            QTest::keyClick(focus, deleting ? Qt::Key_Delete : Qt::Key_Minus);
        }
        EndRiseShowing();
        if (queue.Unexpected() != 0)
            Fail(QStringLiteral("%1 opened %2").arg(name, queue.Shown().join(QStringLiteral(", "))));
        if (queue.Shown().size() > answers.size() || (runs && queue.Shown().size() != answers.size()))
            Fail(QStringLiteral("%1 showed the dialogs %2").arg(name, queue.Shown().join(QStringLiteral(", "))));
        if (runs != (started_ != started)) {
            running_ = TCommand::None;
            rise_.reset();
            return Fail(QStringLiteral("%1 %2").arg(name, runs ? QStringLiteral("did not run") : QStringLiteral("ran")));
        }
        if (runs) {
            OnClicked(kind);
        } else {
            running_ = TCommand::None;
            if (!(Snap() == before_) || p_.Lesson.Steps().size() != stepsBefore)
                Fail(name + QStringLiteral(" that did not run changed something"));
        }
        rise_.reset();
    }

    void EndRiseShowing()
    {
        if (std::exchange(riseShowing_, false))
            s_.EndShowing();
    }

    void CreateHeap()
    {
        if (Chance(0.6))
            SetCount(m_.ENodeN1, CountText());
        ClickCommand(m_.BRandomHeap, false);
    }

    void Type(QWidget *widget, const QString &text)
    {
        // One key press per character, with the character as its text, the
        // way a keyboard of the character's script sends it.
        for (QChar c : text) {
            const Qt::Key key = c.isDigit() && c.unicode() < 128 ? Qt::Key(Qt::Key_0 + (c.unicode() - '0'))
                                : c == QLatin1Char(' ')        ? Qt::Key_Space
                                                               : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
        }
    }

    // Clicks into the field, selects all and types a valid count.
    void SetCount(QLineEdit *field, const QString &text)
    {
        Log(QStringLiteral("set %1 to %2").arg(field->objectName(), text));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(Uniform(2, 22), 10));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        Type(field, text);
        if (field->text() != text)
            Fail(QStringLiteral("typing %1 over a selected %2 gave \"%3\"").arg(text, field->objectName(), field->text()));
    }

    void Edit(QLineEdit *field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(Uniform(2, 22), 10));
        switch (Uniform(0, 5)) {
        case 0:
        case 1:
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            break;
        case 2:
            QTest::keyClick(field, Qt::Key_Home);
            break;
        case 3:
            QTest::keyClick(field, Qt::Key_Backspace);
            break;
        case 4:
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Backspace);
            break;
        default:
            break;
        }
    }

    void TypeInto(QLineEdit *field)
    {
        ++stats_.typed;
        const QString text = JunkText();
        Log(QStringLiteral("type \"%1\" into %2").arg(text, field->objectName()));
        Edit(field);
        Type(field, text);
        if (Chance(0.1))
            QTest::keyClick(field, Qt::Key_Return);
        if (commandsThisAction_ != 0)
            Fail(QStringLiteral("typing into a count field started a command"));
    }

    void PasteInto(QLineEdit *field)
    {
        ++stats_.pastes;
        const QString text = JunkText();
        Log(QStringLiteral("paste \"%1\" into %2").arg(text, field->objectName()));
        QGuiApplication::clipboard()->setText(text);
        Edit(field);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        if (commandsThisAction_ != 0)
            Fail(QStringLiteral("pasting into a count field started a command"));
    }

    void TabAway()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != &m_)
            focus = &m_;
        const bool back = Chance(0.3);
        Log(QStringLiteral("%1 from %2").arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // Space on the focused control presses it, as a keyboard user would.
    void SpaceOnFocus()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != &m_ || focus == m_.BQuit || qobject_cast<QLineEdit *>(focus)) {
            TabAway();
            return;
        }
        if (focus == m_.BAbout || focus == m_.BHelp) {
            focus == m_.BAbout ? OpenAbout(true) : OpenHelp(true);
            return;
        }
        Log(QStringLiteral("Space on %1").arg(focus->objectName()));
        const bool manual = m_.CBManual->isChecked();
        QTest::keyClick(focus, Qt::Key_Space);
        if (focus == m_.CBManual && m_.CBManual->isChecked() == manual)
            Fail(QStringLiteral("Space on Manual did not toggle it"));
    }

    void ToggleManual()
    {
        const bool was = m_.CBManual->isChecked();
        Log(was ? QStringLiteral("untick Manual") : QStringLiteral("tick Manual"));
        QTest::mouseClick(m_.CBManual, Qt::LeftButton);
        if (m_.CBManual->isChecked() == was)
            Fail(QStringLiteral("a click on Manual did not toggle it"));
    }

    // The slider by its keys, which are only Up and Down (and + and -): Up
    // moves it to the top (0), Down one tick towards the bottom (longer
    // pauses). Home and End step through the history wherever the focus is.
    void MoveSlider(int value)
    {
        Log(QStringLiteral("speed %1").arg(value));
        for (int i = 0; i < m_.TBSpeed->maximum() && m_.TBSpeed->value() > 0; ++i)
            QTest::keyClick(m_.TBSpeed, Qt::Key_Up);
        for (int i = 0; i < value; ++i)
            QTest::keyClick(m_.TBSpeed, Qt::Key_Down);
        if (m_.TBSpeed->value() != value)
            Fail(QStringLiteral("the speed keys gave %1, expected %2").arg(m_.TBSpeed->value()).arg(value));
    }

    // One of the window's keys, pressed on whatever has the focus, as a
    // keyboard or presenter-remote user does.
    void PressKey()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != &m_)
            focus = &m_;
        // The slider takes the page keys itself and would set pauses of seconds.
        if (focus == m_.TBSpeed)
            return TabAway();
        const bool field = qobject_cast<QLineEdit *>(focus) != nullptr;
        switch (Uniform(0, 4)) {
        case 0:
        case 1: {
            // At a waiting question or move the page keys show its answer or
            // make the move by Show me, which the Predict and Do it yourself
            // soaks make and count themselves.
            if ((p_.Predict->Question() || p_.Diy->Check()) && !p_.History->LookingBack())
                return TabAway();
            const Qt::Key key = Chance(0.5) ? Qt::Key_PageDown : Qt::Key_Right;
            Log(QStringLiteral("%1 on %2").arg(key == Qt::Key_Right ? QStringLiteral("Right") : QStringLiteral("PageDown"),
                                               focus->objectName()));
            const QString text = field ? static_cast<QLineEdit *>(focus)->text() : QString();
            QTest::keyClick(focus, key);
            if (field && static_cast<QLineEdit *>(focus)->text() != text)
                Fail(QStringLiteral("%1 changed the text of a count field").arg(key == Qt::Key_Right ? "Right" : "PageDown"));
            break;
        }
        case 2: {
            // M types into a focused field instead, which the field corrects.
            if (field)
                return TabAway();
            const bool was = m_.CBManual->isChecked();
            Log(QStringLiteral("M on %1").arg(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_M);
            if (m_.CBManual->isChecked() == was)
                Fail(QStringLiteral("M did not toggle Manual"));
            break;
        }
        case 3:
            OpenDialog(m_.BHelp, &p_.Help(), false, Qt::Key_F1);
            break;
        default:
            // Enter on a focused button clicks it; elsewhere it does nothing.
            if (focus == m_.BAbout || focus == m_.BHelp)
                return OpenDialog(focus == m_.BAbout ? m_.BAbout : m_.BHelp,
                                  focus == m_.BAbout ? static_cast<QDialog *>(&p_.About()) : &p_.Help(), false, Qt::Key_Return);
            if (focus == m_.BQuit || qobject_cast<QPushButton *>(focus) == nullptr)
                return TabAway();
            Log(QStringLiteral("Enter on %1").arg(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        }
    }

    void NextStep()
    {
        Log(QStringLiteral("Next step"));
        QTest::mouseClick(m_.BName, Qt::LeftButton);
    }

    // Closes whatever modal window is open, once it has been shown, by one of
    // the ways a user has; Esc must not close it.
    void CloseDialog(QDialog *expected, int tries)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != expected) {
            if (tries < 500)
                Later(1, [this, expected, tries] { CloseDialog(expected, tries + 1); }, false);
            else
                Fail(QStringLiteral("%1 was never shown").arg(expected->objectName()));
            return;
        }
        ++stats_.dialogs;
        if (expected == &p_.About()) {
            if (m_.FormEnabled())
                Fail(QStringLiteral("the main window takes input while About is open"));
            else if (Chance(0.3))
                RefusedInput();
        }
        if (Chance(0.25)) {
            QTest::keyClick(expected, Qt::Key_Escape);
            if (!expected->isVisible())
                Fail(QStringLiteral("Esc closed %1").arg(expected->objectName()));
        }
        if (expected == &p_.About() && Chance(0.6))
            QTest::mouseClick(p_.About().Button1, Qt::LeftButton);
        else
            expected->close();
    }

    // Opens a dialog by a click, by Space on its button, or by a key.
    void OpenDialog(QPushButton *button, QDialog *dialog, bool bySpace, Qt::Key key = Qt::Key_unknown)
    {
        const QString how = key == Qt::Key_F1       ? QStringLiteral("F1 for")
                            : key == Qt::Key_Return ? QStringLiteral("Enter on")
                            : bySpace               ? QStringLiteral("Space on")
                                                    : QStringLiteral("click");
        Log(QStringLiteral("%1 %2").arg(how, button->objectName()));
        const int enabledBefore = enableMain_;
        Later(Uniform(0, 1), [this, dialog] { CloseDialog(dialog, 0); }, false);
        s_.BeginShowing();
        if (key == Qt::Key_F1) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &m_ ? focus : static_cast<QWidget *>(&m_), key);
        } else if (key != Qt::Key_unknown) {
            QTest::keyClick(button, key);
        } else if (bySpace) {
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        s_.EndShowing();
        if (dialog->isVisible())
            return Fail(QStringLiteral("%1 is still shown after its showing ended").arg(dialog->objectName()));
        if (!m_.FormEnabled())
            return Fail(QStringLiteral("the main window refuses input after %1 closed").arg(dialog->objectName()));
        if (dialog == &p_.About() && enableMain_ == enabledBefore)
            return Fail(QStringLiteral("About closed without enabling the main window"));
    }

    void OpenAbout(bool bySpace = false) { OpenDialog(m_.BAbout, &p_.About(), bySpace); }
    void OpenHelp(bool bySpace = false) { OpenDialog(m_.BHelp, &p_.Help(), bySpace); }

    TProgram &p_;
    TFMain &m_;
    TSession &s_;
    std::mt19937 rng_;
    std::mt19937 keys_;
    std::vector<std::int32_t> drawn_;
    std::multiset<std::int32_t> expected_;
    TCommand running_ = TCommand::None;
    TSnapshot before_;
    // The node a decrease or a delete works on, with the heap before it and
    // the new key (MinusInfinity for a delete).
    struct TRise {
        THeapRecord heap;
        std::int32_t tree = 0;
        std::int32_t node = 0;
        std::int32_t newKey = 0;
    };
    std::optional<TRise> rise_;
    int started_ = 0;
    bool riseShowing_ = false;
    int gates_ = 0;
    int refusing_ = 0;
    int timedGates_ = 0;
    int enableMain_ = 0;
    int commandsThisAction_ = 0;
    QElapsedTimer sinceGate_;
    QTimer watchdog_;
    struct {
        int commands = 0, create = 0, unify = 0, add = 0, extract = 0, decrease = 0, del = 0, gates = 0, refused = 0,
            dialogs = 0, pastes = 0, typed = 0;
    } stats_;
};

// Steps back and forward at random, inside and outside gates, and checks
// what the drawing area, the narration line, the binary view and the gate
// show after every move.
class THistorySoak {
public:
    THistorySoak(TProgram &program, TSession &session, std::uint32_t seed)
        : p_(program)
        , m_(program.FMain)
        , s_(session)
        , rng_(seed)
    {
        // After the program's own subscribers: the lesson has recorded the
        // step and the area shows it.
        m_.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) {
            ++events_;
            if (std::holds_alternative<TNothingToExtractEvent>(event))
                return;
            recorded_[Serial(p_.Lesson.Steps().size() - 1)] = Hash(m_.IVisual->Picture()->Image());
        });
        m_.Reports.CommandStarted.Subscribe([this](TCommandKind) {
            ++events_;
            if (p_.History->LookingBack() || m_.Gate->Held())
                Fail(QStringLiteral("a command started while the history still looked back"));
        });
        m_.Reports.CloseDeferred.Subscribe([this] { ++events_; });
        QObject::connect(m_.Gate, &TStepGate::Entered, &m_, [this] { OnGate(); });
    }

    THistorySoak(const THistorySoak &) = delete;
    THistorySoak &operator=(const THistorySoak &) = delete;

    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Between actions: looks back, checks, and returns to the newest step,
    // or, when it may stay, sometimes stays looking back.
    void Act(bool mayStay)
    {
        if (!mayStay) {
            Return();
            return;
        }
        if (QApplication::activeModalWidget() != nullptr || !m_.isActiveWindow())
            return;
        if (Chance(0.15))
            CopyPicture();
        LookBack();
        if (!Chance(0.4))
            Return();
    }

    // What must hold between actions; with grab, also what the drawing area
    // paints (a grab costs a millisecond or two). The narration line at the
    // newest step is TSoak's to check there: after Extract minimum on an
    // empty heap it says why nothing happened, which is no step.
    void CheckIdle(bool grab)
    {
        if (p_.History->LookingBack() != m_.Gate->Held())
            return Fail(QStringLiteral("between actions the gate is %1 held while the history %2 looks back")
                            .arg(m_.Gate->Held() ? QString() : QStringLiteral("not"),
                                 p_.History->LookingBack() ? QString() : QStringLiteral("no longer")));
        if (!grab)
            return;
        if (p_.History->LookingBack())
            CheckLookingBack(QStringLiteral("between actions"));
        else if (m_.IVisual->Picture())
            CheckAtNewest(QStringLiteral("between actions"), false);
    }

    void Summary() const
    {
        qInfo("soak: history: %d looks back (%d in gates, %d held timed pauses), %d moves, %d copies", stats_.looks,
              stats_.inGates, stats_.heldPauses, stats_.moves, stats_.copies);
    }

private:
    using Move = std::function<void()>;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void Fail(const QString &what) { s_.Fail(QStringLiteral("history: ") + what); }
    void Log(const QString &what) { s_.Log(QStringLiteral("history: ") + what); }
    void Later(int ms, std::function<void()> action) { s_.Later(ms, std::move(action)); }

    std::uint64_t Serial(std::size_t index) const { return p_.Lesson.Dropped() + index; }

    // Every step's picture is fingerprinted and every move compares a few,
    // so this must be cheap: four independent multiply-rotate lanes over the
    // pixels' 64-bit words, several times faster than qHashBits.
    static std::uint64_t Hash(const QImage &image)
    {
        const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        const uchar *bytes = pixels.constBits();
        const std::size_t size = std::size_t(pixels.sizeInBytes());
        constexpr std::uint64_t Prime1 = 0x9e3779b185ebca87u;
        constexpr std::uint64_t Prime2 = 0xc2b2ae3d27d4eb4fu;
        std::uint64_t lanes[4] = {Prime1, Prime2, ~Prime1, ~Prime2};
        std::size_t at = 0;
        for (; at + 32 <= size; at += 32) {
            for (int k = 0; k < 4; ++k) {
                std::uint64_t word = 0;
                std::memcpy(&word, bytes + at + 8 * k, sizeof word);
                lanes[k] = std::rotl(lanes[k] + word * Prime2, 31) * Prime1;
            }
        }
        std::uint64_t hash = std::uint64_t(pixels.width()) << 32 ^ std::uint64_t(pixels.height());
        for (; at < size; ++at)
            hash = (hash ^ bytes[at]) * Prime1;
        for (const std::uint64_t lane : lanes)
            hash = std::rotl(hash ^ lane * Prime2, 27) * Prime1;
        return hash;
    }

    std::uint64_t Seen() const { return Hash(m_.IVisual->grab().toImage()); }

    void OnGate()
    {
        if (s_.Failed())
            return;
        const bool manual = m_.CBManual->isChecked();
        const bool timed = !manual && m_.TBSpeed->value() > 0;
        // The window's keys reach it only while it is the active window and
        // no dialog is open; otherwise the user acts a moment later.
        const bool reachable = QApplication::activeModalWidget() == nullptr && m_.isActiveWindow();
        if (reachable && Chance(timed ? 0.15 : 0.05)) {
            // Right on entry, before the gate holds or pauses.
            ++stats_.inGates;
            const int gates = ++gates_;
            const bool awaiting = m_.Gate->AwaitingStep;
            LookBack();
            if (manual && awaiting && !m_.Gate->AwaitingStep)
                Fail(QStringLiteral("looking back released a manual hold"));
            if (!p_.History->LookingBack())
                return;
            if (timed) {
                // Longer than the pause: it must hold until the user returns.
                ++stats_.heldPauses;
                const int events = events_;
                Later(Uniform(120, 180), [this, gates, events] {
                    if (events_ == events && (!p_.History->LookingBack() || gates_ != gates))
                        Fail(QStringLiteral("a timed pause went on while the user looked back"));
                    Return();
                });
            } else if (Chance(0.5)) {
                Return();
                if (manual && awaiting && m_.Gate->AwaitingStep && KeyTarget() && Chance(0.3)) {
                    Log(QStringLiteral("Right at the newest step"));
                    QTest::keyClick(KeyTarget(), Qt::Key_Right);
                    if (m_.Gate->AwaitingStep)
                        Fail(QStringLiteral("Right at the newest step did not release the hold"));
                }
            } else {
                Later(Uniform(0, 30), [this] { Return(); });
            }
        } else {
            ++gates_;
            if (Chance(0.06))
                Later(Uniform(0, 1), [this] {
                    LookBack();
                    Return();
                });
        }
    }

    // Where a key goes: the focused control, or the window. A focused count
    // field or the speed slider keeps the arrows, the page keys, Home and
    // End for itself; then the user takes a button or the menu instead.
    QWidget *KeyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus && (qobject_cast<QLineEdit *>(focus) || focus == m_.TBSpeed))
            return nullptr;
        return focus && focus->window() == &m_ ? focus : &m_;
    }

    Move Key(Qt::Key key)
    {
        return [this, key] { QTest::keyClick(KeyTarget(), key); };
    }

    Move Back()
    {
        const int how = KeyTarget() ? Uniform(0, 4) : Uniform(2, 3);
        switch (how) {
        case 0:
            return Key(Qt::Key_PageUp);
        case 1:
            return Key(Qt::Key_Left);
        case 2:
            return [this] {
                if (p_.History->BackButton->isEnabled())
                    QTest::mouseClick(p_.History->BackButton, Qt::LeftButton);
            };
        case 3:
            return [this] { p_.History->BackAction->trigger(); };
        default:
            return Key(Qt::Key_Home);
        }
    }

    // Only while looking back: at the newest step forward is "Next step".
    Move Forward()
    {
        const int how = KeyTarget() ? Uniform(0, 4) : Uniform(2, 3);
        switch (how) {
        case 0:
            return Key(Qt::Key_PageDown);
        case 1:
            return Key(Qt::Key_Right);
        case 2:
            return [this] { QTest::mouseClick(p_.History->ForwardButton, Qt::LeftButton); };
        case 3:
            return [this] { p_.History->ForwardAction->trigger(); };
        default:
            return Key(Qt::Key_End);
        }
    }

    void LookBack()
    {
        if (p_.Lesson.Steps().size() < 2)
            return;
        ++stats_.looks;
        const std::uint64_t area = Hash(m_.IVisual->Picture()->Image());
        const std::size_t steps = p_.Lesson.Steps().size();
        const int moves = Uniform(1, 3);
        Log(QStringLiteral("%1 steps back").arg(moves));
        for (int i = 0; i < moves && !s_.Failed(); ++i) {
            const std::size_t before = p_.History->Cursor().ShownIndex();
            Back()();
            ++stats_.moves;
            const std::size_t after = p_.History->Cursor().ShownIndex();
            if (after > before || (before > 0 && after == before))
                Fail(QStringLiteral("a step back went from step %1 to %2").arg(before).arg(after));
            CheckLookingBack(QStringLiteral("after a step back"), i + 1 == moves);
            if (Hash(m_.IVisual->Picture()->Image()) != area || p_.Lesson.Steps().size() != steps)
                Fail(QStringLiteral("looking back changed the drawing area's picture or the lesson"));
        }
    }

    void Return()
    {
        if (!p_.History->LookingBack())
            return;
        Log(QStringLiteral("forward to the newest step"));
        for (int guard = 0; p_.History->LookingBack() && guard < 25000 && !s_.Failed(); ++guard) {
            const std::size_t before = p_.History->Cursor().ShownIndex();
            Forward()();
            ++stats_.moves;
            if (p_.History->LookingBack()) {
                if (p_.History->Cursor().ShownIndex() <= before)
                    Fail(QStringLiteral("a step forward did not move"));
                CheckLookingBack(QStringLiteral("after a step forward"), false);
            }
        }
        CheckAtNewest(QStringLiteral("back at the newest step"));
    }

    // With grab, also what the area paints, which costs a grab; the moves
    // check it where they end, and every other check after each move.
    void CheckLookingBack(const QString &when, bool grab = true)
    {
        if (!p_.History->LookingBack()) {
            if (p_.History->Cursor().ShownIndex() != 0 || p_.Lesson.Steps().size() > 1)
                Fail(when + QStringLiteral(": not looking back"));
            return;
        }
        const std::size_t index = p_.History->Cursor().ShownIndex();
        const TLessonStep &step = p_.Lesson.Steps()[index];
        const auto recorded = recorded_.find(Serial(index));
        if (recorded == recorded_.end())
            return Fail(when + QStringLiteral(": no picture was recorded for step %1").arg(index));
        if (grab && Seen() != recorded->second)
            return Fail(when + QStringLiteral(": the area shows another picture than step %1 had").arg(index));
        if (Hash(p_.History->ShownPicture()) != recorded->second)
            return Fail(when + QStringLiteral(": the picture shown is not the one step %1 had").arg(index));
        // The cover shows what the record draws; now and then the record is
        // drawn here again as well.
        if (Chance(0.2)) {
            const TPixelRatioScope ratio(m_.IVisual->Picture()->PixelRatio());
            if (Hash(step.Area.Draw()->Image()) != recorded->second)
                return Fail(when + QStringLiteral(": the record of step %1 draws another picture").arg(index));
        }
        const QString said = p_.Narration->Sentence();
        if (!said.startsWith(QStringLiteral("Step %1 of ").arg(step.Number))
            || !said.contains(QStringLiteral(", looking back: PageDown to go on. ") + step.Narration))
            return Fail(when + QStringLiteral(": the line says \"%1\"").arg(said));
        if (!(p_.Binary->State() == step.Binary))
            return Fail(when + QStringLiteral(": the binary view does not show the step's state"));
        if (!m_.Gate->Held())
            return Fail(when + QStringLiteral(": the gate is not held while looking back"));
    }

    void CheckAtNewest(const QString &when, bool narration = true)
    {
        if (p_.History->LookingBack())
            return Fail(when + QStringLiteral(": still looking back"));
        if (m_.Gate->Held())
            return Fail(when + QStringLiteral(": the gate is still held"));
        // A waiting question of Predict mode or a move of Do it yourself
        // mode rings roots over the picture; what is under the rings is
        // TPredictSoak's and TDiySoak's to check.
        if (!p_.Predict->Marks()->isVisible() && !p_.Diy->Marks()->isVisible()
            && Seen() != Hash(m_.IVisual->Picture()->Image()))
            return Fail(when + QStringLiteral(": the area does not show its own picture"));
        // A question of Predict mode, asked again, has the line then, and so
        // has a move of Do it yourself mode offered again.
        if (narration && p_.Predict->Question() == nullptr && p_.Diy->Check() == nullptr && !p_.Lesson.Steps().empty()
            && !p_.Narration->Sentence().contains(p_.Lesson.Steps().back().Narration))
            return Fail(when + QStringLiteral(": the line says \"%1\"").arg(p_.Narration->Sentence()));
    }

    void CopyPicture()
    {
        if (!m_.IVisual->Picture() || qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return;
        ++stats_.copies;
        Log(QStringLiteral("Ctrl+C"));
        QTest::keyClick(&m_, Qt::Key_C, Qt::ControlModifier);
        if (Hash(QGuiApplication::clipboard()->image()) != Seen())
            Fail(QStringLiteral("Ctrl+C did not copy the picture shown"));
    }

    TProgram &p_;
    TFMain &m_;
    TSession &s_;
    std::mt19937 rng_;
    // The area's picture at each step (by serial number), when it was shown.
    std::unordered_map<std::uint64_t, std::uint64_t> recorded_;
    int gates_ = 0;
    // Steps shown, commands started and closes put off: what may end
    // looking back besides the user.
    int events_ = 0;
    struct {
        int looks = 0, inGates = 0, heldPauses = 0, moves = 0, copies = 0;
    } stats_;
};

class TExplainSoak {
public:
    TExplainSoak(TProgram &program, TSession &session, std::uint32_t seed)
        : p_(program)
        , s_(session)
        , random_(seed)
    {
        QObject::connect(p_.FMain.Gate, &TStepGate::Entered, p_.FMain.Gate, [this] { OnGate(); });
    }

    void CheckIdle()
    {
        if (p_.FMain.CommandRunning() || !p_.FMain.CurrentHeap || p_.History->LookingBack())
            return;
        const THeap &heap = *p_.FMain.CurrentHeap;
        const TBinaryState &state = p_.Binary->State();
        CheckDigits(heap, "between commands");
        const auto digits = TBinaryText::Digits(state);
        if (std::find_if(digits.begin(), digits.end(), TBinaryText::IsCarry) != digits.end())
            Fail(QStringLiteral("a carry is left between commands"));
        if (state.Adding && state.Links != std::popcount(unsigned(state.First)) + std::popcount(unsigned(state.Second))
                                                - std::popcount(unsigned(state.First + state.Second)))
            Fail(QStringLiteral("%1 links for %2 + %3").arg(state.Links).arg(state.First).arg(state.Second));
        const QString described = Text(p_.FMain.IVisual, QAccessible::Description);
        qsizetype at = 0;
        for (const auto &tree : heap.Trees()) {
            const QString words = QStringLiteral("order %1, root %2").arg(tree->Degree()).arg(tree->Root()->Key);
            at = described.indexOf(words, at);
            if (at < 0) {
                Fail(QStringLiteral("the area's description lacks \"%1\": %2").arg(words, described));
                break;
            }
        }
        const auto count = [](const QString &text) { return CountValue(text); };
        if (!Text(p_.FMain.BRandomHeap, QAccessible::Name).contains(QStringLiteral(" %1 element").arg(count(p_.FMain.ENodeN1->text()))))
            Fail(QStringLiteral("Create heap's name: ") + Text(p_.FMain.BRandomHeap, QAccessible::Name));
        if (!Text(p_.FMain.BUnion, QAccessible::Name).contains(QStringLiteral(" %1 element").arg(count(p_.FMain.ENodeN2->text()))))
            Fail(QStringLiteral("Unify's name: ") + Text(p_.FMain.BUnion, QAccessible::Name));
        if (Text(p_.FMain.TBSpeed, QAccessible::Name) != TAccessibleNames::SpeedName(p_.FMain.TBSpeed->value()))
            Fail(QStringLiteral("the slider's name: ") + Text(p_.FMain.TBSpeed, QAccessible::Name));
        if (p_.Pseudocode->isModal())
            Fail(QStringLiteral("the pseudocode window is modal"));
    }

private:
    static QString Text(QWidget *widget, QAccessible::Text which)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(which) : QString();
    }

    void OnGate()
    {
        // The links counted at the newest step, which is the step on display
        // unless the user looks back: a gate passed while looking back still
        // moves the count on.
        const std::int32_t links = p_.Lesson.Steps().empty() ? 0 : p_.Lesson.Steps().back().Binary.Links;
        if (!p_.History->LookingBack() && p_.FMain.CurrentHeap) {
            CheckDigits(*p_.FMain.CurrentHeap, "at a gate");
            const TBinaryState &state = p_.Binary->State();
            if (p_.FMain.Command() && p_.Pseudocode->Command() != *p_.FMain.Command())
                Fail(QStringLiteral("the pseudocode shows another command"));
            const std::int32_t line = p_.Pseudocode->MarkedLine();
            if (state.Links > linksAtLastGate_ && p_.FMain.Command() == state.Command
                && (line < 0 || !p_.Pseudocode->LineLabels()[std::size_t(line)]->text().startsWith(QStringLiteral("else: link"))))
                Fail(QStringLiteral("a link's pause marks line %1").arg(line));
        }
        linksAtLastGate_ = links;
        if (std::uniform_int_distribution<int>(0, 9)(random_) == 0)
            PressF2();
    }

    // F2 reaches the program only while the main window, or the pseudocode
    // window beside it, is the active one and no dialog is open. The
    // offscreen platform activates the pseudocode window when it opens and
    // leaves no window active when it closes; the user then clicks the main
    // window first, which the session's Later does.
    void PressF2()
    {
        QWidget *active = QApplication::activeWindow();
        if (QApplication::activeModalWidget() != nullptr || (active != &p_.FMain && active != p_.Pseudocode))
            return s_.Later(std::uniform_int_distribution<int>(0, 1)(random_), [this] { PressF2(); });
        QWidget *target = p_.Pseudocode->isVisible() && std::uniform_int_distribution<int>(0, 1)(random_)
                              ? static_cast<QWidget *>(p_.Pseudocode)
                              : &p_.FMain;
        const bool wasOpen = p_.Pseudocode->isVisible();
        s_.Log(QStringLiteral("F2 on %1 (%2)").arg(target->objectName(), wasOpen ? "open" : "closed"));
        QTest::keyClick(target, Qt::Key_F2);
        if (p_.Pseudocode->isVisible() == wasOpen)
            Fail(QStringLiteral("F2 did not toggle the pseudocode window"));
    }

    void CheckDigits(const THeap &heap, const char *when)
    {
        std::vector<std::int32_t> expected(std::max<std::size_t>(TBinaryText::LeastDigits, 1), 0);
        for (const auto &tree : heap.Trees()) {
            const auto order = std::size_t(tree->Degree());
            if (order >= expected.size())
                expected.resize(order + 1, 0);
            ++expected[order];
        }
        std::reverse(expected.begin(), expected.end());
        std::vector<std::int32_t> shown = TBinaryText::Digits(p_.Binary->State());
        if (shown != expected)
            Fail(QStringLiteral("%1 the binary view's digits differ from the root list").arg(QLatin1String(when)));
    }

    void Fail(const QString &what) { s_.Fail(QStringLiteral("explain: ") + what); }

    TProgram &p_;
    TSession &s_;
    std::mt19937 random_;
    std::int32_t linksAtLastGate_ = 0;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomSession();
    void quitDuringAnimationEndsProgram();

private:
    std::uint32_t seed_ = 0;
};

void TestSoak::initTestCase()
{
    qApp->setFont(DefaultFont());
    // The session closes no window; a closed last window would end every
    // nested loop at once.
    qApp->setQuitOnLastWindowClosed(false);
    seed_ = TestSeed("soak");
}

void TestSoak::randomSession()
{
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    TSession session(program.FMain);
    TSoak soak(program, session, seed_);
    // Constructed after TSoak, so that their handlers of a gate run after its own.
    TPredictSoak predict(program, session, seed_ ^ 0x5bd1e995u);
    TDiySoak diy(program, session, seed_ ^ 0x85ebca6bu);
    THistorySoak history(program, session, seed_ ^ 0x27d4eb2fu);
    TExplainSoak explain(program, session, seed_ ^ 0x2545f491u);
    soak.Start();
    const int actions = SoakActions();
    QVERIFY2(actions >= 1, "no actions");
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < actions; ++i) {
        // Now and then, between actions, the user looks back, and may stay.
        if (history.Chance(0.06))
            history.Act(true);
        else
            soak.Act(i);
        QCoreApplication::processEvents();
        soak.CheckIdle(i % 50 == 0);
        predict.CheckIdle();
        diy.CheckIdle();
        history.CheckIdle(i % 50 == 0);
        explain.CheckIdle();
        if (session.Failed())
            QFAIL(qPrintable(QStringLiteral("seed %1, ").arg(seed_) + session.Fault()));
    }
    // Let every scheduled action run before the window goes.
    QTRY_COMPARE_WITH_TIMEOUT(session.Pending(), 0, 20000);
    history.Act(false);
    soak.CheckIdle(true);
    predict.CheckIdle();
    diy.CheckIdle();
    history.CheckIdle(true);
    explain.CheckIdle();
    if (session.Failed())
        QFAIL(qPrintable(QStringLiteral("seed %1, ").arg(seed_) + session.Fault()));
    soak.Summary();
    predict.Summary();
    diy.Summary();
    history.Summary();
    qInfo("soak: %d actions in %lld ms", actions, clock.elapsed());
}

// Quit pressed inside a holding gate: the hold ends, the rest of the command
// runs without pauses, the window closes once it is over, and the program's
// event loop ends, as after Quit at any other time.
void TestSoak::quitDuringAnimationEndsProgram()
{
    TProgram program;
    TFMain &window = program.FMain;
    TRandomSource::Seed(seed_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.ENodeN1->setText(QStringLiteral("20"));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
    QVERIFY(window.CurrentHeap);
    QCOMPARE(window.CurrentHeap->Count, 20);
    const std::multiset<std::int32_t> first = KeysOf(*window.CurrentHeap);
    window.ENodeN2->setText(QStringLiteral("15"));
    QTest::mouseClick(window.CBManual, Qt::LeftButton);
    QVERIFY(window.CBManual->isChecked());

    // 20 + 15 = 35: orders 2 and 4 meet orders 0 to 3, three links, so the
    // union passes five gates. Next step releases the first two; Quit is
    // pressed at the third.
    int gates = 0;
    bool heldAfterQuit = false;
    QElapsedTimer sinceQuit;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        ++gates;
        if (sinceQuit.isValid() && window.CBManual->isChecked())
            heldAfterQuit = true;
        if (gates < 3)
            QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.BName, Qt::LeftButton); });
        else if (gates == 3)
            QTimer::singleShot(0, &window, [&] {
                sinceQuit.start();
                QTest::mouseClick(window.BQuit, Qt::LeftButton);
            });
    });
    bool runningAfterClick = true;
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        runningAfterClick = window.CommandRunning();
    });
    const int result = MainWindowFixture::RunProgramToItsEnd(20000);

    QCOMPARE(result, 0);
    QVERIFY(sinceQuit.isValid());
    QVERIFY2(sinceQuit.elapsed() < 5000, "the command did not run out quickly after Quit");
    QCOMPARE(gates, 5);
    QVERIFY(!heldAfterQuit);
    QVERIFY(!runningAfterClick);
    QVERIFY(!window.CommandRunning());
    QVERIFY(!window.isVisible());
    QVERIFY(!window.CBManual->isChecked());
    QCOMPARE(window.TBSpeed->value(), 0);
    QCOMPARE(window.ENodeN2->text(), QStringLiteral("15"));
    const std::multiset<std::int32_t> keys = KeysOf(*window.CurrentHeap);
    QVERIFY(Within(first, keys));
    const std::string fault = CheckHeap(*window.CurrentHeap, keys, THeapState::Consolidated);
    QVERIFY2(fault.empty(), fault.c_str());
    QCOMPARE(window.CurrentHeap->Count, 35);
}

QTEST_MAIN(TestSoak)
#include "TestSoak.moc"
