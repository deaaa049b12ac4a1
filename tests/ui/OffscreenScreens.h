#pragma once

#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <QList>

// Gives the offscreen platform the screens listed, each at 96 dpi and ratio
// 1, through its own configuration file in `folder`. Precondition: called
// before the application object is made, which reads the platform's name
// once. False when the file could not be written.
inline bool UseOffscreenScreens(const QTemporaryDir &folder, const QList<QRect> &screens)
{
    QByteArray text = R"({"screens": [)";
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect &s = screens[i];
        text += QStringLiteral(R"(%1{"name": "screen%2", "x": %3, "y": %4, "width": %5, "height": %6, )"
                               R"("logicalDpi": 96, "logicalBpi": 96, "dpr": 1})")
                    .arg(i ? QStringLiteral(", ") : QString())
                    .arg(i)
                    .arg(s.x())
                    .arg(s.y())
                    .arg(s.width())
                    .arg(s.height())
                    .toUtf8();
    }
    text += "]}";
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    return true;
}
