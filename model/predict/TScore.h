#pragma once

#include <QString>

#include <cstdint>

// The running score of the predictions of a session.
class TScore {
public:
    void Add(bool right);

    std::int32_t Right() const { return right_; }
    std::int32_t Asked() const { return asked_; }
    // "5 of 6 right"
    QString Text() const;

private:
    std::int32_t right_ = 0;
    std::int32_t asked_ = 0;
};
