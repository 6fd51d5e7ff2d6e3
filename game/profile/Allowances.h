#pragma once
// What the game gives and asks, each written once: the table, the dialogs,
// the services and the autoplay read these, so the autoplay can never play a
// different game from the one a player meets.
namespace tolvane::game::allowances {

// A round starts, and the card counter can be bought, only with at least this many coins.
inline constexpr int kMinimumCoins = 200;
// The card counter, bought for the day.
inline constexpr int kCounterPrice = 200;
// Every rewarded video pays this many coins.
inline constexpr int kVideoCoins = 100;
// The table's free-coin button: videos a day, and the wait after each.
inline constexpr int kFreeVideosPerDay = 5;
inline constexpr int kFreeVideoCooldownMs = 1'800'000;
// The low-balance notice's videos a day.
inline constexpr int kLowBalanceVideosPerDay = 3;
// Rating the game pays this once.
inline constexpr int kReviewCoins = 500;

}  // namespace tolvane::game::allowances
