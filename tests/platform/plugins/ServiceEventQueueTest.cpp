// The local services' event delivery: later frames, frame time, post order.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "plugins/ServiceEventQueue.h"

namespace tolvane::testing {
namespace {

class ServiceEventQueueTest : public ServicesFixture {};

TEST_F(ServiceEventQueueTest, RunsEventsOnLaterFramesByFrameTimeInPostOrder) {
    ServiceEventQueue queue;
    std::vector<std::string> ran;
    // Posted first but due last: the delay goes before post order, which decides only among events
    // that are due on the same frame.
    queue.post([&] { ran.push_back("late"); }, 1.0);
    queue.post([&] { ran.push_back("first"); });
    queue.post([&] {
        ran.push_back("second");
        // Posts while the queue is delivering. The new event must wait for another frame, or a
        // chain of such posts could run within a single one.
        queue.post([&] { ran.push_back("chained"); });
    });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside post";
    Director::shared().stepFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Director::shared().stepFrame();
    EXPECT_EQ(ran.back(), "chained") << "an event posted by an event runs on the next frame";
    // Two frames have been stepped, and 57 more make 59. At 60 frames a second that is about 0.98
    // seconds, just short of the delay.
    for (int frame = 3; frame < 60; ++frame) Director::shared().stepFrame();
    EXPECT_EQ(ran.size(), 3u) << "59 frames are less than a second";
    Director::shared().stepFrame();
    EXPECT_EQ(ran.back(), "late") << "one second of frames";
    EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(ServiceEventQueueTest, KeepsWorkingAfterADirectorReset) {
    ServiceEventQueue queue;
    int ran = 0;
    queue.post([&] { ++ran; });
    // Drops the frame callback while the event itself stays in the queue.
    Director::shared().reset();
    Director::shared().stepFrame();
    EXPECT_EQ(ran, 0) << "the reset dropped the queue's callback";
    // Posting hooks the queue up to the director again, so the stranded event and this one both
    // run on the next frame.
    queue.post([&] { ++ran; });
    Director::shared().stepFrame();
    EXPECT_EQ(ran, 2) << "the next post brings both";
}

}  // namespace
}  // namespace tolvane::testing
