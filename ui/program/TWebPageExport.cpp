#include "TWebPageExport.h"

#include "TCommandLine.h"
#include "TCostLedger.h"
#include "TLesson.h"
#include "TLessonPage.h"
#include "TLessonReplay.h"
#include "TRandomSource.h"

#include <QGuiApplication>

#include <cstdio>

int ExportWebPage(const TCommandLine &line, int argc, char *argv[])
{
    // Nothing is shown, so no display is needed: the pictures are drawn into
    // images and the keys measured in the fonts, which the offscreen
    // platform provides wherever the program runs, a display or not.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (line.Seed)
        TRandomSource::Seed(*line.Seed);
    else
        TRandomSource::SeedFromClock();
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(line.Lesson->Commands);
    // The window's lesson runner gives the lesson its title line the same way.
    lesson.SetTitle(replay.Title());
    // The ledger counts the steps in the order they were recorded, as the
    // cost view hears of them in the window.
    TCostLedger ledger;
    for (const TLessonStep &step : lesson.Steps())
        ledger.Record(step);
    TLessonHeading heading;
    heading.Seed = TRandomSource::SessionSeed();
    const QString error = TLessonPage::Save(lesson, heading, ledger.Commands(), line.WebPage);
    if (!error.isEmpty()) {
        std::fputs(QStringLiteral("Quorvel: %1\n").arg(error).toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}
