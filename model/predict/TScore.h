#pragma once

#include <QString>

#include <cstdint>

// The running score of the predictions of a session: the answers given,
// those right among them, and the answers shown without one given.
class TScore {
public:
    void Add(bool right);
    // A question whose answer was shown instead of given: not counted as answered.
    void AddShown();

    std::int32_t Right() const { return right_; }
    std::int32_t Asked() const { return asked_; }
    std::int32_t Shown() const { return shown_; }
    // "5 of 6 right", "5 of 6 right, 1 shown"
    QString Text() const;

private:
    std::int32_t right_ = 0;
    std::int32_t asked_ = 0;
    std::int32_t shown_ = 0;
};
