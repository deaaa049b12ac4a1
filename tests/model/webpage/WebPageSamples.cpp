// Writes what the browser checks compare: the web page of a lesson file and
// the program's own picture of each of its steps as a PNG file, drawn from
// the step's record as the history shows it.
//   WebPageSamples FOLDER LESSON SEED
// writes FOLDER/page.html and FOLDER/step-1.png, step-2.png, ...

#include "TAreaRecord.h"
#include "TCostLedger.h"
#include "TLesson.h"
#include "TLessonPage.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TPictureFile.h"
#include "TRandomSource.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: WebPageSamples FOLDER LESSON SEED\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const TLessonScript script = TLessonReader::ReadToRun(QString::fromLocal8Bit(argv[2]));
    if (!script.Ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(script.Error->Message()));
        return 1;
    }
    TRandomSource::Seed(std::uint32_t(QByteArray(argv[3]).toULong()));
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(script.Commands);
    TCostLedger ledger;
    for (const TLessonStep &step : lesson.Steps())
        ledger.Record(step);
    TLessonHeading heading;
    heading.Seed = TRandomSource::SessionSeed();
    QString error = TLessonPage::Save(lesson, heading, ledger.Commands(), folder.filePath(QStringLiteral("page.html")));
    for (std::size_t i = 0; error.isEmpty() && i < lesson.Steps().size(); ++i) {
        const std::unique_ptr<TBitmap> picture = lesson.Steps()[i].Area.Draw();
        error = TPictureFile::SavePng(picture->Image(), folder.filePath(QStringLiteral("step-%1.png").arg(i + 1)));
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%zu steps\n", lesson.Steps().size());
    return 0;
}
