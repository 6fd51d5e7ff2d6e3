/*
 * Turns one command line into one answer line. answer splits the line at white space, looks the
 * first token up in kCommands and hands the rest, cut at each '|', to that command's function.
 * Each function checks its argument count, parses tokens into local values, calls one rule and
 * formats the result. Bad input at any depth throws ProtocolError, which answer alone turns into
 * text, so the commands need no error returns. Scripted draws and the hint store are locals, which
 * leaves no state behind for the next line.
 */
#include "Protocol.h"

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

#include "AIUtil.h"
#include "AnalyzePoke.h"
#include "Card.h"
#include "CardList.h"
#include "Deal.h"
#include "Person.h"
#include "base/KeyValueStore.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace tolvane::console {

namespace {

// The arguments of one command: its tokens cut at each '|'.
using Segments = std::vector<Tokens>;

// Bounds the work and the answer length of a single hint line.
constexpr int kMaxHintPresses = 100;

// Starts with one segment, so the result is never empty and args[0] exists even for a bare
// command. A '|' splits only as a token of its own; "3 4 |" gives the segments "3 4" and an empty
// one, which later parses as a card list.
Segments splitSegments(const Tokens& tokens) {
    Segments segments(1);
    for (const std::string& token : tokens) {
        if (token == "|") {
            segments.emplace_back();
        } else {
            segments.back().push_back(token);
        }
    }
    return segments;
}

void expectSegments(const Segments& segments, std::size_t count, std::string_view usage) {
    if (segments.size() != count) {
        throw ProtocolError("expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") +
                            " separated by '|': " + std::string(usage));
    }
}

// The first `count` tokens of a segment as leading numbers; the rest stays.
Tokens takeLeading(Tokens& segment, std::size_t count, std::string_view usage) {
    if (segment.size() < count) throw ProtocolError("missing argument: " + std::string(usage));
    Tokens leading(segment.begin(), segment.begin() + static_cast<std::ptrdiff_t>(count));
    // The segment itself shrinks, so what remains can be parsed as the card list. With count 2,
    // "50 7 3 4" returns 50 and 7 and leaves 3 and 4. Callers therefore pass a copy of their const
    // argument.
    segment.erase(segment.begin(), segment.begin() + static_cast<std::ptrdiff_t>(count));
    return leading;
}

// Rejects a card of `cards` that is not in `hand`.
void expectInHand(const std::vector<int>& cards, const std::vector<int>& hand, std::string_view what) {
    for (const int code : cards) {
        if (std::find(hand.begin(), hand.end(), code) == hand.end()) {
            throw ProtocolError("card " + std::to_string(code) + " of " + std::string(what) + " is not in HAND");
        }
    }
}

Card makeCard(std::vector<int> pokes, int owner = 0) {
    Card card;
    card.owner = owner;
    card.pokes = std::move(pokes);
    return card;
}

std::string formatGroups(const std::vector<std::vector<int>>& groups) {
    // The dash keeps an empty list visible, so formatAnalysis always prints seven fields and a
    // reader can find each by position.
    if (groups.empty()) return "-";
    std::string text;
    for (const std::vector<int>& group : groups) {
        if (!text.empty()) text += " , ";
        text += formatInOrder(group);
    }
    return text;
}

std::string formatAnalysis(const AnalyzePoke& analysis) {
    // This order is the answer format described in the help text; reordering the pointers would
    // silently relabel the fields.
    const std::array<const std::vector<std::vector<int>>*, 7> lists = {
        &analysis.bombs,  &analysis.threeLines, &analysis.doubleLines, &analysis.shunzis,
        &analysis.threes, &analysis.doubles,    &analysis.singles};
    std::string text;
    for (const auto* list : lists) {
        if (!text.empty()) text += " ; ";
        text += formatGroups(*list);
    }
    return text;
}

// --- commands ---------------------------------------------------------------

std::string typeCommand(const Segments& args) {
    expectSegments(args, 1, "type CARDS");
    std::vector<int> cards = parseCardList(args[0], "CARDS");
    // The type comes first because the value is computed for that type.
    const int type = AIUtil::getPokeType(cards.begin(), cards.end());
    return std::to_string(type) + " " + std::to_string(AIUtil::getPokeTypeValue(cards, type));
}

std::string compareCommand(const Segments& args) {
    expectSegments(args, 2, "compare A | B");
    Card a = makeCard(parseCardList(args[0], "A"));
    Card b = makeCard(parseCardList(args[1], "B"));
    return AIUtil::compare(&a, &b) ? "1" : "0";
}

std::string beatCommand(const Segments& args) {
    expectSegments(args, 2, "beat TARGET | HAND");
    Card target = makeCard(parseCardList(args[0], "TARGET"));
    std::vector<int> hand = parseCardList(args[1], "HAND");
    return formatDescending(AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end()));
}

std::string beatWeightedCommand(const Segments& args) {
    constexpr std::string_view usage = "beatw WILL DRAW TARGET | HAND";
    expectSegments(args, 2, usage);
    Tokens first = args[0];
    const Tokens numbers = takeLeading(first, 2, usage);
    const int willingness = parseInt(numbers[0], "WILL", 0, 100);
    const int draw = parseInt(numbers[1], "DRAW", 0, 99);
    Card target = makeCard(parseCardList(first, "TARGET"));
    std::vector<int> hand = parseCardList(args[1], "HAND");
    // The draw has to be installed before the rule runs, or the bomb step would not use DRAW.
    // Declared before the scope object, it is also destroyed after it.
    ScriptedRandom scripted{draw};
    ScopedRandom useDraw(scripted);
    return formatDescending(AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end(), willingness));
}

std::string analyzeCommand(const Segments& args) {
    expectSegments(args, 1, "analyze HAND");
    std::vector<int> hand = parseCardList(args[0], "HAND");
    AnalyzePoke analysis;
    analysis.setPokes(&hand);
    return formatAnalysis(analysis);
}

std::string analyzeForCommand(const Segments& args) {
    constexpr std::string_view usage = "analyzefor TYPE HAND";
    expectSegments(args, 1, usage);
    Tokens rest = args[0];
    const int type = parseInt(takeLeading(rest, 1, usage)[0], "TYPE", -1000, 1000);
    std::vector<int> hand = parseCardList(rest, "HAND");
    AnalyzePoke analysis;
    analysis.setPokes(&hand, type);
    return formatAnalysis(analysis);
}

std::string decideCommand(const Segments& args) {
    constexpr std::string_view usage = "decide SEAT LANDLORD OWNER DRAW | H0 | H1 | H2 | LAST";
    expectSegments(args, 5, usage);
    Tokens first = args[0];
    const Tokens numbers = takeLeading(first, 4, usage);
    // Elsewhere tokens left after the numbers form a card list; this segment holds numbers only,
    // so leftovers are an error.
    if (!first.empty()) throw ProtocolError("too many numbers before the first '|': " + std::string(usage));
    const int seat = parseInt(numbers[0], "SEAT", 0, 2);
    const int landlord = parseInt(numbers[1], "LANDLORD", 0, 2);
    const int draw = parseInt(numbers[3], "DRAW", 0, 99);

    std::array<std::vector<int>, 3> hands;
    std::array<int, 54> holder;
    // Maps each card code to the hand that holds it, -1 for none. If card 12 is in H0 and H2,
    // holder[12] is 0 when the third hand is read, and the error names both hands. The index
    // relies on parsed codes staying within 0..53.
    holder.fill(-1);
    for (int k = 0; k < 3; ++k) {
        const std::string name = "H" + std::to_string(k);
        hands[k] = parseCardList(args[1 + k], name);
        for (const int code : hands[k]) {
            if (holder[code] >= 0) {
                throw ProtocolError("card " + std::to_string(code) + " is in both H" + std::to_string(holder[code]) +
                                    " and " + name);
            }
            holder[code] = k;
        }
    }
    std::vector<int> last = parseCardList(args[4], "LAST");

    std::array<Person, 3> persons;
    linkSeats(persons, hands);
    // Null tells chupaiAI that the seat leads freely. Otherwise it points at the owner's own
    // playedCard inside persons, so the array must stay alive through the call.
    Card* lastCard = nullptr;
    // A free lead has no owner, so OWNER is not read then.
    if (!last.empty()) {
        const int owner = parseInt(numbers[2], "OWNER", 0, 2);
        persons[owner].playedCard.pokes = last;
        lastCard = &persons[owner].playedCard;
    }
    ScriptedRandom scripted{draw};
    ScopedRandom useDraw(scripted);
    const ComputerDecision decision = persons[seat].chupaiAI(lastCard, landlord, persons.data());
    // A decision without a play is formatted from an empty list, the same way as any pass.
    return formatDescending(decision.play ? decision.play->pokes : std::vector<int>{}) + " ; " +
           std::to_string(decision.groups);
}

std::string hintCommand(const Segments& args) {
    constexpr std::string_view usage = "hint PRESSES TARGET | HAND";
    expectSegments(args, 2, usage);
    Tokens first = args[0];
    const int presses = parseInt(takeLeading(first, 1, usage)[0], "PRESSES", 1, kMaxHintPresses);
    Card target = makeCard(parseCardList(first, "TARGET"));
    std::vector<int> hand = parseCardList(args[1], "HAND");
    // One store serves all presses, so each follow suggestion can build on the ones before it.
    // Creating it inside the loop would restart the sequence at every press; keeping it beyond the
    // command would make equal lines answer differently.
    MemoryStore store;
    std::string text;
    for (int press = 0; press < presses; ++press) {
        // With an empty TARGET the hint is a lead, and that rule takes neither the target nor the
        // store.
        const std::vector<int> suggestion =
            target.pokes.empty() ? AIUtil::outCardByItsself(hand.begin(), hand.end())
                                 : AIUtil::findBigThanCardSimple3(&target, hand.begin(), hand.end(), store);
        if (!text.empty()) text += " , ";
        text += formatDescending(suggestion);
    }
    return text;
}

std::string tishiCommand(const Segments& args) {
    expectSegments(args, 3, "tishi TARGET | HAND | A");
    Card target = makeCard(parseCardList(args[0], "TARGET"));
    std::vector<int> hand = parseCardList(args[1], "HAND");
    // The size check comes before args[2][0], which would be out of range for an empty segment.
    if (args[2].size() != 1) throw ProtocolError("A must be exactly one card: tishi TARGET | HAND | A");
    const int a = parseCardCode(args[2][0], "A");
    expectInHand({a}, hand, "A");
    return formatDescending(AIUtil::getTiShiPoker(&target, hand.begin(), hand.end(), a));
}

std::string danshunCommand(const Segments& args) {
    expectSegments(args, 3, "danshun TARGET | HAND | A B");
    std::vector<int> targetCards = parseCardList(args[0], "TARGET");
    std::vector<int> hand = parseCardList(args[1], "HAND");
    if (args[2].size() != 2) throw ProtocolError("expected exactly two cards A B: danshun TARGET | HAND | A B");
    const int a = parseCardCode(args[2][0], "A");
    const int b = parseCardCode(args[2][1], "B");
    // Two taps are two different cards; the same card twice is no pair of taps.
    if (a == b) throw ProtocolError("card " + std::to_string(a) + " appears twice in A B");
    expectInHand({a}, hand, "A");
    expectInHand({b}, hand, "B");
    Card target = makeCard(std::move(targetCards));
    // An empty TARGET becomes a null pointer here, while tishi passes the address of an empty
    // card.
    Card* targetOrNull = target.pokes.empty() ? nullptr : &target;
    return formatDescending(AIUtil::getDanShunPoker(targetOrNull, hand.begin(), hand.end(), a, b));
}

struct Command {
    std::string_view name;
    std::string (*run)(const Segments&);
};

// The size is part of the type: an extra entry without raising it does not compile, and a size too
// large leaves an entry with an empty name and a null function. A new command also needs its line
// in the help text.
constexpr std::array<Command, 10> kCommands = {{
    {"type", typeCommand},
    {"compare", compareCommand},
    {"beat", beatCommand},
    {"beatw", beatWeightedCommand},
    {"analyze", analyzeCommand},
    {"analyzefor", analyzeForCommand},
    {"decide", decideCommand},
    {"hint", hintCommand},
    {"tishi", tishiCommand},
    {"danshun", danshunCommand},
}};

Tokens tokenize(std::string_view line) {
    Tokens tokens;
    // Stream extraction skips any run of white space, so repeated spaces, tabs or a trailing
    // carriage return produce no empty tokens.
    std::istringstream stream{std::string(line)};
    std::string token;
    while (stream >> token) tokens.push_back(token);
    return tokens;
}

}  // namespace

std::string answer(std::string_view line) {
    Tokens tokens = tokenize(line);
    if (tokens.empty()) return "error: empty command";
    // Copied, because the erase below removes the token it comes from.
    const std::string name = tokens.front();
    tokens.erase(tokens.begin());
    const auto command =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.name == name; });
    if (command == kCommands.end()) return "error: unknown command " + quoted(name);
    // Splitting and running both sit inside the try, so an error from any parser becomes an answer
    // line. Other exception types pass on to the caller.
    try {
        return command->run(splitSegments(tokens));
    } catch (const ProtocolError& error) {
        return std::string("error: ") + error.what();
    }
}

}  // namespace tolvane::console
