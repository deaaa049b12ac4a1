// The binary view, the pseudocode window and the accessible names and
// descriptions, in the whole program: the worked union pause by pause
// (digits, carries, links, the marked line, the heap in words), F2 and the
// pseudocode window's place, and what a screen reader is told of every
// control of the main window, following the count fields and the slider.

#include "BinaryViewText.h"
#include "MainWindowFixture.h"
#include "TBinaryPicture.h"
#include "TBinaryStrip.h"
#include "TBinaryText.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "TImage.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <vector>

using namespace MainWindowFixture;

using namespace BinaryViewText;

namespace {

// Asks Qt for the widget's accessible interface, the same source a screen reader uses. A widget
// without one gives a placeholder text, so a comparison with the expected words fails readably and
// no null pointer is followed.
QString AccessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QStringLiteral("<no accessible interface>");
}

// A fault in the box colours as the strip paints them, or an empty text.
QString CheckPaintedBoxes(TBinaryStrip &strip)
{
    // The strip is painted into an image and judged by its pixels, so the test sees the colour on
    // show and not just the tree count behind it. Box rectangles are in widget coordinates, which
    // match image pixels at a device pixel ratio of 1.
    const QImage image = strip.grab().toImage();
    for (const TBinaryPicture::TBox &box : strip.Picture().Boxes()) {
        // No tree gives the empty colour, one tree the lit one, and two or more the carry colour.
        // During 3 + 5 the merged order 0 holds two trees, so its box must have the carry fill
        // until they are linked.
        const QRgb expected = box.Trees == 0 ? TBinaryPicture::EmptyFill
                              : box.Trees == 1 ? TBinaryPicture::LitFill
                                               : TBinaryPicture::CarryFill;
        // The sample lies 2 pixels in from the box's top left corner, so it reads the fill and not
        // the edge.
        const QRgb painted = image.pixel(box.Rect.topLeft() + QPoint(2, 2));
        if (painted != expected)
            return QStringLiteral("order %1 painted %2").arg(box.Order).arg(Hex(painted));
    }
    return {};
}

// What the three views show at one moment.
struct Shown {
    // One digit per order, highest order first, giving the number of trees of that order. A digit
    // can be 2 in the middle of a union, as in "000120".
    QString digits;
    // The orders whose links have carried so far, lowest first, with a star on the newest: "0 1*"
    // after the second link.
    QString carries;
    QString tally;
    // Reads "makes 1000 (8)" while links are still to come and "= 1000 (8)" once the last one is
    // made.
    QString result;
    // The text of the marked pseudocode line, or empty when no line is marked.
    QString line;
    QString area;
    // The fault CheckPaintedBoxes found. It is empty in each expected value, so a wrongly coloured
    // box fails the same comparison as a wrong digit or sentence.
    QString boxes;

    // Compares member by member, so a field added later is compared without further work;
    // Describe, however, lists its fields by hand and must be extended with it.
    bool operator==(const Shown &) const = default;
};

// Takes the snapshot from the live widgets at the moment of the call, so it can be used inside a
// pause as well as between commands. MarkedLine is negative when nothing is marked, and must be
// tested before it is used as an index.
Shown Now(TProgram &program)
{
    const TPseudocodeWindow &code = *program.Pseudocode;
    const std::int32_t line = code.MarkedLine();
    // The values are matched to the fields by position, and all of them are strings: swapping two
    // would still compile and only show up as failing comparisons.
    return Shown{DigitText(program.Binary->State()),
                 CarryText(program.Binary->Picture()),
                 program.Binary->Picture().Tally(),
                 program.Binary->Picture().Result(),
                 line >= 0 ? code.LineLabels()[std::size_t(line)]->text() : QString(),
                 AccessibleText(program.FMain.IVisual, QAccessible::Description),
                 CheckPaintedBoxes(*program.Binary)};
}

// Joins the fields in the order they are declared, so an actual and an expected snapshot can be
// read side by side in a failure message.
QString Describe(const Shown &shown)
{
    return QStringList{shown.digits, shown.carries, shown.tally, shown.result, shown.line, shown.area, shown.boxes}.join(
        QStringLiteral(" | "));
}

} // namespace

namespace QTest {
// QCOMPARE prints a Shown through this specialization, which has to stand before the first
// comparison that uses it. The text is copied with qstrdup because the temporary behind qPrintable
// dies at the end of the statement and QtTest frees the returned array itself.
template <>
char *toString(const Shown &shown)
{
    return qstrdup(qPrintable(Describe(shown)));
}
} // namespace QTest

// QtTest runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the one it is named after. Tests that need the program build their own, so no heap or
// window state passes from one to the next.
class TestExplainViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void workedUnionPauseByPause();
    void extractionOnAnEmptyHeapChangesNothing();

    void f2OpensAndClosesThePseudocodeWindow();
    void pseudocodeWindowGoesBesideTheMainWindow_data();
    void pseudocodeWindowGoesBesideTheMainWindow();

    void controlNames_data();
    void controlNames();
    void everyControlOfTheMainWindowHasAName();
    void countButtonsNameTheirCount_data();
    void countButtonsNameTheirCount();
    void unifyButtonFollowsTheCutCount();
    void speedControlNamesItsPause_data();
    void speedControlNamesItsPause();
};

void TestExplainViews::initTestCase()
{
    // Tests close their windows as they end. Without this, closing the last one would ask the
    // application to quit while later tests still need its event loop.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestExplainViews::cleanup()
{
    // Runs after each test and each data row, a failed one too, so that keys injected by one test
    // are not drawn by the next.
    TRandomSource::Inject({});
}

// Builds a heap of 3, unites it with one of 5 under injected keys, and takes a snapshot at each
// pause. In binary 11 + 101 = 1000, with a carry out of orders 0, 1 and 2, which is why three
// links are expected.
void TestExplainViews::workedUnionPauseByPause()
{
    TProgram program;
    TFMain &main = program.FMain;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(AccessibleText(main.IVisual, QAccessible::Description), QStringLiteral("No heap yet."));

    // [0/42, 1/17 over 58], as adding 17, 58 and 42 one by one builds it.
    TChosenKeys::Create(main, {17, 58, 42});
    // Three elements are 11 in binary, so there is one tree of order 0 and one of order 1. No
    // union has run yet, so there are no carries and no links to count.
    QCOMPARE(Now(program), (Shown{"000011", "", "links 0 \u00b7 0 comparisons", "= 11 (3)", "show H: one tree for each 1 of n in binary",
                                  "2 trees, 3 elements: order 0, root 42, key 42; order 1, root 17, keys 17 58.", ""}));

    // The second heap [0/8, 2/12 of 12 20 30 40]: the order-2 tree's first
    // three draws are replaced by the links that grow it.
    InjectedKeys keys({8, 50, 50, 50, 12, 20, 30, 40});
    // Position 0 means no waiting, but the gate still emits Entered at each pause, so the
    // recording below misses none.
    main.TBSpeed->setValue(0);
    // Five is 101 in binary: a single node and a tree of four. That takes one draw for the node,
    // three that are replaced and four final keys, the 8 draws counted after the click.
    main.ENodeN2->setText(QStringLiteral("5"));
    std::vector<Shown> pauses;
    // The snapshot is taken inside the signal, while the command stands at that step; after the
    // click only the final state could be seen. The connection must therefore be made before the
    // click.
    QObject::connect(main.Gate, &TStepGate::Entered, main.Gate, [&] { pauses.push_back(Now(program)); });
    QTest::mouseClick(main.BUnion, Qt::LeftButton);
    QCOMPARE(keys.Drawn(), 8);

    const QString sum = QStringLiteral("links %1 of 3 (one per carry) \u00b7 %2");
    const QString link = QStringLiteral("else: link x and y; x := the new tree   // smaller root on top, y's if equal");
    // This tree takes no part until the last link, so the first four pauses describe it in the
    // same words.
    const QString second = QStringLiteral("order 2, root 12, keys 12 20 30 40");
    // Each link turns a 2 into 0 and adds 1 to the digit on its left: 000112, 000120, 000200,
    // 001000. First 42 goes under 8, then 17 under 8, and last 12 under 8, each time leaving the
    // smaller root on top. In the first entry the digits are still those of H alone, because the
    // second heap only stands beside it.
    const std::vector<Shown> expected{
        {"000011", "", sum.arg(0).arg("0 comparisons"), "makes 1000 (8)", "build H2 and show it to the right of H",
         "Heap: 2 trees, 3 elements: order 0, root 42, key 42; order 1, root 17, keys 17 58. To its right, the second "
         "heap: 2 trees, 5 elements: order 0, root 8, key 8; " + second + ".", ""},
        {"000112", "", sum.arg(0).arg("0 comparisons"), "makes 1000 (8)",
         "merge the root lists by order, H's tree first on equal orders",
         "4 trees, 8 elements: order 0, root 42, key 42; order 0, root 8, key 8; order 1, root 17, keys 17 58; " + second + ".", ""},
        {"000120", "0*", sum.arg(1).arg("1 comparison"), "makes 1000 (8)", link,
         "3 trees, 8 elements: order 1, root 8, keys 8 42; order 1, root 17, keys 17 58; " + second + ".", ""},
        {"000200", "0 1*", sum.arg(2).arg("2 comparisons"), "makes 1000 (8)", link,
         "2 trees, 8 elements: order 2, root 8, keys 8 17 42 58; " + second + ".", ""},
        {"001000", "0 1 2*", sum.arg(3).arg("3 comparisons"), "= 1000 (8)", link,
         "1 tree, 8 elements: order 3, root 8, keys 8 12 17 20 30 40 42 58.", ""},
    };
    // The counts are compared first, since the loop below indexes the expected list by the
    // recorded pauses.
    QCOMPARE(pauses.size(), expected.size());
    for (std::size_t i = 0; i < pauses.size(); ++i)
        QVERIFY2(pauses[i] == expected[i], qPrintable(QStringLiteral("pause %1: %2").arg(i).arg(Describe(pauses[i]))));

    // The end of the command has no pause: only the line moves on.
    Shown end = expected.back();
    end.line = QStringLiteral("done: no two trees have the same order");
    QCOMPARE(Now(program), end);
    // The view says the same in words.
    QCOMPARE(AccessibleText(program.Binary, QAccessible::Description), TBinaryText::Spoken(program.Binary->State()));
    QVERIFY(AccessibleText(program.Binary, QAccessible::Description).contains(QStringLiteral("Links so far: 3 of 3")));
    // It says the binary digits too, and so does the tooltip.
    QVERIFY(AccessibleText(program.Binary, QAccessible::Description)
                .contains(QStringLiteral("in binary 11 + 101, makes 3 carries. Trees now: 1 of order 3. "
                                         "The digits for orders 5 to 0 are 0 0 1 0 0 0.")));
    QCOMPARE(program.Binary->toolTip(), AccessibleText(program.Binary, QAccessible::Description));
    // The strip writes the addition in binary and every box's order, within its own width.
    const TBinaryPicture &picture = program.Binary->Picture();
    QCOMPARE(picture.Sum(), QStringLiteral("3 + 5"));
    QCOMPARE(picture.SumInBinary(), QStringLiteral("11 + 101"));
    // Six boxes cover orders 5 to 0. That is enough for the largest count the window accepts, 35,
    // which is 100011 in binary.
    QCOMPARE(picture.Boxes().size(), 6u);
    const QImage painted = program.Binary->grab().toImage();
    // The corner pixel serves as the background colour, so nothing else may be painted there.
    const QRgb background = painted.pixel(0, 0);
    for (const TBinaryPicture::TBox &box : picture.Boxes()) {
        QCOMPARE(box.Label, QString::number(box.Order));
        // Any pixel in the label's rectangle that differs from the background counts as ink. This
        // shows that something is painted; which digit it should be is checked through Label just
        // above.
        bool inked = false;
        for (std::int32_t x = box.LabelRect.left(); x <= box.LabelRect.right(); ++x)
            for (std::int32_t y = box.LabelRect.top(); y <= box.LabelRect.bottom(); ++y)
                inked = inked || painted.pixel(x, y) != background;
        QVERIFY2(inked, qPrintable(QStringLiteral("order %1 has no label painted").arg(box.Order)));
    }
    QVERIFY(picture.Right() <= program.Binary->width());
    QCOMPARE(AccessibleText(program.Pseudocode, QAccessible::Description),
             QStringLiteral("Unify, now at line 9 of 9: done: no two trees have the same order"));
}

void TestExplainViews::extractionOnAnEmptyHeapChangesNothing()
{
    TProgram program;
    TFMain &main = program.FMain;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    CreateHeap(main, 0);
    const Shown before = Now(program);
    QCOMPARE(before.area, QStringLiteral("Empty heap, no trees."));
    QTest::mouseClick(main.BDelmin, Qt::LeftButton);
    // Starts from the earlier snapshot and changes only the marked line, so digits, tally, picture
    // text and box colours must all be as they were before the click.
    Shown after = before;
    after.line = QStringLiteral("if H is empty: stop, there is no minimum");
    QCOMPARE(Now(program), after);
    // The pseudocode turns to the extraction even though the heap gave it nothing to do.
    QCOMPARE(program.Pseudocode->Command(), TCommandKind::Extract);
}

void TestExplainViews::f2OpensAndClosesThePseudocodeWindow()
{
    TProgram program;
    TFMain &main = program.FMain;
    TPseudocodeWindow &code = *program.Pseudocode;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QVERIFY(!code.isVisible());
    // The pseudocode window is a child of the main window, which ties its lifetime to it, and is
    // still a top-level window of its own.
    QCOMPARE(code.parentWidget(), &main);
    QVERIFY(code.isWindow());

    QTest::keyClick(&main, Qt::Key_F2);
    QTRY_VERIFY(code.isVisible());
    QVERIFY(!code.isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The main window's commands still work and the window follows them.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    CreateHeap(main, 6);
    QCOMPARE(code.Command(), TCommandKind::Create);
    QCOMPARE(code.LineLabels()[std::size_t(code.MarkedLine())]->text(),
             QStringLiteral("show H: one tree for each 1 of n in binary"));
    QVERIFY(code.LineLabels()[std::size_t(code.MarkedLine())]->font().bold());
    QVERIFY(!code.LineLabels()[1]->font().bold());

    // F2 in the main window closes it again.
    QTest::keyClick(&main, Qt::Key_F2);
    QTRY_VERIFY(!code.isVisible());

    // Opened again, F2 and Escape close it from inside it too: F2 by the
    // main window's shortcut while Qt counts the main window active, or as a
    // key press where the pseudocode window is the active one; Escape as a
    // key press.
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Escape}) {
        // The pass before ended with the pseudocode window closing, so the main window is made
        // active again before F2 is sent to it.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_F2);
        QTRY_VERIFY(code.isVisible());
        code.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&code));
        QTest::keyClick(&code, key);
        QTRY_VERIFY(!code.isVisible());
    }
}

void TestExplainViews::pseudocodeWindowGoesBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    // The frame spans x from 94 to 872. A place beside it starts at 94 + 779 + 8 = 881, and a
    // frame 450 wide there needs a screen reaching to 1331.
    const QRect main(94, 108, 779, 480);
    QTest::newRow("room on the right: 8 pixels right of the frame")
        << main << QSize(450, 200) << QRect(0, 0, 1920, 1080) << QPoint(94 + 779 + 8, 108);
    // The drawing area lies 20 pixels right of the frame's left edge and 53
    // below its top (see the test).
    QTest::newRow("no room beside the window: over its panels, below the drawing area")
        << main << QSize(450, 200) << QRect(0, 0, 1024, 768) << QPoint(94, 108 + 53 + 281 + 8);
    // 1331 is past 1280, and 94 - 8 - 450 is negative, so neither side has room. Below, the frame
    // runs from 596 to 796, within 1024.
    QTest::newRow("1280 x 1024: no room right or left, below the window")
        << main << QSize(450, 200) << QRect(0, 0, 1280, 1024) << QPoint(94, 108 + 480 + 8);
    // On the right it would end at 800 + 779 + 8 + 450 = 2037, past 1920; on the left it starts at
    // 342.
    QTest::newRow("main window on the right of the screen: left of it")
        << QRect(800, 108, 779, 480) << QSize(450, 200) << QRect(0, 0, 1920, 1080) << QPoint(800 - 8 - 450, 108);
    // Below it would start at 540 + 480 + 8 = 1028, already off a screen 1024 high, so it goes
    // above, at 332.
    QTest::newRow("main window low on a 1280 x 1024 screen: above it")
        << QRect(94, 540, 779, 480) << QSize(450, 200) << QRect(0, 0, 1280, 1024) << QPoint(94, 540 - 8 - 200);
    QTest::newRow("a screen narrower than the window: at its left edge")
        << main << QSize(450, 200) << QRect(0, 0, 400, 768) << QPoint(0, 108);
    // There is room on the right, but 700 + 200 would end at 900 on a screen 800 high, so the top
    // is lifted to 800 - 200 = 600.
    QTest::newRow("main window low on the screen: lifted to fit")
        << QRect(94, 700, 779, 480) << QSize(450, 200) << QRect(0, 0, 1920, 800) << QPoint(94 + 779 + 8, 600);
    // The screen does not start at the origin: its limits are its own left and top, so a top of 10
    // is moved down to 40.
    QTest::newRow("a second screen to the right, with a panel at its top")
        << QRect(1950, 10, 779, 480) << QSize(450, 200) << QRect(1920, 40, 1920, 1040) << QPoint(1950 + 779 + 8, 40);
}

void TestExplainViews::pseudocodeWindowGoesBesideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QSize, frame);
    QFETCH(QRect, screen);
    const QRect area(main.topLeft() + QPoint(20, 53), QSize(737, 281));
    // The placing is worked out from plain rectangles, so screens of any size can be tried without
    // having them or showing a window.
    const QPoint place = TPseudocodeWindow::Beside(main, frame, screen, area);
    QTEST(place, "expected");
    // Wherever it goes inside the screen, it leaves the picture free.
    if (screen.contains(QRect(place, frame)))
        QVERIFY(!QRect(place, frame).intersects(area));
}

void TestExplainViews::controlNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("drawing area") << "IVisual" << "Heap picture";
    QTest::newRow("command panel") << "Panel1" << "Commands";
    QTest::newRow("Create heap with its count") << "BRandomHeap" << "Create heap with 10 elements";
    QTest::newRow("Unify with its count") << "BUnion" << "Unify with heap with 10 elements";
    QTest::newRow("Extract minimum") << "BDelmin" << "Extract minimum";
    QTest::newRow("Create heap's count") << "ENodeN1" << "Number of elements for Create heap";
    QTest::newRow("Unify's count") << "ENodeN2" << "Number of elements for Unify";
    QTest::newRow("Add element") << "BAdd" << "Add element";
    QTest::newRow("pacing panel") << "Panel2" << "Pacing";
    QTest::newRow("speed label") << "Label3" << "Speed";
    QTest::newRow("speed control with its pause") << "TBSpeed" << "Speed: pause of 1.0 seconds";
    QTest::newRow("Manual") << "CBManual" << "Manual";
    QTest::newRow("Next step") << "BName" << "Next step";
    QTest::newRow("About") << "BAbout" << "About";
    QTest::newRow("Quit") << "BQuit" << "Quit";
    QTest::newRow("Help") << "BHelp" << "Help";
    QTest::newRow("binary view") << "BinaryView" << "Binary view";
}

// Finds the control by its object name, so renaming one in the program means changing its row too.
// The counts of 10 and the pause of 1.0 seconds are the values a new program starts with.
void TestExplainViews::controlNames()
{
    QFETCH(QString, control);
    TProgram program;
    auto *widget = program.FMain.findChild<QWidget *>(control);
    QVERIFY(widget);
    QTEST(AccessibleText(widget, QAccessible::Name), "name");
}

void TestExplainViews::everyControlOfTheMainWindowHasAName()
{
    // Every widget a screen reader can reach in the main window, the
    // teaching features' too; a label that shows nothing says nothing.
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    CreateHeap(program.FMain, 10);
    QStringList unnamed;
    int named = 0;
    for (QWidget *widget : program.FMain.findChildren<QWidget *>()) {
        // Separate windows, such as the pseudocode window, and controls hidden within the main
        // window are passed over.
        if (widget->isWindow() || !widget->isVisibleTo(&program.FMain))
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        if (label && label->text().isEmpty() && label->accessibleName().isEmpty())
            continue;
        // A name of blanks counts as missing. The control is listed by its object name, or by its
        // class when it has none, so that the failure says which one to look at.
        if (AccessibleText(widget, QAccessible::Name).trimmed().isEmpty())
            unnamed.append(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                          : widget->objectName());
        else
            ++named;
    }
    // Comparing with an empty list prints the first offending control, where a plain check for
    // emptiness would not.
    QCOMPARE(unnamed, QStringList());
    // The controls of the window's own layout at least.
    QVERIFY(named >= 16);
}

void TestExplainViews::countButtonsNameTheirCount_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");

    QTest::newRow("Create heap: 7") << "ENodeN1" << "7" << "BRandomHeap" << "Create heap with 7 elements";
    QTest::newRow("Create heap: one element") << "ENodeN1" << "1" << "BRandomHeap" << "Create heap with 1 element";
    QTest::newRow("Create heap: 99 is cut to 35") << "ENodeN1" << "99" << "BRandomHeap" << "Create heap with 35 elements";
    QTest::newRow("Create heap: a letter becomes 0") << "ENodeN1" << "x" << "BRandomHeap" << "Create heap with 0 elements";
    QTest::newRow("Create heap: 05 is 5") << "ENodeN1" << "05" << "BRandomHeap" << "Create heap with 5 elements";
    QTest::newRow("Create heap: emptied, counts as 0") << "ENodeN1" << "" << "BRandomHeap" << "Create heap with 0 elements";
    QTest::newRow("Unify: 3") << "ENodeN2" << "3" << "BUnion" << "Unify with heap with 3 elements";
    QTest::newRow("Unify: 40 is cut to 35") << "ENodeN2" << "40" << "BUnion" << "Unify with heap with 35 elements";
}

void TestExplainViews::countButtonsNameTheirCount()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    auto *edit = program.FMain.findChild<QLineEdit *>(field);
    auto *other = program.FMain.findChild<QPushButton *>(button == "BUnion" ? "BRandomHeap" : "BUnion");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // Select all and Backspace clear the 10 the field starts with. The row with nothing typed
    // relies on this step alone to empty the field.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The text goes in key by key, as a user would type it, which also emits textEdited; setText
    // would not.
    QTest::keyClicks(edit, typed);
    QTEST(AccessibleText(program.FMain.findChild<QPushButton *>(button), QAccessible::Name), "name");
    // The other button keeps the count of its own field.
    QVERIFY(AccessibleText(other, QAccessible::Name).endsWith(QStringLiteral("with 10 elements")));
}

// The limit is 35 elements: with 30 in the heap only 5 more fit, and after that union none do. The
// button's name must follow the count the window itself writes into the field, not just typed
// ones.
void TestExplainViews::unifyButtonFollowsTheCutCount()
{
    TProgram program;
    TFMain &main = program.FMain;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.TBSpeed->setValue(0);
    CreateHeap(main, 30);
    QCOMPARE(AccessibleText(main.BRandomHeap, QAccessible::Name), QStringLiteral("Create heap with 30 elements"));
    QTest::mouseClick(main.BUnion, Qt::LeftButton);
    // 30 + 10 would not fit: the window cut the field to 5.
    QCOMPARE(main.ENodeN2->text(), QStringLiteral("5"));
    QCOMPARE(AccessibleText(main.BUnion, QAccessible::Name), QStringLiteral("Unify with heap with 5 elements"));
    // Add element sets the field to 1, which the full heap cuts to 0.
    QTest::mouseClick(main.BAdd, Qt::LeftButton);
    QCOMPARE(main.ENodeN2->text(), QStringLiteral("0"));
    QCOMPARE(AccessibleText(main.BUnion, QAccessible::Name), QStringLiteral("Unify with heap with 0 elements"));
}

// One tick of the slider is a tenth of a second, so 15 ticks read 1.5 and the end at 50 reads 5.0.
void TestExplainViews::speedControlNamesItsPause_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");

    QTest::newRow("top: no pause") << 0 << "Speed: no pause";
    QTest::newRow("one tick") << 1 << "Speed: pause of 0.1 seconds";
    QTest::newRow("fifteen ticks") << 15 << "Speed: pause of 1.5 seconds";
    QTest::newRow("bottom") << 50 << "Speed: pause of 5.0 seconds";
}

void TestExplainViews::speedControlNamesItsPause()
{
    QFETCH(int, position);
    TProgram program;
    QSlider *speed = program.FMain.TBSpeed;
    speed->setValue(position);
    QTEST(AccessibleText(speed, QAccessible::Name), "name");
    // A key moves it one tick towards the bottom, and the name goes with it.
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    speed->setFocus();
    QTRY_VERIFY(speed->hasFocus());
    QTest::keyClick(speed, Qt::Key_Down);
    // The expected name is worked out from the value the slider really reached, with one decimal,
    // so 16 gives 1.6 seconds and 0 gives the words for no pause.
    const int moved = speed->value();
    // The key has to move the slider unless it already stands at its maximum, as it does in the
    // row for 50.
    QVERIFY(moved != position || position == speed->maximum());
    QCOMPARE(AccessibleText(speed, QAccessible::Name),
             moved == 0 ? QStringLiteral("Speed: no pause")
                        : QStringLiteral("Speed: pause of %1 seconds").arg(QString::number(moved / 10.0, 'f', 1)));
}

// Supplies main with a QApplication and runs the slots. The moc file is included after it because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestExplainViews)
#include "TestExplainViews.moc"
