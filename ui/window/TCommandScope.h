#pragma once

#include <functional>

// Marks a heap command as running for the whole of a handler: Panel1 refuses
// input and a close request waits. The end runs when the handler ends, also
// when something escapes it, so that the window never stays locked.
class TCommandScope {
public:
    TCommandScope(std::function<void()> begin, std::function<void()> end);
    ~TCommandScope();
    TCommandScope(const TCommandScope &) = delete;
    TCommandScope &operator=(const TCommandScope &) = delete;

private:
    std::function<void()> end_;
};
