#include "JournalLines.h"

#include <algorithm>
#include <functional>

#include "Round.h"

namespace tolvane::game::journal {

namespace {

std::string cards(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end(), std::greater<>());
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(codes[i]);
    }
    return out + "]";
}

std::string head(const char* event, int round) {
    return std::string("{\"event\":\"") + event + "\",\"round\":" + std::to_string(round);
}

std::string field(const char* name, int value) { return std::string(",\"") + name + "\":" + std::to_string(value); }
std::string field(const char* name, const char* text) { return std::string(",\"") + name + "\":\"" + text + "\""; }
std::string flag(const char* name, bool value) {
    return std::string(",\"") + name + "\":" + (value ? "true" : "false");
}
std::string end(std::string line) { return line + "}\n"; }

}  // namespace

std::string coinsLine(int round, int balance, const char* source) {
    return end(head("coins", round) + field("balance", balance) + field("source", source));
}

std::string tableLine(int round, const char* difficulty) {
    return end(head("table", round) + (difficulty ? field("difficulty", difficulty) : std::string()));
}

std::string dealLine(int round, const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom) {
    return end(head("deal", round) + ",\"hands\":[" + cards(hands[0]) + "," + cards(hands[1]) + "," + cards(hands[2]) +
               "],\"bottom\":" + cards({bottom.begin(), bottom.end()}));
}

std::string bidLine(int round, int seat, int bid, int score) {
    return end(head("bid", round) + field("seat", seat) + field("bid", bid) + field("score", score));
}

std::string landlordLine(int round, int seat, int score, const std::vector<int>& hand) {
    return end(head("landlord", round) + field("seat", seat) + field("score", score) + ",\"hand\":" + cards(hand));
}

std::string playLine(int round, int seat, const std::vector<int>& played, int type, int value, int multiple,
                     const char* source) {
    return end(head("play", round) + field("seat", seat) + ",\"cards\":" + cards(played) + field("type", type) +
               field("value", value) + field("multiple", multiple) + field("source", source));
}

std::string passLine(int round, int seat, const char* source) {
    return end(head("pass", round) + field("seat", seat) + field("source", source));
}

std::string overLine(int round, int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points) {
    return end(head("over", round) + field("winner", winner) + field("landlord", landlord) + field("score", score) +
               field("multiple", multiple) + flag("spring", spring) + flag("antispring", antispring) + ",\"points\":[" +
               std::to_string(points[0]) + "," + std::to_string(points[1]) + "," + std::to_string(points[2]) + "]");
}

std::string resumeLine(int round, const game::Round& state) {
    const auto& hands = state.hands();
    const auto& bottom = state.bottomCards();
    const auto& canBid = state.canBid();
    const game::DriverFlags& f = state.flags();
    std::string trick = "null";
    if (const Card* last = state.trick()) {
        trick = "{\"seat\":" + std::to_string(last->owner) + ",\"cards\":" + cards(last->pokes) + "}";
    }
    auto boolean = [](bool value) { return std::string(value ? "true" : "false"); };
    return end(head("resume", round) + ",\"hands\":[" + cards(hands[0]) + "," + cards(hands[1]) + "," +
               cards(hands[2]) + "],\"bottom\":" + cards({bottom.begin(), bottom.end()}) +
               field("landlord", state.isLandlordDecided() ? state.landlord() : -1) + field("score", state.score()) +
               field("multiple", state.multiple()) + field("turn", state.seatToAct()) + ",\"canBid\":[" +
               boolean(canBid[0]) + "," + boolean(canBid[1]) + "," + boolean(canBid[2]) + "],\"trick\":" + trick +
               field("passes", state.passes()) + field("landlordPlays", state.landlordPlays()) + ",\"flags\":{" +
               "\"humanPlayedFlag\":" + boolean(f.humanPlayed) + ",\"passAnim1Flag\":" + boolean(f.passAnim1) +
               ",\"passAnim2Flag\":" + boolean(f.passAnim2) + ",\"lastThreeOneFlag\":" + boolean(f.lastThreeOne) +
               ",\"lastBombFlag\":" + boolean(f.lastBomb) + ",\"bigCardFlag\":" + boolean(f.bigCard) +
               ",\"rapidMusicFlag\":" + boolean(f.rapidMusic) + "}");
}

std::string duelLine(int round, int deal, const char* landlordSide) {
    return end(head("duel", round) + field("deal", deal) + field("landlord", landlordSide));
}

std::string matchLine(int round, int deal, int aSeat) {
    return end(head("match", round) + field("deal", deal) + field("a", aSeat));
}

}  // namespace tolvane::game::journal
