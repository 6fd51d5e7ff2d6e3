// A tap raises the card it lands on: the hand is hit as it is drawn, each
// card over the one before it, a raised card over its raised rectangle. Rows
// at 17 and 20 cards, at both ends of the hand, on the visible strip of every
// card, just off either end and above a raised card.
#include <gtest/gtest.h>

#include "ui/TableLayout.h"

using namespace tolvane::game;

namespace {

using table_layout::View;

struct Shape {
    const char* what;
    View view;
};

const Shape kShapes[] = {
    {"1138x640", View{1138, 640, 0, 0}},
    {"1280x640", View{1280, 640, 0, 0}},
    {"1138x853", View{1138, 853.5, 0, 0}},
};

TEST(HandHit, EveryCardAnswersOverItsVisibleStripAndNowhereElse) {
    for (const Shape& shape : kShapes) {
        for (const int n : {17, 20}) {
            SCOPED_TRACE(std::string(shape.what) + ", " + std::to_string(n) + " cards");
            const View& v = shape.view;
            for (int i = 0; i < n; ++i) {
                const tolvane::Rect card = table_layout::handCardRect(v, i, n, false);
                const float right = i + 1 < n ? table_layout::handCardRect(v, i + 1, n, false).x : card.x + card.width;
                const float midY = card.y + card.height / 2;
                // The left edge of the strip, its middle and just before the next card begins.
                for (const float x : {card.x + 0.5f, (card.x + right) / 2, right - 0.5f}) {
                    EXPECT_EQ(table_layout::handIndexAt(v, n, {x, midY}), i) << "card " << i << " at x " << x;
                }
                EXPECT_EQ(table_layout::handIndexAt(v, n, table_layout::handCardTapPoint(v, i, n)), i);
            }
            const tolvane::Rect first = table_layout::handCardRect(v, 0, n, false);
            const tolvane::Rect last = table_layout::handCardRect(v, n - 1, n, false);
            const float midY = first.y + first.height / 2;
            EXPECT_EQ(table_layout::handIndexAt(v, n, {first.x - 1, midY}), -1) << "left of the hand";
            EXPECT_EQ(table_layout::handIndexAt(v, n, {last.x + last.width + 1, midY}), -1) << "right of it";
            EXPECT_EQ(table_layout::handIndexAt(v, n, {last.x + last.width - 1, midY}), n - 1)
                << "the last card answers over its whole width";
            EXPECT_EQ(table_layout::handIndexAt(v, n, {first.x + 1, first.y + first.height + 1}), -1) << "above";
        }
    }
}

TEST(HandHit, ARaisedCardAnswersOverItsRaisedRectangle) {
    const View v{1138, 640, 0, 0};
    const int n = 17;
    bool raised[20] = {};
    raised[5] = true;
    const tolvane::Rect resting = table_layout::handCardRect(v, 5, n, false);
    const tolvane::Rect lifted = table_layout::handCardRect(v, 5, n, true);
    EXPECT_FLOAT_EQ(lifted.y - resting.y, static_cast<float>(table_layout::kRaise));
    const float x = table_layout::handCardTapPoint(v, 5, n).x;
    EXPECT_EQ(table_layout::handIndexAt(v, n, {x, lifted.y + lifted.height - 1}, raised), 5) << "its raised top";
    EXPECT_EQ(table_layout::handIndexAt(v, n, {x, resting.y + 1}, raised), 4)
        << "below it, where it rested, the card before it shows and answers";
    // Over the part of card 6 that the raised card 5 now covers above card 6's top.
    const tolvane::Rect next = table_layout::handCardRect(v, 6, n, false);
    EXPECT_EQ(table_layout::handIndexAt(v, n, {next.x + 1, next.y + next.height + 5}, raised), 5);
}

}  // namespace
