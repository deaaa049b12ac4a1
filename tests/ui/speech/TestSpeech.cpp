// What a screen reader is given to speak and where the focus goes: every
// sentence of the line reaches the announcer once, the window's panels and
// the announcer have the roles a screen reader speaks from, the step keys
// step from every control and leave the pause alone, and the focus is never
// left on the window itself after a command, a dialog or a window.

#include "AboutU.h"
#include "HelpU.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TAnnouncer.h"
#include "TAreaDescription.h"
#include "TEntryDialog.h"
#include "TFMain.h"
#include "TFocusHome.h"
#include "TImage.h"
#include "TLesson.h"
#include "TLessonRunner.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

QString Text(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(text) : QString();
}

QAccessible::Role Role(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->role() : QAccessible::NoRole;
}

// Everything the announcer speaks while it lives.
struct Heard {
    explicit Heard(TAnnouncer &announcer)
    {
        announcer.Announced.Subscribe([this](const QString &message) {
            if (listening)
                messages.append(message);
        });
    }
    ~Heard() { listening = false; }
    QStringList messages;
    bool listening = true;
};

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rolesAScreenReaderSpeaksFrom_data();
    void rolesAScreenReaderSpeaksFrom();
    void theHeapPictureIsLabelledByTheLine();
    void everySentenceIsSpokenOnceAsItAppears();
    void theLineChangesItsNameOncePerStep();
    void messagesOfOneTurnAreSpokenAsOne_data();
    void messagesOfOneTurnAreSpokenAsOne();
    void comingToThePictureReadsTheLineOnce();
    void rReadsTheSentenceAndTheHeapAgain();
    void pageDownStepsFromEveryControl_data();
    void pageDownStepsFromEveryControl();
    void theSliderKeepsUpDownPlusAndMinus_data();
    void theSliderKeepsUpDownPlusAndMinus();
    void focusAfterCommandsDialogsAndWindows_data();
    void focusAfterCommandsDialogsAndWindows();
    void aLessonStartsOnTheHeapPicture();
    void helpHasACaretAndAboutItsText();
    void theEntryDialogSpeaksItsLiveCheck();
    void f2SaysWhereThePseudocodeStands();
};

void TestSpeech::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestSpeech::rolesAScreenReaderSpeaksFrom_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    // A frame is taken for a window, inside which every focus event is dropped.
    QTest::newRow("command panel") << "Panel1" << int(QAccessible::Grouping);
    QTest::newRow("pacing panel") << "Panel2" << int(QAccessible::Grouping);
    QTest::newRow("heap picture") << "IVisual" << int(QAccessible::Graphic);
    // Spoken when shown, and without its role's name inside a status bar.
    QTest::newRow("announcer") << "Announcer" << int(QAccessible::StatusBar);
    QTest::newRow("announcement") << "Announcement" << int(QAccessible::Notification);
}

void TestSpeech::rolesAScreenReaderSpeaksFrom()
{
    QFETCH(QString, object);
    TProgram program;
    auto *widget = program.FMain.findChild<QWidget *>(object);
    QVERIFY(widget);
    QTEST(int(Role(widget)), "role");
}

void TestSpeech::theHeapPictureIsLabelledByTheLine()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 5);
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(program.FMain.IVisual);
    QVERIFY(picture);
    // Labelled only while it has the focus: as the context of a focused
    // mark inside it, it would say the line again before the mark.
    program.FMain.ENodeN1->setFocus(Qt::OtherFocusReason);
    QVERIFY(picture->relations(QAccessible::Label).isEmpty());
    program.FMain.IVisual->setFocus(Qt::OtherFocusReason);
    const auto labels = picture->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), program.Narration);
    QCOMPARE(labels.first().first->text(QAccessible::Name), program.Narration->Sentence());
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Heap picture"));
    QCOMPARE(picture->text(QAccessible::Description),
             TAreaDescription::DescribeArea(program.Lesson.Steps().back().Area));
    QVERIFY(picture->state().focusable);
}

void TestSpeech::everySentenceIsSpokenOnceAsItAppears()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 6);
    // Already on the picture: coming there reads the line, which is then
    // not announced over it.
    program.FMain.IVisual->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Heard heard(*program.Announcer);
    QStringList sentences;
    program.Narration->Said.Subscribe([&] { sentences.append(program.Narration->Sentence()); });
    // Every pause of a union, held by Manual and let go by PageDown: each
    // sentence is spoken within its own pause, before the next key.
    program.FMain.CBManual->setChecked(true);
    program.FMain.ENodeN2->setText(QStringLiteral("7"));
    int pauses = 0;
    QStringList spokenAtPauses;
    program.FMain.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &) {
        ++pauses;
        QTimer::singleShot(0, &program.FMain, [&] {
            // By then the announcer has spoken the step's sentence.
            spokenAtPauses.append(program.Announcer->Spoken());
            QTest::keyClick(&program.FMain, Qt::Key_PageDown);
        });
    });
    // Pressed without taking the focus, which stays on the picture.
    program.FMain.BUnion->click();
    QTRY_VERIFY(!program.FMain.CommandRunning());
    QTRY_COMPARE(heard.messages.size(), sentences.size());
    QCOMPARE(heard.messages, sentences);
    QVERIFY(pauses >= 3);
    QCOMPARE(spokenAtPauses, sentences.mid(0, spokenAtPauses.size()));
    // No sentence twice in a row.
    for (qsizetype i = 1; i < heard.messages.size(); ++i)
        QVERIFY2(heard.messages[i] != heard.messages[i - 1], qPrintable(heard.messages[i]));
}

void TestSpeech::theLineChangesItsNameOncePerStep()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 6);
    int steps = 0;
    int said = 0;
    QStringList names;
    program.FMain.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &) { ++steps; });
    program.Narration->Said.Subscribe([&] {
        ++said;
        names.append(program.Narration->accessibleName());
    });
    program.FMain.ENodeN2->setText(QStringLiteral("7"));
    QTest::mouseClick(program.FMain.BUnion, Qt::LeftButton);
    QTRY_VERIFY(!program.FMain.CommandRunning());
    QVERIFY(steps >= 3);
    // One sentence a step, each its whole sentence (the bus test counts the
    // events themselves, which the offscreen platform does not send).
    QCOMPARE(said, steps);
    for (const QString &name : names)
        QVERIFY(!name.endsWith(QChar(0x2026)));
    // The heap's description is read with the picture and by R, never set
    // as the widget's own description, whose every change is an event.
    QVERIFY(program.FMain.IVisual->accessibleDescription().isEmpty());
}

void TestSpeech::messagesOfOneTurnAreSpokenAsOne_data()
{
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("two sentences") << QStringList{"Right.", "Linked."} << "Right. Linked.";
    QTest::newRow("said again with more after it")
        << QStringList{"Done: 13 elements.", "Done: 13 elements. Next: extract, line 6 of 6."}
        << "Done: 13 elements. Next: extract, line 6 of 6.";
    QTest::newRow("said again") << QStringList{"Linked.", "Linked."} << "Linked.";
    QTest::newRow("a part of the one before") << QStringList{"Right: 19 is smaller. Linked.", "Linked."}
                                              << "Right: 19 is smaller. Linked.";
    QTest::newRow("empty ones left out") << QStringList{"", "Linked.", "  "} << "Linked.";
}

void TestSpeech::messagesOfOneTurnAreSpokenAsOne()
{
    QFETCH(QStringList, said);
    QWidget window;
    TAnnouncer announcer(&window);
    window.show();
    Heard heard(announcer);
    for (const QString &message : said)
        announcer.Announce(message);
    QVERIFY(heard.messages.isEmpty());
    QTRY_COMPARE(heard.messages.size(), 1);
    QTEST(heard.messages.first(), "spoken");
    QCOMPARE(announcer.Spoken(), heard.messages.first());
    // Each message is the notification shown anew, the only event a screen
    // reader speaks from wherever the focus is.
    QWidget *note = window.findChild<QWidget *>(QStringLiteral("Announcement"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    announcer.Announce(QStringLiteral("Again."));
    announcer.Flush();
    QCOMPARE(Text(note, QAccessible::Name), QStringLiteral("Again."));
    // In a later turn: the same message is not news, one that goes on from
    // it is spoken from where it ended, and one asked for again is spoken.
    announcer.Announce(QStringLiteral("Again."));
    announcer.Flush();
    announcer.Announce(QStringLiteral("Again. End of the lesson."));
    announcer.Flush();
    announcer.AnnounceAgain(QStringLiteral("End of the lesson."));
    announcer.Flush();
    QCOMPARE(heard.messages.mid(2), (QStringList{"End of the lesson.", "End of the lesson."}));
}

void TestSpeech::comingToThePictureReadsTheLineOnce()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    program.FMain.ENodeN1->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Heard heard(*program.Announcer);
    // The focus comes to the picture as the line changes: the screen reader
    // reads the line with the picture, so the announcer leaves it out and
    // speaks only what the line does not hold.
    program.FMain.IVisual->setFocus(Qt::OtherFocusReason);
    program.Narration->Say(QStringLiteral("Linked."));
    program.Announcer->Announce(QStringLiteral("Right: 19 is smaller."));
    QCoreApplication::processEvents();
    QCOMPARE(heard.messages, QStringList{QStringLiteral("Right: 19 is smaller.")});
    // From then on the line is news again.
    program.Narration->Say(QStringLiteral("Done."));
    QTRY_COMPARE(heard.messages.size(), 2);
    QCOMPARE(heard.messages.last(), QStringLiteral("Done."));
    // Coming to a control inside a group reads the group's name too (a
    // question's marks read the question): it is not announced again.
    program.FMain.ENodeN1->setFocus(Qt::OtherFocusReason);
    program.Announcer->Announce(QStringLiteral("Commands"));
    QCoreApplication::processEvents();
    QCOMPARE(heard.messages.size(), 2);
    program.Announcer->Announce(QStringLiteral("Commands"));
    QTRY_COMPARE(heard.messages.size(), 3);
}

void TestSpeech::rReadsTheSentenceAndTheHeapAgain()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 5);
    QTRY_COMPARE(program.Announcer->Spoken(), program.Narration->Sentence());
    Heard heard(*program.Announcer);
    program.FMain.IVisual->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(program.FMain.IVisual, Qt::Key_R);
    QTRY_COMPARE(heard.messages.size(), 1);
    QCOMPARE(heard.messages.first(), program.Narration->Sentence() + QLatin1Char(' ')
                                         + Text(program.FMain.IVisual, QAccessible::Description));
    QVERIFY(heard.messages.first().contains(QStringLiteral("5 elements")));
}

void TestSpeech::pageDownStepsFromEveryControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("lookingBack");
    for (const char *control : {"IVisual", "BRandomHeap", "BUnion", "BDelmin", "ENodeN1", "ENodeN2", "BAdd",
                                "TBSpeed", "CBManual", "CBPredict", "CBDiy", "BName", "BAbout", "BQuit", "BHelp"}) {
        QTest::addRow("%s, at a held pause", control) << control << false;
        QTest::addRow("%s, looking back", control) << control << true;
    }
}

void TestSpeech::pageDownStepsFromEveryControl()
{
    QFETCH(QString, control);
    QFETCH(bool, lookingBack);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, 6);
    QWidget *target = window.findChild<QWidget *>(control);
    QVERIFY2(target, qPrintable(control));
    window.TBSpeed->setValue(10);
    const QString sentence = program.Narration->Sentence();
    if (lookingBack) {
        // Two commands, then one step back: PageDown goes forward again.
        QTest::mouseClick(window.BAdd, Qt::LeftButton);
        window.TBSpeed->setValue(0);
        QTest::mouseClick(window.BAdd, Qt::LeftButton);
        QTRY_VERIFY(!window.CommandRunning());
        window.TBSpeed->setValue(10);
        const QString newest = program.Narration->Sentence();
        QTest::keyClick(&window, Qt::Key_PageUp);
        QVERIFY(program.Narration->Sentence() != newest);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_PageDown);
        QCOMPARE(program.Narration->Sentence(), newest);
    } else {
        // A union held at every pause: the first is let go by PageDown from
        // the control, the others by Next step; without the key, the
        // union would wait for ever.
        window.CBManual->setChecked(true);
        int pauses = 0;
        program.FMain.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &) {
            const bool first = pauses++ == 0;
            QTimer::singleShot(0, &window, [&, first] {
                if (!first) {
                    window.BName->click();
                    return;
                }
                target->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            });
        });
        window.ENodeN2->setText(QStringLiteral("3"));
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        QTRY_VERIFY(!window.CommandRunning());
        QVERIFY(pauses >= 3);
        QVERIFY(program.Narration->Sentence() != sentence);
        QVERIFY(window.CBManual->isChecked());
    }
    QCOMPARE(window.TBSpeed->value(), 10);
}

void TestSpeech::theSliderKeepsUpDownPlusAndMinus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Up: a shorter pause") << int(Qt::Key_Up) << 9;
    QTest::newRow("Down: a longer pause") << int(Qt::Key_Down) << 11;
    QTest::newRow("+: a longer pause") << int(Qt::Key_Plus) << 11;
    QTest::newRow("-: a shorter pause, not Decrease key") << int(Qt::Key_Minus) << 9;
    QTest::newRow("PageDown: unchanged") << int(Qt::Key_PageDown) << 10;
    QTest::newRow("PageUp: unchanged") << int(Qt::Key_PageUp) << 10;
    QTest::newRow("Right: unchanged") << int(Qt::Key_Right) << 10;
    QTest::newRow("Left: unchanged") << int(Qt::Key_Left) << 10;
    QTest::newRow("Home: unchanged") << int(Qt::Key_Home) << 10;
    QTest::newRow("End: unchanged") << int(Qt::Key_End) << 10;
}

void TestSpeech::theSliderKeepsUpDownPlusAndMinus()
{
    QFETCH(int, key);
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 4);
    program.FMain.TBSpeed->setValue(10);
    program.FMain.TBSpeed->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(program.FMain.TBSpeed, Qt::Key(key));
    QTEST(program.FMain.TBSpeed->value(), "expected");
    // No dialog opened over the window (minus is Decrease key elsewhere).
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(program.FMain.TBSpeed->hasFocus());
}

void TestSpeech::focusAfterCommandsDialogsAndWindows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Create heap by Space: back on the button") << "BRandomHeap" << "space" << "BRandomHeap";
    QTest::newRow("Add element by Space, with pauses") << "BAdd" << "space, paused" << "BAdd";
    QTest::newRow("during a command: on the picture") << "BUnion" << "space, held" << "IVisual";
    QTest::newRow("About closed by OK: back on About") << "BAbout" << "about" << "BAbout";
    QTest::newRow("Help closed: back on Help") << "BHelp" << "help" << "BHelp";
    QTest::newRow("the window itself: back on the control before") << "ENodeN1>FMain" << "nothing" << "ENodeN1";
}

void TestSpeech::focusAfterCommandsDialogsAndWindows()
{
    QFETCH(QString, start);
    QFETCH(QString, action);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, 5);
    QWidget *first = nullptr;
    for (const QString &name : start.split(QLatin1Char('>'))) {
        first = name == QLatin1String("FMain") ? &window : window.findChild<QWidget *>(name);
        QVERIFY(first);
        first->setFocus(Qt::OtherFocusReason);
    }
    QString during;
    if (action.startsWith(QLatin1String("space"))) {
        if (action.contains(QLatin1String("paused")))
            window.TBSpeed->setValue(1);
        if (action.contains(QLatin1String("held"))) {
            window.CBManual->setChecked(true);
            window.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &) {
                QTimer::singleShot(0, &window, [&] {
                    if (during.isEmpty() && QApplication::focusWidget())
                        during = QApplication::focusWidget()->objectName();
                    window.CBManual->setChecked(false);
                    window.BName->click();
                });
            });
        }
        QTest::keyClick(first, Qt::Key_Space);
        QTRY_VERIFY(!window.CommandRunning());
    } else if (action == QLatin1String("about") || action == QLatin1String("help")) {
        QTimer::singleShot(0, &window, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            if (action == QLatin1String("about"))
                program.About().Button1->click();
            else
                dialog->close();
        });
        QTest::keyClick(first, Qt::Key_Space);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QFETCH(QString, expected);
    if (action.contains(QLatin1String("held")))
        QCOMPARE(during, expected);
    else
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), expected);
    // Never left on the window itself.
    QTRY_VERIFY(QApplication::focusWidget() != &window);
}

void TestSpeech::aLessonStartsOnTheHeapPicture()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    program.FMain.TBSpeed->setFocus(Qt::OtherFocusReason);
    emit program.LessonRunner->Started();
    QCOMPARE(QApplication::focusWidget(), program.FMain.IVisual);
}

void TestSpeech::helpHasACaretAndAboutItsText()
{
    TProgram program;
    QVERIFY(program.Help().HelpText->isReadOnly());
    QVERIFY(program.Help().HelpText->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    TFAbout &about = program.About();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(Text(&about, QAccessible::Description).contains(QStringLiteral("Session seed:")));
    QVERIFY(Text(&about, QAccessible::Description).contains(QStringLiteral("Quorvel version")));
    about.close();
}

void TestSpeech::theEntryDialogSpeaksItsLiveCheck()
{
    TEntryDialog dialog(nullptr, QStringLiteral("Decrease key"), QStringLiteral("The key:"), [](const QString &text) {
        if (text.isEmpty())
            return TEntryVerdict{false, QStringLiteral("Type a key.")};
        return TEntryVerdict{text == QLatin1String("7"), QStringLiteral("There is no %1 in the heap.").arg(text)};
    });
    TAnnouncer *announcer = dialog.Speech;
    QVERIFY(announcer);
    QStringList spoken;
    announcer->Announced.Subscribe([&](const QString &message) { spoken.append(message); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The first verdict is read with the field; each new one is spoken.
    QTest::keyClicks(dialog.Field, QStringLiteral("1"));
    QTRY_COMPARE(spoken, QStringList{QStringLiteral("There is no 1 in the heap.")});
    QTest::keyClick(dialog.Field, Qt::Key_Backspace);
    QTest::keyClicks(dialog.Field, QStringLiteral("4"));
    QTRY_COMPARE(spoken.size(), 2);
    QCOMPARE(spoken.last(), QStringLiteral("There is no 4 in the heap."));
    QCOMPARE(dialog.Field->accessibleDescription(), spoken.last());
}

void TestSpeech::f2SaysWhereThePseudocodeStands()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 5);
    QTest::keyClick(&program.FMain, Qt::Key_F2);
    QVERIFY(program.Pseudocode->isVisible());
    QTRY_VERIFY(program.Announcer->Spoken().contains(QStringLiteral("Pseudocode window open. ")
                                                     + program.Pseudocode->accessibleDescription()));
    QTest::keyClick(&program.FMain, Qt::Key_F2);
    QTRY_COMPARE(program.Announcer->Spoken(), QStringLiteral("Pseudocode window closed."));
}

QTEST_MAIN(TestSpeech)
#include "TestSpeech.moc"
