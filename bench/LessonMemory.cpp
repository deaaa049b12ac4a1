// Resident memory over a long lesson: the whole program (the main window
// with its About and Help windows and every teaching feature, wired as at
// start-up, so that the lesson records every step) on the offscreen
// platform, driven by random clicks on the four heap commands with random
// counts, at speed 0. It prints the resident set after 100 commands and at a
// few points up to 10,000, each read after malloc_trim(0) so that memory the
// allocator keeps only for reuse does not count as growth, and each with the
// same size of heap on display, together with the steps the lesson holds.
// Run it from the repository, where the help text is.
//
// Usage: LessonMemory [commands] [seed]

#include "TCanvas.h"
#include "TFMain.h"
#include "TProgram.h"
#include "TRandomSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <malloc.h>

namespace {

long ResidentKiB()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setFont(DefaultFont());
    application.setQuitOnLastWindowClosed(false);
    const int commands = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1u;

    TProgram program;
    TFMain &FMain = program.FMain;
    FMain.show();
    if (!QTest::qWaitForWindowExposed(&FMain)) {
        std::fprintf(stderr, "the main window was never shown\n");
        return 1;
    }
    TRandomSource::Seed(seed);
    FMain.TBSpeed->setValue(0);
    FMain.CBManual->setChecked(false);

    std::mt19937 random(seed);
    auto count = [&random] { return QString::number(std::uniform_int_distribution<int>(0, 35)(random)); };
    QPushButton *const buttons[] = {FMain.BRandomHeap, FMain.BUnion, FMain.BAdd, FMain.BDelmin};
    // Create heap comes first; after it the four commands are equally likely.
    QTest::mouseClick(FMain.BRandomHeap, Qt::LeftButton);
    application.processEvents();

    long after100 = 0;
    long highest = 0;
    std::printf("commands rss_kib steps_kept\n");
    for (int i = 1; i <= commands; ++i) {
        QPushButton *button = buttons[std::uniform_int_distribution<int>(0, 3)(random)];
        if (button == FMain.BRandomHeap)
            FMain.ENodeN1->setText(count());
        else if (button == FMain.BUnion)
            FMain.ENodeN2->setText(count());
        QTest::mouseClick(button, Qt::LeftButton);
        // The repaint a user would see after each command.
        application.processEvents();
        if (i == 100 || i == 1000 || i == 2500 || i == 5000 || i == 7500 || i == commands) {
            // The pictures a heap keeps depend on its size, up to a few MiB for
            // the largest; every reading is taken with a heap of 35 on display,
            // so that only what the lesson leaves behind can differ.
            FMain.ENodeN1->setText(QStringLiteral("35"));
            QTest::mouseClick(FMain.BRandomHeap, Qt::LeftButton);
            application.processEvents();
            const long rss = ResidentKiB();
            std::printf("%d %ld %zu\n", i, rss, program.Lesson.Steps().size());
            if (i == 100)
                after100 = rss;
            if (i > 100 && rss > highest)
                highest = rss;
        }
    }
    const long last = ResidentKiB();
    std::printf("rss_after_100_kib %ld\nrss_after_%d_kib %ld\ngrowth_kib %ld\nhighest_after_100_kib %ld\n", after100,
                commands, last, last - after100, highest);
    std::printf("steps_kept %zu\nsteps_let_go %zu\n", program.Lesson.Steps().size(), program.Lesson.Dropped());
    return 0;
}
