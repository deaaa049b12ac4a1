// The command panel's refusal holds for every way of pressing its buttons:
// a click, a key on the button and an assistive tool's press action (what
// a screen reader's "press" calls, without any input event) all leave the
// heap as it is while a lesson waits before its next command and while a
// union is held by Manual; once the refusal ends, the same press runs.

#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TFMain.h"
#include "THeap.h"
#include "TLessonReader.h"
#include "TLessonRunner.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ProgramFixture;

namespace {

QPushButton *PanelButton(TFMain &window, const QString &name)
{
    return window.Panel1->findChild<QPushButton *>(name);
}

// Presses the button the way named: a click on it, Space on it, or the
// press action of its accessible object. The press action may click a
// moment later (an animated click): the press is over once the button is
// up again.
void Press(QPushButton *button, const QString &how)
{
    if (how == u"click") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == u"key") {
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(button);
        QVERIFY(access && access->actionInterface());
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QTRY_VERIFY(!button->isDown());
}

// The heap on display, as a text that a command of any kind changes.
QString HeapText(const TFMain &window)
{
    if (!window.CurrentHeap)
        return QString();
    QStringList keys;
    for (const auto &tree : window.CurrentHeap->Trees())
        keys.append(QString::number(tree->Root()->Key));
    return QStringLiteral("%1: %2").arg(window.CurrentHeap->Count).arg(keys.join(QLatin1Char(' ')));
}

} // namespace

class TestPressRefused : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pressesAreRefusedWhileTheGateHolds_data();
    void pressesAreRefusedWhileTheGateHolds();
    void theSamePressRunsOnceAllowed_data();
    void theSamePressRunsOnceAllowed();
};

void TestPressRefused::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPressRefused::pressesAreRefusedWhileTheGateHolds_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("how");

    for (const char *holder : {"a lesson waits", "a union is held"}) {
        for (const char *button : {"BRandomHeap", "BUnion", "BAdd", "BDelmin"}) {
            for (const char *how : {"click", "key", "press action"})
                QTest::addRow("%s: %s by %s", holder, button, how) << holder << button << how;
        }
    }
}

void TestPressRefused::pressesAreRefusedWhileTheGateHolds()
{
    QFETCH(QString, holder);
    QFETCH(QString, button);
    QFETCH(QString, how);

    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &window = program.FMain;
    window.ENodeN1->setText(QStringLiteral("6"));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
    window.ENodeN1->setText(QStringLiteral("10"));
    window.ENodeN2->setText(QStringLiteral("4"));
    window.CBManual->setChecked(true);

    QPushButton *pressed = PanelButton(window, button);
    QVERIFY(pressed);
    QString before;
    QString during;
    int gatesSeen = 0;
    // Pressed at the first hold (the lesson's wait before its first
    // command, or the union's second heap shown), then let go at every hold.
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        QTimer::singleShot(0, &window, [&] {
            if (gatesSeen++ == 0) {
                before = HeapText(window);
                Press(pressed, how);
                during = HeapText(window);
            }
            window.Gate->NextStep();
        });
    });

    if (holder == u"a lesson waits") {
        QVERIFY(program.LessonRunner->Start(TLessonReader::Parse("create 9 4 7 1 8 2\nextract\n", QStringLiteral("a")),
                                            QStringLiteral("lesson.quorvel")));
        QTRY_VERIFY(gatesSeen > 0);
        QTRY_VERIFY(!program.LessonRunner->Running());
    } else {
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
    }

    QVERIFY(gatesSeen > 0);
    QVERIFY(!before.isEmpty());
    QCOMPARE(during, before);
    // The heap went on as the lesson or the union made it: the held
    // command alone changed it. The lesson's extraction leaves 5 of its 6
    // keys, the union 6 + 4; a Create heap let through would leave 10 there,
    // a second union or an extraction other counts.
    QCOMPARE(window.CurrentHeap->Count, holder == u"a lesson waits" ? 5 : 10);
}

void TestPressRefused::theSamePressRunsOnceAllowed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("key") << "key";
    QTest::newRow("press action") << "press action";
}

void TestPressRefused::theSamePressRunsOnceAllowed()
{
    QFETCH(QString, how);

    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &window = program.FMain;
    window.ENodeN1->setText(QStringLiteral("6"));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
    window.ENodeN1->setText(QStringLiteral("10"));
    window.BRandomHeap->setFocus(Qt::OtherFocusReason);

    Press(window.BRandomHeap, how);

    QCOMPARE(window.CurrentHeap->Count, 10);
}

QTEST_MAIN(TestPressRefused)
#include "TestPressRefused.moc"
