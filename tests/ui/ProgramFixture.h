#pragma once

// Helpers of the tests that drive the whole program: showing it ready for
// input, and the pixels of what the drawing area shows.

#include "TFMain.h"
#include "TImage.h"
#include "TProgram.h"

#include <QCheckBox>
#include <QImage>
#include <QSlider>
#include <QTest>

namespace ProgramFixture {

// The main window shown and active, without pauses.
inline bool ShowProgram(TProgram &program)
{
    program.FMain.TBSpeed->setValue(0);
    program.FMain.CBManual->setChecked(false);
    program.FMain.show();
    return QTest::qWaitForWindowActive(&program.FMain);
}

// The pixels alone: a file or the clipboard keeps no device pixel ratio.
inline QImage Rgb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// What the user sees of the drawing area, whatever covers it included.
inline QImage Seen(const TFMain &window)
{
    return Rgb(window.IVisual->grab().toImage());
}

} // namespace ProgramFixture
