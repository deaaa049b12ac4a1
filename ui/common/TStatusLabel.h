#pragma once

#include "TStepObservers.h"

#include <QLabel>
#include <QMap>
#include <QString>

// The right end of the strip below the panels: short facts about the
// session that different features own (the seed, the score), shown side by
// side in the order of their keys.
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

private:
    QMap<int, QString> parts_;
};
