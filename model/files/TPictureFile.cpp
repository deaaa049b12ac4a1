#include "TPictureFile.h"

#include "TLesson.h"
#include "TNarration.h"
#include "TSaveWhole.h"

#include <QIODevice>

namespace TPictureFile {

QString DefaultName(const TLessonStep &step)
{
    // "Extract minimum" becomes "extract-minimum": no blanks to quote in a shell.
    const QString command = TNarration::CommandName(step.Command).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral("%1-%2-step-%3.png").arg(command).arg(step.CommandNumber).arg(step.Number);
}

QString SavePng(const QImage &picture, const QString &path)
{
    return SaveWhole(path, [&picture](QIODevice &device) { return !picture.isNull() && picture.save(&device, "PNG"); });
}

} // namespace TPictureFile
