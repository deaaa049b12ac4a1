#include "HelpU.h"

#include "TCanvas.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringList>

#include <stdexcept>

namespace {

// The name as the program passes it; it is also the name the error reports.
constexpr char HelpFileName[] = "Readme.txt";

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
    QFile file(QString::fromLatin1(HelpFileName));
    const auto fail = [] {
        throw std::runtime_error(std::string("Cannot open file ") + HelpFileName);
    };
    if (!file.open(QIODevice::ReadOnly))
        fail();
    // A file that opens may still refuse to be read (a device, a read error);
    // then the built-in text must stay as it is, so nothing is shown before
    // the whole file has been read.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail();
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
