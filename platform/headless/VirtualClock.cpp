#include "headless/VirtualClock.h"

#include <cmath>

namespace tolvane {

WallTime VirtualClock::now() const {
    const auto micros = static_cast<int64_t>(std::llround(elapsedSec_ * 1e6));
    return WallTime{start_ + micros / 1'000'000, micros % 1'000'000};
}

}  // namespace tolvane
