#pragma once
// `tolvane-rules bot [--level standard|expert|master]`: a level of Tolvane's
// computer seats speaking the seat protocol on standard input and output
// (docs/bot-protocol.md), so it can sit at another host's table. Every
// decision comes from the request alone (it carries the seat's whole view), and
// the searches are seeded exactly as the duel and the match seed the level: by
// the hello's seed and the request's round, with the hello's playouts as the
// expert's budget, so a duel against this program gives the duel's own figures.
//
// The standard level is the one exception to "the table's own figures": at
// the table it reads the round whole (its follow rules look at the landlord's
// hand), which a program cannot, so here it plays on one deal of the hidden
// cards sampled as the seat sees them.
#include <istream>
#include <ostream>

namespace tolvane::console {

// Plays the protocol on in and out until in ends; argc/argv from "bot" on. The exit code.
int runBot(int argc, char** argv, std::istream& in, std::ostream& out);

}  // namespace tolvane::console
