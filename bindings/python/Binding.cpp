/*
 * Turns the Python values given to the module into the game's C++ types, raising ValueError with a
 * readable message for those it refuses. The converters for rules and deals take a dict apart and
 * pass its fields to small checks for bools, whole numbers and seats, which put the field or the
 * bad value in their message. Results are built in locals and returned whole, so a refused input
 * leaves nothing half filled. In the other direction, integers become a Python list and a refusal
 * text becomes the same kind of exception.
 */
#include "Binding.h"

#include <string>

#include "RoundRules.h"

namespace tolvane::research::binding {

namespace {

std::string typeName(const py::handle& value) { return py::str(py::type::handle_of(value).attr("__name__")); }

bool boolOf(const py::handle& value, const std::string& what) {
    // Truthiness is not enough: 0, 1, "no" and NumPy's own bool are refused. True and False are
    // single objects, so comparing pointers settles the value.
    if (!PyBool_Check(value.ptr())) throw py::value_error(what + " must be True or False");
    return value.ptr() == Py_True;
}

int wholeNumber(const py::handle& value, const char* what) {
    // Python's bool is a subclass of int and would pass as 0 or 1, so it is ruled out first. The
    // index check lets NumPy integers in and keeps floats such as 3.0 out.
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr())) {
        throw py::value_error(std::string(what) + " must be a whole number, not " + typeName(value));
    }
    const long number = py::int_(py::reinterpret_borrow<py::object>(value)).cast<long>();
    // Where long has 64 bits the cast below would wrap: 4294967301 would arrive as 5.
    if (number < INT32_MIN || number > INT32_MAX) throw py::value_error(std::string(what) + " is out of range");
    return static_cast<int>(number);
}

}  // namespace

game::RoundRules rulesOf(const py::handle& rules) {
    if (rules.is_none()) return {};
    if (py::isinstance<py::str>(rules)) {
        std::string bad;
        const std::optional<game::RoundRules> named = game::rulesFromList(rules.cast<std::string>(), &bad);
        if (!named) throw py::value_error("no rule is named '" + bad + "' (the rules: rob, double, show, noshuffle)");
        return *named;
    }
    if (!py::isinstance<py::dict>(rules)) {
        throw py::value_error("rules are None, a list such as \"rob,double\", or a dict, not " + typeName(rules));
    }
    // Keys the dict leaves out keep the defaults of RoundRules, and an unknown key is an error, so
    // a misspelt rule can't pass unnoticed.
    game::RoundRules out;
    for (const auto& [key, value] : rules.cast<py::dict>()) {
        const std::string name = py::str(key);
        if (name == "bidding") {
            const std::string bidding = py::isinstance<py::str>(value) ? value.cast<std::string>() : "";
            if (bidding != "score" && bidding != "rob")
                throw py::value_error("rules[\"bidding\"] is \"score\" or \"rob\"");
            out.bidding = bidding == "rob" ? game::RoundRules::Bidding::Rob : game::RoundRules::Bidding::Score;
        } else if (name == "doubling") {
            out.doubling = boolOf(value, "rules[\"doubling\"]");
        } else if (name == "showCards") {
            out.showCards = boolOf(value, "rules[\"showCards\"]");
        } else if (name == "shuffle") {
            // The Python key is the opposite of the field: {"shuffle": False} sets noShuffle to
            // true.
            out.noShuffle = !boolOf(value, "rules[\"shuffle\"]");
        } else {
            throw py::value_error("rules have no key '" + name + "' (bidding, doubling, showCards, shuffle)");
        }
    }
    return out;
}

uint64_t seedOf(const py::handle& seed) {
    if (PyBool_Check(seed.ptr()) || !PyIndex_Check(seed.ptr())) {
        throw py::value_error("a seed is a whole number, not " + typeName(seed));
    }
    const py::int_ number(py::reinterpret_borrow<py::object>(seed));
    const unsigned long long value = PyLong_AsUnsignedLongLong(number.ptr());
    // The conversion returns the largest 64-bit value on failure, which is also a valid seed, so
    // only the pending Python error tells the two apart. It is cleared before the clearer
    // ValueError replaces it.
    if (PyErr_Occurred()) {
        PyErr_Clear();
        throw py::value_error("a seed is a whole number from 0 to 2**64 - 1");
    }
    return value;
}

int seatOf(int seat) {
    if (seat < 0 || seat >= game::kSeatCount) throw py::value_error("a seat is 0, 1 or 2, not " + std::to_string(seat));
    return seat;
}

std::optional<StepSource> sourceOf(const py::handle& source) {
    if (source.is_none()) return std::nullopt;
    const std::string name = py::isinstance<py::str>(source) ? source.cast<std::string>() : "";
    const std::optional<StepSource> named = sourceNamed(name);
    if (!named) {
        throw py::value_error(
            "a source is \"button\", \"computer\", \"timeout\", \"hosting\", \"hint\" or \"override\"");
    }
    return named;
}

std::vector<int> cardsOf(const py::handle& cards) {
    // A string is iterable too and would be walked character by character, so it is refused by
    // name. Order and duplicates are kept as given.
    if (py::isinstance<py::str>(cards) || !py::isinstance<py::iterable>(cards)) {
        throw py::value_error("cards are a sequence of card codes, not " + typeName(cards));
    }
    std::vector<int> out;
    for (const py::handle code : cards) out.push_back(wholeNumber(code, "a card code"));
    return out;
}

ChosenDeal dealOf(const py::handle& deal) {
    if (!py::isinstance<py::dict>(deal)) throw py::value_error("a deal is a dict with \"hands\" and \"bottom\"");
    const py::dict fields = deal.cast<py::dict>();
    for (const auto& [key, value] : fields) {
        const std::string name = py::str(key);
        // Optional keys are checked here as well, since a misspelt first_bidder would otherwise
        // just leave the default in place.
        if (name != "hands" && name != "bottom" && name != "first_bidder" && name != "shuffled") {
            throw py::value_error("a deal has no key '" + name + "' (hands, bottom, first_bidder, shuffled)");
        }
    }
    if (!fields.contains("hands") || !fields.contains("bottom")) {
        throw py::value_error("a deal needs \"hands\" (three lists of 17) and \"bottom\" (three cards)");
    }
    ChosenDeal out;
    const py::object hands = fields["hands"];
    // A sequence is needed, not just an iterable, because the hands are fetched by index below.
    if (!py::isinstance<py::sequence>(hands) || py::len(hands) != game::kSeatCount) {
        throw py::value_error("a deal's \"hands\" are three lists");
    }
    for (int seat = 0; seat < game::kSeatCount; ++seat) out.hands[seat] = cardsOf(hands[py::int_(seat)]);
    const std::vector<int> bottom = cardsOf(fields["bottom"]);
    // The copy below writes into an array that already has its size, so a longer list would run
    // past its end and a shorter one would leave cards unset.
    if (bottom.size() != out.bottom.size()) throw py::value_error("a deal's \"bottom\" is three cards");
    std::copy(bottom.begin(), bottom.end(), out.bottom.begin());
    if (fields.contains("first_bidder")) out.firstBidder = seatOf(wholeNumber(fields["first_bidder"], "first_bidder"));
    if (fields.contains("shuffled")) out.shuffled = boolOf(fields["shuffled"], "a deal's \"shuffled\"");
    return out;
}

py::list listOf(const std::vector<int>& values) {
    py::list out(values.size());
    // PyList_SET_ITEM takes over the new reference and releases no old item, which suits a fresh
    // list whose slots are still empty. Each slot must be filled before Python sees the list.
    for (std::size_t i = 0; i < values.size(); ++i) PyList_SET_ITEM(out.ptr(), i, PyLong_FromLong(values[i]));
    return out;
}

// An empty text means the move was accepted.
void raiseIfRefused(const std::string& refusal) {
    if (!refusal.empty()) throw py::value_error(refusal);
}

}  // namespace tolvane::research::binding
