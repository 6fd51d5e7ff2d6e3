// tolvane.Batch: many games stepped together, NumPy arrays in and out, no Python call per game.
#include <pybind11/numpy.h>

#include <cstring>

#include "Binding.h"
#include "ObservationArray.h"
#include "ResearchBatch.h"

namespace tolvane::research::binding {

namespace {

// The batch with the buffers its legal ids are gathered in, so a step allocates nothing but its arrays.
struct Batch {
    ResearchBatch games;
    // Both vectors are refilled by each legal_ids call and kept between calls, so their capacity
    // is reused once they have grown.
    std::vector<int32_t> ids;
    std::vector<int64_t> offsets;
};

template <typename T>
py::array_t<T> arrayOf(const std::vector<T>& values) {
    py::array_t<T> out(static_cast<py::ssize_t>(values.size()));
    // An empty vector may give a null data pointer, which memcpy must not be passed even for zero
    // bytes.
    if (!values.empty()) std::memcpy(out.mutable_data(), values.data(), values.size() * sizeof(T));
    return out;
}

}  // namespace

void defineBatch(py::module_& module) {
    // The game method returns a ResearchGame, which pybind11 can convert only if that type has
    // been registered too by the time it is called.
    py::class_<Batch>(module, "Batch", "n games stepped together with NumPy arrays (docs/python.md).")
        .def(py::init([](int n, const py::handle& seed, const py::handle& rules) {
                 // Checked first, so a bad n is reported before the seed and rules are converted.
                 // With n = 3 and seed 10, the games are dealt as seeds 10, 11 and 12.
                 if (n < 1) throw py::value_error("a batch holds at least one game");
                 return Batch{ResearchBatch(n, seedOf(seed), rulesOf(rules)), {}, {}};
             }),
             py::arg("n"), py::arg("seed"), py::arg("rules") = py::none(),
             "n games; game i is dealt as Game(seed + i, rules) is.")
        .def("__len__", [](const Batch& batch) { return batch.games.size(); })
        .def(
            "reset", [](Batch& batch) { batch.games.reset(); }, "Deals every game its next game.")
        .def(
            "legal_ids",
            [](Batch& batch) {
                batch.games.legalIds(batch.ids, batch.offsets);
                // Offsets hold one entry more than there are games: three games with 2, 1 and 3
                // legal ids give 0, 2, 3, 6, so game 1 owns ids[2:3].
                return py::make_tuple(arrayOf(batch.ids), arrayOf(batch.offsets));
            },
            "(ids, offsets): game i's legal ids are ids[offsets[i]:offsets[i + 1]].")
        .def(
            "step",
            [](Batch& batch, const py::array_t<int32_t, py::array::c_style | py::array::forcecast>& ids) {
                // The argument type has already turned lists and other number types into one
                // contiguous int32 array. The length must match before step gets the bare pointer,
                // which carries no size of its own.
                if (ids.ndim() != 1 || ids.shape(0) != batch.games.size()) {
                    throw py::value_error("step takes one id for each of the " + std::to_string(batch.games.size()) +
                                          " games");
                }
                raiseIfRefused(batch.games.step(ids.data()));
            },
            py::arg("ids"),
            "Steps game i with ids[i]; a game that ends is dealt its next game at once (see done, payoffs).")
        .def_property_readonly(
            "done",
            [](const Batch& batch) {
                const std::vector<uint8_t>& done = batch.games.done();
                py::array_t<bool> out(static_cast<py::ssize_t>(done.size()));
                // A NumPy bool takes one byte, like the uint8_t flags, so they are copied byte for
                // byte. Each read of the property makes a new array.
                std::memcpy(out.mutable_data(), done.data(), done.size());
                return out;
            },
            "After a step: True for each game that ended in it (and was dealt again).")
        .def_property_readonly(
            "payoffs",
            [](const Batch& batch) {
                const std::vector<int32_t>& points = batch.games.payoffs();
                // Rows are games and columns seats, in row-major order: the points of seat 1 in
                // game 2 are element 2 * 3 + 1 = 7 of the flat vector.
                py::array_t<int32_t> out({batch.games.size(), 3});
                std::memcpy(out.mutable_data(), points.data(), points.size() * sizeof(int32_t));
                return out;
            },
            "After a step: each seat's points in the games that ended in it, 0 elsewhere (n x 3).")
        .def_property_readonly(
            "current_seats",
            [](const Batch& batch) {
                py::array_t<int8_t> out(batch.games.size());
                batch.games.seatsToAct(out.mutable_data());
                return out;
            },
            "Each game's seat to act.")
        .def(
            "observations",
            [](const Batch& batch) {
                py::array_t<float> out({batch.games.size(), observation::kSize});
                // Written straight into the new array with no buffer between; its shape must
                // provide kSize floats for each game.
                batch.games.observations(out.mutable_data());
                return out;
            },
            "Each game's observation of its seat to act (n x OBSERVATION_SIZE).")
        .def(
            "game",
            [](const Batch& batch, int i) {
                // Negative indexes are refused rather than counted from the end as a Python list
                // does.
                if (i < 0 || i >= batch.games.size()) throw py::index_error("no game " + std::to_string(i));
                return ResearchGame(batch.games.game(i));
            },
            py::arg("i"), "A copy of game i as it stands.");
}

}  // namespace tolvane::research::binding
