/*
 * Turns exceptions into error boxes: RunGuarded catches what a step throws and hands its text to
 * ShowErrorBox, which blocks until the box is closed.
 */
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>

QString ApplicationTitle(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    // Without a full stop indexOf gives -1 and left(-1) keeps the whole name; "QUORVEL.x86.bin"
    // ends as "Quorvel".
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString ErrorBoxText(const QString &message)
{
    // "Disk full" gains a stop, while "Stop!" stays, as '!' sorts below '.'.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    ErrorBoxText(message), QMessageBox::Ok);
    box.exec();
}

void RunGuarded(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}
