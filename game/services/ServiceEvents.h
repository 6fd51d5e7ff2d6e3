#pragma once
// What the outside services tell the game, as signals: the screens that care
// subscribe while they are shown (the table, the result dialog), so a service
// never looks for a screen. A reward's coins are the profile's before its
// signal fires; a screen only shows them arriving.
#include <string>

#include "base/Signal.h"

namespace tolvane::game {

struct ServiceEvents {
    // A rewarded video was paid ("FiveVideo" or "ThreeVideo"), its coins and bookkeeping stored.
    tolvane::Signal<const std::string&> videoRewarded;
    // An ad came up over the game: the touch shields put up while waiting for it can go.
    tolvane::Signal<> adShown;
    // The player rated the game in the review prompt (the table, if one is open, pays for it).
    tolvane::Signal<> reviewRated;
};

// The one set of service signals of the process.
ServiceEvents& serviceEvents();

}  // namespace tolvane::game
