#include "TAccessibleNames.h"

#include "CountFields.h"
#include "ErrorBox.h"
#include "TAreaDescription.h"
#include "TFMain.h"
#include "TImage.h"
#include "TSpeechAccessible.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVariant>

namespace {

// Leaving out the description sets an empty one, which clears any set on the widget before.
void Name(QWidget *widget, const QString &name, const QString &description = QString())
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

// Only 1 takes the singular; 0 gives "0 elements".
QString Elements(std::int32_t n)
{
    return n == 1 ? QStringLiteral("1 element") : QStringLiteral("%1 elements").arg(n);
}

} // namespace

TAccessibleNames::TAccessibleNames(TFMain &window)
    : QObject(&window)
    , window_(window)
{
    TSpeechAccessible::Install();
    window_.IVisual->setAccessibleName(QStringLiteral("Heap picture"));
    window_.IVisual->setProperty(TSpeechAccessible::DescriptionProperty, TAreaDescription::NoHeap());
    Name(window_.Panel1, QStringLiteral("Commands"));
    Name(window_.BDelmin, QStringLiteral("Extract minimum"),
         QStringLiteral("Removes the smallest key and consolidates the root list"));
    Name(window_.ENodeN1, QStringLiteral("Number of elements for Create heap"),
         QStringLiteral("From 0 to 35"));
    Name(window_.ENodeN2, QStringLiteral("Number of elements for Unify"),
         QStringLiteral("From 0 to 35; the union is cut to fit 35 elements"));
    Name(window_.BAdd, QStringLiteral("Add element"), QStringLiteral("Unifies with a heap of one random element"));
    Name(window_.Panel2, QStringLiteral("Pacing"));
    Name(window_.Label3, QStringLiteral("Speed"));
    Name(window_.CBManual, QStringLiteral("Manual"),
         QStringLiteral("When ticked, every pause waits for Next step"));
    Name(window_.BName, QStringLiteral("Next step"), QStringLiteral("Ends the pause that is waiting"));
    Name(window_.BAbout, QStringLiteral("About"));
    Name(window_.BQuit, QStringLiteral("Quit"));
    Name(window_.BHelp, QStringLiteral("Help"));
    window_.BRandomHeap->setAccessibleDescription(QStringLiteral("Replaces the heap by a new one of random keys"));
    window_.BUnion->setAccessibleDescription(
        QStringLiteral("Unifies the heap with a new one of random keys, step by step"));
    window_.TBSpeed->setAccessibleDescription(QStringLiteral("From no pause at the top to 5 seconds at the bottom"));
    FollowCounts();
    FollowSpeed();
}

// Takes the field's text rather than a number, so CountValue alone decides how it is read; a count
// of 1 gives "Create heap with 1 element".
QString TAccessibleNames::CreateButtonName(const QString &fieldText)
{
    return QStringLiteral("Create heap with %1").arg(Elements(CountValue(fieldText)));
}

QString TAccessibleNames::UnifyButtonName(const QString &fieldText)
{
    return QStringLiteral("Unify with heap with %1").arg(Elements(CountValue(fieldText)));
}

// With ticks of 100 milliseconds, position 15 gives 15 * 100 / 1000.0 = 1.5, spoken as "pause of
// 1.5 seconds". Dividing by 1000.0 keeps the fraction, which whole-number division would cut to 1.
QString TAccessibleNames::SpeedName(int position)
{
    if (position <= 0)
        return QStringLiteral("Speed: no pause");
    // The position is the pause in tenths of a second.
    return QStringLiteral("Speed: pause of %1 seconds")
        .arg(QString::number(position * TStepGate::TickMilliseconds / 1000.0, 'f', 1));
}

void TAccessibleNames::FollowCounts()
{
    // Connected after the window's own handler, which corrects the text and
    // so may set it again from inside the same change: the field's text is
    // read afresh rather than taken from the signal, which may be the
    // uncorrected one.
    const auto follow = [this] {
        // A change in either field renames both buttons; the one whose field did not change gets
        // the same name again.
        window_.BRandomHeap->setAccessibleName(CreateButtonName(window_.ENodeN1->text()));
        window_.BUnion->setAccessibleName(UnifyButtonName(window_.ENodeN2->text()));
    };
    // textChanged fires only on a change, so without this first call the buttons would lack these
    // names until someone edits a field.
    follow();
    connect(window_.ENodeN1, &QLineEdit::textChanged, this, Guarded(follow));
    connect(window_.ENodeN2, &QLineEdit::textChanged, this, Guarded(follow));
}

void TAccessibleNames::FollowSpeed()
{
    // The slider's current value is read at each call, so the same function serves both the first
    // naming and every later change.
    const auto follow = [this] { window_.TBSpeed->setAccessibleName(SpeedName(window_.TBSpeed->value())); };
    follow();
    connect(window_.TBSpeed, &QSlider::valueChanged, this, Guarded(follow));
}

void TAccessibleNames::DescribeArea(const TAreaRecord &area)
{
    // Kept without telling screen readers at every step: the step's sentence
    // is announced, and the heap is read when the picture gets the focus or
    // is asked to read again.
    window_.IVisual->setProperty(TSpeechAccessible::DescriptionProperty, TAreaDescription::DescribeArea(area));
}
