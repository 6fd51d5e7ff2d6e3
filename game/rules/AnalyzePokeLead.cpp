#include "AnalyzePoke.h"
#include "Person.h"

std::vector<int> AnalyzePoke::getMinType(const Person*, const Person*, int) const {
    return {-1, 0};  // filled in by the lead-and-follow work
}
