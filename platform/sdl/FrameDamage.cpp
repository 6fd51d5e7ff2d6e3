#include "sdl/FrameDamage.h"

#include <algorithm>

namespace tolvane {
namespace {

bool isEmpty(FramePixelRect r) { return r.w <= 0 || r.h <= 0; }

int64_t areaOf(FramePixelRect r) { return isEmpty(r) ? 0 : static_cast<int64_t>(r.w) * r.h; }

// Beyond this share of the frame one whole pass costs less than the clipped ones.
constexpr int64_t kWholeAbovePercent = 60;

}  // namespace

FramePixelRect unite(FramePixelRect a, FramePixelRect b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

FramePixelRect intersect(FramePixelRect a, FramePixelRect b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= x || bottom <= y) return {x, y, 0, 0};
    return {x, y, right - x, bottom - y};
}

bool overlaps(FramePixelRect a, FramePixelRect b) { return !isEmpty(intersect(a, b)); }

void FrameDamage::add(const QuadKey& key, FramePixelRect bounds) { current_.push_back({key, bounds}); }

void FrameDamage::damage(FramePixelRect rect, FramePixelRect area) {
    rect = intersect(rect, area);
    if (isEmpty(rect)) return;
    // Merge with every rectangle it meets, and again with those the union then meets.
    for (std::size_t i = 0; i < rects_.size();) {
        if (overlaps(rects_[i], rect)) {
            rect = unite(rect, rects_[i]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(rect);
}

void FrameDamage::answerWhole(FramePixelRect area) {
    rects_.assign(1, area);
    whole_ = true;
}

const std::vector<FramePixelRect>& FrameDamage::finish(FramePixelRect area) {
    rects_.clear();
    whole_ = false;
    if (!valid_ || !(area == area_)) {
        answerWhole(area);
    } else {
        std::size_t head = 0;
        const std::size_t common = std::min(last_.size(), current_.size());
        while (head < common && last_[head].key == current_[head].key) ++head;
        std::size_t tail = 0;
        while (tail < common - head && last_[last_.size() - 1 - tail].key == current_[current_.size() - 1 - tail].key)
            ++tail;
        if (last_.size() == current_.size()) {
            // As many quads as before: each is compared with its counterpart, so changes far apart in
            // the list (a sway early, a clock late) do not damage everything drawn between them.
            for (std::size_t i = head; i < current_.size() - tail; ++i) {
                if (last_[i].key == current_[i].key) continue;
                damage(last_[i].bounds, area);
                damage(current_[i].bounds, area);
            }
        } else {
            for (std::size_t i = head; i < last_.size() - tail; ++i) damage(last_[i].bounds, area);
            for (std::size_t i = head; i < current_.size() - tail; ++i) damage(current_[i].bounds, area);
        }
        int64_t damaged = 0;
        for (const FramePixelRect& r : rects_) damaged += areaOf(r);
        if (rects_.size() > kMaxRects || damaged * 100 > areaOf(area) * kWholeAbovePercent) answerWhole(area);
    }
    area_ = area;
    valid_ = true;
    std::swap(last_, current_);
    current_.clear();
    return rects_;
}

}  // namespace tolvane
