// How long the lesson handout takes to write: a lesson of random commands
// run through the whole program (the main window wired as at start-up, on
// the offscreen platform, at speed 0) until it holds the given number of
// steps, then the PDF of exactly those steps written to a file, the fastest
// of a few runs. It prints the steps, the time and the size of the file.
//
// Usage: LessonPdf [steps] [runs] [keep.pdf]

#include "TCanvas.h"
#include "TFMain.h"
#include "TLessonPdf.h"
#include "TPixelRatioScope.h"
#include "TProgram.h"
#include "TRandomSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <variant>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setFont(DefaultFont());
    application.setQuitOnLastWindowClosed(false);
    const std::size_t wanted = argc > 1 ? std::size_t(std::atoi(argv[1])) : 500;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    TProgram program;
    TFMain &window = program.FMain;
    // A lesson of exactly the steps asked for, recorded as the program's own
    // is; past its capacity it keeps the newest.
    TLesson lesson(wanted);
    window.Reports.CommandStarted.Subscribe([&](TCommandKind command) { lesson.BeginCommand(command, window.CurrentHeap.get()); });
    window.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &event) {
        if (!std::holds_alternative<TNothingToExtractEvent>(event))
            lesson.Record(event, *window.CurrentHeap);
    });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the main window was never shown\n");
        return 1;
    }
    TRandomSource::Seed(1);
    window.TBSpeed->setValue(0);
    window.CBManual->setChecked(false);
    std::mt19937 random(1);
    auto count = [&random] { return QString::number(std::uniform_int_distribution<int>(0, 35)(random)); };
    QPushButton *const buttons[] = {window.BRandomHeap, window.BUnion, window.BAdd, window.BDelmin};
    window.ENodeN1->setText(QStringLiteral("20"));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
    while (lesson.Steps().size() < wanted) {
        QPushButton *button = buttons[std::uniform_int_distribution<int>(0, 3)(random)];
        if (button == window.BRandomHeap)
            window.ENodeN1->setText(count());
        else if (button == window.BUnion)
            window.ENodeN2->setText(count());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir dir;
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("lesson.pdf")) : keep;
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QString error = TLessonPdf::Save(lesson, TLessonHeading{}, path);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        best = std::min(best, ms);
    }
    // Of that, drawing the pictures again at print resolution.
    double drawing = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const TPixelRatioScope print(TLessonPdf::PrintRatio);
        for (const TLessonStep &step : lesson.Steps())
            step.Area.Draw();
        drawing = std::min(drawing, double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("steps %zu\npdf_ms %.0f\ndrawing_ms %.0f\npdf_kib %lld\n", lesson.Steps().size(), best, drawing,
                QFileInfo(path).size() / 1024);
    return 0;
}
