// The small signal screens hear the profile and the services through: every
// listener subscribed at the moment of a call hears it in order, one that
// leaves while the signal is being heard (itself or another) is not called
// again, and an id is never reused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Signal.h"

namespace {

TEST(Signal, ListenersHearInOrderAndOneThatLeavesMidCallIsNotCalledAgain) {
    tolvane::Signal<int> signal;
    std::vector<std::string> heard;
    tolvane::Signal<int>::Id second = 0;
    const auto first = signal.subscribe([&](int v) {
        heard.push_back("first " + std::to_string(v));
        signal.unsubscribe(second);  // the second leaves while the signal is being heard
    });
    second = signal.subscribe([&](int v) { heard.push_back("second " + std::to_string(v)); });
    const auto third = signal.subscribe([&](int v) { heard.push_back("third " + std::to_string(v)); });
    signal.emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1"}));
    signal.unsubscribe(first);
    signal.unsubscribe(0);  // an unknown id does nothing
    heard.clear();
    signal.emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"third 2"}));
    EXPECT_NE(signal.subscribe([](int) {}), third) << "ids are never reused";
    EXPECT_EQ(signal.size(), 2u);
}

}  // namespace
