// A batch of research games: each game is the single game of its seed, its
// ragged legal ids are each game's, a finished game reports its settlement
// and is dealt again, and a refused id moves no game.
#include <gtest/gtest.h>

#include "ResearchBatch.h"

using namespace tolvane::research;

TEST(ResearchBatch, EachGameIsTheSingleGameOfItsSeedSteppedByTheSameIds) {
    constexpr int kGames = 8;
    ResearchBatch batch(kGames, 100, {});
    std::vector<ResearchGame> alone;
    for (int i = 0; i < kGames; ++i) alone.emplace_back(100 + i, tolvane::game::RoundRules{});
    std::vector<int32_t> ids;
    std::vector<int64_t> offsets;
    int finished = 0;
    for (int turn = 0; turn < 600; ++turn) {
        batch.legalIds(ids, offsets);
        ASSERT_EQ(offsets.size(), kGames + 1u);
        std::vector<int32_t> chosen(kGames);
        for (int i = 0; i < kGames; ++i) {
            std::vector<int32_t> own;
            alone[i].legalActions(own);
            ASSERT_EQ(std::vector<int32_t>(ids.begin() + offsets[i], ids.begin() + offsets[i + 1]), own);
            chosen[i] = own[static_cast<std::size_t>(turn * 7 + i) % own.size()];
        }
        ASSERT_EQ(batch.step(chosen.data()), "");
        for (int i = 0; i < kGames; ++i) {
            ASSERT_EQ(alone[i].step(chosen[i]), "");
            ASSERT_EQ(batch.done()[i] != 0, alone[i].isOver());
            if (!alone[i].isOver()) continue;
            const auto& points = alone[i].round().settlement()->points;
            for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(batch.payoffs()[3 * i + seat], points[seat]);
            EXPECT_EQ(points[0] + points[1] + points[2], 0);
            alone[i].reset();
            ++finished;
        }
    }
    EXPECT_GT(finished, kGames) << "every game ended at least once";
}

TEST(ResearchBatch, ARefusedIdNamesItsGameAndMovesNoGame) {
    ResearchBatch batch(3, 5, {});
    std::vector<std::vector<std::string>> before;
    for (int i = 0; i < 3; ++i) before.push_back(batch.game(i).journal(1));
    const int32_t ids[] = {0, kPassId, 0};  // a pass while bidding
    EXPECT_EQ(batch.step(ids).rfind("game 1: seat", 0), 0u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(batch.game(i).journal(1), before[i]);
}
