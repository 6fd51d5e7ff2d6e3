#include "ui/TableLayout.h"

#include <algorithm>
#include <cmath>

#include "plugins/BannerStrip.h"
#include "scene/Director.h"

namespace tolvane::game {

namespace table_layout {

namespace {

double trunc(double value) { return std::trunc(value); }
Vec2 at(double x, double y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; }

// Centred rows: item i of n, stepped by step, as every row of cards is laid out.
double rowX(const View& v, int i, int n, double step) { return trunc(v.W * 0.5 + (i - n * 0.5) * step + step); }

// The avatars' hit areas (touches ending there select no card).
constexpr double kAvatarAreaWidth = 83;
constexpr double kAvatarAreaHeight = 86;

// Between neighbours of the top band, and between the clock and the cards it moves clear of.
constexpr double kBandGap = 4;
// The revealed bottom cards' step where the band has room.
constexpr double kBottomCardStep = 30;
constexpr double kCounterStripLargestScale = 1.25;

double right(const tolvane::Rect& r) { return r.x + r.width; }

tolvane::Rect rectAt(double x, double y, double width, double height) {
    return tolvane::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height)};
}
// A width x height rectangle centred on c.
tolvane::Rect rectAround(Vec2 c, double width, double height) {
    return rectAt(c.x - width / 2, c.y - height / 2, width, height);
}
// The rectangle from the first to the last of a row of width x height pictures centred on first and last.
tolvane::Rect spanOf(Vec2 first, Vec2 last, double width, double height) {
    const double left = std::min(first.x, last.x) - width / 2, low = std::min(first.y, last.y) - height / 2;
    return rectAt(left, low, std::fabs(last.x - first.x) + width, std::fabs(last.y - first.y) + height);
}
bool overlaps(const tolvane::Rect& a, const tolvane::Rect& b) {
    return a.x < right(b) && b.x < right(a) && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

View currentView() {
    const tolvane::Director& director = tolvane::Director::shared();
    const tolvane::Size design = director.designResolution();
    const tolvane::Vec2 origin = director.visibleOrigin();
    return View{design.width, design.height, origin.x, origin.y};
}

Vec2 fraction(const View& v, double fx, double fy) { return at(v.W * fx, v.H * fy); }

float coverScale(const View& v, tolvane::Size size, float preferred) {
    if (size.width <= 0 || size.height <= 0) return preferred;
    const double needed = std::max(v.W / size.width, v.H / size.height);
    return static_cast<float>(std::max<double>(preferred, needed));
}

double handStep(const View& v) { return (v.W - v.X) / 21 - 1 - 4; }
double handBaseY(const View& v) { return trunc(v.Y + 85 + 66); }

Vec2 handCard(const View& v, int i, int n) { return at(rowX(v, i, n, handStep(v)), handBaseY(v)); }

Vec2 handDealStart(const View& v, int n) {
    const double c = handStep(v);
    return at(v.W / 2 - n * 0.5 * c + c, handBaseY(v));
}

tolvane::Rect handCardRect(const View& v, int i, int n, bool raised) {
    const Vec2 centre = handCard(v, i, n);
    const double lift = raised ? kRaise : 0;
    return rectAround(at(centre.x, centre.y + lift), kCardFrameWidth * kHandScale, kCardFrameHeight * kHandScale);
}

// The cards are hit as they are drawn: a later card covers the one before it.
int handIndexAt(const View& v, int n, Vec2 p, const bool* raised) {
    for (int i = n - 1; i >= 0; --i) {
        if (handCardRect(v, i, n, raised && raised[i]).contains(p)) return i;
    }
    return -1;
}

Vec2 handCardTapPoint(const View& v, int i, int n) {
    const tolvane::Rect card = handCardRect(v, i, n, false);
    const double right = i + 1 < n ? handCardRect(v, i + 1, n, false).x : card.x + card.width;
    return at((card.x + right) / 2, card.y + card.height / 2);
}

Vec2 humanPlayTarget(const View& v, int j, int k) { return at(rowX(v, j, k, handStep(v) * 0.5), trunc(v.Y + 310)); }

Vec2 handCloseRanks(const View& v, int j, int m) { return handCard(v, j, m); }

Vec2 openHandCard(const View& v, int seat, int i, int n) {
    const double e = ((v.W - v.X) / 21 - 1 - 8) * 0.5;
    const double side = seat == 1 ? 300 : -300;
    return at(trunc(v.W / 2 + (i - n * 0.5) * e + e + side), trunc(v.H / 2 + 65));
}

Vec2 playedCard(const View& v, int seat, int i, int n) {
    const double d = ((v.W - v.X) / 21 - 1) * 0.5;
    const double x = rowX(v, i, n, d);
    if (seat == 1) return at(x + 190, trunc(0.7 * v.H));
    if (seat == 2) return at(x - 215, trunc(0.7 * v.H));
    return at(x, trunc(v.Y + 310));
}

Vec2 playedCardOrigin(const View& v, int seat) {
    return seat == 1 ? at(v.W - v.X - 250, v.H / 2) : at(v.X + 250, v.H / 2);
}

tolvane::Rect playedCardsRect(const View& v, int seat, int n) {
    const Vec2 first = playedCard(v, seat, 0, n), last = playedCard(v, seat, n - 1, n);
    return spanOf(first, last, kCardFrameWidth * kPlayedScale, kCardFrameHeight * kPlayedScale);
}

tolvane::Rect scoreBoard(const View& v) {
    return rectAt(v.X, v.H - v.Y - kCornerPlaqueHeight, kCornerWidth, kCornerPlaqueHeight);
}
tolvane::Rect statusBoard(const View& v) {
    return rectAt(v.W - v.X - kCornerWidth, v.H - v.Y - kCornerPlaqueHeight, kCornerWidth, kCornerPlaqueHeight);
}
tolvane::Rect tipsBar(const View& v) {
    return tolvane::BannerStrip::area(
        at(v.X, v.Y), tolvane::Size{static_cast<float>(v.W - 2 * v.X), static_cast<float>(v.H - 2 * v.Y)});
}

Vec2 bottomCardBack(const View& v, int k) { return at(v.W / 2 - 100 + 100 * k, 0.75 * v.H); }
Vec2 bottomCardCreated(const View& v, int k) { return at(0.5 * v.W - 50 + 50 * k, 0.75 * v.H); }

Vec2 bottomCardCorner(const View& v, int k) {
    const double width = kCardFrameWidth * kBottomCornerScale;
    const double left = right(scoreBoard(v)) + kBandGap, room = tipsBar(v).x - kBandGap - left;
    // The narrowest design width (1138) leaves 19 units a card: a card's corner index is 13 wide at this scale.
    const double step = std::clamp((room - width) / 2, 0.0, kBottomCardStep);
    return at(left + width / 2 + step * k, 0.935 * v.H);
}

Vec2 passLabel(const View& v, int seat) {
    const double middle = trunc(0.5 * v.W);
    if (seat == 0) return at(middle, trunc(v.Y + 200) + 130);
    return at(seat == 1 ? middle + 240 : middle - 240, 0.65 * v.H);
}

// On the score board in the top-left corner: as far in from the edge as at the 1138-unit width the
// board was drawn for, however wide the window (a fraction of a wide window's width would leave it).
constexpr double kScoreBoardX = 0.05 * 1138;
Vec2 scoreLabel(const View& v) { return at(v.X + kScoreBoardX, v.H - v.Y - 28); }
Vec2 multipleLabel(const View& v) { return at(v.X + kScoreBoardX, v.H - v.Y - 58); }

Vec2 clockPlace(const View& v, int seat) {
    if (seat == 0) return at(trunc(v.W * 0.403), v.H * 0.44);
    if (seat == 1) return at(trunc(v.X + v.W - 425), v.H * 0.53);
    return at(trunc(v.X + 425), v.H * 0.53);
}

// The side seats' clocks sit at the height of the human's combinations, so a long one reaches under
// them; moving outwards keeps the clock beside its seat (the seats' own combinations are higher up).
Vec2 clockPlace(const View& v, int seat, const std::array<int, 3>& shown) {
    Vec2 place = clockPlace(v, seat);
    const double outwards = seat == 1 ? 1 : -1;  // the human's clock sits left of the middle
    for (int owner = 0; owner < 3; ++owner) {
        if (shown[owner] <= 0) continue;
        const tolvane::Rect cards = playedCardsRect(v, owner, shown[owner]);
        if (!overlaps(rectAround(place, kClockWidth, kClockHeight), cards)) continue;
        const double clear =
            outwards > 0 ? right(cards) + kClockWidth / 2 + kBandGap : cards.x - kClockWidth / 2 - kBandGap;
        place = at(trunc(clear), place.y);
    }
    return place;
}

Vec2 barSlot(const View& v, int slot) {
    // The second slot sits at W/2 + 0.5, so the gaps are 215, 142 and 143 units.
    static constexpr double kOffsets[4] = {-214.5, 0.5, 142.5, 285.5};
    return at(v.W / 2 + kOffsets[slot - 1], trunc(0.44 * v.H));
}

// A yes-or-no bar stands as the bid bar does: no where 不叫 is, left of the clock, and yes right of it.
Vec2 decisionSlot(const View& v, int slot) { return barSlot(v, slot == 0 ? 2 : 1); }

// Above the bar's first button and out to its left: below the left seat's label (a bid, a pass or a
// decision) and clear of that button's corner.
Vec2 hostingButton(const View& v) {
    const Vec2 first = barSlot(v, 1);
    return at(first.x * kButtonPanelScale - 125, first.y * kButtonPanelScale + 51);
}

// In the bottom bar's free middle, below the hand: clear of the seats' labels, the clock and the bars.
Vec2 hostingBanner(const View& v) { return at(v.W / 2, v.Y + 30); }

// The avatars sit clear of a full hand of 20 cards, which spans nearly the whole width up to
// kHandTop: the computer seats above it at the sides, the human's badge beside the bars.
namespace {
constexpr double kHandTop = 245;  // a raised card's top edge above the visible origin
constexpr double kHeadAboveCentre = 97;
constexpr double kComputerAvatarHalfHeight = 115;
}  // namespace

Vec2 crownTarget(const View& v, int seat) {
    if (seat == 0) {
        const Vec2 badge = avatarCentre(v, 0);
        return at(badge.x + 4, badge.y + 13);
    }
    const double y = std::max(0.6 * v.H, v.Y + kHandTop + kComputerAvatarHalfHeight + kHeadAboveCentre);
    return seat == 1 ? at(v.W - v.X - 60, y) : at(v.X + 60, y);
}

Vec2 avatarCentre(const View& v, int seat) {
    // The crown lands on the head: the avatar's centre sits below the crown's target.
    if (seat == 0) return at(v.X + 215, 0.44 * v.H);
    const Vec2 crown = crownTarget(v, seat);
    const double x = seat == 1 ? v.W - v.X - 80 : v.X + 80;
    return at(x, crown.y - kHeadAboveCentre);
}

bool isOnAvatar(const View& v, Vec2 p) {
    const Vec2 centres[3] = {at(v.X + 60, v.H * 0.25 + v.Y + 90), at(v.W - v.X - 60, v.H - v.Y - 50),
                             at(v.X + 60, v.H - v.Y - 50)};
    for (const Vec2& c : centres) {
        if (std::fabs(p.x - c.x) <= kAvatarAreaWidth / 2 && std::fabs(p.y - c.y) <= kAvatarAreaHeight / 2) return true;
    }
    return false;
}

Vec2 coinTarget(const View& v) { return at(0.045 * v.W, 0.04 * v.H); }
Vec2 noBigCardHint(const View& v) { return at(0.5 * v.W, 0.2 * v.H); }

// The second row hangs from the tips bar: even at its pulse's largest the button stays clear of the
// bar above it and the status board beside it.
Vec2 freeCoinButton(const View& v) {
    const double x = statusBoard(v).x - kBandGap - kFreeCoinWidth * kFreeCoinPulse / 2;
    return at(x, tipsBar(v).y - kBandGap / 2 - kFreeCoinHeight * kFreeCoinPulse / 2);
}

namespace {
// The second row's room for the strip: from the bottom cards' right edge to the pulsing button's left edge.
double counterStripLeft(const View& v) {
    return bottomCardCorner(v, 2).x + kCardFrameWidth * kBottomCornerScale / 2 + kBandGap;
}
double counterStripRight(const View& v) { return freeCoinButton(v).x - kFreeCoinWidth * kFreeCoinPulse / 2 - kBandGap; }
}  // namespace

float counterStripScale(const View& v) {
    const double fits = (counterStripRight(v) - counterStripLeft(v)) / kCounterStripWidth;
    return static_cast<float>(std::min(kCounterStripLargestScale, fits));
}

Vec2 counterStrip(const View& v) {
    const double height = kCounterStripHeight * counterStripScale(v);
    return at((counterStripLeft(v) + counterStripRight(v)) / 2, tipsBar(v).y - kBandGap - height / 2);
}

double counterColumnX(int i) {
    if (i <= 12) return 89 + 21 * i;
    return i == 13 ? 370 : 403;
}

}  // namespace table_layout

}  // namespace tolvane::game
