// The help text's key list against the program's keys: every key the main
// window binds (a shortcut, a menu action's key, or a key a menu item names
// after its text) is listed, every listed key exists, the actions of the
// drawing area's menu are listed under their own keys, and the toggles'
// keys listed turn on and off what the help text says they do. The help text is the
// one shipped in the source folder, where the tests run.

#include "TCostView.h"
#include "TCostWindow.h"
#include "TDiy.h"
#include "TFMain.h"
#include "TPredict.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTest>

#include <functional>
#include <map>

namespace {

// A key as one string in Qt's portable form, without the keypad flag: the
// keypad's keys do what the main keyboard's do.
QString Portable(const QKeySequence &keys)
{
    if (keys.isEmpty())
        return QString();
    const QKeyCombination first = keys[0];
    return QKeySequence(QKeyCombination(first.keyboardModifiers() & ~Qt::KeypadModifier, first.key()))
        .toString(QKeySequence::PortableText);
}

// The help text writes a few keys by their full names, as a keyboard's
// caps do, where Qt abbreviates them.
QString FromHelp(QString name)
{
    static const std::map<QString, QString> full{{QStringLiteral("PageDown"), QStringLiteral("PgDown")},
                                                 {QStringLiteral("PageUp"), QStringLiteral("PgUp")},
                                                 {QStringLiteral("Delete"), QStringLiteral("Del")},
                                                 {QStringLiteral("Escape"), QStringLiteral("Esc")},
                                                 {QStringLiteral("- (minus)"), QStringLiteral("-")}};
    if (const auto found = full.find(name); found != full.end())
        name = found->second;
    return Portable(QKeySequence::fromString(name, QKeySequence::PortableText));
}

// The entries of the help text's KEYS section: each description's first
// line with the keys written before it. A line of the list starts with its
// keys and has its description after two blanks or more; a description's
// further lines are indented, and the prose after the list has single
// blanks only.
std::map<QString, QStringList> HelpKeyList(QString &why)
{
    std::map<QString, QStringList> entries;
    QFile file(QStringLiteral("Readme.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("Readme.txt not found; the tests run from the source folder");
        return entries;
    }
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral("KEYS"));
    if (start < 0) {
        why = QStringLiteral("Readme.txt has no KEYS section");
        return entries;
    }
    static const QRegularExpression entry(QStringLiteral("^(\\S.*?\\S|\\S)  +(\\S.*)$"));
    static const QRegularExpression range(QStringLiteral("^(\\d) to (\\d)$"));
    for (qsizetype i = start + 2; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QRegularExpressionMatch match = entry.match(lines[i]);
        if (!match.hasMatch())
            continue;
        QStringList keys;
        for (const QString &name : match.captured(1).split(QStringLiteral(", "))) {
            const QRegularExpressionMatch digits = range.match(name);
            if (digits.hasMatch()) {
                for (int digit = digits.captured(1).toInt(); digit <= digits.captured(2).toInt(); ++digit)
                    keys << QString::number(digit);
                continue;
            }
            const QString key = FromHelp(name);
            if (key.isEmpty()) {
                why = QStringLiteral("Readme.txt names a key Qt does not know: \"%1\"").arg(name);
                return {};
            }
            keys << key;
        }
        entries[match.captured(2)] = keys;
    }
    return entries;
}

QSet<QString> AllOf(const std::map<QString, QStringList> &entries)
{
    QSet<QString> all;
    for (const auto &[description, keys] : entries)
        all.unite(QSet<QString>(keys.begin(), keys.end()));
    return all;
}

// Every key the main window and its features bind to a command.
QSet<QString> ProgramKeys(TFMain &window)
{
    QSet<QString> keys;
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>())
        keys << Portable(shortcut->key());
    for (const QAction *action : window.findChildren<QAction *>()) {
        for (const QKeySequence &key : action->shortcuts())
            keys << Portable(key);
        // A menu item whose key is handled by an event filter names it after a tab.
        const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            keys << FromHelp(action->text().mid(tab + 1));
    }
    keys.remove(QString());
    return keys;
}

using TState = std::function<bool(TProgram &)>;

} // namespace

Q_DECLARE_METATYPE(TState)

class TestHelpKeys : public QObject {
    Q_OBJECT

private slots:
    void everyKeyListed();
    void everyListedKeyExists();
    void actionUnderItsKey_data();
    void actionUnderItsKey();
    void keyDoesWhatItSays_data();
    void keyDoesWhatItSays();
};

void TestHelpKeys::everyKeyListed()
{
    QString why;
    const QSet<QString> listed = AllOf(HelpKeyList(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    TProgram program;
    QSet<QString> unlisted = ProgramKeys(program.FMain) - listed;
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringList(unlisted.begin(), unlisted.end()).join(QStringLiteral(" "))));
}

void TestHelpKeys::everyListedKeyExists()
{
    QString why;
    QSet<QString> listed = AllOf(HelpKeyList(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Keys the focused widget takes, which no shortcut may: the focused
    // button's Enter and Space, and Tab moving between a question's answers.
    for (const char *byFocus : {"Enter", "Space", "Tab"})
        QVERIFY2(listed.remove(QLatin1String(byFocus)), byFocus);
    TProgram program;
    const QSet<QString> unknown = listed - ProgramKeys(program.FMain);
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringList(unknown.begin(), unknown.end()).join(QStringLiteral(" "))));
}

void TestHelpKeys::actionUnderItsKey_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("action");
    QTest::newRow("Add key") << QStringLiteral("Add key...") << QStringLiteral("AddKeyAction");
    QTest::newRow("Decrease key") << QStringLiteral("Decrease key...") << QStringLiteral("DecreaseKeyAction");
    QTest::newRow("Delete node") << QStringLiteral("Delete node") << QStringLiteral("DeleteNodeAction");
    QTest::newRow("open a lesson") << QStringLiteral("open a lesson file") << QStringLiteral("OpenLessonAction");
    QTest::newRow("stop the lesson") << QStringLiteral("stop the lesson") << QStringLiteral("StopLessonAction");
    QTest::newRow("cost view") << QStringLiteral("the cost view") << QStringLiteral("CostViewAction");
    QTest::newRow("presentation view") << QStringLiteral("the presentation view; F11 or")
                                       << QStringLiteral("PresentAction");
    QTest::newRow("copy picture") << QStringLiteral("copy the picture") << QStringLiteral("CopyPictureAction");
    QTest::newRow("save picture") << QStringLiteral("save the picture") << QStringLiteral("SavePictureAction");
    QTest::newRow("save lesson") << QStringLiteral("save the lesson") << QStringLiteral("SaveLessonAction");
    QTest::newRow("copy transcript") << QStringLiteral("copy the transcript")
                                     << QStringLiteral("CopyTranscriptAction");
    QTest::newRow("step back") << QStringLiteral("one step back") << QStringLiteral("StepBackAction");
}

void TestHelpKeys::actionUnderItsKey()
{
    QFETCH(QString, description);
    QFETCH(QString, action);
    QString why;
    const std::map<QString, QStringList> entries = HelpKeyList(why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const auto entry = entries.find(description);
    QVERIFY2(entry != entries.end(), "the help text's key list has no such line");
    TProgram program;
    const auto *found = program.FMain.findChild<QAction *>(action);
    QVERIFY(found);
    QStringList keys;
    for (const QKeySequence &key : found->shortcuts())
        keys << Portable(key);
    if (const qsizetype tab = found->text().indexOf(QLatin1Char('\t')); tab >= 0)
        keys << FromHelp(found->text().mid(tab + 1));
    QVERIFY2(!keys.isEmpty(), "the action has no key");
    for (const QString &key : keys)
        QVERIFY2(entry->second.contains(key), qPrintable(key + QStringLiteral(" not in ") + entry->second.join(u' ')));
}

void TestHelpKeys::keyDoesWhatItSays_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<TState>("state");
    QTest::newRow("Manual") << QStringLiteral("Manual on or off")
                            << TState([](TProgram &program) { return program.FMain.CBManual->isChecked(); });
    QTest::newRow("Predict") << QStringLiteral("Predict on or off")
                             << TState([](TProgram &program) { return program.Predict->Box()->isChecked(); });
    QTest::newRow("Do it yourself") << QStringLiteral("Do it yourself on or off")
                                    << TState([](TProgram &program) { return program.Diy->Box()->isChecked(); });
    QTest::newRow("pseudocode window") << QStringLiteral("the pseudocode window")
                                       << TState([](TProgram &program) { return program.Pseudocode->isVisible(); });
    QTest::newRow("cost view") << QStringLiteral("the cost view") << TState([](TProgram &program) {
        return program.Cost->Window() && program.Cost->Window()->isVisible();
    });
}

// The keys bound by shortcuts of their own, which name no action: each key
// the help text lists for a toggle turns it on, and pressed again off.
void TestHelpKeys::keyDoesWhatItSays()
{
    QFETCH(QString, description);
    QFETCH(TState, state);
    QString why;
    const std::map<QString, QStringList> entries = HelpKeyList(why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const auto entry = entries.find(description);
    QVERIFY2(entry != entries.end(), "the help text's key list has no such line");
    for (const QString &key : entry->second) {
        TProgram program;
        program.FMain.show();
        QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
        QVERIFY(!state(program));
        const QKeyCombination typed = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
        QTest::keyClick(&program.FMain, typed.key(), typed.keyboardModifiers());
        QTRY_VERIFY2(state(program), qPrintable(key));
        program.FMain.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
        QTest::keyClick(&program.FMain, typed.key(), typed.keyboardModifiers());
        QTRY_VERIFY2(!state(program), qPrintable(key));
    }
}

QTEST_MAIN(TestHelpKeys)

#include "TestHelpKeys.moc"
