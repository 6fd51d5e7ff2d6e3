// The daily login layer at the table's entry: the profile's DailyLogin says
// whether a new day's wheel is due; the table shows the layer and waits for it.
#include "base/Log.h"
#include "dialogs/GameLogin.h"
#include "profile/DailyLogin.h"
#include "profile/DayClock.h"
#include "services/OrvoTools.h"
#include "table/GameMain.h"
#include "ui/TableNodes.h"

using namespace tolvane;

namespace tolvane::game {

void GameMain::_logicShow() {
    if (!DailyLogin::offerAt(DayClock::now())) return;

    auto layer = GameLogin::create();
    if (!layer) {
        // Broken content: better a round without the reward than a table frozen behind nothing.
        log("login: the reward layer could not be built; the round starts without it");
        return;
    }
    OrvoTools::hideBannerView();
    pause();
    DailyLogin::markOpen();
    layer->startRound = [this] { startRound(); };
    popIn(*layer);
    addChild(std::move(layer), table_nodes::kOverlayZ);
}

}  // namespace tolvane::game
