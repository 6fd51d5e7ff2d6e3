/*
 * Writes and reads the JSON lines exchanged with a program that plays a seat: the hello from each
 * side, journal events cut down to what that seat may see, and the act request with its answer.
 * actMessage pairs with readAct, and answerMessage with readAnswer, so a field changed in one has
 * to change in its partner. Malformed input comes back from the readers as an empty or refused
 * result with a reason. Nothing is remembered here between calls; the bottom cards that eventFor
 * needs later are kept by its caller.
 */
#include "ProtocolMessages.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

namespace tolvane::game::protocol {

namespace {

using json = nlohmann::ordered_json;

// ordered_json keeps insertion order, so the text lists the fields as written here. The message
// says shuffle where RoundRules says noShuffle; the negation is undone in rulesFrom.
json rulesJson(const RoundRules& rules) {
    return {{"bidding", rules.bidding == RoundRules::Bidding::Rob ? "rob" : "score"},
            {"doubling", rules.doubling},
            {"showCards", rules.showCards},
            {"shuffle", !rules.noShuffle}};
}

RoundRules rulesFrom(const json& j) {
    RoundRules rules;
    // Any word other than rob reads as score, while a missing field throws and is caught in
    // readAct.
    rules.bidding = j.at("bidding").get<std::string>() == "rob" ? RoundRules::Bidding::Rob : RoundRules::Bidding::Score;
    rules.doubling = j.at("doubling").get<bool>();
    rules.showCards = j.at("showCards").get<bool>();
    rules.noShuffle = !j.at("shuffle").get<bool>();
    return rules;
}

// No kind field is written: the key beside the seat tells the kind, as in {"seat":1,"pass":true}.
json moveJson(const expert::SeenMove& move) {
    json j{{"seat", move.seat}};
    switch (move.kind) {
        case expert::SeenMove::Kind::Bid: j["bid"] = move.bid; break;
        case expert::SeenMove::Kind::Decide: j["yes"] = move.yes; break;
        case expert::SeenMove::Kind::Play: j["play"] = move.cards; break;
        case expert::SeenMove::Kind::Pass: j["pass"] = true; break;
    }
    return j;
}

// Recognises the kind by which key is present. A pass matches no branch and keeps the kind a new
// SeenMove starts with, so the round trip relies on that default being Pass.
expert::SeenMove moveFrom(const json& j) {
    expert::SeenMove move;
    move.seat = j.at("seat").get<int>();
    if (j.contains("bid")) {
        move.kind = expert::SeenMove::Kind::Bid;
        move.bid = j.at("bid").get<int>();
    } else if (j.contains("yes")) {
        move.kind = expert::SeenMove::Kind::Decide;
        move.yes = j.at("yes").get<bool>();
    } else if (j.contains("play")) {
        move.kind = expert::SeenMove::Kind::Play;
        move.cards = j.at("play").get<std::vector<int>>();
    }
    return move;
}

// Compares against decisionName, so the names have one source. An unknown name gives None, which
// readAct refuses.
Decision phaseNamed(const std::string& name) {
    for (const Decision due :
         {Decision::Bid, Decision::Call, Decision::Rob, Decision::Double, Decision::Show, Decision::Play}) {
        if (name == decisionName(due)) return due;
    }
    return Decision::None;
}

// A card list a program wrote: codes 0..53, each once; descending, as the rules hold them.
std::optional<std::vector<int>> cardsFrom(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<int> cards;
    for (const json& code : j) {
        // The range is tested in 64 bits before the code is narrowed to int, so a huge number
        // cannot wrap into a valid card.
        if (!code.is_number_integer() || code.get<int64_t>() < 0 || code.get<int64_t>() >= kDeckSize)
            return std::nullopt;
        cards.push_back(code.get<int>());
    }
    // Sorting also brings equal codes together for the duplicate test: 5, 40, 5 becomes 40, 5, 5
    // and is refused. An empty list passes and later means a pass.
    std::sort(cards.begin(), cards.end(), std::greater<>());
    if (std::adjacent_find(cards.begin(), cards.end()) != cards.end()) return std::nullopt;
    return cards;
}

}  // namespace

std::vector<int> allowedBids(int score) {
    // 0 is the pass and is always offered. At score 1 the bids go on from 2 up to kHighestBid;
    // once the score has reached kHighestBid only 0 remains.
    std::vector<int> bids{0};
    for (int bid = score + 1; bid <= kHighestBid; ++bid) bids.push_back(bid);
    return bids;
}

std::string helloMessage(int seat, uint64_t seed, const RoundRules& rules, std::optional<int> playouts) {
    json j{
        {"type", "hello"}, {"protocol", kProtocolVersion}, {"seat", seat}, {"seed", seed}, {"rules", rulesJson(rules)}};
    if (playouts) j["playouts"] = *playouts;
    return j.dump();
}

std::optional<std::string> programHello(std::string_view line, std::string* error) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, and the object test below refuses it.
    const json j = json::parse(line, nullptr, false);
    const auto refuse = [error](const char* why) {
        if (error) *error = why;
        return std::nullopt;
    };
    // The object test has to come first because value() throws on anything else. The null default
    // makes a missing field compare unequal instead of throwing.
    if (!j.is_object() || j.value("type", json()) != "hello") return refuse("the first line is not a hello");
    if (j.value("protocol", json()) != kProtocolVersion) return refuse("the hello is not of protocol 1");
    if (!j.contains("name") || !j.at("name").is_string()) return refuse("the hello has no name");
    return j.at("name").get<std::string>();
}

// Filters by seat and by event. The caller must pass the same bottom array for a whole round,
// since the deal fills it and the landlord event reads it. A line that has an event is expected to
// be complete: at() throws on a missing field.
std::optional<std::string> eventFor(int seat, std::string_view journalLine, std::array<int, 3>& bottom) {
    static const std::array<std::string_view, 9> kPublic = {"bid",  "call", "rob",  "redeal", "double",
                                                            "show", "play", "pass", "over"};
    const json line = json::parse(journalLine, nullptr, false);
    if (!line.is_object() || !line.contains("event")) return std::nullopt;
    const std::string event = line.at("event").get<std::string>();
    json out{{"type", "event"}, {"event", event}, {"round", line.at("round")}};
    if (event == "deal") {
        // Noted but not sent: the bottom cards stay hidden from the seat until the landlord is
        // named.
        bottom = line.at("bottom").get<std::array<int, 3>>();
        out["seat"] = seat;
        out["hand"] = line.at("hands").at(seat);
    } else if (event == "landlord") {
        out["seat"] = line.at("seat");
        out["score"] = line.at("score");
        out["bottom"] = bottom;
        // The landlord's hand goes to the landlord's own seat alone.
        if (line.at("seat") == seat) out["hand"] = line.at("hand");
    } else if (std::find(kPublic.begin(), kPublic.end(), event) != kPublic.end()) {
        // A play's combination type is its "playType": "type" names the message.
        for (const auto& [key, value] : line.items()) {
            // event and round are already in out, and source is withheld from the program.
            if (key != "event" && key != "round" && key != "source") out[key == "type" ? "playType" : key] = value;
        }
    } else {
        // An event not listed in kPublic yields nothing, so a new kind of journal line stays
        // private until it is added there.
        return std::nullopt;
    }
    return out.dump();
}

std::string actMessage(const ActRequest& request) {
    const expert::SeatView& view = request.view;
    json j{{"type", "act"},
           {"id", request.id},
           {"phase", decisionName(request.due)},
           {"round", request.round},
           {"seat", view.seat},
           {"hand", view.hand},
           {"landlord", view.landlordKnown ? view.landlord : -1}};
    // Sent only once the landlord is known, matching the -1 above; readAct asks for it under the
    // same condition.
    if (view.landlordKnown) j["bottom"] = view.bottomCards;
    j["score"] = view.score;
    j["multiple"] = view.multiple;
    j["counts"] = view.cardCounts;
    // A negative owner means no trick is on the table and is written as null. The cards repeat
    // that seat's entry in trickCards, which is where readAct takes them from.
    j["trick"] =
        view.trickOwner < 0 ? json(nullptr) : json{{"seat", view.trickOwner}, {"cards", view.shown[view.trickOwner]}};
    j["passes"] = view.passes;
    j["turns"] = view.turnCount;
    j["trickCards"] = view.shown;
    j["open"] = view.openHands;
    j["factors"] = view.factors;
    j["rules"] = rulesJson(view.rules);
    json moves = json::array();
    for (const expert::SeenMove& move : view.moves) moves.push_back(moveJson(move));
    j["moves"] = std::move(moves);
    // Choices and bids go only with the phase they belong to, so readAct treats both as optional.
    if (request.due == Decision::Play) j["choices"] = request.choices;
    if (request.due == Decision::Bid) j["bids"] = request.bids;
    return j.dump();
}

// Parsing, at() and get() all throw on bad input, and the single catch turns each into an empty
// result, so a half-filled request never gets out.
std::optional<ActRequest> readAct(std::string_view line, std::string* error) {
    try {
        const json j = json::parse(line);
        ActRequest request;
        request.id = j.at("id").get<int64_t>();
        request.due = phaseNamed(j.at("phase").get<std::string>());
        if (request.due == Decision::None) throw std::invalid_argument("unknown phase");
        request.round = j.at("round").get<int>();
        expert::SeatView& view = request.view;
        view.seat = j.at("seat").get<int>();
        view.hand = j.at("hand").get<std::vector<int>>();
        view.landlord = j.at("landlord").get<int>();
        // The flag is taken before the number is overwritten: -1 becomes landlordKnown false with
        // landlord 0, and actMessage turns that back into -1.
        view.landlordKnown = view.landlord >= 0;
        if (!view.landlordKnown) view.landlord = 0;
        if (view.landlordKnown) view.bottomCards = j.at("bottom").get<std::array<int, 3>>();
        view.score = j.at("score").get<int>();
        view.multiple = j.at("multiple").get<int>();
        view.cardCounts = j.at("counts").get<std::array<int, kSeatCount>>();
        view.trickOwner = j.at("trick").is_null() ? -1 : j.at("trick").at("seat").get<int>();
        view.passes = j.at("passes").get<int>();
        view.turnCount = j.at("turns").get<int>();
        view.shown = j.at("trickCards").get<std::array<std::vector<int>, kSeatCount>>();
        view.openHands = j.at("open").get<std::array<std::vector<int>, kSeatCount>>();
        view.factors = j.at("factors").get<std::array<int, kSeatCount>>();
        view.rules = rulesFrom(j.at("rules"));
        for (const json& move : j.at("moves")) view.moves.push_back(moveFrom(move));
        if (j.contains("choices")) request.choices = j.at("choices").get<std::vector<std::vector<int>>>();
        if (j.contains("bids")) request.bids = j.at("bids").get<std::vector<int>>();
        return request;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string answerMessage(int64_t id, Decision due, const ComputerMove& move) {
    json j{{"type", "act"}, {"id", id}};
    if (due == Decision::Bid) {
        j["bid"] = move.bid;
    } else if (due == Decision::Play) {
        // A pass has no field of its own: it is sent as an empty play, which readAnswer turns back
        // into Pass.
        j["play"] = move.kind == ComputerMove::Kind::Play ? move.cards : std::vector<int>{};
    } else if (const char* phase = decisionName(due)) {
        // The yes or no decisions use the phase's name as the field, the same name readAnswer
        // looks up.
        j[phase] = move.yes;
    }
    return j.dump();
}

// Checks the form of an answer, not whether the rules allow the move. Refusals return with the
// kind a new AnswerRead starts with and why filled in; Ignored marks a line that is no answer to
// this request.
AnswerRead readAnswer(std::string_view line, int64_t id, Decision due) {
    AnswerRead read;
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string()) {
        read.why = "not a JSON object with a type";
        return read;
    }
    // A late answer to an earlier request carries another id and lands here, so it does not count
    // as a bad answer to the current one. None is also stopped here, before its name would be used
    // as a field.
    if (j.at("type") != "act" || !j.contains("id") || !j.at("id").is_number_integer() ||
        j.at("id").get<int64_t>() != id || due == Decision::None) {
        read.kind = AnswerRead::Kind::Ignored;
        read.why = "a line that answers no pending request";
        return read;
    }
    const char* field = decisionName(due);
    if (!j.contains(field)) {
        read.why = std::string("the answer has no \"") + field + "\"";
        return read;
    }
    const json& value = j.at(field);
    if (due == Decision::Bid) {
        if (!value.is_number_integer()) {
            read.why = "the bid is not a whole number";
            return read;
        }
        read.move.kind = ComputerMove::Kind::Bid;
        // Narrowed to int without losing that it is out of range: -7 becomes -1 and 1000000
        // becomes kHighestBid + 1, neither of which allowedBids offers.
        read.move.bid = static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), -1, kHighestBid + 1));
    } else if (due == Decision::Play) {
        const std::optional<std::vector<int>> cards = cardsFrom(value);
        if (!cards) {
            read.why = "the play is not a list of distinct card codes";
            return read;
        }
        read.move.kind = cards->empty() ? ComputerMove::Kind::Pass : ComputerMove::Kind::Play;
        read.move.cards = *cards;
    } else {
        if (!value.is_boolean()) {
            read.why = std::string("\"") + field + "\" is not true or false";
            return read;
        }
        read.move.kind = ComputerMove::Kind::Decide;
        read.move.yes = value.get<bool>();
    }
    // Set last, so a read marked Move has passed the checks above and holds a complete move.
    read.kind = AnswerRead::Kind::Move;
    return read;
}

}  // namespace tolvane::game::protocol
