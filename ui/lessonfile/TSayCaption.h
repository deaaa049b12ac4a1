#pragma once

#include <QLabel>
#include <QString>

class TNarrationLine;

// The teacher's sentences of a lesson shown whole over the lower part of the
// drawing area, when the narration line is too short for them: word-wrapped
// on a pale, nearly opaque band that mouse clicks pass through, so that the
// picture below stays as it is and still takes its clicks. It stays only
// while the narration line says what it was shown with, and goes as soon as
// the line says anything else (the next command's first step, a look back).
class TSayCaption : public QLabel {
public:
    TSayCaption(QWidget &area, TNarrationLine &narration);

    // Shows the sentences, said as part of the narration line's current
    // sentence, laid out to the area's width from its bottom up (at most
    // the area's height).
    void Show(const QString &said);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Place();

    QWidget &area_;
    TNarrationLine &narration_;
    // The narration line's sentence while the caption is shown.
    QString shownWith_;
};
