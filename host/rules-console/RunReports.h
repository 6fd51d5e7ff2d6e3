#pragma once
// What the duel and the match print, as text: the run prints it and so does
// the merge of its shards' summaries, so the two cannot drift apart.
#include <string>

#include "Duel.h"
#include "Match.h"

namespace tolvane::console {

// The duel's lines: games, win rate and interval, means, decision times, signature.
std::string duelReport(const DuelResult& result);
// The match's lines: games, mean points and interval, shares, decision times, signature.
std::string matchReport(const MatchResult& result);

}  // namespace tolvane::console
