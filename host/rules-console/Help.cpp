/*
 * Holds the whole --help text as one constant: the usage lines, the one-line commands, a paragraph
 * or more on each subcommand and last the exit statuses. Nothing here is computed or checked, so
 * the defaults, ranges and answer formats are prose that must be kept in step by hand with the
 * code that applies them. For the match, 10000 deals, seed 1, master for side A and standard for
 * side B repeat MatchDef's initial values, and the 3 s of --bot-time repeats
 * ProgramSeats::decisionSec; a change to one needs the same change to the other.
 */
#include "Protocol.h"

namespace tolvane::console {

// The view points at a string literal, which lives as long as the program, so a caller may keep it
// without a copy and has nothing to free. The text starts at "usage:" with no blank line before it
// and ends with one newline, so a caller that adds a newline of its own prints an empty line at
// the end. The view's size counts bytes, not characters: the ± sign takes two of them in UTF-8.
std::string_view protocolHelp() {
    // The raw literal keeps quotes, backslashes, line breaks and leading spaces as typed, so
    // indenting the text with the code would indent the output, and a comment put inside would be
    // printed. A closing parenthesis directly followed by a double quote ends the literal, so new
    // text must not hold that pair. To read the shard rule with numbers, deals counting from 1:
    // --shard 1/4 plays deals 1, 5, 9 and so on, --shard 0/4 deals 4, 8, 12. A match's game number
    // is 3 * (k - 1) + A's seat + 1, so deal 5 with A at seat 2 is round 15.
    return R"(usage: tolvane-rules            read commands from standard input
       tolvane-rules bench [ROUNDS [SEED]]   self-play signature (defaults 1000 1)
       tolvane-rules duel [--deals N] [--seed S] [--a SIDE] [--b SIDE] [--journal FILE]
                                two computer levels (standard, expert, master) against each other;
                                a SIDE is a LEVEL or cmd:PROGRAM, an outside program [--bot-time SEC]
       tolvane-rules match [--deals N] [--seed S] [--a SIDE] [--b SIDE] [--rules LIST]
                           [--journal FILE]
                                the same with bidding, side A at each seat in turn
       tolvane-rules duel|match ... --shard K/N --summary FILE
                                the deals k with k mod N = K, and a summary to merge
       tolvane-rules merge FILE...
                                a run's shards' summaries: what the unsharded run prints
       tolvane-rules review FILE [--round R] [--seat S]
                                the expert's review of a seat's plays in a journal's round
       tolvane-rules bot [--level LEVEL]
                                a computer level speaking the seat protocol on standard
                                input and output (docs/bot-protocol.md)
       tolvane-rules --help     this text

One command per line, one answer line per command, until end of input.
Tokens are separated by spaces. A card list is card codes 0..53 in the order
they are given to the rules; '|' separates card-list arguments; '-' is the
empty list (an argument: no combination; an answer: a pass or nothing).
Answers list cards in descending code order.

  type CARDS                      TYPE VALUE of the cards as given
  compare A | B                   1 when A may be played on B, else 0
  beat TARGET | HAND              the plain beating play, or -
  beatw WILL DRAW TARGET | HAND   the weighted beating play; WILL 0..100 is the
                                  willingness, DRAW 0..99 the bomb step's draw
  analyze HAND                    the hand's groups: bombs ; threeLines ;
                                  doubleLines ; shunzis ; threes ; doubles ;
                                  singles, groups separated by ' , '
  analyzefor TYPE HAND            the same, extracting only TYPE's sequences
  decide SEAT LANDLORD OWNER DRAW | H0 | H1 | H2 | LAST
                                  the computer decision of SEAT (0..2) with the
                                  three hands, LAST played by OWNER (- for a
                                  free lead), DRAW the bomb step's draw:
                                  PLAY ; M, M the groups the follow counted in
                                  the hand (0 after a lead)
  hint PRESSES TARGET | HAND      PRESSES (1..100) successive hint suggestions
                                  in one fresh hint sequence, separated by ' , '
                                  (TARGET - suggests a lead)
  tishi TARGET | HAND | A         the group completed around the tapped card A
  danshun TARGET | HAND | A B     the straight completed between A and B

Bad input answers one line 'error: ...' and the console goes on.

bench plays ROUNDS rounds with the computer logic on all three seats from
seed SEED on a simulated clock (3 seconds per decision) and prints rounds,
decisions (every bid and every play or pass), landlord wins, a signature over
every decision in order and decisions per second. The same ROUNDS and SEED
give the same signature on every run.

duel plays N deals (default 10000, 1..10000000) from seed S (default 1), each
twice with the landlord fixed at seat 0 (no bidding, base score 1): once side A
(--a, default expert) holds the landlord against side B's (--b, default
standard) farmers, once the other way round. It prints games, a win rate
(± the 95 % interval, a deal's two games one pair), a mean score (A's points a
game), a as landlord, a as farmers, A's decision times (p50, p99 in ms) and a
signature over every decision. --journal FILE writes every game in the game's
journal format after a duel line (never over the profile's files, a file named
like them, or a file that is not a journal); --threads T sets the threads
(default one per core; the figures do not change); --playouts P the expert's
budget; --master-playouts P the master's race budget, --master-endgame C the
cards left in all hands at which the master solves exactly (0: never),
--master-inference on|off whether it weighs its deals by the moves seen and
--master-objective wins|points what its race counts (default wins).

A side of the duel or the match may be an outside program over the seat
protocol: --a cmd:PROGRAM or --b cmd:PROGRAM, PROGRAM split into words as a
shell would (quotes and backslashes honoured, nothing expanded) and run with
no shell. Each seat the side holds has a program of its own, told the run's
seed (the hello's "seed") and the expert's budget ("playouts"), and each game
is its round. A program that answers late (--bot-time SEC, default 3 s of real
time a decision), malformed or illegally, or that exits, plays the rest of its
game by the standard level, with a seat line in the journal, and is started
afresh for its next game, until the side's third fault in the run.

match plays N deals (default 10000) from seed S (default 1), each three times
with bidding: side A (--a, default master) at seat 0, then 1, then 2, side B
(--b, default standard) on the two other seats, the deal's first bidder the
same each time. It prints games, a mean points per game (side A's settlement
points, ± the 95 % interval, a deal's three games one sample), a landlord
share, a win rate as landlord, a win rate as farmer, A's decision times (bids
included) and a signature over every decision. --rules LIST plays every game
by the rules variants named (rob, double and show, comma-separated; not
noshuffle): calling and robbing instead of bids, a deal nobody calls dealt
again, doubling and a shown hand, each seat deciding by its level. It takes
the duel's other options; --journal FILE writes each game after a match line.

The duel and the match take --shard K/N (0 <= K < N): only the deals k with
k mod N = K, each played as in the unsharded run; --summary FILE writes the
run's JSON summary (docs/cluster.md). merge FILE... reads the summaries of
all N shards of one run and prints what the unsharded run prints (the decision
times are the shards' own); files of different runs, a shard twice or one
missing are refused with one line naming the file. bench is not sharded.

review reads a round of a journal (a tolvane --journal file or exported rounds;
R its number, default the last) and prints, for each play or pass of seat S
(default 0), "move N: played X | expert Y | win A% -> B%": N counts every
seat's plays and passes from 1, X the cards played and Y the expert's choice
from what the seat could see (card codes in descending order, or pass), A and
B the seat's estimated chance to win with each, over the expert's sampled
deals; " mistake" ends a line whose chance is 10 points or more below the
expert's. Then "mistakes: K". The same round always gives the same review.

bot plays the protocol's program side at the level LEVEL (default expert):
it answers the hello with the name "tolvane-rules LEVEL" and each request from
the view it carries, its searches seeded by the hello's seed and the request's
round as the duel seeds the level, so --a "cmd:tolvane-rules bot --level
expert" gives the figures and the signature of --a expert. The standard level,
which at the table reads the whole round, plays on one deal of the hidden cards
sampled as its seat sees them. It ends at the end of its input.

Exit status: 0 at the end of input or after the bench, the duel, the match,
the review, the merge or the bot; 1 when the output, a journal or a summary
cannot be written, a bench round runs away or a duel or match move is refused;
2 for a bad option, a journal that would be refused or summaries that do not
merge.
)";
}

}  // namespace tolvane::console
