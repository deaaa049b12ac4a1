// The program's start-up exactly as main() runs it, RunQuorvel with the
// same arguments, watched from outside the program as a user would watch
// it: when the main window is shown, the probe prints that it was shown and
// what the strip below the panels and About say, which of the remembered
// choices are on, creates a heap of 10 with the Create heap button, prints
// the heap's keys, and presses Quit. Nothing
// of this is in the program itself; the command-line tests run the probe in
// a process of its own to see the first heap a seed gives.

#include "RecordText.h"
#include "AboutU.h"
#include "TApplication.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TStartup.h"
#include "TStatusLabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Opens About with its button, as a user must, since the program makes it
// only then, reads its last line and closes it with OK.
QString AboutLastLine(TFMain &window)
{
    QString line;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        auto *about = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
        if (!about)
            return;
        poll.stop();
        line = about->RichEdit1->document()->lastBlock().text();
        about->Button1->click();
    });
    poll.start(10);
    window.BAbout->click();
    return line;
}

void ActAsUser(TFMain &window)
{
    if (auto *status = window.findChild<TStatusLabel *>(QStringLiteral("StatusLabel")))
        Say(QStringLiteral("status: ") + status->text());
    Say(QStringLiteral("about: ") + AboutLastLine(window));
    // By now a remembered window has been opened again: About's wait let it.
    const auto ticked = [&window](const char *name) {
        const auto *box = window.findChild<QCheckBox *>(QLatin1String(name));
        return box && box->isChecked() ? 1 : 0;
    };
    const auto *pseudocode = window.findChild<QWidget *>(QStringLiteral("Pseudocode"));
    Say(QStringLiteral("choices: predict %1, diy %2, pseudocode %3")
            .arg(ticked("CBPredict"))
            .arg(ticked("CBDiy"))
            .arg(pseudocode && pseudocode->isVisible() ? 1 : 0));
    window.ENodeN1->setText(QStringLiteral("10"));
    window.BRandomHeap->click();
    Say(QStringLiteral("first heap: ") + RecordText(THeapRecord::Of(*window.CurrentHeap)));
    window.BQuit->click();
}

// Notices the main window being shown, whenever that happens.
class TShowWatcher : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = dynamic_cast<TFMain *>(watched);
        if (event->type() == QEvent::Show && window && !seen_) {
            seen_ = true;
            Say(QStringLiteral("main window shown"));
            QTimer::singleShot(0, window, [window] { ActAsUser(*window); });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TShowWatcher watcher;
    application.installEventFilter(&watcher);
    return RunQuorvel(application, application.arguments());
}
