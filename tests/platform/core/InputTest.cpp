/*
 * Checks how the director's event dispatcher hands touches and keys to its listeners. Most tests
 * attach recording listeners to nodes, send a touch through its phases and compare the whole
 * trace, so a wrong order, a missing call and an extra one all show. The answer to a touch's began
 * phase decides who hears the rest of that touch, which is why many traces hold listeners that
 * appear once and then fall silent. Other tests change the tree, a node's visibility or the
 * listeners between the phases.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"

namespace tolvane::test {
namespace {

// Adds a shared trace to the scene fixture. Its recorders append to the trace in the order in
// which the dispatcher calls them.
class InputTest : public SceneFixture {
protected:
    EventDispatcher& events() { return Director::shared().eventDispatcher(); }

    // A listener that records its phases under label and claims the touch when asked to.
    TouchListener recorder(const std::string& label, bool claims, bool swallows) {
        TouchListener listener;
        // The label is captured by value, as the handlers run long after recorder() has returned.
        // The began line is written whatever the answer, so a listener that declines still leaves
        // a mark.
        listener.onBegan = [this, label, claims](const Touch&) {
            trace.push_back(label + " began");
            return claims;
        };
        listener.onMoved = [this, label](const Touch&) { trace.push_back(label + " moved"); };
        listener.onEnded = [this, label](const Touch&) { trace.push_back(label + " ended"); };
        listener.onCancelled = [this, label](const Touch&) { trace.push_back(label + " cancelled"); };
        listener.swallow = swallows;
        return listener;
    }
    std::vector<std::string> trace;
};

// Touches go through the nodes in the reverse of the drawing order: the dialog at z 10, then the
// card at z 1, the table itself, and last its child at z -1, which is drawn beneath it. Nobody
// claims or swallows, so all four are asked.
TEST_F(InputTest, SceneGraphListenersHearTheTopmostNodeFirst) {
    auto table = addBox("table", 0);
    auto dialog = addBox("dialog", 10);
    auto card = Box::make("card");
    auto underCard = Box::make("under card");
    table->addChild(underCard, -1);
    table->addChild(card, 1);
    // The listeners are added in an order other than the expected one, so the order of
    // registration cannot produce the result by chance.
    for (auto* node : {static_cast<Node*>(table.get()), static_cast<Node*>(dialog.get()),
                       static_cast<Node*>(card.get()), static_cast<Node*>(underCard.get())})
        events().addTouchListener(recorder(node->name(), false, false), *node);
    events().touchBegan(0, {5, 5});
    EXPECT_EQ(trace, (std::vector<std::string>{"dialog began", "card began", "table began", "under card began"}));
}

// The three nodes are siblings, and the one added last lies on top. The front one declines and
// hears no more. The middle one claims and swallows, so the back one is not even asked, though it
// would have claimed.
TEST_F(InputTest, ASwallowingClaimStopsTheTouchAndOnlyClaimersHearTheRest) {
    auto back = addBox("back");
    auto middle = addBox("middle");
    auto front = addBox("front");
    events().addTouchListener(recorder("back", true, false), *back);
    events().addTouchListener(recorder("middle", true, true), *middle);
    events().addTouchListener(recorder("front", false, false), *front);
    events().touchBegan(0, {1, 1});
    events().touchMoved(0, {2, 2});
    events().touchEnded(0, {3, 3});
    EXPECT_EQ(trace, (std::vector<std::string>{"front began", "middle began", "middle moved", "middle ended"}));

    trace.clear();
    // With the middle node hidden nothing swallows the next touch, and it reaches the back one.
    middle->setVisible(false);
    events().touchBegan(1, {1, 1});
    events().touchEnded(1, {1, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"front began", "back began", "back ended"}))
        << "an invisible node's listener is skipped";
}

// Negative priorities come before the scene graph and positive ones after it, each in rising
// order: -9, -3, the node, 5. They are registered in another order on purpose. Priority 0 is
// refused with the id 0 and one line in the log.
TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto node = addBox("node");
    events().addTouchListenerWithPriority(recorder("late", false, false), 5);
    events().addTouchListener(recorder("node", false, false), *node);
    events().addTouchListenerWithPriority(recorder("early", false, false), -3);
    events().addTouchListenerWithPriority(recorder("earliest", false, false), -9);
    LogCapture captured;
    EXPECT_EQ(events().addTouchListenerWithPriority(recorder("zero", false, false), 0), 0u);
    EXPECT_EQ(captured.lines().size(), 1u);
    events().touchBegan(0, {0, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"earliest began", "early began", "node began", "late began"}));
}

TEST_F(InputTest, PausedNodesStillListenAndRemovedOnesStop) {
    auto table = addBox("table");
    auto dialog = addBox("dialog", 10);
    events().addTouchListener(recorder("table", true, false), *table);
    table->pause();  // a paused table whose overlay is gone is still usable

    // The dialog claims, then closes itself when the touch ends; the table's claim stays valid.
    TouchListener closing;
    closing.onBegan = [](const Touch&) { return true; };
    // Watches the dialog without keeping it alive.
    std::weak_ptr<Node> dialogAlive = dialog->weak();
    bool aliveThroughItsHandler = false;
    closing.onEnded = [&](const Touch&) {
        trace.push_back("dialog ended");
        // Looked up through the scene, because the test's own pointer is empty by the time this
        // runs.
        scene->getChildByName("dialog")->removeFromParent();
        aliveThroughItsHandler = !dialogAlive.expired();
    };
    events().addTouchListener(closing, *dialog);
    // Gives up the test's ownership and leaves the dialog to the scene. Otherwise this pointer
    // would keep it alive, and the check inside the handler would prove nothing.
    dialog.reset();
    events().touchBegan(1, {0, 0});
    events().touchEnded(1, {0, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"table began", "dialog ended", "table ended"}));
    EXPECT_TRUE(aliveThroughItsHandler) << "a node that removes itself lives until its handler returns";
    EXPECT_TRUE(dialogAlive.expired());
}

// Node b lies on top and hears the move first, before a's handler removes its listener. It had
// claimed the touch, but the end of it must not reach b any more.
TEST_F(InputTest, AListenerRemovedDuringATouchHearsNothingMore) {
    auto a = addBox("a");
    auto b = addBox("b");
    ListenerId bId = events().addTouchListener(recorder("b", true, false), *b);
    TouchListener remover = recorder("a", true, false);
    remover.onMoved = [this, bId](const Touch&) {
        trace.push_back("a moved");
        events().removeListener(bId);
    };
    events().addTouchListener(remover, *a);
    events().touchBegan(0, {0, 0});
    events().touchMoved(0, {1, 0});
    events().touchEnded(0, {2, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"b began", "a began", "b moved", "a moved", "a ended"}));
}

// The third touch seen is the end at (9, 9). Its previous location is that of the move, (4, 5),
// and its start is still (1, 1).
TEST_F(InputTest, TouchesCarryTheirStartAndPreviousLocations) {
    auto node = addBox("node");
    std::vector<Touch> seen;
    TouchListener listener;
    listener.onBegan = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    listener.onMoved = [&](const Touch& t) { seen.push_back(t); };
    listener.onEnded = [&](const Touch& t) { seen.push_back(t); };
    events().addTouchListener(listener, *node);
    events().touchBegan(0, {1, 1});
    events().touchMoved(0, {4, 5});
    events().touchEnded(0, {9, 9});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].location, (Vec2{9, 9}));
    EXPECT_EQ(seen[2].previous, (Vec2{4, 5}));
    EXPECT_EQ(seen[2].start, (Vec2{1, 1}));
}

TEST_F(InputTest, KeyListenersHearKeysWhileTheirNodeIsInTheTree) {
    auto node = addBox("node");
    std::vector<KeyCode> keys;
    // The first handler is for a key going down and the second for its release, which this
    // listener leaves null.
    events().addKeyListener({[&](KeyCode k) { keys.push_back(k); }, nullptr}, node.get());
    events().keyPressed(KeyCode::Back);
    node->removeFromParent();
    events().keyPressed(KeyCode::Back);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back}));
}

// The node passed with a fixed priority does not change the listener's place in the order. It
// makes the listener depend on that node's visibility and on that of the nodes above it.
TEST_F(InputTest, AFixedPriorityListenerIsSkippedWhileItsNodeOrAnAncestorIsHidden) {
    auto dialog = addBox("dialog");
    auto shade = Box::make("shade");
    dialog->addChild(shade);
    events().addTouchListenerWithPriority(recorder("shade", true, true), -1, shade.get());
    // Each tap starts with an empty trace and returns a copy, so the checks do not see one
    // another's lines.
    const auto tap = [this] {
        trace.clear();
        events().touchBegan(0, {1, 1});
        events().touchEnded(0, {1, 1});
        return trace;
    };
    const std::vector<std::string> heard{"shade began", "shade ended"};
    EXPECT_EQ(tap(), heard);
    shade->setVisible(false);
    EXPECT_TRUE(tap().empty()) << "a hidden shade blocks nothing";
    // Shown again first, so that the hidden dialog alone is the reason for the next silence.
    shade->setVisible(true);
    dialog->setVisible(false);
    EXPECT_TRUE(tap().empty()) << "nor does the shade of a hidden dialog";
    dialog->setVisible(true);
    EXPECT_EQ(tap(), heard);
}

// The card declined the touch and hears nothing of its cancelling.
TEST_F(InputTest, ACancelledTouchReachesOnlyItsClaimersAndTheNextTouchStartsAfresh) {
    auto table = addBox("table");
    auto card = addBox("card");
    events().addTouchListener(recorder("table", true, false), *table);
    events().addTouchListener(recorder("card", false, false), *card);
    events().touchBegan(0, {1, 1});
    events().touchMoved(0, {2, 1});
    events().touchCancelled(0, {2, 1});
    events().touchEnded(0, {2, 1});  // the touch is over: nobody hears this
    EXPECT_EQ(trace, (std::vector<std::string>{"card began", "table began", "table moved", "table cancelled"}));
    trace.clear();
    // The same touch id is used again. Both listeners are asked anew, so the earlier claim and the
    // earlier refusal have been forgotten.
    events().touchBegan(0, {1, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"card began", "table began"}));
}

// The key is released once before the removal, to show that the listener worked, and once after
// it. The dialog's listener stays and is still asked, but it declines and so does not hear the
// end.
TEST_F(InputTest, RemovingTheListenersOfANodeSilencesItsTouchesAndKeysOnly) {
    auto table = addBox("table");
    auto dialog = addBox("dialog", 10);
    events().addTouchListener(recorder("table", true, false), *table);
    events().addTouchListener(recorder("dialog", false, false), *dialog);
    events().addKeyListener({nullptr, [this](KeyCode) { trace.push_back("table key up"); }}, table.get());
    events().keyReleased(KeyCode::Back);
    events().removeListenersFor(*table);  // what leaving the table does
    events().keyReleased(KeyCode::Back);
    events().touchBegan(0, {1, 1});
    events().touchEnded(0, {1, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"table key up", "dialog began"}));
}

}  // namespace
}  // namespace tolvane::test
