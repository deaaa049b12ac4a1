// The program's start-up exactly as main() runs it, RunQuorvel with the same
// arguments, watched from outside as a user would watch a lesson given on
// the command line: it prints when the main window is shown and when the
// lesson starts, lets every hold go as a user pressing "Next step" would
// (with the pauses set to none, which only shorten the run), and once the
// lesson has ended prints the heap on display and the narration line, and
// presses Quit. An error box shown instead is printed, its text, and
// closed with OK as a user would. Nothing of this is in the program itself; the command-line
// tests run the probe in a process of its own. Without a lesson it gives up
// after a while with status 3.

#include "RecordText.h"
#include "TApplication.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TLessonRunner.h"
#include "TNarrationLine.h"
#include "TStartup.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cstdio>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void Watch(TFMain &window)
{
    window.TBSpeed->setValue(0);
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&window] {
        QTimer::singleShot(0, &window, [&window] {
            if (window.CBManual->isChecked() && window.Gate->AwaitingStep)
                window.BName->click();
        });
    });
    auto *runner = window.findChild<TLessonRunner *>();
    if (!runner) {
        Say(QStringLiteral("no lesson runner"));
        QCoreApplication::exit(3);
        return;
    }
    QObject::connect(runner, &TLessonRunner::Started, &window, [&window] {
        Say(window.isVisible() ? QStringLiteral("lesson started, window visible")
                               : QStringLiteral("lesson started, window not visible"));
    });
    QObject::connect(runner, &TLessonRunner::Ended, &window, [&window] {
        if (window.CurrentHeap)
            Say(QStringLiteral("heap: ") + RecordText(THeapRecord::Of(*window.CurrentHeap)));
        if (auto *line = window.findChild<TNarrationLine *>(QStringLiteral("NarrationLine")))
            Say(QStringLiteral("line: ") + line->Sentence());
        QTimer::singleShot(0, &window, [&window] { window.BQuit->click(); });
    });
    QTimer::singleShot(20000, &window, [] {
        Say(QStringLiteral("no lesson ended"));
        QCoreApplication::exit(3);
    });
}

// Notices the main window being shown, whenever that happens.
class TShowWatcher : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(watched); box && event->type() == QEvent::Show) {
            Say(QStringLiteral("error box: ") + box->text());
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        }
        auto *window = dynamic_cast<TFMain *>(watched);
        if (event->type() == QEvent::Show && window && !seen_) {
            seen_ = true;
            Say(QStringLiteral("main window shown"));
            Watch(*window);
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

// The offscreen platform warns about every dialog it shows, which a real
// display never does; the rest of standard error is the program's.
void WithoutOffscreenNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QStringLiteral("This plugin does not support propagateSizeHints()"))
        return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

int main(int argc, char *argv[])
{
    qInstallMessageHandler(WithoutOffscreenNoise);
    TApplication application(argc, argv);
    TShowWatcher watcher;
    application.installEventFilter(&watcher);
    return RunQuorvel(application, application.arguments());
}
