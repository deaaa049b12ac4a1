#pragma once

#include "TStepObservers.h"

#include <QLabel>
#include <QString>

// The line above the drawing area that says, in one sentence, what the
// picture shows. A sentence too long for the line is cut with an ellipsis,
// and the whole of it is the tooltip. Every change is announced to screen
// readers.
class TNarrationLine : public QLabel {
public:
    explicit TNarrationLine(QWidget *parent);

    void Say(const QString &sentence);
    // Says the sentence to screen readers and in the tooltip, but shows the
    // shorter line instead, which the sentence must hold in other words.
    void Say(const QString &sentence, const QString &line);
    // The whole sentence, however it is shown.
    const QString &Sentence() const { return sentence_; }

    // Told after every Say, so that a view that shows the same sentence
    // elsewhere (the presentation view) can follow the line.
    TObservers<> Said;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Elide();

    QString sentence_;
    // What the line shows, cut to fit; the sentence unless told otherwise.
    QString line_;
};
