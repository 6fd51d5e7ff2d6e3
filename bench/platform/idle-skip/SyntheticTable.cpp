#include "SyntheticTable.h"

#include <algorithm>
#include <string>

#include "ComputerDriver.h"
#include "Deal.h"
#include "actions/Actions.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

namespace tolvane::bench {
namespace {

constexpr int kHumanSeat = 0;
constexpr int kHumanWaitTicks = 5;  // the autoplay lets the turn clock run out
// The still pictures of a table layout (avatars, buttons, labels, the counter), in panels of ten.
constexpr int kStillPanels = 15;
constexpr int kStillsPerPanel = 10;

// The smoke of the airplane: a per-frame update while it lives.
class Smoke : public Node {
public:
    void update(float dtSec) override { lifeSec_ += dtSec; }

private:
    float lifeSec_ = 0;
};

}  // namespace

SyntheticTable::SyntheticTable(SpriteFrame cardFace, std::function<uint64_t()> frames)
    : face_(std::move(cardFace)), frames_(std::move(frames)) {}

void SyntheticTable::note(Event event) {
    const WallTime now = clock::now();
    for (uint64_t value : {frames_(), static_cast<uint64_t>(event), static_cast<uint64_t>(now.seconds),
                           static_cast<uint64_t>(now.microseconds)}) {
        signature_ = (signature_ ^ value) * 1099511628211ull;
    }
}

std::minstd_rand& SyntheticTable::reseeded() {
    generator_.seed(static_cast<uint32_t>(clock::nowSeconds()));
    return generator_;
}

std::shared_ptr<Node> SyntheticTable::card(float x, float y) {
    auto sprite = Sprite::createWithFrame(face_);
    sprite->setPosition(x, y);
    addChild(sprite);
    return sprite;
}

void SyntheticTable::addLooks() {
    for (int p = 0; p < kStillPanels; ++p) {
        auto panel = Node::create();
        panel->setPosition(70.0f * p, 600);
        panel->setScale(1.1f);
        addChild(panel);
        for (int i = 0; i < kStillsPerPanel; ++i) {
            auto still = Sprite::createWithFrame(face_);
            still->setPosition(5.0f * i, -12.0f * i);
            panel->addChild(still);
        }
    }
    auto figure = card(140, 400);
    figure->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.0, 4), RotateTo::create(1.0, -4))));
    for (float x : {569.0f, 1000.0f}) {
        auto pulse = card(x, 420);
        pulse->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.6), ScaleTo::create(0.4, 1.2f), ScaleTo::create(0.4, 1.0f))));
    }
    auto glint = std::make_shared<Animation>();
    glint->frames = {face_, face_, face_, face_};
    glint->delayPerFrameSec = 0.08;
    auto crown = card(900, 560);
    crown->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.66), Animate::create(glint))));
}

void SyntheticTable::start() {
    // Every run deals the same rounds: the round model draws from the process's random seam.
    random::seed(1);
    addLooks();
    deal();
}

void SyntheticTable::deal() {
    round_.clearCarriedFlags();
    round_.deal({"0", "1", "2"});
    for (int i = 0; i < 17; ++i) {
        auto c = card(569, 320);
        c->runAction(Sequence::create(DelayTime::create(0.05 * i), MoveTo::create(0.3, {290.0f + 33.0f * i, 80})));
        played_.push_back(c->weak());
    }
    scheduleOnce(
        "pokerDeal",
        [this](float) {
            note(kDeal);
            round_.openBidding();
            turn(round_.seatToAct());
        },
        0.5f);
}

void SyntheticTable::turn(int seat) {
    if (seat == kHumanSeat) {
        clockTicks_ = 0;
        schedule(
            "updateClock",
            [this](float) {
                note(kClockTick);
                if (++clockTicks_ < kHumanWaitTicks) return;
                unschedule("updateClock");
                note(kHumanTimeout);
                play(kHumanSeat);
            },
            1.0f);
        return;
    }
    const std::string key = seat == 1 ? "PersonAI1" : "PersonAI2";
    schedule(
        key,
        [this, seat, key](float) {
            unschedule(key);
            note(kComputerTurn);
            play(seat);
        },
        3.0f);
}

// The seat's move in the round: a bid, or the computer driver's play or pass (the clock's for the human).
void SyntheticTable::move(int seat) {
    if (round_.phase() == game::Phase::Bidding) {
        round_.bid(seat, computerBid());
    } else if (seat == kHumanSeat) {
        const std::vector<int> choice = round_.timeoutChoice();
        if (choice.empty()) {
            round_.pass(seat, game::PassSource::Timeout);
        } else {
            round_.play(seat, choice, game::PlaySource::Timeout);
        }
    } else {
        game::applyComputerMove(round_, seat, game::standardMove(round_, seat));
    }
}

void SyntheticTable::play(int seat) {
    if (round_.phase() == game::Phase::Bidding) {
        move(seat);
        note(kBid);
        scheduleOnce(
            "hideTag", [this](float) { note(kHideTag); }, 1.0f);
        turn(round_.seatToAct());
        return;
    }
    move(seat);
    std::minstd_rand& draw = reseeded();
    for (auto& gone : played_)
        if (auto node = gone.lock()) node->removeFromParent();
    played_.clear();
    const int count = static_cast<int>(round_.person(seat).playedCard.pokes.size());  // 0 passes
    const int left = static_cast<int>(round_.hand(seat).size());
    for (int i = 0; i < count; ++i) {
        auto c = card(300.0f + 500.0f * seat, 500);
        c->runAction(Spawn::create(MoveTo::create(0.3, {520.0f + 30.0f * i, 320}), ScaleTo::create(0.3, 0.8f)));
        played_.push_back(c->weak());
    }
    scheduleOnce(
        "hideTag", [this](float) { note(kHideTag); }, 1.0f);
    if (count > 0 && left > 0 && left <= 2)
        scheduleOnce(
            "lastCards", [this](float) { note(kLastCards); }, 0.8f);
    if (draw() % 5 == 0) {
        auto effect = card(569, 320);
        effect->runAction(Sequence::create(ScaleTo::create(0.3, 1.5f), DelayTime::create(1.0 + draw() % 3),
                                           FadeOut::create(0.3), RemoveSelf::create()));
    }
    if (draw() % 7 == 0) {
        for (int i = 0; i < 5; ++i) {
            auto coin = card(569, 320);
            coin->runAction(Sequence::create(JumpTo::create(0.8, {100.0f + 40 * i, 600}, 250, 1),
                                             CallFunc::create([this] { note(kCoin); }), RemoveSelf::create()));
        }
    }
    if (draw() % 6 == 0) {
        auto smoke = std::make_shared<Smoke>();
        addChild(smoke);
        smoke->scheduleUpdate();
        Node* raw = smoke.get();
        raw->scheduleOnce(
            "burnsOut",
            [this, raw](float) {
                note(kSmokeOut);
                raw->removeFromParent();
            },
            1.5f);
    }
    if (!round_.isOver()) {
        turn(round_.seatToAct());
        return;
    }
    // The round is over: settlement, then the next deal.
    scheduleOnce(
        "settle",
        [this](float) {
            note(kSettle);
            ++rounds_;
            deal();
        },
        2.0f);
}

}  // namespace tolvane::bench
