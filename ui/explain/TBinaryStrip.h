#pragma once

#include "TBinaryPicture.h"
#include "TCommandTally.h"
#include "TStepObservers.h"

#include <QWidget>

#include <optional>

// The binary view in the strip below the panels: the state of the command
// shown, as binary counting (see TBinaryPicture). Show is the only way in,
// so that looking back at an older step shows that step's state exactly as
// it was shown then. Its accessible description and tooltip say the same
// in words, except while it is withheld.
class TBinaryStrip : public QWidget {
public:
    explicit TBinaryStrip(QWidget *parent);

    void Show(const TBinaryState &state);
    // Hides the strip, and its description and tooltip say why instead of
    // what it counts, which a screen reader would reach hidden or not (a
    // question whose answer the count is). The next Show brings them back.
    void Withhold(const QString &why);

    const TBinaryState &State() const { return state_; }
    // Told after every Show, for views that show the same state elsewhere.
    TObservers<> Shown;
    // Laid out when first needed after a change, so that a strip not yet
    // painted costs no font work.
    const TBinaryPicture &Picture() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TBinaryState state_;
    mutable std::optional<TBinaryPicture> picture_;
};
