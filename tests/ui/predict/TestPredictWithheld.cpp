// While a question of Predict waits, no accessible name or description in
// the main window or the presentation view, hidden objects' included (a
// screen reader can reach them), says its answer: the links a union will
// make, the root that becomes the parent, the root Extract minimum removes,
// the swaps of a rise.

#include "../diy/DiyDriver.h"
#include "RiseFixture.h"
#include "TPredict.h"
#include "TPresent.h"
#include "TPresentView.h"
#include "TQuestion.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace DiyDriver;

namespace {

// Every name and description under an object, as a screen reader walks
// them, whether the objects are shown or not.
void CollectTexts(QAccessibleInterface *object, QStringList &texts, int depth = 0)
{
    if (!object || !object->isValid() || depth > 40)
        return;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
        const QString text = object->text(kind);
        if (!text.isEmpty())
            texts.append(text);
    }
    for (int i = 0; i < object->childCount(); ++i)
        CollectTexts(object->child(i), texts, depth + 1);
}

// Phrases that would give away the answer of a waiting question: the
// reason its verdict gives ("8 is smaller than 17", "9 is the smallest root
// key", "11 + 101 in binary has 3 carries"), and for the links the binary
// view's count of the carries.
QStringList GiveAways(const TQuestion &question)
{
    QString reason = question.Judge(question.RightChoice()).Text.section(QStringLiteral(": "), 1);
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (const qsizetype as = reason.indexOf(QStringLiteral(", as ")); as >= 0)
        reason = reason.mid(as + 5);
    QStringList phrases{reason.section(QStringLiteral(", "), 0, 0)};
    if (question.Kind() == TQuestionKind::Links) {
        const std::int32_t links = question.Choices()[question.RightChoice()];
        phrases << QStringLiteral("makes %1 carr").arg(links) << QStringLiteral("of %1, one per carry").arg(links);
    }
    return phrases;
}

} // namespace

class TestPredictWithheld : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noTextGivesTheAnswerAway_data();
    void noTextGivesTheAnswerAway();
};

void TestPredictWithheld::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPredictWithheld::noTextGivesTheAnswerAway_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("presenting");

    for (const bool presenting : {false, true}) {
        const char *where = presenting ? "with the presentation view" : "in the main window";
        QTest::addRow("links, %s", where) << "union" << int(TQuestionKind::Links) << presenting;
        QTest::addRow("parent, %s", where) << "union" << int(TQuestionKind::Parent) << presenting;
        QTest::addRow("removed, %s", where) << "extraction" << int(TQuestionKind::Removed) << presenting;
        QTest::addRow("swaps, %s", where) << "decrease" << int(TQuestionKind::Swaps) << presenting;
    }
}

void TestPredictWithheld::noTextGivesTheAnswerAway()
{
    QFETCH(QString, command);
    QFETCH(int, kind);
    QFETCH(bool, presenting);

    TProgram program;
    if (command == u"decrease") {
        QVERIFY(ProgramFixture::ShowProgram(program));
        RiseFixture::ShowHeap(program, RiseFixture::Example());
    } else {
        QVERIFY(Prepare(program, command));
    }
    if (presenting)
        program.Present->Open();
    program.Predict->Box()->setChecked(true);
    int asked = 0;
    QStringList leaks;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        const TQuestion question = *program.Predict->Question();
        if (int(question.Kind()) == kind) {
            ++asked;
            QStringList texts;
            CollectTexts(QAccessible::queryAccessibleInterface(&program.FMain), texts);
            if (presenting)
                CollectTexts(QAccessible::queryAccessibleInterface(program.Present->View()), texts);
            for (const QString &text : texts) {
                for (const QString &giveAway : GiveAways(question)) {
                    if (text.contains(giveAway))
                        leaks.append(text);
                }
            }
        }
        QTimer::singleShot(0, program.Predict, [&program] {
            if (program.Predict->Question())
                program.Predict->ShowAnswer();
        });
    });

    if (command == u"decrease")
        QVERIFY(RiseFixture::Run(program, 53, 1));
    else
        RunCommand(program, command);

    QVERIFY(asked > 0);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestPredictWithheld)
#include "TestPredictWithheld.moc"
