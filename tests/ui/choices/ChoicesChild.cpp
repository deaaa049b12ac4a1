// The whole program in a process of its own, for the tests of remembered
// choices that must watch it from outside: one that may hang at start, and
// one that is killed. It shows the main window, prints which choices it
// started with, makes the change its argument names, prints "changed", and
// then either closes the window as a user ends a run ("close") or waits for
// ever ("wait") to be killed.
//
// Usage: quorvel-choices-child close|wait predict|pseudocode|picture FOLDER

#include "OffscreenScreens.h"
#include "TApplication.h"
#include "TFMain.h"
#include "THistoryExports.h"
#include "TPredict.h"
#include "TDiy.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"
#include "TSmoothMoves.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QDir>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString Choices(TProgram &program)
{
    return QStringLiteral("choices: predict %1, diy %2, smooth %3 %4, pseudocode %5")
        .arg(program.Predict->Box()->isChecked())
        .arg(program.Diy->Box()->isChecked())
        .arg(program.Glide->Enabled())
        .arg(program.PresentGlide->Enabled())
        .arg(program.Pseudocode->isVisible());
}

// Runs Then two turns after the first paint of the window it watches.
class TFirstFrame : public QObject {
public:
    std::function<void()> Then;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && Then) {
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, std::exchange(Then, {})); });
        }
        return false;
    }
};

bool Change(TProgram &program, const QStringList &arguments)
{
    const QString change = arguments.value(2);
    if (change == QLatin1String("predict")) {
        program.Predict->Box()->click();
    } else if (change == QLatin1String("diy")) {
        program.Diy->Box()->click();
    } else if (change == QLatin1String("pseudocode")) {
        program.Pseudocode->Toggle();
        program.Pseudocode->move(1100, 500);
    } else if (change == QLatin1String("picture")) {
        const QString folder = arguments.value(3);
        program.FMain.TBSpeed->setValue(0);
        program.FMain.CBManual->setChecked(false);
        program.FMain.BRandomHeap->click();
        program.Exports->AskPath = [folder](const QString &, const QString &, const QString &) {
            return QDir(folder).filePath(QStringLiteral("heap.png"));
        };
        program.Exports->SavePicture->trigger();
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The test's own screen, so that a remembered place means the same.
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, {QRect(0, 0, 1920, 1080)}))
        return 2;
    TApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    TProgram program;
    TFirstFrame firstFrame;
    program.FMain.installEventFilter(&firstFrame);
    program.FMain.show();
    // After the first frame, and after a remembered window, which is
    // opened again in a turn queued from the first frame.
    firstFrame.Then = [&program, &arguments] {
        Say(Choices(program));
        if (!Change(program, arguments)) {
            QCoreApplication::exit(2);
            return;
        }
        // A window's move reaches the program as an event of its own.
        QCoreApplication::processEvents();
        Say(QStringLiteral("changed"));
        if (arguments.value(1) == QLatin1String("close"))
            program.FMain.close();
    };
    return application.exec();
}
