#pragma once
// The profile read as its keys expect it, once at launch, before anything
// reads or writes it: a whole number stored as text (a balance "1290") is
// taken as the number when it lies in its key's range and stored back typed;
// anything else a key cannot use (a number out of its range, a text longer
// than its key's length or not UTF-8, a value of another type, or unreadable)
// is named in one log line with its key and what it holds (a long text by its
// start and size), a copy of the profile file is kept beside it as a damaged
// file is kept, and the entry is removed, so that its readers take their
// default (a balance of -5 starts at 200, as on a fresh profile).
#include "base/KeyValueStore.h"

namespace tolvane::game {

namespace keys {

// The range a key's value must lie in; whole numbers for int keys, seconds for stamps.
struct KeyRange {
    double min = 0;
    double max = 0;
};
// The range of a catalogue key of type int or double; a key without one takes any value of its type.
const KeyRange* rangeOf(std::string_view key);

// Checks every catalogue key of store as above; answers how many entries it removed.
int checkStoredValues(tolvane::KeyValueStore& store);

}  // namespace keys

}  // namespace tolvane::game
