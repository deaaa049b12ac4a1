/*
 * Saves the ratio it replaces, so nested scopes unwind in reverse order.
 */
#include "TPixelRatioScope.h"

#include "Settings.h"

TPixelRatioScope::TPixelRatioScope(double ratio)
    : previous_(DevicePixelRatio)
{
    DevicePixelRatio = ratio;
}

TPixelRatioScope::~TPixelRatioScope()
{
    DevicePixelRatio = previous_;
}
