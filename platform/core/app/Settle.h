#pragma once
// A value taken only once it has held still. While a window's corner is
// dragged its size changes at every step; what follows a size (laying the
// game out again, remembering where the window is) is done once, for the
// size it comes to rest at, after the same settle as a change of picture set
// (kSetChangeSettleSec). A value back at the settled one before the time is
// up settles nothing.
#include <optional>

namespace tolvane {

template <typename T>
class Settle {
public:
    // Waits settleSec of no change.
    explicit Settle(double settleSec) : settleSec_(settleSec) {}

    // Takes value as settled, with nothing to report for it (the size a window opened at).
    void settleAt(const T& value) {
        settled_ = value;
        moving_.reset();
    }
    // value once it has stayed the same for the settle time and differs from the value settled
    // before (which it then becomes); nothing otherwise. Call it with each frame's value.
    std::optional<T> update(const T& value, double nowSec) {
        if (settled_ && value == *settled_) {
            moving_.reset();
            return std::nullopt;
        }
        if (!moving_ || !(moving_->value == value)) {
            moving_ = Moving{value, nowSec};
            return std::nullopt;
        }
        // Frames come a fixed step apart: a wait of exactly the settle time is a whole one.
        if (nowSec - moving_->sinceSec + 1e-9 < settleSec_) return std::nullopt;
        settleAt(value);
        return value;
    }
    // The value settled last, if any.
    const std::optional<T>& settled() const { return settled_; }

private:
    struct Moving {
        T value;
        double sinceSec;
    };
    double settleSec_;
    std::optional<T> settled_;
    std::optional<Moving> moving_;
};

}  // namespace tolvane
