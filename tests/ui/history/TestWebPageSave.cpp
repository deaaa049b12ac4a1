// Save lesson as web page… from the whole program: the drawing area's menu
// holds it with Ctrl+Shift+W, which asks where to save with an .html name
// in the exports' folder and writes the page of the steps the history
// holds, looking back too; a page that cannot be written is reported in the
// error box, leaves nothing behind, keeps an existing file as it was and
// does not become the next dialog's folder; and saving changes nothing
// that is shown or recorded.

#include "ErrorBoxReader.h"
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TAreaMenu.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "THistoryExports.h"
#include "THistoryView.h"
#include "TNarrationLine.h"
#include "TProgram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// The worked union: 17, 58 and 42, then a second heap of 5 and three links.
void WorkedUnion(TFMain &main)
{
    TChosenKeys::Create(main, {17, 58, 42});
    main.ENodeN2->setText(QStringLiteral("5"));
    QTest::mouseClick(main.BUnion, Qt::LeftButton);
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Answers the save dialog with a path and keeps what it was offered.
struct TAnswer {
    QString path;
    QString suggested;
    QString filter;
    int asked = 0;

    void Answer(THistoryExports &exports)
    {
        exports.AskPath = [this](const QString &, const QString &offered, const QString &types) {
            ++asked;
            suggested = offered;
            filter = types;
            return path;
        };
    }
};

} // namespace

class TestWebPageSave : public QObject {
    Q_OBJECT

private slots:
    void menuAndKeySaveThePage();
    void unwritablePageIsReported_data();
    void unwritablePageIsReported();
};

void TestWebPageSave::menuAndKeySaveThePage()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    QVERIFY(!program.Exports->SaveWebPage->isEnabled());
    QVERIFY(program.AreaMenu->Menu()->actions().contains(program.Exports->SaveWebPage));
    QCOMPARE(program.Exports->SaveWebPage->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));
    WorkedUnion(main);
    QVERIFY(program.Exports->SaveWebPage->isEnabled());
    QTest::keyClick(&main, Qt::Key_PageUp);
    const std::size_t steps = program.Lesson.Steps().size();
    const TLessonStep *shown = program.History->ShownStep();
    const QString said = program.Narration->Sentence();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A name typed without its ending gets ".html".
    TAnswer answer{dir.filePath(QStringLiteral("union"))};
    answer.Answer(*program.Exports);
    QTest::keyClick(&main, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answer.asked, 1);
    QVERIFY2(QFileInfo(answer.suggested).fileName().startsWith(QStringLiteral("quorvel-lesson-"))
                 && answer.suggested.endsWith(QStringLiteral(".html")),
             qPrintable(answer.suggested));
    QVERIFY(answer.filter.contains(QStringLiteral("*.html")));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("union.html")});
    const QString page = QString::fromUtf8(Contents(dir.filePath(QStringLiteral("union.html"))));
    QCOMPARE(page.count(QStringLiteral("<article class=\"step\"")), int(steps));
    for (const TLessonStep &step : program.Lesson.Steps())
        QVERIFY2(page.contains(step.Narration.toHtmlEscaped()), qPrintable(step.Narration));
    // The cost table has a row for each of the two commands.
    QCOMPARE(page.mid(page.indexOf(QStringLiteral("id=\"cost\""))).count(QStringLiteral("<tr>")), 1 + 2);
    // Nothing shown or recorded changed, and the next dialog opens there.
    QCOMPARE(program.Lesson.Steps().size(), steps);
    QCOMPARE(program.History->ShownStep(), shown);
    QCOMPARE(program.Narration->Sentence(), said);
    answer.path.clear();
    program.Exports->SaveLesson->trigger();
    QCOMPARE(QFileInfo(answer.suggested).absolutePath(), dir.path());
}

void TestWebPageSave::unwritablePageIsReported_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");

    // Relative to a fresh folder that holds "plain.txt" and "old.html".
    QTest::newRow("no such folder") << "missing/lesson.html" << "No such file or directory";
    QTest::newRow("a file where a folder should be") << "plain.txt/lesson.html" << "Not a directory";
    // The limit on a file's size stands in for a full disk.
    QTest::newRow("disk full midway") << "old.html" << "File too large";
    QTest::newRow("into /proc") << "/proc/lesson.html" << "";
}

void TestWebPageSave::unwritablePageIsReported()
{
    QFETCH(QString, target);
    QFETCH(QString, why);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    WorkedUnion(program.FMain);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old(3000, 'o');
    for (const char *name : {"plain.txt", "old.html"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    const QString before = program.Exports->Folder();
    TAnswer answer{QDir(dir.path()).filePath(target)};
    answer.Answer(*program.Exports);

    ErrorBoxReader boxes;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (why == u"File too large")
            limit = std::make_unique<FileSizeLimit>(8 * 1024);
        program.Exports->SaveWebPage->trigger();
    }
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains(QDir::toNativeSeparators(answer.path)), qPrintable(boxes.texts[0]));
    QVERIFY2(boxes.texts[0].contains(why), qPrintable(boxes.texts[0]));
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("old.html"), QStringLiteral("plain.txt")}));
    QCOMPARE(Contents(dir.filePath(QStringLiteral("old.html"))), old);
    QCOMPARE(program.Exports->Folder(), before);
}

QTEST_MAIN(TestWebPageSave)
#include "TestWebPageSave.moc"
