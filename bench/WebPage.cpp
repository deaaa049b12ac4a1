// How large the lesson's web page is and how long it takes to write: a
// lesson of random commands replayed without a window, as quorvel
// --web-page runs one, until it holds the given number of steps of large
// heaps, then the page of exactly those steps, the fastest of a few runs.
// It prints the steps, the time and the size, and keeps the page where
// asked, for bench/web-page.sh to time in a browser.
//
// Usage: WebPage [steps] [runs] [keep.html]

#include "TCostLedger.h"
#include "TLesson.h"
#include "TLessonCommand.h"
#include "TLessonPage.h"
#include "TLessonReplay.h"
#include "TRandomSource.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::size_t wanted = argc > 1 ? std::size_t(std::max(1, std::atoi(argv[1]))) : 500;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // The newest steps of a session that unites and extracts on heaps of
    // 20 to 35 elements, the largest pictures there are.
    TRandomSource::Seed(1);
    TLesson lesson(wanted);
    TLessonReplay replay(&lesson);
    std::mt19937 random(1);
    auto command = [](TLessonCommand::TKind kind, std::int32_t count) {
        TLessonCommand made;
        made.Kind = kind;
        made.Random = kind != TLessonCommand::TKind::Extract;
        made.Count = count;
        return made;
    };
    TCostLedger ledger;
    std::size_t counted = 0;
    while (lesson.Steps().size() < wanted || lesson.Dropped() == 0) {
        replay.Apply(command(TLessonCommand::TKind::Create, std::uniform_int_distribution<int>(20, 35)(random)));
        replay.Apply(command(TLessonCommand::TKind::Unify, 35));
        replay.Apply(command(TLessonCommand::TKind::Extract, 0));
        for (; counted < lesson.Steps().size() + lesson.Dropped(); ++counted)
            ledger.Record(lesson.Steps()[counted - lesson.Dropped()]);
    }

    QTemporaryDir dir;
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("lesson.html")) : keep;
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QString error = TLessonPage::Save(lesson, TLessonHeading{}, ledger.Commands(), path);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        best = std::min(best, ms);
    }
    std::printf("steps %zu\ncommands %zu\npage_ms %.1f\npage_bytes %lld\n", lesson.Steps().size(),
                ledger.Commands().size(), best, QFileInfo(path).size());
    return 0;
}
