// The main window as it opens (layout, captions, tab order, fixed size), the
// drawing area, the Create heap command, and the standard error box that
// reports whatever escapes a handler. It runs under the program's own
// application object, which is what catches those escapes.

#include "ErrorBox.h"
#include "MainWindowFixture.h"
#include "TApplication.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TRandomSource.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

using namespace MainWindowFixture;

// Every test builds its own TFMain, drives it through its public controls and compares the result
// with numbers written out in the test. Qt Test runs the private slots in the order declared here
// and calls a slot ending in _data first to fill the rows for its partner. The state that outlives
// a window is the key source in TRandomSource, which init() and cleanup() reset around every row.
// Layout tests mostly read an unshown window, while focus, platform resizing and screen colours
// need it shown and the event loop running. The drawing tests read single pixels of the area, and
// the last test makes the key source throw inside a command.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlLayout_data();
    void controlLayout();
    void speedControl();
    void tabOrderFollowsTheListWithinEachPanel();
    void tabKeyWalksTheEnabledControls();
    void windowKeepsItsSize_data();
    void windowKeepsItsSize();
    void captionFitsItsControl_data();
    void captionFitsItsControl();
    void countFieldSitsInTheBlanks_data();
    void countFieldSitsInTheBlanks();

    void drawingAreaShowsBackgroundUntilFirstUse();

    void createHeap_data();
    void createHeap();
    void createHeapAgainReplacesTheHeapAndKeepsTheLeftStrip();
    void firstCreateHeapEnablesTheOtherCommands_data();
    void firstCreateHeapEnablesTheOtherCommands();

    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void exceptionInHandlerShowsOneErrorBox_data();
    void exceptionInHandlerShowsOneErrorBox();
};

void TestMainWindow::initTestCase()
{
    // A closed test window must not end the event loops of later tests.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestMainWindow::init()
{
    // Qt Test calls init() before every row, so a row starts without a key source injected by an
    // earlier one.
    TRandomSource::Inject({});
}

void TestMainWindow::cleanup()
{
    // This runs even when a check has ended the test early, so the throwing source of the error
    // box test cannot reach the next test.
    TRandomSource::Inject({});
}

// ---------------------------------------------------------------------------
// Layout

namespace {

enum class Check { None, Unchecked };

// Gives the text a user reads on a control, whatever its class, so that one table can describe all
// controls. A widget of no listed kind yields a null string, which compares equal to the empty
// caption in its row.
QString CaptionOf(const QWidget *widget)
{
    // QAbstractButton is the common base of push buttons and check boxes, so this one cast serves
    // both.
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return {};
}

// The width of the columns that the text's pixels reach when drawn from x = 0.
int InkWidth(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    // The spare 20 columns and 4 rows keep ink that overhangs the advance width from being
    // clipped, which would make the result too small.
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent() + 2, text);
    painter.end();
    int width = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Antialiased edges are grey rather than black, so anything visibly darker than white
            // counts as ink. The + 1 turns a column index into a width: a last dark column of 30
            // gives 31. Text without ink gives 0.
            if (qGray(image.pixel(x, y)) < 250)
                width = qMax(width, x + 1);
        }
    }
    return width;
}

// Notes that a widget has been given a new size.
class ResizeWatcher : public QObject {
public:
    // Keeps both pointers without owning them, so the widget and the flag must outlive the
    // watcher. Declaring the watcher after them, as windowKeepsItsSize does, gives that order of
    // destruction.
    ResizeWatcher(QWidget *widget, bool *resized)
        : widget_(widget)
        , resized_(resized)
    {
        widget_->installEventFilter(this);
    }
    // Taking the filter off here needs the widget to be still alive.
    ~ResizeWatcher() override { widget_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            *resized_ = true;
        // False lets the event go on to the widget. Returning true would swallow the resize, and
        // the window could not react to it.
        return false;
    }

private:
    QWidget *widget_;
    bool *resized_;
};

} // namespace

void TestMainWindow::controlLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");

    const QString blanks14(14, QLatin1Char(' '));
    const QString blanks13(13, QLatin1Char(' '));
    // The name serves twice, as the label of the row and as the object name that controlLayout
    // looks up. Only a control that can be checked passes the last argument.
    auto row = [](const char *name, const char *parent, QRect geometry, const QString &caption, bool enabled,
                  bool checkable = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry << caption
                            << enabled << checkable;
    };
    // Positions are relative to the parent named in the row. BRandomHeap at (24, 8) in Panel1,
    // itself at (16, 320), therefore lies at (40, 328) in the window.
    row("IVisual", "FMain", QRect(16, 24, 737, 281), QString(), true);
    row("Panel1", "FMain", QRect(16, 320, 737, 49), QString(), true);
    row("BRandomHeap", "Panel1", QRect(24, 8, 193, 33), "Create heap with" + blanks14 + "elements", true);
    // Unify, Extract minimum and Add element start disabled, because they need a heap and a new
    // window has none.
    row("BUnion", "Panel1", QRect(231, 8, 194, 33), "Unify with heap with" + blanks13 + "elements", false);
    row("BDelmin", "Panel1", QRect(584, 8, 129, 33), "Extract minimum", false);
    row("ENodeN1", "Panel1", QRect(128, 12, 25, 21), "10", true);
    row("ENodeN2", "Panel1", QRect(344, 12, 25, 21), "10", true);
    row("BAdd", "Panel1", QRect(440, 8, 129, 33), "Add element", false);
    row("Panel2", "FMain", QRect(16, 368, 737, 57), QString(), true);
    row("Label3", "Panel2", QRect(81, 24, 32, 13), "speed:", true);
    row("TBSpeed", "Panel2", QRect(120, 1, 9, 52), QString(), true);
    row("CBManual", "Panel2", QRect(152, 8, 73, 17), "Manual", true, true);
    row("BName", "Panel2", QRect(152, 30, 65, 25), "Next step", true);
    row("BAbout", "Panel2", QRect(536, 8, 81, 33), "About", true);
    row("BQuit", "Panel2", QRect(632, 8, 81, 33), "Quit", true);
    row("BHelp", "Panel2", QRect(440, 8, 81, 33), "Help", true);
}

void TestMainWindow::controlLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);

    TFMain window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Quorvel"));
    // The lookup goes by object name, so renaming a control's object breaks this test even when
    // the member keeps its name.
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QVERIFY(control->parentWidget());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(CaptionOf(control), caption);
    QCOMPARE(control->isEnabled(), enabled);
    // The window is never shown here, so isVisible() would be false for every control. isHidden()
    // is true for a child only if it was hidden itself.
    QVERIFY(!control->isHidden());
    if (checkable) {
        auto *box = qobject_cast<QAbstractButton *>(control);
        QVERIFY(box && box->isCheckable());
        QVERIFY(!box->isChecked());
    }
}

// Reads the slider straight after construction, so these are the values a user meets before
// touching it.
void TestMainWindow::speedControl()
{
    TFMain window;
    QSlider *speed = window.TBSpeed;
    QCOMPARE(speed->orientation(), Qt::Vertical);
    QCOMPARE(speed->minimum(), 0);
    QCOMPARE(speed->maximum(), 50);
    QCOMPARE(speed->value(), 10);
    QCOMPARE(speed->tickInterval(), 1);
    QCOMPARE(speed->tickPosition(), QSlider::TicksRight);
    // A vertical slider has its minimum at the bottom unless inverted; 0
    // belongs at the top.
    QVERIFY(speed->invertedAppearance());
    QVERIFY(!window.CBManual->isChecked());
}

void TestMainWindow::tabOrderFollowsTheListWithinEachPanel()
{
    TFMain window;
    const QList<QWidget *> expected{window.BRandomHeap, window.BUnion, window.BDelmin, window.ENodeN1,
                                    window.ENodeN2,     window.BAdd,   window.TBSpeed, window.CBManual,
                                    window.BName,       window.BAbout, window.BQuit,   window.BHelp};
    // The focus chain also passes through widgets outside the list, such as the panels and the
    // label. The set lets the walk skip them.
    const QSet<QWidget *> listed(expected.begin(), expected.end());
    QList<QWidget *> chain;
    QWidget *widget = window.BRandomHeap;
    // The focus chain is a ring, so the walk normally ends on returning to its start. The size
    // limit ends it at 13 entries if listed controls repeat without the start coming round, and
    // the comparison then fails instead of looping.
    do {
        if (listed.contains(widget))
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != window.BRandomHeap && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
    // A place in the chain is not enough: Tab stops only at a control whose focus policy includes
    // TabFocus.
    for (QWidget *control : expected)
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    QCOMPARE(window.Label3->focusPolicy(), Qt::NoFocus);
}

// Complements the chain test with real key presses, which also depend on which controls are
// enabled and on the window being active.
void TestMainWindow::tabKeyWalksTheEnabledControls()
{
    InjectedKeys keys(SpreadKeys());
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Tab skips disabled controls, and the heap commands are disabled until a heap exists. Without
    // this heap the walk would miss three of the expected stops.
    CreateHeap(window, 3);
    window.BRandomHeap->setFocus(Qt::OtherFocusReason);
    // The list starts one place after the focused control, so the first Tab must reach BUnion and
    // the last must wrap round to BRandomHeap.
    const QList<QWidget *> expected{window.BUnion,  window.BDelmin, window.ENodeN1, window.ENodeN2,
                                    window.BAdd,    window.TBSpeed, window.CBManual, window.BName,
                                    window.BAbout,  window.BQuit,   window.BHelp,   window.BRandomHeap};
    for (QWidget *next : expected) {
        // Each press goes to the control that the previous press focused, so one wrong stop ends
        // the test there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestMainWindow::windowKeepsItsSize_data()
{
    QTest::addColumn<QSize>("attempt");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("fromPlatform");
    // The designed size is 771 by 446, so 900 by 446 tries the width alone and 771 by 100 the
    // height alone. Rows from the platform must also be shown, since the test then uses the native
    // window handle.
    QTest::newRow("larger, hidden") << QSize(1000, 700) << false << false;
    QTest::newRow("smaller, hidden") << QSize(300, 200) << false << false;
    QTest::newRow("wider only, shown") << QSize(900, 446) << true << false;
    QTest::newRow("larger, shown") << QSize(1000, 700) << true << false;
    QTest::newRow("larger, from the platform") << QSize(1000, 700) << true << true;
    QTest::newRow("lower only, from the platform") << QSize(771, 100) << true << true;
}

void TestMainWindow::windowKeepsItsSize()
{
    QFETCH(QSize, attempt);
    QFETCH(bool, shown);
    QFETCH(bool, fromPlatform);
    const QSize designed(771, 446);

    TFMain window;
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The size hints a window manager honours while the frame is dragged.
        QCOMPARE(window.windowHandle()->minimumSize(), designed);
        QCOMPARE(window.windowHandle()->maximumSize(), designed);
    }
    QCOMPARE(window.size(), designed);
    QCOMPARE(window.minimumSize(), designed);
    QCOMPARE(window.maximumSize(), designed);
    if (!fromPlatform) {
        // The widget's minimum and maximum are equal, so a request through QWidget::resize() is
        // clamped at once and no event needs to be awaited.
        window.resize(attempt);
        QCOMPARE(window.size(), designed);
        return;
    }
    // A resize that reaches the window from the platform anyway, as from a
    // window manager that ignores the hints, must snap back too.
    bool resized = false;
    ResizeWatcher watcher(&window, &resized);
    // This asks the native window directly and so goes round the clamping in QWidget::resize().
    window.windowHandle()->resize(attempt);
    // The widget still reports its old size until the platform's resize arrives, so comparing at
    // once could pass before anything had happened. The wait ends when the event was seen or when
    // the native window already has the designed size, as it does where the platform refuses the
    // change.
    QTRY_VERIFY_WITH_TIMEOUT(resized || window.windowHandle()->size() == designed, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), designed, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowHandle()->size(), designed, 1000);
}

void TestMainWindow::captionFitsItsControl_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"BRandomHeap", "BUnion", "BDelmin", "BAdd", "Label3", "CBManual", "BName", "BAbout", "BQuit", "BHelp"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::captionFitsItsControl()
{
    QFETCH(QString, name);
    TFMain window;
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    const QString caption = CaptionOf(control);
    QVERIFY(!caption.isEmpty());
    const QFontMetrics metrics(control->font());
    // The advance width is the starting point for every kind of control; the branches below
    // replace it or add what the control draws beside its text.
    int needed = metrics.horizontalAdvance(caption);
    if (qobject_cast<QLabel *>(control)) {
        // A bare label is drawn from its left edge and has no frame; only the
        // ink of its text has to fit, not the space after the last character.
        needed = InkWidth(caption, control->font());
    } else if (qobject_cast<QPushButton *>(control)) {
        // A little room either side for the frame of the button.
        needed += 2 * 3;
    } else if (qobject_cast<QCheckBox *>(control)) {
        // The indicator and the gap before the text share the control's width with the caption.
        // Both come from the style in use, so the room left for the text varies with it.
        needed += control->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control)
                  + control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    }
    QVERIFY2(needed <= control->width(),
             qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(caption).arg(needed).arg(control->width())));
    // The label is the tightest case, with a height of only 13 pixels.
    QVERIFY2(metrics.height() <= control->height(),
             qPrintable(QStringLiteral("%1 is %2 px high, has %3").arg(caption).arg(metrics.height()).arg(control->height())));
}

void TestMainWindow::countFieldSitsInTheBlanks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("blanks");
    QTest::newRow("Create heap") << "BRandomHeap" << "ENodeN1" << "Create heap with" << 14;
    QTest::newRow("Unify") << "BUnion" << "ENodeN2" << "Unify with heap with" << 13;
}

// The count fields lie on top of their buttons, over a run of blanks in the caption. The test
// computes where that run falls with the real font and requires the field to stay inside it, so
// that it covers no letter.
void TestMainWindow::countFieldSitsInTheBlanks()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, blanks);

    TFMain window;
    auto *pushButton = window.findChild<QPushButton *>(button);
    auto *edit = window.findChild<QLineEdit *>(field);
    QVERIFY(pushButton && edit);
    // Both positions are relative to the parent, so subtracting one from the other below makes
    // sense only if the parent is the same.
    QCOMPARE(edit->parentWidget(), pushButton->parentWidget());
    const QString caption = pushButton->text();
    QVERIFY(caption.startsWith(before + QString(blanks, QLatin1Char(' '))));

    // The caption is drawn centred in the button; the blanks run from the end
    // of the words before them to the start of the words after them.
    const QFontMetrics metrics(pushButton->font());
    // Half of the room left over lies on each side. A caption of 171 pixels in the 193 pixel
    // button, for example, would start at 11.
    const int captionLeft = (pushButton->width() - metrics.horizontalAdvance(caption)) / 2;
    const int blanksLeft = captionLeft + metrics.horizontalAdvance(before);
    const int blanksRight = captionLeft + metrics.horizontalAdvance(before + QString(blanks, QLatin1Char(' ')));
    // Moves the field into the button's own coordinates. For Create heap, (128, 12) less (24, 8)
    // gives (104, 4), so the 25 pixel field spans 104 to 129; for Unify it spans 113 to 138.
    const QRect inButton = edit->geometry().translated(-pushButton->pos());
    QVERIFY2(blanksLeft <= inButton.left() && inButton.left() + inButton.width() <= blanksRight,
             qPrintable(QStringLiteral("field spans %1..%2, blanks %3..%4")
                            .arg(inButton.left()).arg(inButton.left() + inButton.width()).arg(blanksLeft).arg(blanksRight)));
    QVERIFY(pushButton->geometry().contains(edit->geometry()));
    // The field is in front of its button, or the button would hide it.
    const QObjectList siblings = pushButton->parentWidget()->children();
    // Qt paints siblings in the order of the parent's child list, later ones over earlier ones, so
    // the index shows which is in front.
    QVERIFY(siblings.indexOf(edit) > siblings.indexOf(pushButton));
}

// ---------------------------------------------------------------------------
// Drawing area

void TestMainWindow::drawingAreaShowsBackgroundUntilFirstUse()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The area has no picture until something asks for its canvas, and until then the window's
    // background shows through.
    QCOMPARE(window.IVisual->Picture(), nullptr);
    const QRgb background = window.palette().color(QPalette::Window).rgb();
    // If the two colours were equal, the last check could not tell a painted picture from an
    // unpainted area.
    QVERIFY(background != White);
    // The area is a direct child of the window, so its geometry is already in window coordinates
    // and its centre is (384, 164).
    QCOMPARE(window.grab().toImage().pixel(window.IVisual->geometry().center()), background);

    // Called only for its side effect: asking for the canvas creates the white picture in the size
    // of the area.
    window.IVisual->Canvas();
    const TBitmap *picture = window.IVisual->Picture();
    QVERIFY(picture);
    QCOMPARE(picture->Width(), 737);
    QCOMPARE(picture->Height(), 281);
    // The four corners and the centre stand for the whole picture, whose last column is 736 and
    // last row 280.
    for (const QPoint &point : {QPoint(0, 0), QPoint(736, 0), QPoint(0, 280), QPoint(736, 280), QPoint(368, 140)})
        QCOMPARE(Hex(picture->Pixel(point.x(), point.y())), Hex(White));
    // It reaches the screen with the next processing of events.
    QTRY_COMPARE(window.grab().toImage().pixel(window.IVisual->geometry().center()), White);
}

// ---------------------------------------------------------------------------
// Create heap

void TestMainWindow::createHeap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("pictureHeight");
    // Widths are one cell more than the trees; 35 = orders 0, 1 and 5.
    QTest::newRow("empty heap") << 0 << 38 << 38;
    // A single tree of order 0 takes one cell, and the blank column makes two: 2 * 38 = 76.
    QTest::newRow("one element") << 1 << 76 << 38;
    // Ten is 8 + 2, hence orders 3 and 1. They take 4 and 1 cells across, and the blank column
    // makes 6 * 38 = 228. The order 3 tree has four levels, so the height is 4 * 38 = 152.
    QTest::newRow("ten elements (orders 1 and 3)") << 10 << 228 << 152;
    // 35 is 32 + 2 + 1. The trees take 16, 1 and 1 cells and the blank column one more, so 19 * 38
    // = 722. Order 5 has six levels, giving 6 * 38 = 228.
    QTest::newRow("the largest heap, 35 elements") << 35 << 722 << 228;
}

void TestMainWindow::createHeap()
{
    QFETCH(int, count);
    QFETCH(int, pictureWidth);
    QFETCH(int, pictureHeight);

    // Must be in place before the heap is made, since it also counts the keys drawn. Ten elements
    // have two trees and so need eight links, which makes 2 * 10 - 2 = 18 keys.
    InjectedKeys keys(SpreadKeys());
    TFMain window;
    window.show();
    CreateHeap(window, count);

    QVERIFY(window.CurrentHeap);
    QCOMPARE(window.CurrentHeap->Count, count);
    QCOMPARE(Degrees(*window.CurrentHeap), DegreesOfCount(count));
    // One key for each element and one for each record that a link replaces.
    QCOMPARE(keys.Drawn(), qsizetype(2 * count - std::popcount(unsigned(count))));
    QCOMPARE(window.CurrentHeap->Picture.Width(), pictureWidth);
    QCOMPARE(window.CurrentHeap->Picture.Height(), pictureHeight);
    // Ties the width written in the row to the cell count that the fixture derives from the tree
    // orders, so the two cannot drift apart.
    QCOMPARE(pictureWidth, Cell * HeapCells(DegreesOfCount(count)));

    // The lead-in from (2, 30) up to the heap picture, and nothing left of it.
    QCOMPARE(Hex(AreaPixel(window, 1, 30)), Hex(White));
    for (int x = 2; x < 15; ++x)
        QCOMPARE(Hex(AreaPixel(window, x, 30)), Hex(Black));
    // At x = 15 the lead-in meets the first root's rim or, for an empty
    // heap, blank picture.
    QCOMPARE(Hex(AreaPixel(window, 15, 30)), Hex(count > 0 ? Black : White));
    // The rows just above and below are white, so the lead-in is exactly one pixel thick here.
    QCOMPARE(Hex(AreaPixel(window, 8, 29)), Hex(White));
    QCOMPARE(Hex(AreaPixel(window, 8, 31)), Hex(White));

    const QString row = CheckRootRow(window, HeapOrigin, DegreesOfCount(count), 19);
    // CheckRootRow returns an empty text when the row of roots is as expected; otherwise its text
    // becomes the failure message.
    QVERIFY2(row.isEmpty(), qPrintable(row));

    // The blank last column of the picture and everything below it.
    const int blankLeft = HeapOrigin + pictureWidth - Cell;
    // Samples every sixth pixel across the column. With ten elements the picture ends at 15 + 228
    // = 243, so x runs from 205 to 241. For an empty heap this column is the whole picture.
    for (int x = blankLeft; x < HeapOrigin + pictureWidth; x += 6)
        QCOMPARE(Hex(AreaPixel(window, x, 30)), Hex(White));
    QCOMPARE(Hex(AreaPixel(window, 736, 280)), Hex(White));
    QCOMPARE(Hex(AreaPixel(window, 400, 5)), Hex(White));
    if (count == 35) {
        // The last root's right rim is the last drawn pixel of the row; the
        // blank column fills the area to its right edge.
        QCOMPARE(blankLeft + Cell, 737);
        // The root of the last tree stands in the tree's rightmost cell, directly before the blank
        // column. With 35 elements that cell starts at 699 - 38 = 661.
        QCOMPARE(Hex(AreaPixel(window, blankLeft - Cell + 2 * Radius - 1, 30)), Hex(Black));
        QCOMPARE(Hex(AreaPixel(window, blankLeft - Cell + 2 * Radius, 30)), Hex(White));
    }
    // Create heap runs no animation and does not lock the command panel.
    QVERIFY(!window.CommandRunning());
}

void TestMainWindow::createHeapAgainReplacesTheHeapAndKeepsTheLeftStrip()
{
    InjectedKeys keys(SpreadKeys());
    TFMain window;
    // The largest heap comes first, so that the smaller one has old drawing to its right and below
    // it to clear away.
    CreateHeap(window, 35);
    // Kept only to compare addresses. It must not be dereferenced once the second heap has
    // replaced the first.
    const THeap *first = window.CurrentHeap.get();

    // Marks in the strip left of x = 15, in the strip above y = 15 and in the
    // heap's part of the area.
    TCanvas &canvas = window.IVisual->Canvas();
    canvas.Brush.Color = Black;
    canvas.FillRect(0, 100, 10, 110);
    canvas.FillRect(300, 2, 310, 10);
    canvas.FillRect(400, 250, 410, 260);
    // The window draws on this same canvas, so the brush goes back to white before the next
    // command.
    canvas.Brush.Color = White;

    // Five is 4 + 1, so the new row of roots must show orders 0 and 2.
    CreateHeap(window, 5);
    QVERIFY(window.CurrentHeap.get() != first);
    QCOMPARE(window.CurrentHeap->Count, 5);
    // Each mark is sampled near its middle. The two outside the heap's part must survive, while
    // the one inside it must be painted over.
    QCOMPARE(Hex(AreaPixel(window, 5, 105)), Hex(Black));
    QCOMPARE(Hex(AreaPixel(window, 305, 5)), Hex(Black));
    QCOMPARE(Hex(AreaPixel(window, 405, 255)), Hex(White));
    // The 35-element heap's last root is gone, the new one is in its place.
    const QString row = CheckRootRow(window, HeapOrigin, {0, 2}, 19);
    QVERIFY2(row.isEmpty(), qPrintable(row));
    for (int x = 2; x < 15; ++x)
        QCOMPARE(Hex(AreaPixel(window, x, 30)), Hex(Black));
}

void TestMainWindow::firstCreateHeapEnablesTheOtherCommands_data()
{
    QTest::addColumn<int>("count");
    // An empty heap is still a heap: the commands depend on one having been created, not on it
    // holding elements.
    QTest::newRow("empty heap") << 0;
    QTest::newRow("ten elements") << 10;
}

void TestMainWindow::firstCreateHeapEnablesTheOtherCommands()
{
    QFETCH(int, count);
    TFMain window;
    QVERIFY(!window.CurrentHeap);
    const QList<QPushButton *> commands{window.BUnion, window.BAdd, window.BDelmin};
    for (QPushButton *button : commands)
        QVERIFY(!button->isEnabled());
    CreateHeap(window, count);
    for (QPushButton *button : commands)
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QVERIFY(window.BRandomHeap->isEnabled());
}

// ---------------------------------------------------------------------------
// Error box

void TestMainWindow::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("folder is dropped") << "/usr/bin/Quorvel" << "Quorvel";
    // The folder goes first, leaving QUORVEL.EXE; the cut at the full stop leaves QUORVEL; every
    // letter after the first is then lowered.
    QTest::newRow("upper case and extension") << "C:/Program Files/QUORVEL.EXE" << "Quorvel";
    QTest::newRow("everything from the first full stop") << "a.b.c" << "a";
    QTest::newRow("first letter kept as it is") << "/opt/quorvel" << "quorvel";
    QTest::newRow("mixed case") << "/x/qUoRvEl.bin" << "quorvel";
    // The first full stop is also the first character, so nothing is left in front of it.
    QTest::newRow("dot first") << "/x/.hidden" << "";
    QTest::newRow("empty") << "" << "";
}

void TestMainWindow::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

void TestMainWindow::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // A full stop is added when the last character's code is above that of the full stop, 46. The
    // exclamation mark (33), the closing bracket (41) and the hyphen (45) therefore stay as they
    // are, while the slash (47) and letters get one. An empty message stays empty.
    QTest::newRow("letter gets a full stop") << "abc" << "abc.";
    QTest::newRow("full stop is kept single") << "abc." << "abc.";
    QTest::newRow("exclamation mark is below the full stop") << "abc!" << "abc!";
    QTest::newRow("hyphen is below the full stop") << "x-" << "x-";
    QTest::newRow("slash is just above the full stop") << "a/" << "a/.";
    QTest::newRow("digit") << "Cannot open file Readme.txt" << "Cannot open file Readme.txt.";
    QTest::newRow("closing bracket") << "(x)" << "(x)";
    QTest::newRow("empty") << "" << "";
}

void TestMainWindow::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
}

void TestMainWindow::exceptionInHandlerShowsOneErrorBox_data()
{
    QTest::addColumn<bool>("duringUnion");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("Create heap, message without a stop") << false << "Disk on fire" << "Disk on fire.";
    QTest::newRow("Unify, message ending in '!'") << true << "Out of paper!" << "Out of paper!";
}

// A failure inside a command handler, here a key source that throws, is shown
// in one error box; the handler is abandoned, the heap on display stays as it
// was, the command panel takes input again and the event loop goes on.
void TestMainWindow::exceptionInHandlerShowsOneErrorBox()
{
    QFETCH(bool, duringUnion);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QVERIFY(dynamic_cast<TApplication *>(QCoreApplication::instance()));

    TFMain window;
    // Speed 0 keeps a union from spending time in its timed pauses, since the wait for the click
    // below is limited.
    window.TBSpeed->setValue(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Unify is disabled until a heap exists. The heap must be made now, while keys can still be
    // drawn, because the source injected below fails on every draw.
    if (duringUnion) {
        window.ENodeN1->setText(QStringLiteral("3"));
        QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
        QVERIFY(window.CurrentHeap);
    }
    const THeap *heapBefore = window.CurrentHeap.get();
    // The count is copied, so a change made inside the same heap object shows up as well as a
    // replaced one. The -1 only fills the place when there is no heap.
    const std::int32_t countBefore = heapBefore ? heapBefore->Count : -1;
    // The return type is written out because a body that only throws would be deduced as void. The
    // message is captured by value, so the source does not depend on a local variable.
    TRandomSource::Inject([message]() -> std::int32_t { throw std::runtime_error(message.toStdString()); });

    // The values are copied while the box is open, because it may be gone by the time they are
    // compared.
    struct Seen {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    QList<Seen> seen;
    // A box can still be visible at a later tick of the timer, so its address is remembered and it
    // is counted once.
    QSet<QWidget *> boxes;
    // Reads and closes every error box that appears.
    QTimer watcher;
    // The error box runs an event loop of its own inside the click, so only something driven by
    // events, such as this timer, can read and close it.
    connect(&watcher, &QTimer::timeout, &window, [&] {
        // Looking through all top-level windows also finds a second box that is not the active
        // one, which the count must not miss.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            if (!boxes.contains(box)) {
                boxes.insert(box);
                seen.append({box->icon(), box->windowTitle(), box->text(), box->standardButtons()});
            }
            // A box without an OK button is rejected instead, so the comparison of its buttons
            // fails rather than the test hanging.
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        }
    });
    watcher.start(20);

    bool clickReturned = false;
    // Queued so that the click runs from the event loop while the test waits below. The flag is
    // set only if mouseClick() returns normally, so an exception passing out through it would
    // leave the flag false and the wait would fail.
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(duringUnion ? window.BUnion : window.BRandomHeap, Qt::LeftButton);
        clickReturned = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(clickReturned, 5000);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    // The executable is TestMainWindow.
    QCOMPARE(seen[0].title, QStringLiteral("Testmainwindow"));
    QCOMPARE(seen[0].text, text);
    QCOMPARE(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // For the first row both pointers are null: a creation that failed must not leave a partly
    // built heap behind.
    QCOMPARE(window.CurrentHeap.get(), heapBefore);
    if (heapBefore)
        QCOMPARE(window.CurrentHeap->Count, countBefore);
    QVERIFY(!window.CommandRunning());

    // The event loop goes on, and the command panel takes real clicks again.
    TRandomSource::Inject({});
    bool later = false;
    QTimer::singleShot(10, &window, [&later] { later = true; });
    QTRY_VERIFY(later);
    window.ENodeN1->setText(QStringLiteral("5"));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
    QVERIFY(window.CurrentHeap);
    QCOMPARE(window.CurrentHeap->Count, 5);
    // The watcher is still running, so another box raised by the command just clicked would have
    // been counted.
    QCOMPARE(seen.size(), 1);
}

int main(int argc, char *argv[])
{
    // The application must exist before any widget is made. It is created by hand because
    // QTEST_MAIN would supply a plain QApplication, which does not have this class's handling of
    // exceptions.
    TApplication application(argc, argv);
    TestMainWindow test;
    // The result is 0 when every test passes, and it becomes the exit code that a test runner
    // reads.
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainWindow.moc"
