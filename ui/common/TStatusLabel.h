#pragma once

#include "TStepObservers.h"

#include <QLabel>
#include <QMap>
#include <QString>

// The right end of the strip below the panels: short facts about the
// session that different features own (the seed, the score), shown side by
// side in the order of their keys. A text too long for the strip is cut
// with an ellipsis on screen; its whole is the tooltip and the accessible
// name, and text() is always the whole.
class TStatusLabel : public QLabel {
public:
    explicit TStatusLabel(QWidget *parent);

    // Sets one feature's part; an empty text removes it.
    void SetPart(int order, const QString &text);
    // One feature's part; empty when it has none.
    QString Part(int order) const { return parts_.value(order); }
    // Told after every change of a part, for views that show a part elsewhere.
    TObservers<> Changed;

    static constexpr int SeedPart = 10;
    static constexpr int ScorePart = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The text as drawn: the whole, or cut to fit.
    QString Shown() const;
    void UpdateToolTip();

    QMap<int, QString> parts_;
};
