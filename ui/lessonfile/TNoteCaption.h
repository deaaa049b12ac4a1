#pragma once

#include <QLabel>
#include <QString>

// A lesson's speaker notes ("note" lines), shown to the teacher in the main
// window only: a small word-wrapped band in the lower right corner of the
// drawing area, which mouse clicks pass through, so that the window's
// layout and the picture below stay as they are. The presentation view
// draws the picture from its record and the marks it is given, so it never
// shows the band. The notes stay until the next heap command of the lesson
// runs, or the lesson ends. Where the band of what is said (TSayCaption)
// is shown too, the notes stand above it.
class TNoteCaption : public QLabel {
public:
    TNoteCaption(QWidget &area, QWidget &said);

    // Adds a note to those shown since the last command.
    void Add(const QString &note);
    // Hides the notes and forgets them.
    void Clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Place();

    QWidget &area_;
    QWidget &said_;
    QStringList notes_;
};
