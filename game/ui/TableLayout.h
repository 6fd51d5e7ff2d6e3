#pragma once
// Where the table puts things: every position, step and hit area the round
// computes from the window, as plain functions of the visible area. The table
// and the layout preview both place their nodes through here, so the two
// cannot drift apart, and the geometry is tested without a screen.
//
// W x H is the window (design) size and (X, Y) the visible origin, in design
// units with y up. trunc() drops the fraction where the table works in whole
// units; the results are still floating point, as the nodes take them.
#include <array>

#include "math/Geometry.h"

namespace tolvane::game {

namespace table_layout {

using tolvane::Vec2;

struct View {
    double W = 1138, H = 640;  // window size
    double X = 0, Y = 0;       // visible origin
};

// The director's current window size and visible origin.
View currentView();
// The point at fractions (fx, fy) of the window: (0.5, 0.5) is its middle.
Vec2 fraction(const View& v, double fx, double fy);

// The scale at which a full-window picture of `size` drawn at `preferred` (the felt, the start
// screen's background) covers the whole window: preferred, or more on a window wider or taller
// than the picture was drawn for, so no band of black shows at any shape.
float coverScale(const View& v, tolvane::Size size, float preferred);

// ---- the human's hand ----
// The step between the human's cards.
double handStep(const View& v);
// The base line of the human's cards (a raised card sits 12 higher).
double handBaseY(const View& v);
inline constexpr double kRaise = 12;
inline constexpr float kHandScale = 0.8f;
// A card's frame in design units at scale 1.
inline constexpr double kCardFrameWidth = 160;
inline constexpr double kCardFrameHeight = 200;
// Where card i of n sits in the human's hand.
Vec2 handCard(const View& v, int i, int n);
// Where the cards start from before the deal fans them out.
Vec2 handDealStart(const View& v, int n);
// The drawn rectangle of card i of n in the human's hand (12 higher while raised): the card frame
// at the hand's scale, centred where handCard places it.
tolvane::Rect handCardRect(const View& v, int i, int n, bool raised);
// The hand index under point p, or -1 when p is off the hand of n cards: the topmost drawn card
// whose rectangle holds p (each card lies over the one before it), a raised card over its raised
// rectangle. raised[i] tells whether card i is raised; null when none is.
int handIndexAt(const View& v, int n, Vec2 p, const bool* raised = nullptr);
// Where a player taps card i of n resting in the hand: the middle of the part no later card covers.
Vec2 handCardTapPoint(const View& v, int i, int n);
// Where the j-th of k cards flies when the human plays them (at scale 0.45).
Vec2 humanPlayTarget(const View& v, int j, int k);
// Where the j-th of m remaining cards closes ranks after a play.
Vec2 handCloseRanks(const View& v, int j, int m);

// ---- the computer seats' open hands (after the round) ----
inline constexpr float kOpenHandScale = 0.45f;
// Card i of n of seat 1 or 2 shown face up.
Vec2 openHandCard(const View& v, int seat, int i, int n);

// ---- combinations on the table ----
inline constexpr float kPlayedScale = 0.45f;
// Card i of n of a combination owned by seat.
Vec2 playedCard(const View& v, int seat, int i, int n);
// Where a computer seat's fresh combination flies in from.
Vec2 playedCardOrigin(const View& v, int seat);

// The drawn rectangle of a combination of n cards owned by seat (n > 0).
tolvane::Rect playedCardsRect(const View& v, int seat, int n);

// ---- the top band ----
// Along the top edge lie, left to right, the score board, the revealed bottom cards, the tips bar the
// banner shows at the top centre, and the status board. The board is the plaque of the corner
// ornament ("beijing1.png", hung in both top corners; its lantern and tassels hang below the plaque).
// Below the tips bar, above the seats' combinations, a second row holds the card counter's strip and
// the free-coin button beside the status board's ornament. Nothing there covers another at any shape.
inline constexpr double kCornerWidth = 220;
inline constexpr double kCornerPlaqueHeight = 81;
// The score board (top left, its labels on it) and the status board (top right, time and battery).
tolvane::Rect scoreBoard(const View& v);
tolvane::Rect statusBoard(const View& v);
// Where the banner's tips bar lies.
tolvane::Rect tipsBar(const View& v);

// ---- bottom cards ----
// Bottom card k (0..2) face down while bidding (at scale 1.5).
Vec2 bottomCardBack(const View& v, int k);
// Bottom card k as first created (at scale 1).
Vec2 bottomCardCreated(const View& v, int k);
inline constexpr float kBottomCornerScale = 0.33f;
// Bottom card k's place once revealed (at scale 0.33): between the score board and the tips bar, fanned
// as far apart as that room allows up to 30 units (each shows at least its corner index).
Vec2 bottomCardCorner(const View& v, int k);

// ---- labels, clock, bars ----
// The pass/bid label of a seat.
Vec2 passLabel(const View& v, int seat);
Vec2 scoreLabel(const View& v);
Vec2 multipleLabel(const View& v);
// The clock beside the seat to act.
Vec2 clockPlace(const View& v, int seat);
inline constexpr double kClockWidth = 72;  // the design size of "clock.png"
inline constexpr double kClockHeight = 80;
// The clock beside the seat to act, clear of the combinations on the table: shown[s] is how many cards
// seat s shows. Where its place would cover one, it moves sideways, away from the middle, past it.
Vec2 clockPlace(const View& v, int seat, const std::array<int, 3>& shown);
// Slot 1..4 of the bars (inside the button panel, before its 1.1 scale).
Vec2 barSlot(const View& v, int slot);
inline constexpr float kButtonPanelScale = 1.1f;
// Slot 0 (yes) and 1 (no) of a decision's two buttons: where the bid bar's first bid and 不叫 stand (inside the panel,
// as barSlot).
Vec2 decisionSlot(const View& v, int slot);
// The hosting button (托管 / 取消托管), above the bars' left end and clear of the player's badge (shown
// at kHostingButtonScale), and the banner that shows while hosting plays.
inline constexpr float kHostingButtonScale = 0.85f;
Vec2 hostingButton(const View& v);
Vec2 hostingBanner(const View& v);

// ---- avatars and flights ----
// Where the crown lands on the landlord's avatar.
Vec2 crownTarget(const View& v, int seat);
// Where a seat's avatar stands in the window (seat 1 and 2 computer avatars, seat 0 the player's).
Vec2 avatarCentre(const View& v, int seat);
// True when p lies on a seat's avatar (touches there select no card).
bool isOnAvatar(const View& v, Vec2 p);
// Where the coins of a coin shower land (the balance in the bottom-left corner).
Vec2 coinTarget(const View& v);
// Where the cannot-beat hint appears.
Vec2 noBigCardHint(const View& v);
// The free-coin button's centre (at rest; it pulses to kFreeCoinPulse): in the second row, beside the
// status board's ornament.
Vec2 freeCoinButton(const View& v);
inline constexpr double kFreeCoinWidth = 108;  // the design size of "btn_freecoin.png"
inline constexpr double kFreeCoinHeight = 76;
inline constexpr double kFreeCoinPulse = 1.2;
// The card counter strip's centre and scale: in the second row, between the revealed bottom cards and
// the free-coin button, at 1.25 where that room allows and smaller on a narrow window.
Vec2 counterStrip(const View& v);
float counterStripScale(const View& v);
inline constexpr double kCounterStripWidth = 440;  // the design size of "jipq2.png"
inline constexpr double kCounterStripHeight = 68;
// The x of the count of rank column i (0..14) in the strip's own space.
double counterColumnX(int i);

}  // namespace table_layout

}  // namespace tolvane::game
