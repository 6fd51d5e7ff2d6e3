// The module `tolvane`: the action space and the observation layout as
// values, and the two classes (GameBinding.cpp, BatchBinding.cpp).
#include <pybind11/numpy.h>

#include "Binding.h"
#include "ObservationArray.h"

namespace tolvane::research::binding {

namespace {

const ActionSpace& space() { return ActionSpace::shared(); }

// Returns the id it has checked, so it can wrap an argument in place. Both -1 and ACTION_COUNT
// raise ValueError.
int actionId(int id) {
    if (id < 0 || id >= space().size()) throw py::value_error(std::to_string(id) + " is no action id");
    return id;
}

// The tests run from the special ids to the plays, and their order matters: space().play(id) is
// reached only after bids, no, yes and the pass are ruled out. A bid's id is the bid itself, so id
// 2 is bid 2.
py::dict actionInfo(int id) {
    actionId(id);
    py::dict out;
    out["text"] = space().describe(id);
    if (id < kBidIds) {
        out["kind"] = "bid";
        out["bid"] = id;
    } else if (id == kNoId || id == kYesId) {
        out["kind"] = id == kYesId ? "yes" : "no";
    } else if (id == kPassId) {
        out["kind"] = "pass";
    } else {
        const RankMove& play = space().play(id);
        out["kind"] = "play";
        out["type"] = play.type;
        out["value"] = play.value;
        out["length"] = play.length;
        py::list ranks;
        // Walks from the highest slot down, so ranks come out in descending order, one entry per
        // card. Slot 0 is rank 3: a pair of sevens has count 2 in slot 4 and gives [7, 7].
        for (int slot = game::master::kRankSlots - 1; slot >= 0; --slot) {
            for (int n = 0; n < game::master::countAt(play.cards, slot); ++n) ranks.append(slot + 3);
        }
        out["ranks"] = ranks;
    }
    return out;
}

// Row number equals action id, so learners can index the table directly. Ids that are not plays
// get rows of zeros, written out because the new array's memory is unset. The pair of sevens has a
// 2 in column 4.
py::array_t<uint8_t> rankCounts() {
    const int slots = game::master::kRankSlots;
    py::array_t<uint8_t> out({space().size(), slots});
    uint8_t* row = out.mutable_data();
    for (int id = 0; id < space().size(); ++id, row += slots) {
        for (int slot = 0; slot < slots; ++slot) {
            row[slot] =
                space().isPlay(id) ? static_cast<uint8_t>(game::master::countAt(space().play(id).cards, slot)) : 0;
        }
    }
    return out;
}

// The plane constants count planes and need multiplying, while the later ones are already float
// indices: bottom starts at 8 * 54 = 432, cards_held at 594. The lengths are written by hand and
// must change together with ObservationArray.h.
py::dict observationLayout() {
    namespace at = observation;
    py::dict out;
    auto add = [&out](const char* name, int start, int length) { out[name] = py::make_tuple(start, length); };
    const int plane = at::kPlaneSize;
    add("hand", at::kHand * plane, plane);
    add("played", at::kPlayed * plane, 3 * plane);
    add("in_trick", at::kInTrick * plane, 3 * plane);
    add("trick", at::kTrick * plane, plane);
    add("bottom", at::kBottom * plane, plane);
    add("face_up", at::kFaceUp * plane, plane);
    add("unseen", at::kUnseen * plane, plane);
    add("cards_held", at::kCardsHeld, 3);
    add("landlord", at::kLandlord, 4);
    add("trick_owner", at::kTrickOwner, 4);
    add("decision", at::kDecision, 7);
    add("to_act", at::kToAct, 3);
    add("score", at::kScore, 4);
    add("multiple", at::kMultiple, 1);
    add("doubled", at::kDoubled, 3);
    add("bids", at::kBids, 3);
    add("passes", at::kPasses, 1);
    add("rules", at::kRules, 4);
    return out;
}

}  // namespace

}  // namespace tolvane::research::binding

// The name given to the macro must match the built extension's file name, or Python cannot import
// it.
PYBIND11_MODULE(tolvane, module) {
    using namespace tolvane::research;
    using namespace tolvane::research::binding;
    module.doc() =
        "Tolvane's round model for research: games by action ids, batches by NumPy arrays, the levels' "
        "choices and redealt copies (docs/python.md).";
    module.attr("ACTION_COUNT") = space().size();
    module.attr("NO") = kNoId;
    module.attr("YES") = kYesId;
    module.attr("PASS") = kPassId;
    module.attr("FIRST_PLAY") = kFirstPlayId;
    module.attr("OBSERVATION_SIZE") = observation::kSize;
    module.def(
        "describe_action", [](int id) { return space().describe(actionId(id)); }, py::arg("id"),
        "The action for people: \"bid 2\", \"pass\", \"pair 7 7\".");
    module.def("action_info", &actionInfo, py::arg("id"),
               "The action as a dict: kind, and for a play its type, value, length and ranks (3..17).");
    module.def(
        "action_id",
        [](const py::handle& cards) {
            const std::vector<int> codes = cardsOf(cards);
            uint64_t seen = 0;
            for (const int code : codes) {
                // One bit per code marks the cards already met, so [5, 5] fails on its second
                // card. The range test must come first, because shifting by a negative or too
                // large code is undefined.
                if (code < 0 || code > 53 || (seen >> code & 1)) {
                    throw py::value_error("cards are distinct card codes 0..53");
                }
                seen |= uint64_t{1} << code;
            }
            const RankMove move = tolvane::game::master::rankMoveOf(codes);
            // Type 0 means the cards form no combination; it skips the lookup and shares the error
            // for a move without an id.
            const int id = move.type == 0 ? -1 : space().idOf(move);
            if (id < 0) throw py::value_error("those cards are no combination");
            return id;
        },
        py::arg("cards"), "The id of the play these card codes make.");
    module.def("action_rank_counts", &rankCounts,
               "ACTION_COUNT x 15 counts: how many cards of each rank (3 .. 2, the jokers) each id plays.");
    module.def("observation_layout", &observationLayout,
               "Each part of the observation array by name: (first index, length).");
    defineGame(module);
    defineBatch(module);
}
