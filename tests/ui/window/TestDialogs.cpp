#include "AboutU.h"
#include "ErrorBox.h"
#include "HelpFileFixture.h"
#include "HelpU.h"
#include "TInputBlocker.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <stdexcept>

#include <unistd.h>

namespace {

using HelpFileFixture::Lines;
using HelpFileFixture::CurrentDirGuard;

using DialogAction = std::function<void(QDialog &)>;

const QStringList DesignedHelpLines{QStringLiteral(" Quorvel"), QString()};

// Runs the dialog modally, as the main window does, and performs the action
// once it is shown. A dialog the action fails to close is closed after a
// while past its own handlers, so that a fault fails the test instead of
// hanging it.
bool ExecAndAct(QDialog &dialog, const DialogAction &action)
{
    bool timedOut = false;
    QTimer::singleShot(0, &dialog, [&dialog, &action] { action(dialog); });
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &dialog, [&dialog, &timedOut] {
        timedOut = true;
        dialog.QDialog::done(QDialog::Rejected);
    });
    rescue.start(5000);
    dialog.exec();
    return !timedOut;
}

bool WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The message FormCreate throws, or an empty text when it does not throw.
QString FormCreateError(TFHelp &help)
{
    try {
        help.FormCreate();
    } catch (const std::runtime_error &error) {
        return QString::fromLocal8Bit(error.what());
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(DialogAction)

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void aboutLayout();
    void aboutClosing_data();
    void aboutClosing();
    void aboutCanBeShownAgain();
    void escapeClosesNeither_data();
    void escapeClosesNeither();
    void helpLayout();
    void helpCloses();
    void helpLoads_data();
    void helpLoads();
    void helpLoadFails_data();
    void helpLoadFails();
    void helpLoadFailureShowsErrorBox();
    void shippedHelpFile();
};

void TestDialogs::aboutLayout()
{
    TFAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(295, 146));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.pos(), QPoint(366, 222));
    QVERIFY(about.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(about.font().pixelSize(), 11);

    QCOMPARE(about.RichEdit1->geometry(), QRect(8, 16, 281, 81));
    QCOMPARE(about.RichEdit1->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(about.RichEdit1->font().pixelSize(), 13);
    QVERIFY(about.RichEdit1->font().bold());
    // Out of the user's reach, yet not greyed.
    QVERIFY(about.RichEdit1->isEnabled());
    QVERIFY(about.RichEdit1->isReadOnly());
    QCOMPARE(about.RichEdit1->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(about.RichEdit1->focusPolicy(), Qt::NoFocus);

    const QTextDocument *text = about.RichEdit1->document();
    QCOMPARE(text->blockCount(), 4);
    QCOMPARE(text->firstBlock().text(), QStringLiteral("Quorvel version 1.0"));
    // Every line must fit on one row and all of them into the box, which has
    // no scroll bar to reach a hidden rest.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        QVERIFY2(!block.text().isEmpty(), "an About line is empty");
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
    }
    QVERIFY(text->documentLayout()->documentSize().height() <= about.RichEdit1->viewport()->height());

    QCOMPARE(about.Button1->text(), QStringLiteral("OK"));
    QCOMPARE(about.Button1->geometry(), QRect(88, 112, 97, 25));
}

void TestDialogs::aboutClosing_data()
{
    QTest::addColumn<DialogAction>("action");
    QTest::addColumn<int>("enableSignals");

    // OK closes and enables, and the closing clicks OK once more.
    QTest::newRow("OK clicked") << DialogAction([](QDialog &dialog) {
        QTest::mouseClick(static_cast<TFAbout &>(dialog).Button1, Qt::LeftButton);
    }) << 2;
    QTest::newRow("close()") << DialogAction([](QDialog &dialog) { dialog.close(); }) << 1;
    QTest::newRow("close event sent") << DialogAction([](QDialog &dialog) {
        QCloseEvent event;
        QApplication::sendEvent(&dialog, &event);
    }) << 1;
    // The route of the frame's close button: the window system asks the
    // native window to close.
    QTest::newRow("frame close button") << DialogAction([](QDialog &dialog) { dialog.windowHandle()->close(); }) << 1;
}

void TestDialogs::aboutClosing()
{
    QFETCH(DialogAction, action);
    QFETCH(int, enableSignals);

    QWidget main;
    auto *button = new QPushButton(QStringLiteral("Command"), &main);
    auto *blocker = new TInputBlocker(&main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QSignalSpy clicks(button, &QPushButton::clicked);

    // A window of its own, as in the program: a child of the blocked window
    // would have its input refused with the rest of that window.
    TFAbout about;
    QSignalSpy enabled(&about, &TFAbout::EnableMain);
    connect(&about, &TFAbout::EnableMain, blocker, [blocker] { blocker->SetEnabled(true); });

    blocker->SetEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);

    QVERIFY(ExecAndAct(about, action));
    QVERIFY(about.isHidden());
    QCOMPARE(enabled.count(), enableSignals);
    QVERIFY(blocker->Enabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestDialogs::aboutCanBeShownAgain()
{
    // The window is made once and shown many times; every showing must end
    // by enabling the main window again.
    TFAbout about;
    QSignalSpy enabled(&about, &TFAbout::EnableMain);
    QVERIFY(ExecAndAct(about, [](QDialog &dialog) { dialog.close(); }));
    QCOMPARE(enabled.count(), 1);
    QVERIFY(ExecAndAct(about, [](QDialog &dialog) { dialog.windowHandle()->close(); }));
    QCOMPARE(enabled.count(), 2);
    QCOMPARE(about.pos(), QPoint(366, 222));
    // Ending a showing that is already over is no closing of the window.
    about.reject();
    about.close();
    QCOMPARE(enabled.count(), 2);
}

void TestDialogs::escapeClosesNeither_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("About") << false;
    QTest::newRow("Help") << true;
}

void TestDialogs::escapeClosesNeither()
{
    QFETCH(bool, help);

    TFAbout about;
    TFHelp helpWindow;
    QDialog &dialog = help ? static_cast<QDialog &>(helpWindow) : about;
    QSignalSpy finished(&dialog, &QDialog::finished);
    bool visibleAfterEscape = false;
    const bool closed = ExecAndAct(dialog, [&visibleAfterEscape](QDialog &shown) {
        // Esc goes to whichever control holds the focus and, unhandled
        // there, on to the dialog.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &shown;
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(&shown, Qt::Key_Escape);
        visibleAfterEscape = shown.isVisible();
        shown.close();
    });
    QVERIFY(visibleAfterEscape);
    // Only the close() made after the presses ended the showing.
    QVERIFY(closed);
    QCOMPARE(finished.count(), 1);
}

void TestDialogs::helpLayout()
{
    TFHelp help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
    QCOMPARE(help.size(), QSize(370, 395));
    QCOMPARE(help.minimumSize(), help.maximumSize());
    QCOMPARE(help.pos(), QPoint(206, 158));
    QVERIFY(help.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!help.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!help.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(help.font().pixelSize(), 11);

    QCOMPARE(help.HelpText->geometry(), QRect(8, 8, 353, 377));
    QVERIFY(help.HelpText->isReadOnly());
    QCOMPARE(help.HelpText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(help.HelpText->verticalScrollBar()->isVisible());
    // Nothing is loaded before FormCreate runs.
    QCOMPARE(Lines(help.HelpText), DesignedHelpLines);
}

void TestDialogs::helpCloses()
{
    TFHelp help;
    QVERIFY(ExecAndAct(help, [](QDialog &dialog) { dialog.windowHandle()->close(); }));
    QVERIFY(help.isHidden());
}

void TestDialogs::helpLoads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("LF") << QByteArray("a\nb\nc\n") << abc;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << abc;
    QTest::newRow("CR") << QByteArray("a\rb\rc\r") << abc;
    QTest::newRow("mixed endings") << QByteArray("a\rb\r\nc\n") << abc;
    QTest::newRow("no ending after the last line") << QByteArray("a\nb\nc") << abc;
    QTest::newRow("empty lines kept")
        << QByteArray("a\n\n\r\n\rb\n") << QStringList{"a", "", "", "", "b"};
    QTest::newRow("LF CR is two endings") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("CR CR LF is two endings") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("blanks and tabs kept") << QByteArray(" Quorvel \t x\n") << QStringList{" Quorvel \t x"};
    QTest::newRow("bytes above 127 are Latin-1")
        << QByteArray("caf\xe9\n\xa9 \xff\n")
        << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("\u00a9 \u00ff")};
    QTest::newRow("bytes that are not UTF-8 stay one character each")
        << QByteArray("\xc3\xa9") << QStringList{QStringLiteral("\u00c3\u00a9")};
    QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
}

void TestDialogs::helpLoads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);

    CurrentDirGuard current;
    QVERIFY(current.isValid());
    QVERIFY(WriteFile(QStringLiteral("Readme.txt"), bytes));

    TFHelp help;
    QCOMPARE(FormCreateError(help), QString());
    QCOMPARE(Lines(help.HelpText), lines);
}

void TestDialogs::helpLoadFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("folder named Readme.txt") << QStringLiteral("folder");
    QTest::newRow("file without read permission") << QStringLiteral("no permission");
    QTest::newRow("file that opens but cannot be read") << QStringLiteral("read error");
}

void TestDialogs::helpLoadFails()
{
    QFETCH(QString, kind);

    CurrentDirGuard current;
    QVERIFY(current.isValid());
    const QString name = QStringLiteral("Readme.txt");
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(name));
    } else if (kind == u"no permission") {
        QVERIFY(WriteFile(name, "text\n"));
        QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions()));
        if (::access(name.toLocal8Bit().constData(), R_OK) == 0)
            QSKIP("this user may read any file; the read error row covers an unreadable file");
    } else if (kind == u"read error") {
        // Opening the process's own memory succeeds; reading from offset 0
        // fails because nothing is mapped there. This works for root too.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), name));
    }

    TFHelp help;
    QCOMPARE(FormCreateError(help), QStringLiteral("Cannot open file Readme.txt"));
    QCOMPARE(Lines(help.HelpText), DesignedHelpLines);
}

void TestDialogs::helpLoadFailureShowsErrorBox()
{
    CurrentDirGuard current;
    QVERIFY(current.isValid());

    TFHelp help;
    QStringList texts;
    QStringList captions;
    QList<QMessageBox::Icon> icons;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts.append(box->text());
        captions.append(box->windowTitle());
        icons.append(box->icon());
        box->close();
    });
    closer.start(20);
    RunGuarded([&help] { help.FormCreate(); });
    closer.stop();

    QCOMPARE(texts, QStringList{QStringLiteral("Cannot open file Readme.txt.")});
    QCOMPARE(captions, QStringList{ApplicationTitle(QCoreApplication::applicationFilePath())});
    QCOMPARE(icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    QCOMPARE(Lines(help.HelpText), DesignedHelpLines);
}

void TestDialogs::shippedHelpFile()
{
    // The tests run from the source folder, where the program's own help
    // file lies; it must load, be plain ASCII and fit the window's width.
    QVERIFY2(QFile::exists(QStringLiteral("Readme.txt")), "run from the source folder");
    TFHelp help;
    QCOMPARE(FormCreateError(help), QString());
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    const QStringList lines = Lines(help.HelpText);
    QVERIFY(lines.size() > 20);
    // The help text explains every teaching feature, lesson files and Do it
    // yourself too; the bound only catches a file that is not the help text.
    QVERIFY(lines.size() <= 1000);
    QVERIFY(lines.first().contains(QStringLiteral("Quorvel")));
    // The box lays out only the lines it shows, so the width is measured.
    const QFontMetrics metrics(help.HelpText->font());
    const qreal room = help.HelpText->viewport()->width() - 2 * help.HelpText->document()->documentMargin();
    for (const QString &line : lines) {
        for (const QChar c : line)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, qPrintable(line));
        QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
    }
}

QTEST_MAIN(TestDialogs)
#include "TestDialogs.moc"
