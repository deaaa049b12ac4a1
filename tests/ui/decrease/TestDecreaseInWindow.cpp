// Decrease key and Delete node in the whole program: the dialogs that ask
// for the node and the new key, the animated command with a pause after the
// key is set, after every swap and where the key stays (a delete then runs
// the steps of Extract minimum), the picture of every pause against a heap
// freshly drawn from its keys, the right-click on a node, and the refusals.

#include "../../model/decrease/DecreaseFixture.h"
#include "DialogQueue.h"
#include "MainWindowFixture.h"
#include "TAreaMenu.h"
#include "TBinaryStrip.h"
#include "TDecreaseActions.h"
#include "THistoryExports.h"
#include "THistoryView.h"
#include "TNodeCircles.h"
#include "TPseudocodeWindow.h"
#include "TFMain.h"
#include "TLesson.h"
#include "TLessonActions.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TImage.h"
#include "TNarrationLine.h"
#include "TNewKeyDialog.h"
#include "TNodeDialog.h"
#include "TNodePlace.h"
#include "TPlaceMark.h"
#include "TreeCells.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace MainWindowFixture;
using DialogQueue::TAnswer;
using DialogQueue::TQueue;

Q_DECLARE_METATYPE(THeapRecord)

namespace {

// A tree of order 3 beside a single 9: "0:[9] 3:[3 12 40 53 8 20 15 60]",
// as the model's worked examples have it. 53 hangs under 40 under the root
// 3; 15 under 8 under 3.
THeapRecord Example()
{
    return THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{3, {3, 12, 40, 53, 8, 20, 15, 60}}}};
}

bool ShowProgram(TProgram &program)
{
    program.FMain.TBSpeed->setValue(0);
    program.FMain.CBManual->setChecked(false);
    program.FMain.show();
    return QTest::qWaitForWindowActive(&program.FMain);
}

void ShowHeap(TProgram &program, const THeapRecord &record)
{
    program.FMain.ShowNewHeap(record.Rebuild(), TCommandKind::CreateFromKeys);
    // Keys go to the window, not to a count field that would keep them.
    program.FMain.BRandomHeap->setFocus();
}

// What the window showed at one pause.
struct TPause {
    QString Keys;
    QString Sentence;
    THeapRecord Heap;
    QImage Area;
};

// Every pause of whatever runs while it lives.
class TPauses {
public:
    explicit TPauses(TProgram &program)
    {
        QObject::connect(program.FMain.Gate, &TStepGate::Entered, &context_, [this, &program] {
            const THeapRecord heap = THeapRecord::Of(*program.FMain.CurrentHeap);
            pauses_.push_back(TPause{DecreaseFixture::Keys(heap), program.Narration->Sentence(), heap,
                                     program.FMain.IVisual->Picture()->Image().copy()});
        });
    }
    const std::vector<TPause> &Pauses() const { return pauses_; }
    QStringList Lines() const
    {
        QStringList lines;
        for (const TPause &pause : pauses_)
            lines << pause.Keys + QStringLiteral(" | ") + pause.Sentence;
        return lines;
    }

private:
    QObject context_;
    std::vector<TPause> pauses_;
};

bool HeapOrdered(const THeapRecord &heap)
{
    for (const TTreeRecord &tree : heap.Trees)
        for (std::size_t i = 1; i < tree.Keys.size(); ++i)
            if (tree.Keys[std::size_t(TTreeRecord::Parent(std::int32_t(i)))] > tree.Keys[i])
                return false;
    return true;
}

// The first pixel where the drawing area differs from a heap of the same
// keys drawn afresh at (Radius, Radius) on white: one made by linking its
// halves by their keys where heap order holds, and with each half where the
// record puts it while a rising key has not yet reached its place.
QString DifferenceFromFresh(const QImage &area, const THeapRecord &heap)
{
    const auto fresh = DecreaseFixture::HeapOf(heap, HeapOrdered(heap));
    const QImage picture = fresh->Picture.Image();
    for (int y = HeapOrigin; y < area.height(); ++y) {
        for (int x = HeapOrigin; x < area.width(); ++x) {
            const QPoint at(x - HeapOrigin, y - HeapOrigin);
            const QRgb expected = at.x() < picture.width() && at.y() < picture.height()
                                      ? picture.pixel(at) : White;
            if (area.pixel(x, y) != expected)
                return QStringLiteral("pixel (%1, %2): %3, expected %4")
                    .arg(x).arg(y).arg(Hex(area.pixel(x, y)), Hex(expected));
        }
    }
    return {};
}

// The centre of a node's circle in the drawing area.
QPoint NodeCentre(const THeapRecord &heap, int tree, int node)
{
    for (const TNodeCircle &circle : NodeCircles(heap, QPoint(HeapOrigin, HeapOrigin)))
        if (circle.Tree == tree && circle.Node == node)
            return circle.Circle.center();
    return {};
}

// Right-clicks the drawing area as the window system delivers it, which
// makes the context menu event, and picks the action in the menu that opens.
void PickFromMenu(TProgram &program, QPoint inArea, QAction *action)
{
    QMenu *menu = program.AreaMenu->Menu();
    QTest::mouseClick(program.FMain.windowHandle(), Qt::RightButton, {},
                      program.FMain.IVisual->mapTo(&program.FMain, inArea));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Where the command's key was set: "tree/node", or "none".
QString KeySetAt(const TLesson &lesson)
{
    for (const TLessonStep &step : lesson.Steps())
        if (const auto *set = std::get_if<TKeySetEvent>(&step.Event))
            return QStringLiteral("%1/%2").arg(set->Tree).arg(set->Node);
    return QStringLiteral("none");
}

} // namespace

class TestDecreaseInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void newKeyDialog_data();
    void newKeyDialog();
    void nodeDialog_data();
    void nodeDialog();
    void nodeDialogListsEveryPlace();
    void nodeDialogsListComesBeforeTheButtons();
    void nodeDialogCountsAsThePictureShows();
    void nodeDialogRingsTheChosenPlace();

    void workedExamples_data();
    void workedExamples();

    void refusedWhileACommandRuns_data();
    void refusedWhileACommandRuns();
    void noNodeToChoose_data();
    void noNodeToChoose();
    void deleteTheOnlyElement();

    void rightClick_data();
    void rightClick();
    void dismissedMenuForgetsItsNode();
    void everyViewFollows();
    void lookingBackEndsFirst_data();
    void lookingBackEndsFirst();
};

void TestDecreaseInWindow::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDecreaseInWindow::newKeyDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    QTest::newRow("smaller") << 53 << "5" << true << "53 becomes 5.";
    QTest::newRow("zero") << 53 << "0" << true << "53 becomes 0.";
    QTest::newRow("one less") << 53 << "52" << true << "53 becomes 52.";
    QTest::newRow("leading zeros and blanks") << 53 << " 007 " << true << "53 becomes 7.";
    QTest::newRow("the same key") << 53 << "53" << false
        << "53 is the key already: the new key must be smaller, from 0 to 52.";
    QTest::newRow("larger") << 53 << "60" << false
        << "60 is larger than 53: a decrease makes the key smaller, from 0 to 52.";
    QTest::newRow("three digits") << 53 << "100" << false
        << "100 is larger than 53: a decrease makes the key smaller, from 0 to 52.";
    QTest::newRow("negative") << 53 << "-3" << false
        << "\u201C-3\u201D is negative: keys are 0 or more, so type the new key from 0 to 52.";
    QTest::newRow("not a number") << 53 << "abc" << false
        << "\u201C" "abc\u201D is not a whole number: type the new key, from 0 to 52.";
    QTest::newRow("empty") << 53 << "" << false << "Type the new key, a whole number from 0 to 52.";
    QTest::newRow("key 1 to 0") << 1 << "0" << true << "1 becomes 0.";
    QTest::newRow("key 0 cannot be decreased") << 0 << "0" << false
        << "Key 0 is the smallest key there is: it cannot be decreased.";
}

// The dialog shows the reader's sentence under the field at every keystroke,
// and OK follows whether the text is valid; an accepted dialog's key is
// the text's.
void TestDecreaseInWindow::newKeyDialog()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);

    TNewKeyDialog dialog(nullptr, TNodePlace{1, 3, 3, key, QStringLiteral("in the tree of order 3, under 40")});
    dialog.show();
    QTest::keyClicks(dialog.Field, text);
    QCOMPARE(dialog.Message->text(), message);
    QCOMPARE(dialog.OkButton()->isEnabled(), valid);
    QCOMPARE(dialog.NewKey().has_value(), valid);
    if (valid)
        QCOMPARE(*dialog.NewKey(), QStringView(text).trimmed().toInt());
    QVERIFY(dialog.Prompt->text().startsWith(QStringLiteral("The new key for %1 (in the tree of order 3, under 40)").arg(key)));
}

void TestDecreaseInWindow::nodeDialog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tree");
    QTest::addColumn<int>("node");

    QTest::newRow("a leaf") << "53" << true << "53 is in the tree of order 3, under 40." << 1 << 3;
    QTest::newRow("a root") << "3" << true << "3 is the root of the tree of order 3." << 1 << 0;
    QTest::newRow("alone") << "9" << true << "9 is alone in the tree of order 0." << 0 << 0;
    QTest::newRow("not in the heap") << "77" << false << "There is no 77 in the heap." << -1 << -1;
    QTest::newRow("not a key") << "100" << false << "" << -1 << -1;
    QTest::newRow("empty") << "" << false << "Type the key of a node, from 0 to 99." << -1 << -1;
}

void TestDecreaseInWindow::nodeDialog()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QFETCH(int, tree);
    QFETCH(int, node);

    TNodeDialog dialog(nullptr, TNodeDialog::TPurpose::Delete, Example());
    dialog.show();
    QTest::keyClicks(dialog.Field, text);
    QCOMPARE(dialog.OkButton()->isEnabled(), valid);
    // The key list reader's own sentences name every fault of a key.
    if (!message.isEmpty())
        QCOMPARE(dialog.Message->text(), message);
    else
        QVERIFY(!dialog.Message->text().isEmpty());
    QVERIFY(!dialog.Places->isVisible());
    QCOMPARE(dialog.Place().has_value(), valid);
    if (valid) {
        QCOMPARE(dialog.Place()->Tree, tree);
        QCOMPARE(dialog.Place()->Node, node);
    }
}

// The list of places stands between the field and the buttons: Tab from
// the field reaches it before OK, and a screen reader reads it before them.
void TestDecreaseInWindow::nodeDialogsListComesBeforeTheButtons()
{
    const THeapRecord heap{{TTreeRecord{0, {7}}, TTreeRecord{2, {2, 7, 5, 7}}}};
    TNodeDialog dialog(nullptr, TNodeDialog::TPurpose::Delete, heap);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(dialog.Field, QStringLiteral("7"));
    QVERIFY(dialog.Places->isVisible());

    QTest::keyClick(dialog.Field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.Places);
    QTest::keyClick(dialog.Places, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.OkButton());

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&dialog);
    QVERIFY(reader);
    const int list = reader->indexOfChild(QAccessible::queryAccessibleInterface(dialog.Places));
    const int buttons = reader->indexOfChild(QAccessible::queryAccessibleInterface(dialog.Buttons));
    QVERIFY(list >= 0);
    QVERIFY(buttons >= 0);
    QVERIFY2(list < buttons, qPrintable(QStringLiteral("list %1, buttons %2").arg(list).arg(buttons)));
}

// A key in three places: the list shows them numbered in picture order with
// the first chosen, the arrows in the field move the choice, and the place
// follows.
void TestDecreaseInWindow::nodeDialogListsEveryPlace()
{
    const THeapRecord heap{{TTreeRecord{0, {7}}, TTreeRecord{2, {2, 7, 5, 7}}}};
    TNodeDialog dialog(nullptr, TNodeDialog::TPurpose::Decrease, heap);
    dialog.show();
    QTest::keyClicks(dialog.Field, QStringLiteral("7"));
    QCOMPARE(dialog.Message->text(), QStringLiteral("7 occurs 3 times: choose one."));
    QVERIFY(dialog.OkButton()->isEnabled());
    QVERIFY(dialog.Places->isVisible());
    QCOMPARE(dialog.Places->count(), 3);
    QCOMPARE(dialog.Places->item(0)->text(), QStringLiteral("1. Alone in the tree of order 0"));
    QCOMPARE(dialog.Places->item(1)->text(), QStringLiteral("2. In the tree of order 2, under 2"));
    QCOMPARE(dialog.Places->item(2)->text(), QStringLiteral("3. In the tree of order 2, under 5"));
    QCOMPARE(dialog.Place()->Tree, 0);
    QTest::keyClick(dialog.Field, Qt::Key_Down);
    QTest::keyClick(dialog.Field, Qt::Key_Down);
    QTest::keyClick(dialog.Field, Qt::Key_Down);
    QCOMPARE(dialog.Place()->Tree, 1);
    QCOMPARE(dialog.Place()->Node, 3);
    QTest::keyClick(dialog.Field, Qt::Key_Up);
    QCOMPARE(dialog.Place()->Node, 1);
    // A key typed on in the field keeps the list in step.
    QTest::keyClick(dialog.Field, Qt::Key_Backspace);
    QTest::keyClicks(dialog.Field, QStringLiteral("5"));
    QVERIFY(!dialog.Places->isVisible());
    QCOMPARE(dialog.Place()->Node, 2);
}

// Where record order and the picture disagree, the list follows the
// picture: row by row from the top, each row from the left.
void TestDecreaseInWindow::nodeDialogCountsAsThePictureShows()
{
    // A tree of order 3 whose 7s stand at record indices 2, 3 and 4: those
    // at 2 and 4 are children of the root, on the row below it, and the one
    // at 3 is a row further down, so that it comes last in the picture.
    const THeapRecord heap{{TTreeRecord{3, {1, 9, 7, 7, 7, 9, 9, 9}}}};
    TNodeDialog dialog(nullptr, TNodeDialog::TPurpose::Delete, heap);
    dialog.show();
    QTest::keyClicks(dialog.Field, QStringLiteral("7"));
    QCOMPARE(dialog.Places->count(), 3);
    std::vector<int> rows;
    for (int row = 0; row < 3; ++row) {
        dialog.Places->setCurrentRow(row);
        const QPoint cell = NodeCell(3, dialog.Place()->Node);
        rows.push_back(cell.y() * 100 + cell.x());
        QVERIFY2(dialog.Places->item(row)->text().startsWith(QStringLiteral("%1. ").arg(row + 1)),
                 qPrintable(dialog.Places->item(row)->text()));
    }
    QVERIFY2(std::is_sorted(rows.begin(), rows.end()), "the places are not in picture order");
    // The numbers are the places a lesson's "at" names.
    for (int row = 0; row < 3; ++row) {
        dialog.Places->setCurrentRow(row);
        QCOMPARE(PlaceOf(heap, 7, row + 1), dialog.Place());
    }
}

// While the dialog is open, the place its list is on is ringed in the
// picture under it, and the ring goes with the dialog.
void TestDecreaseInWindow::nodeDialogRingsTheChosenPlace()
{
    const THeapRecord heap{{TTreeRecord{0, {7}}, TTreeRecord{2, {2, 7, 5, 7}}}};
    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, heap);
    auto *mark = program.FMain.IVisual->findChild<QWidget *>(QStringLiteral("PlaceMark"));
    QVERIFY(mark);
    const std::vector<TNodeCircle> circles = NodeCircles(heap, QPoint(15, 15));
    const auto circleOf = [&](const TNodePlace &place) {
        for (const TNodeCircle &circle : circles) {
            if (circle.Tree == place.Tree && circle.Node == place.Node)
                return circle.Circle;
        }
        return QRect();
    };
    QList<QRect> ringed;
    QList<QRect> chosen;
    QList<bool> seen;
    const TQueue queue({TAnswer(QStringLiteral("7"), false, [&](TEntryDialog &entry) {
        auto &dialog = static_cast<TNodeDialog &>(entry);
        for (int row = 0; row < dialog.Places->count(); ++row) {
            if (row > 0)
                QTest::keyClick(dialog.Field, Qt::Key_Down);
            chosen << circleOf(*dialog.Place());
            ringed << static_cast<TPlaceMark *>(mark)->Marked().value_or(QRect());
            const QImage screen = program.FMain.IVisual->grab().toImage();
            // The ring's rightmost point, outside the node's rim.
            const QRect circle = chosen.back();
            seen << (screen.pixel(circle.center().x() + 18, circle.center().y()) == TPlaceMark::Colour);
        }
    })});
    program.FMain.setFocus();
    program.Decrease->Delete->trigger();
    QCOMPARE(queue.Shown(), QStringList{QStringLiteral("DeleteNodeDialog")});
    QCOMPARE(chosen.size(), 3);
    QCOMPARE(ringed, chosen);
    QCOMPARE(seen, QList<bool>({true, true, true}));
    QVERIFY(!mark->isVisible());
    // Cancelled: nothing ran.
    QCOMPARE(program.FMain.CurrentHeap->Count, heap.Count());
}

void TestDecreaseInWindow::workedExamples_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("newKey");
    // What each pause showed: the keys, and the sentence above the picture.
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QString>("last");

    QTest::newRow("decrease 53 to 5, which stops under 3") << int(Qt::Key_Minus) << "53" << "5"
        << QStringList{
               "0:[9] 3:[3 12 40 5 8 20 15 60] | Decreased 53 to 5 in the tree of order 3, under 40: while it is "
               "smaller than its parent, the two change places.",
               "0:[9] 3:[3 12 5 40 8 20 15 60] | 5 is smaller than its parent 40, so they change places.",
               "0:[9] 3:[3 12 5 40 8 20 15 60] | Its parent 3 is smaller: it stays."}
        << "Done: 9 elements, 1001 in binary: orders 0 and 3; 1 swap, and every tree kept its shape.";
    QTest::newRow("decrease 53 to 1, which reaches the root") << int(Qt::Key_Minus) << "53" << "1"
        << QStringList{
               "0:[9] 3:[3 12 40 1 8 20 15 60] | Decreased 53 to 1 in the tree of order 3, under 40: while it is "
               "smaller than its parent, the two change places.",
               "0:[9] 3:[3 12 1 40 8 20 15 60] | 1 is smaller than its parent 40, so they change places.",
               "0:[9] 3:[1 12 3 40 8 20 15 60] | 1 is smaller than its parent 3, so they change places.",
               "0:[9] 3:[1 12 3 40 8 20 15 60] | 1 has reached the root."}
        << "Done: 9 elements, 1001 in binary: orders 0 and 3; 2 swaps, and every tree kept its shape.";
    QTest::newRow("decrease the root 3 to 0") << int(Qt::Key_Minus) << "3" << "0"
        << QStringList{
               "0:[9] 3:[0 12 40 53 8 20 15 60] | Decreased 3 to 0 at the root of the tree of order 3: a root has "
               "no parent, so heap order holds and nothing moves.",
               "0:[9] 3:[0 12 40 53 8 20 15 60] | 0 is the root: it has no parent to change places with, so it "
               "stays."}
        << "Done: 9 elements, 1001 in binary: orders 0 and 3; no swaps, and every tree kept its shape.";
    QTest::newRow("delete 15") << int(Qt::Key_Delete) << "15" << ""
        << QStringList{
               "0:[9] 3:[3 12 40 53 8 20 −∞ 60] | To delete 15 (in the tree of order 3, under 8), its key becomes "
               "−∞, smaller than every key: it rises to the root, and Extract minimum then removes it.",
               "0:[9] 3:[3 12 40 53 −∞ 20 8 60] | −∞ is smaller than its parent 8, so they change places.",
               "0:[9] 3:[−∞ 12 40 53 3 20 8 60] | −∞ is smaller than its parent 3, so they change places.",
               "0:[9] 3:[−∞ 12 40 53 3 20 8 60] | −∞ has reached the root: it is the smallest root now, and "
               "Extract minimum removes it.",
               "0:[9] 0:[12] 1:[40 53] 2:[3 20 8 60] | Removed the smallest root, −∞; its children, trees of "
               "orders 2, 1 and 0, join the root list.",
               "1:[9 12] 1:[40 53] 2:[3 20 8 60] | Linked the two trees of order 0: 9 is smaller than 12, so 12's "
               "tree goes under 9 (a tree of order 1).",
               "2:[9 12 40 53] 2:[3 20 8 60] | Linked the two trees of order 1: 9 is smaller than 40, so 40's tree "
               "goes under 9 (a tree of order 2).",
               "3:[3 20 8 60 9 12 40 53] | Linked the two trees of order 2: 3 is smaller than 9, so 9's tree goes "
               "under 3 (a tree of order 3).",
               "3:[3 20 8 60 9 12 40 53] | Done: 8 elements, 1000 in binary: order 3; 2 swaps to bring −∞ to the "
               "root, then 3 links after removing it."}
        << "Done: 8 elements, 1000 in binary: order 3; 2 swaps to bring −∞ to the root, then 3 links after "
           "removing it.";
    QTest::newRow("delete the root 9 of order 0") << int(Qt::Key_Delete) << "9" << ""
        << QStringList{
               "0:[−∞] 3:[3 12 40 53 8 20 15 60] | To delete 9 (at the root of the tree of order 0), its key "
               "becomes −∞, smaller than every key; it is a root already, so Extract minimum can remove it.",
               "0:[−∞] 3:[3 12 40 53 8 20 15 60] | −∞ has reached the root: it is the smallest root now, and "
               "Extract minimum removes it.",
               "3:[3 12 40 53 8 20 15 60] | Removed the smallest root, −∞: it was a tree of order 0, so no "
               "children return.",
               "3:[3 12 40 53 8 20 15 60] | Done: 8 elements, 1000 in binary: order 3; no swap, as it was a "
               "root, and no link after removing it."}
        << "Done: 8 elements, 1000 in binary: order 3; no swap, as it was a root, and no link after removing it.";
}

// Each command from its key, the node and the new key typed into its
// dialogs: one pause after the key is set, after every swap and where it
// stays (a delete then pauses as Extract minimum does), each with its
// sentence, and every picture the one a heap of those keys has when drawn
// afresh.
void TestDecreaseInWindow::workedExamples()
{
    QFETCH(int, key);
    QFETCH(QString, node);
    QFETCH(QString, newKey);
    QFETCH(QStringList, pauses);
    QFETCH(QString, last);

    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, Example());
    QList<TAnswer> answers{{node}};
    if (!newKey.isEmpty())
        answers.append(TAnswer(newKey));
    const TQueue queue(answers);
    const TPauses seen(program);
    QTest::keyClick(&program.FMain, Qt::Key(key));

    QCOMPARE(queue.Unexpected(), 0);
    QCOMPARE(queue.Shown().size(), answers.size());
    QCOMPARE(seen.Lines(), pauses);
    for (const TPause &pause : seen.Pauses()) {
        const QString difference = DifferenceFromFresh(pause.Area, pause.Heap);
        QVERIFY2(difference.isEmpty(), qPrintable(pause.Keys + QStringLiteral(": ") + difference));
    }
    QCOMPARE(program.Narration->Sentence(), last);
    QVERIFY(!program.FMain.CommandRunning());
    const QString after = DecreaseFixture::Keys(THeapRecord::Of(*program.FMain.CurrentHeap));
    const QString difference = DifferenceFromFresh(program.FMain.IVisual->Picture()->Image(),
                                                   THeapRecord::Of(*program.FMain.CurrentHeap));
    QVERIFY2(difference.isEmpty(), qPrintable(after + QStringLiteral(": ") + difference));
}

void TestDecreaseInWindow::refusedWhileACommandRuns_data()
{
    QTest::addColumn<bool>("byDecrease");

    QTest::newRow("during Extract minimum") << false;
    QTest::newRow("during a decrease") << true;
}

// At a held pause of a running command, neither key nor either menu action
// opens a dialog or starts anything: the command runs out as it would alone.
void TestDecreaseInWindow::refusedWhileACommandRuns()
{
    QFETCH(bool, byDecrease);

    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, Example());
    program.FMain.CBManual->setChecked(true);
    // The running command's own dialogs come first; any further one is unexpected.
    const TQueue queue(byDecrease ? QList<TAnswer>{{QStringLiteral("53")}, {QStringLiteral("1")}} : QList<TAnswer>{});
    int tries = 0;
    QObject context;
    QObject::connect(program.FMain.Gate, &TStepGate::Entered, &context, [&] {
        if (tries++ > 0)
            return;
        // Inside the gate's hold, as the user would press them.
        QTimer::singleShot(0, &context, [&] {
            QTest::keyClick(&program.FMain, Qt::Key_Minus);
            QTest::keyClick(&program.FMain, Qt::Key_Delete);
            program.Decrease->Decrease->trigger();
            program.Decrease->Delete->trigger();
            program.FMain.CBManual->click();
        });
    });
    if (byDecrease)
        QTest::keyClick(&program.FMain, Qt::Key_Minus);
    else
        QTest::mouseClick(program.FMain.BDelmin, Qt::LeftButton);

    QVERIFY(tries > 0);
    QCOMPARE(queue.Unexpected(), 0);
    QCOMPARE(queue.Shown().size(), byDecrease ? 2 : 0);
    QList<TCommandKind> commands;
    for (const TLessonStep &step : program.Lesson.Steps())
        if (commands.isEmpty() || commands.back() != step.Command)
            commands << step.Command;
    QCOMPARE(commands, (QList<TCommandKind>{TCommandKind::CreateFromKeys,
                                            byDecrease ? TCommandKind::DecreaseKey : TCommandKind::Extract}));
    QCOMPARE(DecreaseFixture::Keys(THeapRecord::Of(*program.FMain.CurrentHeap)),
             byDecrease ? QStringLiteral("0:[9] 3:[1 12 3 40 8 20 15 60]") : QStringLiteral("3:[8 20 15 60 9 12 40 53]"));
}

void TestDecreaseInWindow::noNodeToChoose_data()
{
    QTest::addColumn<bool>("heap");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("decrease before the first heap") << false << int(Qt::Key_Minus)
        << "There is no heap yet, so no node to decrease: press \"Create heap\" first.";
    QTest::newRow("delete before the first heap") << false << int(Qt::Key_Delete)
        << "There is no heap yet, so no node to delete: press \"Create heap\" first.";
    QTest::newRow("decrease on an empty heap") << true << int(Qt::Key_Minus)
        << "The heap is empty: it has no node to decrease.";
    QTest::newRow("delete on an empty heap") << true << int(Qt::Key_Delete)
        << "The heap is empty: it has no node to delete.";
    QTest::newRow("the keypad's minus") << true << int(Qt::Key_Minus) + int(Qt::KeypadModifier)
        << "The heap is empty: it has no node to decrease.";
}

// Without a node there is nothing to ask for: the line says why, no dialog
// opens and nothing is recorded.
void TestDecreaseInWindow::noNodeToChoose()
{
    QFETCH(bool, heap);
    QFETCH(int, key);
    QFETCH(QString, sentence);

    TProgram program;
    QVERIFY(ShowProgram(program));
    if (heap)
        ShowHeap(program, THeapRecord{});
    const std::size_t steps = program.Lesson.Steps().size();
    const TQueue queue;
    QTest::keyClick(&program.FMain, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                    Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
    QCOMPARE(program.Narration->Sentence(), sentence);
    QCOMPARE(queue.Shown().size(), 0);
    QCOMPARE(program.Lesson.Steps().size(), steps);
}

// The last element deleted: the heap is empty, the count fields keep what
// they held, and Extract minimum then says there is nothing to extract.
void TestDecreaseInWindow::deleteTheOnlyElement()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    program.FMain.ENodeN1->setText(QStringLiteral("7"));
    program.FMain.ENodeN2->setText(QStringLiteral("3"));
    ShowHeap(program, THeapRecord{{TTreeRecord{0, {42}}}});
    const TQueue queue({TAnswer(QStringLiteral("42"))});
    const TPauses seen(program);
    QTest::keyClick(&program.FMain, Qt::Key_Delete);
    QCOMPARE(queue.Shown(), QStringList{QStringLiteral("DeleteNodeDialog")});
    QCOMPARE(program.FMain.CurrentHeap->Count, 0);
    QVERIFY(program.FMain.CurrentHeap->Trees().empty());
    QCOMPARE(seen.Pauses().size(), std::size_t(4));
    QCOMPARE(seen.Pauses().back().Sentence, QStringLiteral("Done: 0 elements; no swap, as it was a root, and no link after removing it."));
    QCOMPARE(DifferenceFromFresh(program.FMain.IVisual->Picture()->Image(), THeapRecord{}), QString());
    QCOMPARE(program.FMain.ENodeN1->text(), QStringLiteral("7"));
    QCOMPARE(program.FMain.ENodeN2->text(), QStringLiteral("3"));
    QVERIFY(program.FMain.BDelmin->isEnabled());
    QTest::mouseClick(program.FMain.BDelmin, Qt::LeftButton);
    QCOMPARE(program.Narration->Sentence(),
             QStringLiteral("The heap is empty: there is no minimum to extract, so nothing changes."));
}

void TestDecreaseInWindow::rightClick_data()
{
    QTest::addColumn<THeapRecord>("heap");
    // The node clicked, tree/node; none for a click away from every node.
    QTest::addColumn<QPoint>("node");
    QTest::addColumn<bool>("decrease");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QString>("setAt");

    const THeapRecord sevens{{TTreeRecord{0, {7}}, TTreeRecord{2, {2, 7, 5, 7}}}};
    QTest::newRow("decrease on a node asks only for the new key")
        << Example() << QPoint(1, 3) << true << QStringList{"5"} << QStringList{"NewKeyDialog"} << "1/3";
    QTest::newRow("delete on a node asks nothing") << Example() << QPoint(1, 6) << false << QStringList{}
                                                   << QStringList{} << "1/6";
    QTest::newRow("the root of the tree of order 3") << Example() << QPoint(1, 0) << false << QStringList{}
                                                     << QStringList{} << "1/0";
    // The first 7 in list order is the single one; the click names the last.
    QTest::newRow("the last of three equal keys") << sevens << QPoint(1, 3) << false << QStringList{}
                                                   << QStringList{} << "1/3";
    QTest::newRow("away from every node the dialog asks")
        << Example() << QPoint(-1, -1) << true << QStringList{"53", "5"}
        << QStringList{"DecreaseNodeDialog", "NewKeyDialog"} << "1/3";
}

// A right-click on a node opens the menu for that very node; away from
// every node the dialog asks for it.
void TestDecreaseInWindow::rightClick()
{
    QFETCH(THeapRecord, heap);
    QFETCH(QPoint, node);
    QFETCH(bool, decrease);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, dialogs);
    QFETCH(QString, setAt);

    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, heap);
    QList<TAnswer> queued;
    for (const QString &answer : answers)
        queued.append(TAnswer(answer));
    const TQueue queue(queued);
    // Below the trees and right of them the area is empty.
    const QPoint at = node.x() < 0 ? QPoint(600, 250) : NodeCentre(heap, node.x(), node.y());
    PickFromMenu(program, at, decrease ? program.Decrease->Decrease : program.Decrease->Delete);
    QCOMPARE(queue.Shown(), dialogs);
    QCOMPARE(KeySetAt(program.Lesson), setAt);
    QCOMPARE(program.FMain.CurrentHeap->Count, heap.Count() - (decrease ? 0 : 1));
}

// A menu closed without a choice lets its node go: a key pressed later asks
// for the node.
void TestDecreaseInWindow::dismissedMenuForgetsItsNode()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, Example());
    QMenu *menu = program.AreaMenu->Menu();
    QTest::mouseClick(program.FMain.windowHandle(), Qt::RightButton, {},
                      program.FMain.IVisual->mapTo(&program.FMain, NodeCentre(Example(), 1, 3)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    program.FMain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    const TQueue queue({TAnswer(QStringLiteral("15"))});
    QTest::keyClick(&program.FMain, Qt::Key_Delete);
    QCOMPARE(queue.Shown(), QStringList{QStringLiteral("DeleteNodeDialog")});
    QCOMPARE(KeySetAt(program.Lesson), QStringLiteral("1/6"));
}

// What the other views show at each pause of a delete, and afterwards the
// history, which draws every step again as it was shown, and the transcript.
void TestDecreaseInWindow::everyViewFollows()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, Example());
    QStringList marked;
    QStringList described;
    QStringList tallies;
    QObject context;
    QObject::connect(program.FMain.Gate, &TStepGate::Entered, &context, [&] {
        const std::int32_t line = program.Pseudocode->MarkedLine();
        marked << (line < 0 ? QString() : program.Pseudocode->LineLabels()[std::size_t(line)]->text().trimmed());
        described << QAccessible::queryAccessibleInterface(program.FMain.IVisual)->text(QAccessible::Description);
        tallies << program.Binary->Picture().Tally();
    });
    const TQueue queue({TAnswer(QStringLiteral("15"))});
    const TPauses seen(program);
    QTest::keyClick(&program.FMain, Qt::Key_Delete);
    QCOMPARE(seen.Pauses().size(), std::size_t(9));

    QCOMPARE(program.Pseudocode->Command(), TCommandKind::Delete);
    QCOMPARE(marked.mid(0, 5), (QStringList{
        "key(x) := \u2212\u221E; y := x; z := parent(y)",
        "while z exists and key(y) < key(z): swap key(y) and key(z); y := z; z := parent(y)",
        "while z exists and key(y) < key(z): swap key(y) and key(z); y := z; z := parent(y)",
        "y is a root now, and \u2212\u221E is the smallest key",
        "extract minimum: remove y; put its children into the root list by order"}));
    QVERIFY2(described[0].contains(QStringLiteral("minus infinity")), qPrintable(described[0]));
    QVERIFY2(!described.back().contains(QStringLiteral("minus infinity")), qPrintable(described.back()));
    QCOMPARE(tallies[2], QStringLiteral("links 0 \u00b7 swaps 2 \u00b7 2 comparisons"));

    // Back through the steps: each drawn again exactly as it was shown.
    for (std::size_t i = seen.Pauses().size() - 1; i-- > 0;) {
        program.History->Back();
        QCOMPARE(program.History->ShownPicture().convertToFormat(QImage::Format_RGB32),
                 seen.Pauses()[i].Area.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(program.Narration->Sentence().endsWith(seen.Pauses()[i].Sentence), qPrintable(program.Narration->Sentence()));
    }
    program.History->Newest();

    program.Exports->CopyTranscript->trigger();
    const QString transcript = QApplication::clipboard()->text();
    QVERIFY2(transcript.contains(QStringLiteral("Command 2: Delete node")), qPrintable(transcript));
    for (const TPause &pause : seen.Pauses())
        QVERIFY2(transcript.contains(pause.Sentence), qPrintable(pause.Sentence));

    // The session saved as a lesson names the delete, and replays to the heap shown.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("session.quorvel"));
    QVERIFY(program.Lessons->SaveSessionTo(path));
    const TLessonScript script = TLessonReader::Read(path);
    QVERIFY(script.Ok());
    QCOMPARE(script.Commands.back().Text(), QStringLiteral("delete 15"));
    TLessonReplay replay;
    replay.Run(script.Commands);
    QCOMPARE(DecreaseFixture::Keys(THeapRecord::Of(*replay.Heap())),
             DecreaseFixture::Keys(THeapRecord::Of(*program.FMain.CurrentHeap)));
}

void TestDecreaseInWindow::lookingBackEndsFirst_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("the dialog asks about the heap on display") << false;
    QTest::newRow("no node is said of the heap on display") << true;
}

// Looking back at an earlier picture, the keys first return to the newest
// step: the dialog and what the line says are about the heap on display.
void TestDecreaseInWindow::lookingBackEndsFirst()
{
    QFETCH(bool, empty);

    TProgram program;
    QVERIFY(ShowProgram(program));
    ShowHeap(program, Example());
    if (empty) {
        ShowHeap(program, THeapRecord{});
    } else {
        const TQueue first({TAnswer(QStringLiteral("9"))});
        QTest::keyClick(&program.FMain, Qt::Key_Delete);
        QCOMPARE(first.Shown().size(), 1);
    }
    program.History->Back();
    program.History->Back();
    QVERIFY(program.History->LookingBack());
    program.FMain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    bool lookingBackInDialog = true;
    const TQueue queue({TAnswer(QStringLiteral("53"), true,
                                [&](TEntryDialog &) { lookingBackInDialog = program.History->LookingBack(); })});
    QTest::keyClick(&program.FMain, Qt::Key_Delete);
    QVERIFY(!program.History->LookingBack());
    if (empty) {
        QCOMPARE(queue.Shown().size(), 0);
        QCOMPARE(program.Narration->Sentence(), QStringLiteral("The heap is empty: it has no node to delete."));
    } else {
        QCOMPARE(queue.Shown(), QStringList{QStringLiteral("DeleteNodeDialog")});
        QVERIFY(!lookingBackInDialog);
        QCOMPARE(program.FMain.CurrentHeap->Count, 7);
    }
}

QTEST_MAIN(TestDecreaseInWindow)
#include "TestDecreaseInWindow.moc"
