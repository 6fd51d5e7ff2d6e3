/*
 * Keeps the tips in a fixed list and serves them by wrapped index, passing each through
 * shownText() under a numbered key.
 */
#include "plugins/GameTips.h"

#include <array>

#include "resources/ShownText.h"

namespace tolvane {
namespace {

const std::array<std::string, 10> kTips{{
    "王炸可以压过任何牌，炸弹能压过除王炸以外的所有牌型",
    "每出一个炸弹或王炸，本局倍数就翻一倍",
    "地主拿走三张底牌，一个人对抗两位农民",
    "地主出完牌而农民一张未出就是春天，倍数再翻一倍",
    "提示按钮会依次给出能压过上家的出法",
    "免费金币按钮每天可以看五次视频，每次奖励 100 金币",
    "记牌器能显示两位对手手里还剩哪些牌",
    "连续签到的天数越多，每日登录奖励越丰厚",
    "飞机可以带同样数量的单牌或对子",
    "轮到你时有 20 秒，时间到了会自动替你出牌",
}};

}  // namespace

std::string GameTips::at(std::size_t i) {
    // With ten tips, i = 12 gives n = 2, the third tip, whose key is tip_3.
    const std::size_t n = i % kTips.size();
    return shownText("tip_" + std::to_string(n + 1), kTips[n]);
}

std::size_t GameTips::count() { return kTips.size(); }

}  // namespace tolvane
