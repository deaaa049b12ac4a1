// Makes the pictures of the presentation view for the documentation: the
// real program, with everything wired to it, holding a union of 21 and 14
// elements at its second link with the view open full screen; or, with
// --small, a heap of 3 elements, zoomed to fill the view, with the
// pseudocode column. Run it under Xvfb with a screen of 1920 x 1080, with
// QT_QPA_PLATFORM=xcb.
//
//   quorvel-present-screenshot [output.png]   (default: docs/presentation-view.png)
//   quorvel-present-screenshot --small [output.png]   (default: docs/presentation-view-small-heap.png)

#include "TApplication.h"
#include "TCanvas.h"
#include "TFMain.h"
#include "TPresent.h"
#include "TPresentPseudocode.h"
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
    const bool small = argc > 1 && QByteArray(argv[1]) == "--small";
    const int first = small ? 2 : 1;
    const QString output = argc > first ? QString::fromLocal8Bit(argv[first])
                                        : small ? QStringLiteral("docs/presentation-view-small-heap.png")
                                                : QStringLiteral("docs/presentation-view.png");
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));

    TProgram program;
    TFMain &window = program.FMain;
    // The same heaps on every run, so that the picture only changes when the program does.
    program.Seeds->Use(20240501u);
    window.show();
    const auto save = [&output](const QImage &image) {
        const QFileInfo target(output);
        const bool saved = QDir().mkpath(target.absolutePath()) && image.save(output, "PNG");
        if (saved)
            std::printf("%s: %d x %d on %s\n", qPrintable(output), image.width(), image.height(),
                        qPrintable(QGuiApplication::platformName()));
        else
            std::fprintf(stderr, "quorvel-present-screenshot: cannot write %s\n", qPrintable(output));
        return saved;
    };
    if (small) {
        window.ENodeN1->setText(QStringLiteral("3"));
        window.BRandomHeap->click();
        program.Present->Open();
        program.Present->View()->TogglePseudocode();
        bool saved = false;
        // Once the view is laid out and painted on its screen.
        QTimer::singleShot(700, &window, [&] {
            saved = save(program.Present->View()->grab().toImage());
            application.quit();
        });
        application.exec();
        return saved ? 0 : 1;
    }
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
            if (pause == HeldPause)
                saved = save(program.Present->View()->grab().toImage());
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
