#include "AIUtil.h"
#include "Person.h"

std::vector<int> AIUtil::outCardByItsself(Iter, Iter, const Person*, const Person*, int) {
    return {};  // filled in by the lead-and-follow work
}

std::vector<int> AIUtil::findTheRightCard(const Card*, Iter, Iter, const Person*, const Person*, int,
                                          const Person*) {
    return {};  // filled in by the lead-and-follow work
}
