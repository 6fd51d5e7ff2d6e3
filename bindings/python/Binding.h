#pragma once
// What the module's two classes share: reading Python values into the
// game's (rules, deals, seeds, sources) and writing lists back, with a clear
// ValueError for anything that is not one.
#include <pybind11/pybind11.h>

#include <optional>
#include <vector>

#include "ResearchGame.h"

namespace tolvane::research::binding {

namespace py = pybind11;

// The rules named by None (the table's own game), a list of the command line's names ("rob,double,show",
// "noshuffle") or a dict in the journal's form ({"bidding": "score"|"rob", "doubling": bool,
// "showCards": bool, "shuffle": bool}).
game::RoundRules rulesOf(const py::handle& rules);
// A seed: a whole number 0 .. 2**64 - 1.
uint64_t seedOf(const py::handle& seed);
// A seat 0..2.
int seatOf(int seat);
// The source named by a journal name, or none for None.
std::optional<StepSource> sourceOf(const py::handle& source);
// A deal given as {"hands": [three lists of 17], "bottom": [three], "first_bidder": seat (optional),
// "shuffled": bool (optional, True: False for a deck that was the last game's cards as played)}.
ChosenDeal dealOf(const py::handle& deal);
// A list of card codes from any sequence of whole numbers.
std::vector<int> cardsOf(const py::handle& cards);

// A list of Python ints, made directly (the legal actions are asked for at every step).
py::list listOf(const std::vector<int>& values);

// Raises the refusal as a ValueError when there is one.
void raiseIfRefused(const std::string& refusal);

void defineGame(py::module_& module);
void defineBatch(py::module_& module);

}  // namespace tolvane::research::binding
