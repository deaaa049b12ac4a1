#pragma once

#include <functional>
#include <utility>
#include <vector>

// A list of subscribers to one kind of report, told in the order they
// subscribed. A subscriber may run an event loop of its own (a question that
// waits for its answer); the reporter goes on once every subscriber returns.
template <typename... Args>
class TObservers {
public:
    using TObserver = std::function<void(Args...)>;

    void Subscribe(TObserver observer) { observers_.push_back(std::move(observer)); }

    void Notify(Args... args) const
    {
        // A copy, so that a subscriber that subscribes another does not
        // invalidate the walk.
        const std::vector<TObserver> observers = observers_;
        for (const TObserver &observer : observers)
            observer(args...);
    }

    bool Empty() const { return observers_.empty(); }

private:
    std::vector<TObserver> observers_;
};
