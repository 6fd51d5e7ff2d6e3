#pragma once
// Card lists of the decision path: the sorted copy of a hand and the play being
// built. A SmallCards keeps up to a whole deck in place, so a computer decision
// allocates nothing; only a list longer than the deck (duplicate codes, outside
// the rules' contract) moves to the heap, and still gives the same answers.
//
// Internal to the rules library: the public functions keep taking and returning
// std::vector<int>.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace tolvane::game {

namespace rules {

class SmallCards {
public:
    static constexpr std::size_t kInPlace = 54;  // the deck

    SmallCards() = default;
    template <class It>
    SmallCards(It first, It last) {
        append(first, last);
    }
    // Copies only the cards held, not the whole in-place array.
    SmallCards(const SmallCards& other) { append(other.begin(), other.end()); }
    SmallCards& operator=(const SmallCards& other) {
        if (this != &other) {
            clear();
            append(other.begin(), other.end());
        }
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int* begin() { return onHeap_ ? heap_.data() : inPlace_; }
    int* end() { return begin() + size_; }
    const int* begin() const { return onHeap_ ? heap_.data() : inPlace_; }
    const int* end() const { return begin() + size_; }
    int operator[](std::size_t i) const { return begin()[i]; }
    int front() const { return *begin(); }

    void clear() {
        size_ = 0;
        heap_.clear();
        onHeap_ = false;
    }
    void push_back(int code) {
        if (!onHeap_ && size_ == kInPlace) {
            heap_.assign(inPlace_, inPlace_ + size_);
            onHeap_ = true;
        }
        if (onHeap_) {
            heap_.push_back(code);
        } else {
            inPlace_[size_] = code;
        }
        ++size_;
    }
    template <class It>
    void append(It first, It last) {
        const auto more = static_cast<std::size_t>(std::distance(first, last));
        if (!onHeap_ && size_ + more <= kInPlace) {
            std::copy(first, last, inPlace_ + size_);
            size_ += more;
            return;
        }
        for (; first != last; ++first) push_back(*first);
    }

    std::vector<int> toVector() const { return {begin(), end()}; }

private:
    int inPlace_[kInPlace];  // only the first size_ are set while the cards are in place
    std::vector<int> heap_;  // used only past kInPlace cards
    std::size_t size_ = 0;
    bool onHeap_ = false;
};

// Puts the range into descending code order. It ends exactly as AIUtil::sort's
// exchange sort does (equal codes cannot be told apart); a hand at the table is
// always in order already, so the common case is one pass that only checks.
template <class It>
void sortDescending(It first, It last) {
    if (!std::is_sorted(first, last, std::greater<>())) std::sort(first, last, std::greater<>());
}

// A hand in descending order: the hand itself when it already is (always, at
// the table), else a sorted copy. Either way the hand is never changed.
class SortedHand {
public:
    template <class It>
    SortedHand(It first, It last) : cards_(std::to_address(first), static_cast<std::size_t>(last - first)) {
        if (std::is_sorted(first, last, std::greater<>())) return;
        copy_.append(first, last);
        std::sort(copy_.begin(), copy_.end(), std::greater<>());
        cards_ = std::span<const int>(copy_.begin(), copy_.size());
    }
    SortedHand(const SortedHand&) = delete;
    SortedHand& operator=(const SortedHand&) = delete;

    std::span<const int> cards() const { return cards_; }
    const int* begin() const { return cards_.data(); }
    const int* end() const { return cards_.data() + cards_.size(); }

private:
    std::span<const int> cards_;
    SmallCards copy_;
};

}  // namespace rules

}  // namespace tolvane::game
