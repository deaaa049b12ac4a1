// Makes the picture of the presentation view for the documentation: the
// real program, with everything wired to it, holding a union of 21 and 14
// elements at its second link with the view open full screen. Run it under
// Xvfb with a screen of 1920 x 1080, with QT_QPA_PLATFORM=xcb.
//
//   quorvel-present-screenshot [output.png]   (default: docs/presentation-view.png)

#include "TApplication.h"
#include "TCanvas.h"
#include "TFMain.h"
#include "TPresent.h"
#include "TPresentView.h"
#include "TProgram.h"
#include "TSeedActions.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/presentation-view.png");
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));

    TProgram program;
    TFMain &window = program.FMain;
    // The same heaps on every run, so that the picture only changes when the program does.
    program.Seeds->Use(20240501u);
    window.show();
    window.ENodeN1->setText(QStringLiteral("21"));
    window.BRandomHeap->click();
    window.ENodeN2->setText(QStringLiteral("14"));
    window.CBManual->setChecked(true);
    program.Present->Open();

    // Pauses: the second heap, the merge, then one per link.
    constexpr int HeldPause = 3;
    int pauses = 0;
    bool saved = false;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        const int pause = pauses++;
        // Inside the hold, once the glide into it is over and the step's
        // picture and views are painted.
        QTimer::singleShot(700, &window, [&, pause] {
            if (pause == HeldPause) {
                const QImage image = program.Present->View()->grab().toImage();
                const QFileInfo target(output);
                saved = QDir().mkpath(target.absolutePath()) && image.save(output, "PNG");
                if (saved)
                    std::printf("%s: %d x %d on %s\n", qPrintable(output), image.width(), image.height(),
                                qPrintable(QGuiApplication::platformName()));
                else
                    std::fprintf(stderr, "quorvel-present-screenshot: cannot write %s\n", qPrintable(output));
            }
            window.BName->click();
        });
    });
    window.BUnion->click();
    if (pauses <= HeldPause) {
        std::fprintf(stderr, "quorvel-present-screenshot: the union paused only %d times\n", pauses);
        return 1;
    }
    return saved ? 0 : 1;
}
