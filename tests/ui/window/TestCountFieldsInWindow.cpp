// The element count fields as they work inside the main window: what the
// user types or pastes, how leaving a field and clicking into it correct the
// text, and the count that Create heap and Unify then read from it. The
// check of a text on its own is tested with a bare field elsewhere; here the
// counts are read back from the heaps the commands build.

#include "CountFieldInput.h"
#include "MainWindowFixture.h"
#include "Settings.h"
#include "TBinomTree.h"
#include "TFMain.h"
#include "THeap.h"
#include "TStepGate.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QPoint>
#include <QTest>

#include <cstdint>

namespace {

using CountFieldInput::MaxElementsGuard;
using CountFieldInput::Type;

QLineEdit *Field(TFMain &window, const QString &name)
{
    return name == u"ENodeN1" ? window.ENodeN1 : window.ENodeN2;
}

// The command that reads the field: Create heap for ENodeN1, Unify for ENodeN2.
QPushButton *Command(TFMain &window, const QLineEdit *field)
{
    return field == window.ENodeN1 ? window.BRandomHeap : window.BUnion;
}

// The main window shown and active, without pauses, and for ENodeN2 with the
// empty heap that Unify then grows, so that the heap's growth is the count
// the union used.
bool Prepare(TFMain &window, const QLineEdit *field)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    window.TBSpeed->setValue(0);
    if (field == window.ENodeN2) {
        window.ENodeN1->setText(QStringLiteral("0"));
        QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
        if (!window.CurrentHeap || window.CurrentHeap->Count != 0)
            return false;
    }
    return true;
}

// Gives the field the focus the way the user does, with a click into it.
bool ClickInto(QLineEdit *field)
{
    QTest::mouseClick(field, Qt::LeftButton);
    return field->hasFocus();
}

// Replaces the whole text of a focused field by typing or by pasting, as the
// user does after selecting all of it; an empty text is entered by deleting
// the selection or by pasting nothing over it.
void Enter(QLineEdit *field, const QString &text, bool paste)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        Type(field, text);
    }
}

} // namespace

class TestCountFieldsInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void enteredCountReachesCommand_data();
    void enteredCountReachesCommand();
    void thirdCharacter_data();
    void thirdCharacter();
    void leavingAnEmptyField_data();
    void leavingAnEmptyField();
    void clickOffTheControlsKeepsTheField_data();
    void clickOffTheControlsKeepsTheField();
    void clickIntoField_data();
    void clickIntoField();
    void enterStartsNoCommand_data();
    void enterStartsNoCommand();
};

void TestCountFieldsInWindow::initTestCase()
{
    // Every test closes its window when it ends; that must not end the
    // event loops of the tests that follow.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestCountFieldsInWindow::enteredCountReachesCommand_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("focusedText");
    QTest::addColumn<std::int32_t>("count");

    for (const char *field : {"ENodeN1", "ENodeN2"}) {
        for (const CountFieldInput::TCountRow &row : CountFieldInput::CountRows()) {
            QTest::addRow("%s, typed: %s", field, row.name)
                << QString::fromLatin1(field) << false << row.entered << row.typed << row.typedCount;
            QTest::addRow("%s, pasted: %s", field, row.name)
                << QString::fromLatin1(field) << true << row.entered << row.pasted << row.pastedCount;
        }
    }
}

void TestCountFieldsInWindow::enteredCountReachesCommand()
{
    QFETCH(QString, fieldName);
    QFETCH(bool, paste);
    QFETCH(QString, entered);
    QFETCH(QString, focusedText);
    QFETCH(std::int32_t, count);

    // Known keys, so that a failing row can be repeated exactly.
    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TFMain window;
    QLineEdit *field = Field(window, fieldName);
    QVERIFY(Prepare(window, field));
    const THeap *heapBefore = window.CurrentHeap.get();
    const std::int32_t countBefore = heapBefore ? heapBefore->Count : 0;
    QSignalSpy gates(window.Gate, &TStepGate::Entered);

    QVERIFY(ClickInto(field));
    Enter(field, entered, paste);
    QCOMPARE(field->text(), focusedText);
    QVERIFY(field->hasFocus());

    // Leaving the field by a click on its command puts "0" into an empty
    // field before the command reads it.
    QTest::mouseClick(Command(window, field), Qt::LeftButton);
    QCOMPARE(field->text(), focusedText.isEmpty() ? QStringLiteral("0") : focusedText);
    QVERIFY(!window.CommandRunning());
    QVERIFY(window.CurrentHeap);
    if (field == window.ENodeN1) {
        QVERIFY(window.CurrentHeap.get() != heapBefore);
        QCOMPARE(window.CurrentHeap->Count, count);
        QCOMPARE(gates.count(), 0);
    } else {
        // A union into an empty heap links nothing: it pauses after showing
        // the second heap and after the merge, and no more.
        QCOMPARE(window.CurrentHeap.get(), heapBefore);
        QCOMPARE(window.CurrentHeap->Count - countBefore, count);
        QCOMPARE(gates.count(), 2);
    }
    QCOMPARE(MainWindowFixture::Degrees(*window.CurrentHeap),
             MainWindowFixture::DegreesOfCount(window.CurrentHeap->Count));
}

void TestCountFieldsInWindow::thirdCharacter_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QList<Qt::Key>>("moves");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<std::int32_t>("count");

    for (const char *field : {"ENodeN1", "ENodeN2"}) {
        QTest::addRow("%s, 5 typed after 10", field)
            << QString::fromLatin1(field) << QList<Qt::Key>{Qt::Key_End} << QStringLiteral("10") << std::int32_t(10);
        QTest::addRow("%s, 5 typed between 1 and 0", field)
            << QString::fromLatin1(field) << QList<Qt::Key>{Qt::Key_Home, Qt::Key_Right} << QStringLiteral("15")
            << std::int32_t(15);
        QTest::addRow("%s, 5 typed before 10", field)
            << QString::fromLatin1(field) << QList<Qt::Key>{Qt::Key_Home} << QStringLiteral("35") << std::int32_t(35);
    }
}

void TestCountFieldsInWindow::thirdCharacter()
{
    QFETCH(QString, fieldName);
    QFETCH(QList<Qt::Key>, moves);
    QFETCH(QString, expected);
    QFETCH(std::int32_t, count);

    // Known keys, so that a failing row can be repeated exactly.
    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TFMain window;
    QLineEdit *field = Field(window, fieldName);
    QVERIFY(Prepare(window, field));
    const std::int32_t countBefore = window.CurrentHeap ? window.CurrentHeap->Count : 0;
    QCOMPARE(field->text(), QStringLiteral("10"));

    QVERIFY(ClickInto(field));
    for (Qt::Key key : moves)
        QTest::keyClick(field, key);
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), expected);

    QTest::mouseClick(Command(window, field), Qt::LeftButton);
    QCOMPARE(field->text(), expected);
    QVERIFY(window.CurrentHeap);
    QCOMPARE(window.CurrentHeap->Count - countBefore, count);
}

void TestCountFieldsInWindow::leavingAnEmptyField_data()
{
    QTest::addColumn<QString>("fieldName");
    // "Tab" and "Shift+Tab" are keys; anything else names the control clicked.
    QTest::addColumn<QString>("leaveBy");
    // The heap's count after leaving: a click on a command runs it.
    QTest::addColumn<std::int32_t>("heapCount");

    // Every row starts from a heap of 3 elements, made with ENodeN1 at "3".
    QTest::newRow("ENodeN1, Tab") << "ENodeN1" << "Tab" << std::int32_t(3);
    QTest::newRow("ENodeN1, Shift+Tab") << "ENodeN1" << "Shift+Tab" << std::int32_t(3);
    QTest::newRow("ENodeN1, click on Create heap") << "ENodeN1" << "BRandomHeap" << std::int32_t(0);
    QTest::newRow("ENodeN1, click on Unify") << "ENodeN1" << "BUnion" << std::int32_t(13);
    QTest::newRow("ENodeN1, click on Manual") << "ENodeN1" << "CBManual" << std::int32_t(3);
    QTest::newRow("ENodeN1, click on Next step") << "ENodeN1" << "BName" << std::int32_t(3);
    QTest::newRow("ENodeN2, Tab") << "ENodeN2" << "Tab" << std::int32_t(3);
    QTest::newRow("ENodeN2, Shift+Tab") << "ENodeN2" << "Shift+Tab" << std::int32_t(3);
    QTest::newRow("ENodeN2, click on Unify") << "ENodeN2" << "BUnion" << std::int32_t(3);
    QTest::newRow("ENodeN2, click on Create heap") << "ENodeN2" << "BRandomHeap" << std::int32_t(3);
    QTest::newRow("ENodeN2, click on Manual") << "ENodeN2" << "CBManual" << std::int32_t(3);
}

void TestCountFieldsInWindow::leavingAnEmptyField()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, leaveBy);
    QFETCH(std::int32_t, heapCount);

    // Known keys, so that a failing row can be repeated exactly.
    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TFMain window;
    QLineEdit *field = Field(window, fieldName);
    QVERIFY(Prepare(window, window.ENodeN1));
    MainWindowFixture::CreateHeap(window, 3);
    QVERIFY(window.CurrentHeap);
    QCOMPARE(window.CurrentHeap->Count, 3);

    QVERIFY(ClickInto(field));
    Enter(field, QString(), false);
    QCOMPARE(field->text(), QString());

    if (leaveBy == u"Tab" || leaveBy == u"Shift+Tab") {
        QTest::keyClick(field, Qt::Key_Tab, leaveBy == u"Tab" ? Qt::NoModifier : Qt::ShiftModifier);
        QVERIFY(!field->hasFocus());
        QVERIFY(QApplication::focusWidget() != nullptr);
    } else {
        auto *target = window.findChild<QAbstractButton *>(leaveBy);
        QVERIFY(target);
        // What the clicked control sees when the press reaches it: the
        // field has been left, and corrected, before anything else runs.
        QString textAtPress = QStringLiteral("(not pressed)");
        connect(target, &QAbstractButton::pressed, field, [&] { textAtPress = field->text(); });
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(textAtPress, QStringLiteral("0"));
        QVERIFY(!field->hasFocus());
    }
    QCOMPARE(field->text(), QStringLiteral("0"));
    QVERIFY(window.CurrentHeap);
    QCOMPARE(window.CurrentHeap->Count, heapCount);
    QCOMPARE(MainWindowFixture::Degrees(*window.CurrentHeap),
             MainWindowFixture::DegreesOfCount(window.CurrentHeap->Count));
}

void TestCountFieldsInWindow::clickOffTheControlsKeepsTheField_data()
{
    QTest::addColumn<QString>("fieldName");
    // The widget under the click, and the point in it.
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QPoint>("at");

    for (const char *field : {"ENodeN1", "ENodeN2"}) {
        QTest::addRow("%s, click on the drawing area", field) << field << "IVisual" << QPoint(300, 150);
        QTest::addRow("%s, click on the command panel's background", field) << field << "Panel1" << QPoint(4, 4);
        QTest::addRow("%s, click on the pacing panel's background", field) << field << "Panel2" << QPoint(300, 30);
        QTest::addRow("%s, click on the speed label", field) << field << "Label3" << QPoint(5, 5);
    }
    // Before the first heap Unify is still disabled.
    QTest::newRow("ENodeN1, click on a disabled Unify") << "ENodeN1" << "BUnion" << QPoint(20, 16);
}

void TestCountFieldsInWindow::clickOffTheControlsKeepsTheField()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, clicked);
    QFETCH(QPoint, at);

    TFMain window;
    QLineEdit *field = Field(window, fieldName);
    QVERIFY(Prepare(window, field));
    auto *target = window.findChild<QWidget *>(clicked);
    QVERIFY(target);
    QVERIFY(ClickInto(field));
    Enter(field, QString(), false);

    // Only moving the focus to another control leaves the field; a click on
    // something that takes no focus keeps it, and its empty text with it.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), QString());
}

void TestCountFieldsInWindow::clickIntoField_data()
{
    QTest::addColumn<QString>("fieldName");
    // Put into the field past its change handler, as no user could.
    QTest::addColumn<QString>("unchecked");
    QTest::addColumn<std::int32_t>("limit");
    QTest::addColumn<bool>("focusedBefore");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ENodeN2, limit lowered below the text") << "ENodeN2" << "30" << std::int32_t(20) << false << "20";
    QTest::newRow("ENodeN2, limit lowered, field already focused")
        << "ENodeN2" << "30" << std::int32_t(20) << true << "20";
    QTest::newRow("ENodeN2, limit lowered to 0") << "ENodeN2" << "5" << std::int32_t(0) << false << "0";
    QTest::newRow("ENodeN2, letter second") << "ENodeN2" << "4x" << std::int32_t(35) << false << "0";
    QTest::newRow("ENodeN2, three digits") << "ENodeN2" << "123" << std::int32_t(35) << true << "12";
    QTest::newRow("ENodeN2, three digits cut, then limited") << "ENodeN2" << "777" << std::int32_t(35) << false
                                                            << "35";
    QTest::newRow("ENodeN2, valid text stays") << "ENodeN2" << "10" << std::int32_t(35) << false << "10";
    // Only the Unify field is checked on a click; the Create heap field is
    // checked when its text changes and nowhere else.
    QTest::newRow("ENodeN1, a click runs no check") << "ENodeN1" << "30" << std::int32_t(20) << false << "30";
}

void TestCountFieldsInWindow::clickIntoField()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, unchecked);
    QFETCH(std::int32_t, limit);
    QFETCH(bool, focusedBefore);
    QFETCH(QString, expected);

    MaxElementsGuard guard;
    TFMain window;
    QLineEdit *field = Field(window, fieldName);
    QVERIFY(Prepare(window, window.ENodeN1));
    if (focusedBefore)
        QVERIFY(ClickInto(field));

    {
        const QSignalBlocker blocker(field);
        field->setText(unchecked);
    }
    MaxElements = limit;
    QCOMPARE(field->text(), unchecked);
    QSignalSpy changes(field, &QLineEdit::textChanged);

    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), expected);
    // A text the check accepts is not set again, so the cursor stays where
    // the click put it.
    if (expected == unchecked)
        QCOMPARE(changes.count(), 0);
    else
        QVERIFY(changes.count() >= 1);
}

void TestCountFieldsInWindow::enterStartsNoCommand_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("ENodeN1, Return") << "ENodeN1" << Qt::Key_Return;
    QTest::newRow("ENodeN1, Enter on the keypad") << "ENodeN1" << Qt::Key_Enter;
    QTest::newRow("ENodeN2, Return") << "ENodeN2" << Qt::Key_Return;
    QTest::newRow("ENodeN2, Enter on the keypad") << "ENodeN2" << Qt::Key_Enter;
}

void TestCountFieldsInWindow::enterStartsNoCommand()
{
    QFETCH(QString, fieldName);
    QFETCH(Qt::Key, key);

    // Known keys, so that a failing row can be repeated exactly.
    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TFMain window;
    QLineEdit *field = Field(window, fieldName);
    QVERIFY(Prepare(window, window.ENodeN1));
    // With a heap on display every command button is enabled, so any of
    // them could be the one that Enter sets off.
    MainWindowFixture::CreateHeap(window, 3);
    QVERIFY(window.CurrentHeap);
    const THeap *heap = window.CurrentHeap.get();

    QVERIFY(ClickInto(field));
    Enter(field, QStringLiteral("7"), false);
    QCOMPARE(field->text(), QStringLiteral("7"));

    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    QSignalSpy creates(window.BRandomHeap, &QPushButton::clicked);
    QSignalSpy unions(window.BUnion, &QPushButton::clicked);
    QSignalSpy adds(window.BAdd, &QPushButton::clicked);
    QSignalSpy extracts(window.BDelmin, &QPushButton::clicked);
    QTest::keyClick(field, key);
    // A default button would be clicked after a short animation; give it
    // the time to show itself.
    QVERIFY(!creates.wait(300));
    QCOMPARE(unions.count(), 0);
    QCOMPARE(adds.count(), 0);
    QCOMPARE(extracts.count(), 0);
    QCOMPARE(gates.count(), 0);
    QCOMPARE(window.CurrentHeap.get(), heap);
    QCOMPARE(window.CurrentHeap->Count, 3);
    QCOMPARE(field->text(), QStringLiteral("7"));
    QVERIFY(field->hasFocus());
}

QTEST_MAIN(TestCountFieldsInWindow)
#include "TestCountFieldsInWindow.moc"
