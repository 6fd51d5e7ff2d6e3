#pragma once

namespace tolvane::game {

// The tags and names by which the table finds its children. The layout node
// names ("Button_29" and so on) are the content's own; the constants say what
// each node is for.
namespace table_nodes {

// Tags of the table's direct children (a seat's node is the base plus the seat 0..2).
inline constexpr int kPassLabel = 56;     // pass/bid label of a seat
inline constexpr int kBottomCard = 59;    // bottom cards 59, 60, 61
inline constexpr int kPlayedCards = 97;   // a seat's combination on the table
inline constexpr int kHand = 100;         // a seat's hand
inline constexpr int kHandCard = 103;     // inside the human's hand: the card at hand index i is 103 + i
inline constexpr int kClock = 104;        // the turn clock
inline constexpr int kClockNumber = 105;  // its number label (a child of the clock)
inline constexpr int kScoreLabel = 106;
inline constexpr int kMultipleLabel = 107;
inline constexpr int kButtonPanel = 1000;  // the human's bar
inline constexpr int kPlayButton = 1001;
inline constexpr int kPassButton = 1002;
inline constexpr int kHintButton = 1003;
inline constexpr int kReselectButton = 1004;
inline constexpr int kNoBidButton = 1006;  // the bid buttons: 1006 + bid
inline constexpr int kYesButton = 1010;    // a decision's yes (叫地主, 抢地主, 加倍, 明牌)
inline constexpr int kNoButton = 1011;     // and its no (不叫, 不抢, 不加倍, 不明牌)
inline constexpr int kCounterLayer = 1150;
inline constexpr int kHostingButton = 1160;    // 托管
inline constexpr int kUnhostingButton = 1161;  // 取消托管
inline constexpr int kHostingBanner = 1162;    // 托管中
inline constexpr int kCounterStrip = 1151;     // inside the counter layer

// Drawing order of what lies over the table (equal orders draw in the order of addition).
inline constexpr int kOverlayZ = 10;  // the daily wheel, the settings, the shop, the low-balance notice's shop
inline constexpr int kEffectZ = 11;   // combination animations, the landlord's fireworks, the multiplier's flight
inline constexpr int kDialogZ = 12;   // the result dialog
inline constexpr int kShieldZ = 15;   // touch shields and coin showers

// Names of the table's direct children.
inline constexpr const char* kSaveNotice = "SaveNotice";    // the profile cannot be saved
inline constexpr const char* kScoreBoard = "ScoreBoard";    // the top-left ornament, the score labels on its plaque
inline constexpr const char* kStatusBoard = "StatusBoard";  // the top-right one, the time and battery on its plaque
inline constexpr const char* kSeatsLayout = "GameBegins";   // avatars and card counts
inline constexpr const char* kBottomBarLayout = "GameBegins_0";
inline constexpr const char* kStatusLayout = "GameBegins_1";     // time, battery, free coins
inline constexpr const char* kMultiplierBurst = "AtlasLabel_2";  // moved out of the seats layout
inline constexpr const char* kCrown = "dizhu";
inline constexpr const char* kVideoShield = "Gamehadow";
inline constexpr const char* kCounterOffer = "CardPlayer";

// In the seats layout.
inline constexpr const char* kSeat1AvatarWoman = "Sprite_6_0";
inline constexpr const char* kSeat1AvatarMan = "Sprite_6";
inline constexpr const char* kSeat2AvatarWoman = "Sprite_6_0_0";
inline constexpr const char* kSeat2AvatarMan = "Sprite_5";
inline constexpr const char* kSeat1CardCount = "Sprite_18";
inline constexpr const char* kSeat1CardCountText = "Text_1";
inline constexpr const char* kSeat2CardCount = "Sprite_18_0";
inline constexpr const char* kSeat2CardCountText = "Text_1_0";
// Inside either card count: the warnings that the seat is down to one card (报单) or two (报双).
inline constexpr const char* kLastOneBadge = "LastOneBadge";
inline constexpr const char* kLastTwoBadge = "LastTwoBadge";

// In the bottom bar.
inline constexpr const char* kBalanceLabel = "AtlasLabel_1";
inline constexpr const char* kBalanceCoin = "Coin";
inline constexpr const char* kSettingsButton = "Button_2";
inline constexpr const char* kShopButton = "Button_3";
inline constexpr const char* kAddCoinsButton = "Button_4";
inline constexpr const char* kDailyButton = "Button_5";
inline constexpr const char* kCounterButton = "Button_6";
inline constexpr const char* kLeaderboardButton = "Button_7_0_0";

// In the status corner.
inline constexpr const char* kFreeCoinButton = "Button_29";
inline constexpr const char* kCooldownText = "Text_1";
inline constexpr const char* kNewBadge = "Sprite_4_0";
inline constexpr const char* kTimeText = "Text_6";
inline constexpr const char* kBatteryText = "Text_6_0";
inline constexpr const char* kBatteryBar = "LoadingBar_1";

}  // namespace table_nodes

}  // namespace tolvane::game
