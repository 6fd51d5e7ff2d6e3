/*
 * Compares one seat's moves in a journal round with the expert's, as text lines, and runs that as
 * a console command. The command parses its options, reads the whole file into memory, picks the
 * round and only then prints, so a bad argument or journal leaves standard output empty. Failures
 * are told on standard error.
 */
#include "ReviewCommand.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "CardList.h"
#include "Review.h"
#include "base/NumberParse.h"

namespace tolvane::console {

namespace {

// Card codes in descending order separated by spaces, or "pass".
std::string moveText(const std::vector<int>& cards) { return cards.empty() ? "pass" : formatDescending(cards); }

// Rounds to the nearest whole percent, halves away from zero: 0.625 becomes 62.5 and prints as 63,
// where a plain cast would give 62.
int percent(double chance) { return static_cast<int>(std::lround(chance * 100)); }

}  // namespace

std::vector<std::string> reviewLines(const game::JournalRound& round, int seat) {
    std::vector<std::string> lines;
    int mistakes = 0;
    // The round must hold at least one deal, as back() on an empty list is undefined.
    const game::RoundRecord& deal = round.deals.back();
    for (const std::size_t index : game::expert::reviewedIndexes(deal, seat)) {
        const game::expert::ReviewedMove reviewed = game::expert::reviewMove(deal, index, round.number);
        const bool mistake = reviewed.isMistake();
        mistakes += mistake ? 1 : 0;
        lines.push_back("move " + std::to_string(reviewed.move) + ": played " + moveText(reviewed.played) +
                        " | expert " + moveText(reviewed.expert) + " | win " +
                        std::to_string(percent(reviewed.playedChance)) + "% -> " +
                        std::to_string(percent(reviewed.expertChance)) + "%" + (mistake ? " mistake" : "") + "\n");
    }
    lines.push_back("mistakes: " + std::to_string(mistakes) + "\n");
    return lines;
}

int runReview(int argc, char** argv) {
    if (argc < 3 || argv[2][0] == '-') {
        std::cerr << "tolvane-rules: review needs FILE (review FILE [--round R] [--seat S])\n";
        return 2;
    }
    const std::string path = argv[2];
    std::optional<int> number;
    int seat = 0;
    // Options come as name and value, hence the step of two; when one is given twice, the later
    // value wins.
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        const bool known = option == "--round" || option == "--seat";
        // Both upper bounds fit an int, so the narrowing cast further down loses nothing.
        const int64_t low = option == "--seat" ? 0 : 1, high = option == "--seat" ? 2 : 100000000;
        const std::optional<int64_t> value =
            known && i + 1 < argc ? parseWholeNumber(argv[i + 1], low, high) : std::nullopt;
        if (!value.has_value()) {
            std::cerr << "tolvane-rules: review takes --round R (a round's number) and --seat S (0, 1 or 2), not '"
                      << option << (i + 1 < argc ? std::string(" ") + argv[i + 1] : std::string()) << "'\n";
            return 2;
        }
        const int chosen = static_cast<int>(value.value());
        if (option == "--round") {
            number = chosen;
        } else {
            seat = chosen;
        }
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open shows here, on file. An empty file sets the fail bit of text instead, so it
    // passes this test and reaches the journal reader as empty text.
    if (!file) {
        std::cerr << "tolvane-rules: review: cannot read " << path << "\n";
        return 2;
    }
    std::string why;
    const std::optional<game::JournalRound> round = game::chosenRound(game::readJournal(text.str()), number, &why);
    if (!round) {
        std::cerr << "tolvane-rules: review: " << path << ": " << why << "\n";
        return 2;
    }
    for (const std::string& line : reviewLines(*round, seat)) std::cout << line;
    std::cout.flush();
    // Buffered output may fail only when it is flushed, for example on a full disk, so both the
    // C++ stream and the C one are flushed before success is reported.
    if (!std::cout.good() || std::fflush(stdout) != 0) {
        std::cerr << "tolvane-rules: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace tolvane::console
