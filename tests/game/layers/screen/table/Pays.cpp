// A screen that pays a round itself: the check must refuse it.
#include "profile/UserData1.h"

void payTheRound(int coins) { tolvane::game::UserData1::shared()->addCoin(coins); }
