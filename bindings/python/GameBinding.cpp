// tolvane.Game: one game driven from Python (docs/python.md).
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "Binding.h"
#include "ObservationArray.h"
#include "RoundRules.h"

namespace tolvane::research::binding {

namespace {

using game::Decision;
using game::expert::SeatView;
using game::expert::SeenMove;

// A negative seat means that there is none. Seat 0 is a real seat, so Python callers must compare
// with None and not test for truth.
py::object seatOrNone(int seat) { return seat < 0 ? py::none() : py::object(py::int_(seat)); }

py::object decisionOf(const ResearchGame& game) {
    const char* name = game.isOver() ? nullptr : decisionName(game.round().decision());
    return name ? py::object(py::str(name)) : py::none();
}

// NumPy leaves the new floats unset; encodeObservation clears them all before it writes. The
// viewing seat need not be the one to act, so the decision and the acting seat are passed
// separately.
py::array_t<float> observationArray(const ResearchGame& game, const SeatView& view) {
    py::array_t<float> array(observation::kSize);
    encodeObservation(view, game.round().decision(), game.seatToAct(), array.mutable_data());
    return array;
}

// Every card here comes from the seat's view. The game itself is asked only for the seat to act,
// the decision due and the names of past yes-or-no decisions. A new card entry must be read from
// view too, since game.round() knows the hidden hands.
py::dict observationDict(const ResearchGame& game, int seat) {
    const SeatView view = game.view(seat);
    py::dict out;
    out["seat"] = seat;
    out["hand"] = listOf(view.hand);
    out["current_seat"] = seatOrNone(game.seatToAct());
    out["decision"] = decisionOf(game);
    out["landlord"] = view.landlordKnown ? py::object(py::int_(view.landlord)) : py::none();
    out["bottom"] =
        view.landlordKnown ? py::object(listOf({view.bottomCards.begin(), view.bottomCards.end()})) : py::none();
    out["score"] = view.score;
    out["multiple"] = view.multiple;
    out["card_counts"] = py::cast(view.cardCounts);
    py::list bids;
    py::list decisions;
    py::list plays;
    // Splits the one list of moves into three, each in the order made. game.decided(i) goes by the
    // move's place in view.moves, so skipping or reordering moves here would put wrong names on
    // the decisions.
    for (std::size_t i = 0; i < view.moves.size(); ++i) {
        const SeenMove& move = view.moves[i];
        switch (move.kind) {
            case SeenMove::Kind::Bid: bids.append(py::make_tuple(move.seat, move.bid)); break;
            case SeenMove::Kind::Decide:
                decisions.append(py::make_tuple(move.seat, decisionName(game.decided(i)), move.yes));
                break;
            case SeenMove::Kind::Play: plays.append(py::make_tuple(move.seat, listOf(move.cards))); break;
            case SeenMove::Kind::Pass: plays.append(py::make_tuple(move.seat, py::list())); break;
        }
    }
    out["bids"] = bids;
    out["decisions"] = decisions;
    out["plays"] = plays;
    // A negative trickOwner has to be caught before it is used as an index; the trick is then an
    // empty list.
    out["trick"] = view.trickOwner >= 0 ? listOf(view.shown[view.trickOwner]) : py::list();
    out["trick_owner"] = seatOrNone(view.trickOwner);
    py::list shown;
    py::list faceUp;
    // These lists go by the table's seat numbers, while the array below counts from the observer:
    // when seat 2 observes, seat 0 is entry 0 here but relative seat 1 there. An empty open hand
    // becomes None.
    for (int s = 0; s < game::kSeatCount; ++s) {
        shown.append(listOf(view.shown[s]));
        faceUp.append(view.openHands[s].empty() ? py::none() : py::object(listOf(view.openHands[s])));
    }
    out["shown"] = shown;
    out["face_up"] = faceUp;
    out["factors"] = py::cast(view.factors);
    out["rules"] = game::rulesList(view.rules);
    out["array"] = observationArray(game, view);
    return out;
}

// Steps an int id or a list of cards.
void step(ResearchGame& game, const py::handle& action, const py::handle& source) {
    // made owns the value that by points to, so it must outlive the step. Reading the source first
    // lets a bad name raise before the game has moved.
    const std::optional<StepSource> made = sourceOf(source);
    const StepSource* by = made ? &*made : nullptr;
    // Python's bool is a kind of int, so without this test True would be stepped as id 1.
    if (PyBool_Check(action.ptr())) throw py::value_error("True and False are no actions: yes is 5, no is 4");
    // Accepts whatever offers __index__, NumPy integers as well as int. Lists do not, and fall
    // through to the card form.
    if (PyIndex_Check(action.ptr())) {
        const long long id = PyLong_AsLongLong(py::int_(py::reinterpret_borrow<py::object>(action)).ptr());
        // On overflow the conversion answers -1, which a caller could also have passed, so the
        // error flag decides. It is cleared before the ValueError replaces it.
        if (PyErr_Occurred()) {
            PyErr_Clear();
            throw py::value_error("no action id is that large");
        }
        // The cast to int keeps only the low 32 bits, so this check must come first: 4294967301
        // would otherwise become 5, a yes.
        if (id < INT32_MIN || id > INT32_MAX) throw py::value_error(std::to_string(id) + " is no action id");
        raiseIfRefused(game.step(static_cast<int>(id), by));
        return;
    }
    raiseIfRefused(game.stepCards(cardsOf(action), by));
}

// The buffer keeps its memory between calls on one thread. It must be cleared each time because
// game.legalActions appends, and it can be reused because listOf builds separate Python ints.
py::list legalActions(const ResearchGame& game, bool cards) {
    thread_local std::vector<int32_t> ids;
    ids.clear();
    game.legalActions(ids);
    // Only plays have card lists, so in other stages cards=True still gives ids.
    if (!cards || game.isOver() || game.round().decision() != Decision::Play) return listOf(ids);
    // A play id names ranks; its cards are the ones stepping the id plays, the hand's lowest of each rank.
    py::list plays;
    std::vector<int> played;
    const std::vector<int>& hand = game.round().hand(game.seatToAct());
    for (const int32_t id : ids) {
        played.clear();
        // The pass skips the lookup and leaves played empty, so it becomes [] and plays stays
        // parallel to ids.
        if (id != kPassId) ActionSpace::shared().cardsOf(hand, id, played);
        plays.append(listOf(played));
    }
    return plays;
}

// Raises for a finished game before the interpreter lock is released. Until the guard ends at the
// return, nothing here may touch a Python object; the chosen id becomes a Python int only once the
// lock is held again.
int levelAction(ResearchGame& game, game::ComputerLevel level) {
    if (game.isOver()) throw py::value_error("the game is over: reset() deals the next one");
    // A search takes a while and reads only the game: other Python threads may run meanwhile.
    const py::gil_scoped_release unlocked;
    return game.levelAction(level);
}

}  // namespace

// Of the bound methods, only reset, step and the three level choices take the game as changeable;
// the rest take it as const.
void defineGame(py::module_& module) {
    py::class_<ResearchGame>(module, "Game",
                             "One game of the round model: step it by action ids or card lists (docs/python.md).")
        .def(py::init([](const py::handle& seed, const py::handle& rules) {
                 return ResearchGame(seedOf(seed), rulesOf(rules));
             }),
             py::arg("seed"), py::arg("rules") = py::none(), "A game dealt from seed, by these rules; dealt at once.")
        .def(
            "reset",
            [](ResearchGame& game, const py::handle& deal) {
                if (deal.is_none()) {
                    game.reset();
                } else {
                    raiseIfRefused(game.reset(dealOf(deal)));
                }
            },
            py::arg("deal") = py::none(),
            "Deals the next game (or the deal given: {\"hands\", \"bottom\", \"first_bidder\", \"shuffled\"}).")
        .def_property_readonly("seed", &ResearchGame::seed)
        .def_property_readonly("game_number", &ResearchGame::gameNumber, "Resets so far (1 for the first game).")
        .def_property_readonly("decision_index", &ResearchGame::decisionIndex, "Steps taken in this game.")
        .def_property_readonly("rules", [](const ResearchGame& game) { return game::rulesList(game.rules()); })
        .def_property_readonly("done", &ResearchGame::isOver)
        .def_property_readonly("current_seat", [](const ResearchGame& game) { return seatOrNone(game.seatToAct()); })
        .def_property_readonly("decision", &decisionOf,
                               "What the seat to act decides: bid, call, rob, double, "
                               "show or play; None once done.")
        .def_property_readonly("payoffs",
                               [](const ResearchGame& game) -> py::object {
                                   // The settlement is dereferenced without a test of its own, so
                                   // this check must stay ahead of it.
                                   if (!game.isOver()) return py::none();
                                   return py::cast(game.round().settlement()->points);
                               })
        .def_property_readonly("landlord",
                               [](const ResearchGame& game) {
                                   return seatOrNone(game.round().isLandlordDecided() ? game.round().landlord() : -1);
                               })
        .def_property_readonly("score", [](const ResearchGame& game) { return game.round().score(); })
        .def_property_readonly("multiple", [](const ResearchGame& game) { return game.round().multiple(); })
        .def_property_readonly("bottom",
                               [](const ResearchGame& game) {
                                   // Read straight from the round, with no wait for the landlord
                                   // to be known. The bottom entry of an observation does wait, so
                                   // use that one for a player's knowledge.
                                   const auto& bottom = game.round().bottomCards();
                                   return listOf({bottom.begin(), bottom.end()});
                               })
        .def_property_readonly("trick",
                               [](const ResearchGame& game) {
                                   // The round's pointer is followed only when game.trick()
                                   // reports a trick; otherwise trick is [] and trick_owner None.
                                   const game::Card* trick = game.trick() ? game.round().trick() : nullptr;
                                   return trick ? listOf(trick->pokes) : py::list();
                               })
        .def_property_readonly(
            "trick_owner",
            [](const ResearchGame& game) { return seatOrNone(game.trick() ? game.round().trick()->owner : -1); })
        .def(
            "hand", [](const ResearchGame& game, int seat) { return listOf(game.round().hand(seatOf(seat))); },
            py::arg("seat"), "The cards seat holds (the whole game's state, not a seat's view).")
        .def("legal_actions", &legalActions, py::arg("cards") = false,
             "The ids legal now, ascending; with cards=True the same actions in the form step() also takes: "
             "in play each one's card codes ([] the pass), else the ids.")
        .def("step", &step, py::arg("action"), py::arg("source") = py::none(),
             "Makes a legal move: an action id, or a play's card codes ([] passes). ValueError otherwise.")
        .def(
            "observation", [](const ResearchGame& game, int seat) { return observationDict(game, seatOf(seat)); },
            py::arg("seat"), "What seat may know, as a dict; its \"array\" is the same as numbers.")
        .def(
            "observation_array",
            [](const ResearchGame& game, int seat) { return observationArray(game, game.view(seatOf(seat))); },
            py::arg("seat"), "The observation of seat as numbers only.")
        .def(
            "sample_hidden",
            [](const ResearchGame& game, int seat, const py::handle& seed) {
                std::optional<ResearchGame> copy = game.sampleHidden(seatOf(seat), seedOf(seed));
                // seatOf and seedOf have accepted the arguments by now, so a failed redeal is
                // raised as RuntimeError rather than ValueError.
                if (!copy) throw std::runtime_error("the redealt game was refused by the rules");
                return std::move(*copy);
            },
            py::arg("seat"), py::arg("seed"),
            "A copy with every card seat has not seen dealt again at random, consistently with what it saw.")
        .def(
            "standard_action", [](ResearchGame& game) { return levelAction(game, game::ComputerLevel::Standard); },
            "The standard level's choice for the seat to act.")
        .def(
            "expert_action", [](ResearchGame& game) { return levelAction(game, game::ComputerLevel::Expert); },
            "The expert level's choice for the seat to act.")
        .def(
            "master_action", [](ResearchGame& game) { return levelAction(game, game::ComputerLevel::Master); },
            "The master level's choice for the seat to act.")
        .def(
            "journal",
            [](const ResearchGame& game, const py::handle& number) {
                const auto round = number.is_none() ? static_cast<long>(game.gameNumber()) : number.cast<long>();
                return game.journal(static_cast<int>(round));
            },
            py::arg("round") = py::none(), "The game's journal lines (docs/journal.md), numbered round.")
        .def("copy", [](const ResearchGame& game) { return ResearchGame(game); })
        .def("__copy__", [](const ResearchGame& game) { return ResearchGame(game); })
        .def("__deepcopy__", [](const ResearchGame& game, const py::handle&) { return ResearchGame(game); })
        .def("__repr__", [](const ResearchGame& game) {
            return "<tolvane.Game seed=" + std::to_string(game.seed()) + " game=" + std::to_string(game.gameNumber()) +
                   " decision=" + std::to_string(game.decisionIndex()) + (game.isOver() ? " done>" : ">");
        });
}

}  // namespace tolvane::research::binding
