// The computer seats' turns: a random bid while bidding; in play the lead or
// follow decision, overruled into a pass by the farmers' cooperation and
// bomb-saving rules, then carried through the table.
#include "AIUtil.h"
#include "Deal.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"

using namespace tolvane;

namespace {

// A play ranked by a two or a joker, or a bomb, is big; the rocket (value 0) is not.
bool isBig(int type, int value) { return value == 15 || value == 16 || value == 17 || type == TYPE_BOMB; }

// While the landlord still holds this many cards it is early in the round.
constexpr std::size_t kEarlyLandlordCards = 11;

}  // namespace

void GameMain::PersonAI1(float) { personAI(1); }
void GameMain::PersonAI2(float) { personAI(2); }

void GameMain::personAI(int seat) {
    log(seat == 1 ? "人1" : "人2");
    humanPlayedFlag = false;
    unschedule(seat == 1 ? "PersonAI1" : "PersonAI2");
    sharedStore().setBool(keys::hintStarted, false);
    sharedStore().setInt(keys::hintTarget, 0);

    if (gameState < 0) {
        // The bid ignores the hand; one not above the highest so far drops the seat.
        showDzScore(seat, computerBid());
        return;
    }
    if (gameState != STATE_PLAYING) return;

    Card* card = persons[seat].chupaiAI(lastCard, dzPerson, persons.data());
    if (!card) {
        (seat == 1 ? passAnim1Flag : passAnim2Flag) = true;
        bigCardFlag = false;
        lastThreeOneFlag = false;
        passSource = "computer";
        buyao();
        displayPersonPoker(seat);
        return;
    }
    playAvatar(seat, "chupai");
    const int type = card->getPokeType();
    const int value = card->getValue();
    if (seat == 2) logf("大小%d", value);

    const int partnerLandlord = 3 - seat;  // the other computer seat
    bool overruled = false;
    if (dzPerson == partnerLandlord && type == TYPE_BOMB && lastBombFlag) {
        log("chuowu0");  // no bomb over the partner's bomb
        overruled = true;
    } else if (dzPerson == 0 && type == TYPE_THREE_1 && lastThreeOneFlag) {
        log("chuowu1");  // no topping the partner's three-with-one
        overruled = true;
    } else if (dzPerson != seat && handPokers[dzPerson].size() >= kEarlyLandlordCards && type == TYPE_BOMB &&
               AIUtil::m_an >= (seat == 1 ? 4 : 5)) {
        log(seat == 1 ? "chuowu1" : "chuowu2");  // keep the bomb early in the round
        overruled = true;
    } else if (dzPerson == 0 && AIUtil::m_an >= 3 && isBig(type, value) && bigCardFlag) {
        bigCardFlag = false;  // no topping the partner's big card
        overruled = true;
    }
    if (overruled) {
        auto& hand = handPokers[seat];
        hand.insert(hand.end(), card->pokes.begin(), card->pokes.end());
        AIUtil::sort(hand.begin(), hand.end());
        lastThreeOneFlag = false;
        passSource = "override";
        buyao();
        displayPersonPoker(seat);
        return;
    }

    if (seat == dzPerson) ++dzPlayCount;
    lastThreeOneFlag = type == TYPE_THREE_1;
    lastBombFlag = false;
    if (isBig(type, value)) bigCardFlag = true;
    const int left = static_cast<int>(handPokers[seat].size());
    AudioUtil::soundCard(type, value, persons[seat].sex, left);
    cardAnim(type);
    updateMultiple(type);
    RoundJournal::play(seat, card->pokes, type, value, multiple, "computer");
    lastCard = card;
    displayPersonPoker(seat);
    nextPerson();
    soundLast(left, persons[seat].sex);
    updateJPQ(jpqOn);
    if ((left == 1 || left == 2) && !rapidMusicFlag) {
        AudioUtil::playMusic("game_bg_rapid", false);
        rapidMusicFlag = true;
    }
}
