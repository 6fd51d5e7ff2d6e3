#include "journal/RoundJournal.h"

#include "Round.h"

#include <algorithm>
#include <functional>

namespace {

std::FILE* gFile = nullptr;
int gRound = 0;

std::string cards(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end(), std::greater<>());
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(codes[i]);
    }
    return out + "]";
}

std::string head(const char* event) {
    return std::string("{\"event\":\"") + event + "\",\"round\":" + std::to_string(gRound);
}

std::string field(const char* name, int value) { return std::string(",\"") + name + "\":" + std::to_string(value); }
std::string field(const char* name, const char* text) { return std::string(",\"") + name + "\":\"" + text + "\""; }
std::string flag(const char* name, bool value) {
    return std::string(",\"") + name + "\":" + (value ? "true" : "false");
}

}  // namespace

void RoundJournal::open(std::FILE* file) {
    gFile = file;
    gRound = 0;
}

bool RoundJournal::isOpen() { return gFile != nullptr; }
int RoundJournal::round() { return gRound; }

void RoundJournal::write(const std::string& line) {
    if (!gFile) return;
    std::fputs(line.c_str(), gFile);
    std::fputs("}\n", gFile);
    std::fflush(gFile);
}

void RoundJournal::coins(int balance, const char* source) {
    write(head("coins") + field("balance", balance) + field("source", source));
}

void RoundJournal::deal(const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom) {
    ++gRound;
    write(head("deal") + ",\"hands\":[" + cards(hands[0]) + "," + cards(hands[1]) + "," + cards(hands[2]) +
          "],\"bottom\":" + cards({bottom.begin(), bottom.end()}));
}

void RoundJournal::bid(int seat, int bid, int score) {
    write(head("bid") + field("seat", seat) + field("bid", bid) + field("score", score));
}

void RoundJournal::landlord(int seat, int score, const std::vector<int>& hand) {
    write(head("landlord") + field("seat", seat) + field("score", score) + ",\"hand\":" + cards(hand));
}

void RoundJournal::play(int seat, const std::vector<int>& played, int type, int value, int multiple,
                        const char* source) {
    write(head("play") + field("seat", seat) + ",\"cards\":" + cards(played) + field("type", type) +
          field("value", value) + field("multiple", multiple) + field("source", source));
}

void RoundJournal::pass(int seat, const char* source) {
    write(head("pass") + field("seat", seat) + field("source", source));
}

void RoundJournal::over(int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                        const std::array<int, 3>& points) {
    write(head("over") + field("winner", winner) + field("landlord", landlord) + field("score", score) +
          field("multiple", multiple) + flag("spring", spring) + flag("antispring", antispring) + ",\"points\":[" +
          std::to_string(points[0]) + "," + std::to_string(points[1]) + "," + std::to_string(points[2]) + "]");
}

void RoundJournal::table() { write(head("table")); }

void RoundJournal::resume(const tolvane::game::Round& round) {
    ++gRound;
    const auto& hands = round.hands();
    const auto& bottom = round.bottomCards();
    const auto& canBid = round.canBid();
    const tolvane::game::DriverFlags& f = round.flags();
    std::string trick = "null";
    if (const Card* last = round.trick()) {
        trick = "{\"seat\":" + std::to_string(last->owner) + ",\"cards\":" + cards(last->pokes) + "}";
    }
    auto boolean = [](bool value) { return std::string(value ? "true" : "false"); };
    write(head("resume") + ",\"hands\":[" + cards(hands[0]) + "," + cards(hands[1]) + "," + cards(hands[2]) +
          "],\"bottom\":" + cards({bottom.begin(), bottom.end()}) +
          field("landlord", round.isLandlordDecided() ? round.landlord() : -1) + field("score", round.score()) +
          field("multiple", round.multiple()) + field("turn", round.seatToAct()) + ",\"canBid\":[" +
          boolean(canBid[0]) + "," + boolean(canBid[1]) + "," + boolean(canBid[2]) + "],\"trick\":" + trick +
          field("passes", round.passes()) + field("landlordPlays", round.landlordPlays()) + ",\"flags\":{" +
          "\"humanPlayedFlag\":" + boolean(f.humanPlayed) + ",\"passAnim1Flag\":" + boolean(f.passAnim1) +
          ",\"passAnim2Flag\":" + boolean(f.passAnim2) + ",\"lastThreeOneFlag\":" + boolean(f.lastThreeOne) +
          ",\"lastBombFlag\":" + boolean(f.lastBomb) + ",\"bigCardFlag\":" + boolean(f.bigCard) +
          ",\"rapidMusicFlag\":" + boolean(f.rapidMusic) + "}");
}
