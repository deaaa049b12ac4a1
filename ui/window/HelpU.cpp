#include "HelpU.h"

#include "TCanvas.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The name as the program passes it; it is also the name the error reports.
constexpr char HelpFileName[] = "Readme.txt";

// Where the help file is looked for, in this order. The current directory
// comes first, as it always has, so that a help file put there wins. Then the
// copy installed with the program: it is found from the executable's own
// folder, because an installation may have been moved to any prefix, and the
// installed layout puts the program in bin/ and its data in share/quorvel/.
QStringList HelpFilePaths()
{
    const QString name = QString::fromLatin1(HelpFileName);
    return {name, QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel/") + name};
}

// The whole content of a file, or nothing when it cannot be opened or read.
// A file that opens may still refuse to be read (a device, a read error), so
// the content counts only once all of it has been read.
std::optional<QByteArray> ReadWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The lines of a text in which CR, LF and CR LF each end a line. A last line
// without an ending is a line too; an ending at the very end adds no empty
// line after it.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

TFHelp::TFHelp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
    , HelpText(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Help"));
    setFont(DefaultFont());
    setFixedSize(370, 395);
    // An explicit position also keeps the dialog from being centred over its
    // parent when it is shown.
    move(206, 158);

    HelpText->setGeometry(8, 8, 353, 377);
    HelpText->setReadOnly(true);
    HelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The built-in text: the program's name after a blank, and an empty line.
    HelpText->setPlainText(QStringLiteral(" Quorvel\n"));
}

void TFHelp::FormCreate()
{
    // Nothing is shown before a whole file has been read, so that the
    // built-in text stays as it is when no file can be read.
    ShowHelpFile(ReadHelpFile());
}

QByteArray TFHelp::ReadHelpFile()
{
    for (const QString &path : HelpFilePaths()) {
        if (std::optional<QByteArray> bytes = ReadWhole(path))
            return *std::move(bytes);
    }
    // The message names the file as the program passes it, whichever
    // places were tried.
    throw std::runtime_error(std::string("Cannot open file ") + HelpFileName);
}

void TFHelp::ShowHelpFile(const QByteArray &bytes)
{
    // The help file is 8-bit text: every byte is one character.
    HelpText->setPlainText(SplitLines(QString::fromLatin1(bytes)).join(u'\n'));
}

void TFHelp::keyPressEvent(QKeyEvent *event)
{
    // Esc must not close the window; only the frame closes it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
