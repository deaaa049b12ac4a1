#pragma once

// Sets the program-wide DevicePixelRatio for its own lifetime and puts the
// previous value back when it ends, also when an exception leaves the scope.
// Pictures made inside the scope are drawn at the given ratio, for example
// at 2 or more when a heap is drawn again for print; pictures made before
// keep their own ratio.
class TPixelRatioScope {
public:
    explicit TPixelRatioScope(double ratio);
    ~TPixelRatioScope();
    TPixelRatioScope(const TPixelRatioScope &) = delete;
    TPixelRatioScope &operator=(const TPixelRatioScope &) = delete;

private:
    double previous_;
};
