// Makes the picture of a union for the documentation: the whole program's
// main window, held at the second link of 11 + 7 (1011 + 111, four
// carries), so that the binary view shows the addition half done: the two
// numbers in binary, each order's trees under its label, the carries made
// so far, the carries still to make and the links counted.
// With --pseudocode the pseudocode window is put in a second picture.
//
//   quorvel-union-screenshot [output.png] [--pseudocode pseudocode.png]
//   (default: docs/union-binary-view.png)

#include "TApplication.h"
#include "TCanvas.h"
#include "TFMain.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"
#include "TSeedActions.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

bool Save(const QImage &image, const QString &output)
{
    const QFileInfo target(output);
    if (!QDir().mkpath(target.absolutePath()) || !image.save(output, "PNG")) {
        std::fprintf(stderr, "quorvel-union-screenshot: cannot write %s\n", qPrintable(output));
        return false;
    }
    std::printf("%s: %d x %d on %s\n", qPrintable(output), image.width(), image.height(),
                qPrintable(QGuiApplication::platformName()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString pseudocodeOutput;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--pseudocode")); at >= 0 && at + 1 < arguments.size()) {
        pseudocodeOutput = arguments[at + 1];
        arguments.remove(at, 2);
    }
    const QString output = arguments.isEmpty() ? QStringLiteral("docs/union-binary-view.png") : arguments.front();
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));
    application.setQuitOnLastWindowClosed(false);

    TProgram program;
    TFMain &window = program.FMain;
    // The same heaps on every run, so that the picture only changes when the
    // program does; the strip shows this seed.
    program.Seeds->Use(20240501u);
    window.show();
    window.ENodeN1->setText(QStringLiteral("11"));
    window.BRandomHeap->click();
    window.ENodeN2->setText(QStringLiteral("7"));
    window.CBManual->setChecked(true);
    if (!pseudocodeOutput.isEmpty())
        program.Pseudocode->Toggle();

    // Pauses: the second heap, the merge, then one per link.
    constexpr int HeldPause = 3;
    int pauses = 0;
    bool saved = false;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        const int pause = pauses++;
        // Inside the hold, once the step's picture and views are painted.
        QTimer::singleShot(50, &window, [&, pause] {
            if (pause == HeldPause) {
                saved = Save(window.grab().toImage(), output);
                if (saved && !pseudocodeOutput.isEmpty())
                    saved = Save(program.Pseudocode->grab().toImage(), pseudocodeOutput);
            }
            window.BName->click();
        });
    });
    window.BUnion->click();
    if (pauses <= HeldPause) {
        std::fprintf(stderr, "quorvel-union-screenshot: the union paused only %d times\n", pauses);
        return 1;
    }
    return saved ? 0 : 1;
}
