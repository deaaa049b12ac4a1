#include "AboutU.h"

#include "ErrorBox.h"
#include "TCanvas.h"
#include "TRandomSource.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

namespace {

QFont AboutTextFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

TFAbout::TFAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
    , RichEdit1(new QTextEdit(this))
    , Button1(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("About"));
    setFont(DefaultFont());
    setFixedSize(295, 146);
    // An explicit position also keeps the dialog from being centred over its
    // parent when it is shown.
    move(366, 222);

    RichEdit1->setGeometry(8, 16, 281, 81);
    RichEdit1->setFont(AboutTextFont());
    RichEdit1->setReadOnly(true);
    // Read-only alone would still let the user select, copy and focus the
    // text; a disabled widget would grey it. Taking every interaction away
    // keeps the normal look.
    RichEdit1->setTextInteractionFlags(Qt::NoTextInteraction);
    RichEdit1->setFocusPolicy(Qt::NoFocus);
    RichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    RichEdit1->viewport()->setCursor(Qt::ArrowCursor);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowSeed(TRandomSource::SessionSeed());

    Button1->setGeometry(88, 112, 97, 25);
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
}

void TFAbout::ShowSeed(std::uint32_t seed)
{
    // The last line names the seed, so that a class can replay the keys of
    // the session shown on the teacher's screen.
    RichEdit1->setPlainText(QStringLiteral("Quorvel version 1.0\n"
                                           "Shows how a binomial heap works.\n"
                                           "Free teaching tool; no warranty.\n"
                                           "Session seed: %1")
                                .arg(seed));
}

void TFAbout::Button1Click()
{
    close();
    emit EnableMain();
}

void TFAbout::done(int result)
{
    // Closing a window that is already hidden or already closing does not
    // come back here as a shown window, so the click that FormClose makes
    // ends the chain instead of starting it again.
    const bool wasShown = isVisible();
    QDialog::done(result);
    if (wasShown)
        FormClose();
}

void TFAbout::FormClose()
{
    // Clicking OK from here makes every way of closing end the same way, with
    // the main window taking input again.
    Button1->click();
}

void TFAbout::keyPressEvent(QKeyEvent *event)
{
    // Esc must not close the window; only OK and the frame close it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
