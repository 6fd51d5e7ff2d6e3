// The public analysis: the decomposition itself is FlatAnalysis (one pool, no
// heap); this copies its groups into the lists the table and the hints read.
#include "AnalyzePoke.h"

#include "AnalysisReads.h"
#include "FlatAnalysis.h"

namespace tolvane::game {

using rules::FlatAnalysis;
using rules::SliceList;

namespace {

// Each group becomes a vector of its own because the slices belong to the local FlatAnalysis in
// decompose, which is gone once that returns.
void copyList(const SliceList& from, AnalyzePoke::GroupList& into) {
    into.reserve(from.size());
    for (const auto& group : from) into.emplace_back(group.begin(), group.end());
}

// Runs the decomposition on the remembered hand and copies out what it found.
void decompose(AnalyzePoke& analysis, FlatAnalysis::SequenceKinds kinds) {
    analysis.init();
    // Checked after init(), so a null hand leaves zero counts and empty lists, not the previous
    // result.
    if (analysis.pokes == nullptr) return;
    FlatAnalysis flat;
    flat.decompose(analysis.pokes->data(), analysis.pokes->data() + analysis.pokes->size(), kinds);
    for (int r = 0; r < 12; ++r) analysis.counts[r] = flat.counts[r];
    analysis.twoCount = flat.twoCount;
    analysis.jokerCount = flat.jokerCount;
    copyList(flat.bombs, analysis.bombs);
    copyList(flat.threeLines, analysis.threeLines);
    copyList(flat.doubleLines, analysis.doubleLines);
    copyList(flat.shunzis, analysis.shunzis);
    copyList(flat.threes, analysis.threes);
    copyList(flat.doubles, analysis.doubles);
    copyList(flat.singles, analysis.singles);
}

}  // namespace

std::unique_ptr<AnalyzePoke> AnalyzePoke::getInstance() { return std::make_unique<AnalyzePoke>(); }

// Leaves pokes alone, since decompose calls this first and then reads the hand through that
// pointer.
void AnalyzePoke::init() {
    for (int& c : counts) c = 0;
    twoCount = 0;
    jokerCount = 0;
    for (GroupList* list : {&bombs, &threeLines, &doubleLines, &shunzis, &threes, &doubles, &singles}) {
        list->clear();
    }
}

void AnalyzePoke::setPokes(std::vector<int>* hand) {
    if (adopt(hand)) analyze();
}

void AnalyzePoke::setPokes(std::vector<int>* hand, int type) {
    if (adopt(hand)) analyze(type);
}

// Keeps the caller's pointer and reorders that very vector, so it must outlive any later
// analyze(), which reads it again without sorting.
bool AnalyzePoke::adopt(std::vector<int>* hand) {
    pokes = hand;
    init();
    if (pokes == nullptr) return false;
    rules::sortDescending(pokes->begin(), pokes->end());
    return true;
}

void AnalyzePoke::analyze() { decompose(*this, FlatAnalysis::allSequences()); }

void AnalyzePoke::analyze(int type) { decompose(*this, FlatAnalysis::sequencesFor(type)); }

// The rules:: prefix is required: unqualified, the name would find this member and not the
// template.
int AnalyzePoke::remainCount() const { return rules::remainCount(*this); }

bool AnalyzePoke::lastCardTypeEq(int type) const { return rules::lastCardTypeEq(*this, type); }

// Both up and down must be non-null. With only the pair {5, 4} and the single {3}, code 3 is below
// bound 5, giving {TYPE_SINGLE, 0}; if the next seat is an opponent holding one card, the pair
// stays chosen, giving {TYPE_DOUBLE, 0}.
std::vector<int> AnalyzePoke::getMinType(const Person* up, const Person* down, int dzPerson) const {
    const rules::LeadChoice choice = rules::chooseLead(*this, up, down, dzPerson);
    return {choice.type, choice.index};
}

}  // namespace tolvane::game
