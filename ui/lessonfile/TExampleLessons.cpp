#include "TExampleLessons.h"

#include "TLessonReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace TExampleLessons {

namespace {

QStringList Pattern()
{
    return {QStringLiteral("*.") + QLatin1String(TLessonReader::Suffix)};
}

QStringList LessonsIn(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString &name : dir.entryList(Pattern(), QDir::Files | QDir::Readable, QDir::Name))
        files << dir.filePath(name);
    return files;
}

} // namespace

QString Folder()
{
    // The source tree's copy comes first, as the help text's does, so that
    // the examples being written are the ones shown.
    const QString local = QDir::current().filePath(QStringLiteral("data/lessons"));
    if (!LessonsIn(local).isEmpty())
        return local;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel/lessons"));
}

QStringList Files()
{
    return LessonsIn(Folder());
}

QString Title(const QString &path)
{
    QString title = QFileInfo(path).completeBaseName();
    title.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

} // namespace TExampleLessons
