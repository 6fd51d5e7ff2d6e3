#include "AIUtil.h"
#include "base/KeyValueStore.h"

std::vector<int> AIUtil::outCardByItsself(Iter, Iter) {
    return {};  // filled in by the lead-and-follow work
}

std::vector<int> AIUtil::findBigThanCardSimple3(const Card*, Iter, Iter, tolvane::KeyValueStore&) {
    return {};  // filled in by the lead-and-follow work
}

std::vector<int> AIUtil::getTiShiPoker(const Card*, Iter, Iter, int) {
    return {};  // filled in by the lead-and-follow work
}

std::vector<int> AIUtil::getDanShunPoker(const Card*, Iter, Iter, int, int) {
    return {};  // filled in by the lead-and-follow work
}
