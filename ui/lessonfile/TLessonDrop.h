#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// Lets a lesson file be dropped on a widget (the drawing area): one local
// file is taken, and only while Accepts says so (no command or lesson runs,
// no modal window holds the main window), so that a drop refused shows the
// refusing cursor from the start. The file is opened once the drop has been
// answered, since opening it runs the lesson, which pauses.
class TLessonDrop : public QObject {
public:
    TLessonDrop(QWidget &area, std::function<bool()> accepts, std::function<void(const QString &path)> open);

    // The one local file the data names, or empty.
    static QString DroppedFile(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &area_;
    std::function<bool()> accepts_;
    std::function<void(const QString &)> open_;
};
