#pragma once

// What the tests of the help file share: the lines a help box shows, and a
// temporary current directory to put a help file (or none) in.

#include <QDir>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBlock>

namespace HelpFileFixture {

inline QStringList Lines(const QPlainTextEdit *edit)
{
    QStringList lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// Makes a temporary folder the current directory for as long as it lives.
class CurrentDirGuard {
public:
    CurrentDirGuard()
        : saved_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
    }
    ~CurrentDirGuard() { QDir::setCurrent(saved_); }
    CurrentDirGuard(const CurrentDirGuard &) = delete;
    CurrentDirGuard &operator=(const CurrentDirGuard &) = delete;

    bool isValid() const { return dir_.isValid() && QDir::currentPath() == QDir(dir_.path()).canonicalPath(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString saved_;
};

} // namespace HelpFileFixture
