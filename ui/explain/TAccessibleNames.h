#pragma once

#include "TAreaRecord.h"

#include <QObject>
#include <QString>

class QWidget;
class TFMain;

// What a screen reader says for the main window's controls: a name for
// every one of them, the two count buttons' names with the count their
// field holds now ("Create heap with 10 elements"), the speed control's
// name with its pause, and the drawing area's description, which lists the
// root list on display.
class TAccessibleNames : public QObject {
public:
    // Names the window's controls and follows the count fields and the
    // speed control; it lives as long as the window.
    explicit TAccessibleNames(TFMain &window);

    // The drawing area now shows this.
    void DescribeArea(const TAreaRecord &area);

    static QString CreateButtonName(const QString &fieldText);
    static QString UnifyButtonName(const QString &fieldText);
    static QString SpeedName(int position);

private:
    void FollowCounts();
    void FollowSpeed();

    TFMain &window_;
};
