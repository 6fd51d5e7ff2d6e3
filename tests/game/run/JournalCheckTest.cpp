// The journal checker finds what it is there to find: a real autoplayed
// journal passes, and each kind of broken rule, written into a copy of it,
// is reported with its line. Without this a checker that accepts everything
// would keep the soak green.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AutoplayRun.h"
#include "JournalCheck.h"

namespace {

using namespace tolvane::testing;
using nlohmann::json;

using Lines = std::vector<json>;

Lines parse(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::string join(const Lines& lines) {
    std::string text;
    // A line held as a JSON string is written as it is (a broken line).
    for (const json& line : lines) text += (line.is_string() ? line.get<std::string>() : line.dump()) + "\n";
    return text;
}

// The index of the first line of an event that satisfies `also`.
std::size_t firstOf(const Lines& lines, const char* event, const std::function<bool(std::size_t)>& also = nullptr) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]["event"] == event && (!also || also(i))) return i;
    }
    ADD_FAILURE() << "the journal has no fitting " << event;
    return 0;
}

class JournalChecker : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AutoplayRunDef def;
        def.seed = 5;
        def.rounds = 2;
        def.human = AutoplayDef::Human::Buttons;
        journal_ = new std::string(playAutoplayRun(def).journal);
    }
    static void TearDownTestSuite() {
        delete journal_;
        journal_ = nullptr;
    }
    static std::string* journal_;
};

std::string* JournalChecker::journal_ = nullptr;

TEST_F(JournalChecker, PassesARealRun) {
    const JournalReport report = JournalCheck::checkText(*journal_);
    EXPECT_TRUE(report.ok()) << report.faultText();
    EXPECT_EQ(report.rounds, 2);
    EXPECT_GT(report.plays, 10);
}

struct Breakage {
    const char* what;
    std::function<void(Lines&)> breakIt;
    const char* fault;  // a fragment of the fault it must report
};

TEST_F(JournalChecker, ReportsEachBrokenRule) {
    const Breakage rows[] = {
        {"a card dealt twice",
         [](Lines& l) {
             auto& d = l[firstOf(l, "deal")];
             d["hands"][1][0] = d["hands"][0][0];
         },
         "was dealt 2 times"},
        {"a play of a card held by another seat",
         [](Lines& l) {
             const std::size_t deal = firstOf(l, "deal");
             auto& play = l[firstOf(l, "play")];
             const int other = (play["seat"].get<int>() + 1) % 3;
             play["cards"] = json::array({l[deal]["hands"][other][16]});
             play["type"] = 1;
         },
         "which it does not hold"},
        {"a type other than the classifier's", [](Lines& l) { l[firstOf(l, "play")]["type"] = 12; },
         "journaled as type"},
        {"a follow that does not beat the table",
         [](Lines& l) {
             // The first play that follows another seat's play repeats that play instead.
             const std::size_t at = firstOf(l, "play", [&l](std::size_t i) { return l[i - 1]["event"] == "play"; });
             l[at]["cards"] = l[at - 1]["cards"];
             l[at]["type"] = l[at - 1]["type"];
             l[at]["value"] = l[at - 1]["value"];
         },
         "does not beat"},
        {"a pass by the seat that leads freely",
         [](Lines& l) {
             const std::size_t at = firstOf(l, "landlord");
             l.insert(
                 l.begin() + static_cast<long>(at) + 1,
                 json{{"event", "pass"}, {"round", l[at]["round"]}, {"seat", l[at]["seat"]}, {"source", "timeout"}});
         },
         "passes on a free lead"},
        {"points that do not sum to 0", [](Lines& l) { l[firstOf(l, "over")]["points"][0] = 1000; }, "do not sum to 0"},
        {"a negative balance", [](Lines& l) { l[0]["balance"] = -5; }, "the balance is negative"},
        {"a round payment of the wrong size",
         [](Lines& l) {
             auto& paid = l[firstOf(l, "coins", [&l](std::size_t i) { return l[i]["source"] == "round"; })];
             paid["balance"] = paid["balance"].get<int>() + 1;
         },
         "the round paid to"},
        {"a round that never ends", [](Lines& l) { l.erase(l.begin() + static_cast<long>(firstOf(l, "over"))); },
         "was dealt again before it ended"},
        {"a line that is not JSON", [](Lines& l) { l.insert(l.begin() + 1, json("{\"event\":")); },
         "not a journal line"},
    };
    const Lines real = parse(*journal_);
    for (const Breakage& row : rows) {
        Lines broken = real;
        row.breakIt(broken);
        const JournalReport report = JournalCheck::checkText(join(broken));
        EXPECT_FALSE(report.ok()) << row.what;
        EXPECT_NE(report.faultText().find(row.fault), std::string::npos) << row.what << ":\n" << report.faultText();
    }
}

}  // namespace
