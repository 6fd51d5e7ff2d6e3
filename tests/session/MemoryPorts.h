#pragma once
// The round session's ports in memory, for driving whole rounds with no
// scene: a wallet that pays like the profile's (saturating at 0 and the
// largest int) and a log that keeps the journal's lines, the saved round,
// and the order in which the session wrote to the store and the journal.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "JournalLines.h"
#include "RoundSession.h"

namespace tolvane::testing {

class MemoryLog final : public game::RoundLog {
public:
    // One write as the session made it: a store write ("save", "pay") or a journal line going out ("line").
    struct Write {
        std::string kind;
        std::string text;
    };

    int roundNumber() const override { return round_; }
    int beginRound() override { return ++round_; }
    void beginMove() override { held_ = true; }
    void line(const std::string& text) override {
        if (held_) {
            waiting_.push_back(text);
            return;
        }
        out(text);
    }
    void endMove() override {
        held_ = false;
        for (const std::string& text : waiting_) out(text);
        waiting_.clear();
    }
    bool keepsSavedRound() const override { return true; }
    void saveRound(const std::string& text) override {
        saved_ = text;
        writes_.push_back({"save", text});
    }
    // The wallet's payment, told to the log so the order of every write is in one place.
    void paid(int balance) {
        saved_.clear();
        writes_.push_back({"pay", std::to_string(balance)});
    }

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<Write>& writes() const { return writes_; }
    const std::string& saved() const { return saved_; }

private:
    void out(const std::string& text) {
        lines_.push_back(text);
        writes_.push_back({"line", text});
    }
    int round_ = 0;
    bool held_ = false;
    std::vector<std::string> waiting_;
    std::vector<std::string> lines_;
    std::vector<Write> writes_;
    std::string saved_;
};

class MemoryWallet final : public game::Wallet {
public:
    MemoryWallet(MemoryLog& log, int balance) : log_(log), balance_(balance) {}
    int balance() const override { return balance_; }
    void payRound(int64_t coins, const std::string& roundLines) override {
        const int64_t sum = int64_t{balance_} + coins;
        const int old = balance_;
        balance_ = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
        log_.paid(balance_);
        // As the profile's wallet: a coins line when the balance moves, kept with the round.
        const std::string coinsLine =
            balance_ != old ? game::journal::coinsLine(log_.roundNumber(), balance_, "round") : "";
        if (!coinsLine.empty()) log_.line(coinsLine);
        kept_.push_back(roundLines + coinsLine);
    }
    // Every round paid, as the profile would keep it.
    const std::vector<std::string>& kept() const { return kept_; }

private:
    std::vector<std::string> kept_;
    MemoryLog& log_;
    int balance_;
};

}  // namespace tolvane::testing
