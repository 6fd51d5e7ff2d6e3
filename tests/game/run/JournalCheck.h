#pragma once
// The round journal replayed against the rules: fed one line at a time, it
// keeps the hands, the combination on the table, the multiplier and the
// balance as the journal tells them, and reports every line where the game
// did something the rules do not allow. What it checks:
//
//   - each deal's three hands and bottom cards are the 54 codes once, and the
//     landlord's hand is its dealt hand plus the bottom cards;
//   - bids: each raises the score or counts as 0, and the landlord takes the score reached;
//   - turns go round the table from the landlord, and the seat that leads
//     freely (at the start or after both others passed) never passes;
//   - each play's cards were in that seat's hand, its type and value are the
//     classifier's (AIUtil::getPokeType), and it beats the combination on the
//     table (AIUtil::compare) unless the seat leads freely;
//   - the multiplier doubles on every bomb and rocket, and once more for a
//     spring or an anti-spring, which the journal's own plays decide;
//   - the round ends right after a hand empties, its winner is that seat, and
//     its points are the settlement's (landlord +-2t, farmers -+t) and sum to 0;
//   - the balance is never negative, and a round changes it by 5 coins a point
//     of the human's (never below 0), paid once before the next deal;
//   - the human's seat moves as hosting ("source":"hosting") exactly while a
//     "hosting" line has turned it on at this table, and no other seat ever does;
//   - the rules variants a deal names: calling and robbing in turn (the last to
//     call or rob is the landlord, at a base of 3; each rob doubles the multiple;
//     all three saying no throws the deal in, and a "redeal" is dealt again under
//     the same round number), doubling in its order (the farmer after the
//     landlord, the other farmer, the landlord) before the first play, a shown
//     hand doubling the multiple, and the points by the doubling factors.
//
// The checker trusts nothing the game computed: it recomputes types, values,
// comparisons and points from the cards with the rules library alone.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Card.h"

using namespace tolvane::game;

struct JournalReport {
    int lines = 0;
    int tables = 0;
    int rounds = 0;  // deals
    int plays = 0;
    int passes = 0;
    int bombs = 0;    // bombs and rockets
    int springs = 0;  // springs and anti-spring
    int lowestBalance = 0;
    int faultCount = 0;
    std::vector<std::string> faults;  // the first faults, "line N: what"

    // True when the journal broke no rule.
    bool ok() const { return faultCount == 0; }
    // The faults as lines of text, for a failure message.
    std::string faultText() const;
};

class JournalCheck {
public:
    // Checks one journal line (without its newline).
    void read(std::string_view line);
    // Ends the journal (a round still open or a payment still owed is a fault) and returns the report.
    JournalReport finish();

    // Checks a whole journal file; a file that cannot be read is one fault.
    static JournalReport checkFile(const std::string& path);
    // Checks a whole journal held as text.
    static JournalReport checkText(std::string_view text);

private:
    struct Round {
        int number = 0;
        bool rob = false, doubling = false, showCards = false;  // the rules the deal names
        int clock = 20;                                         // the turn clock's seconds, 0 for none
        // Calling and robbing: who speaks next (-1: whoever opens), who said no, the caller, the holder.
        int toSpeak = -1;
        std::array<bool, 3> declined{};
        int caller = -1, holder = -1;
        std::vector<int> robbers;  // still to speak about robbing, in turn order
        bool anyRobbed = false, robbingBack = false, thrownIn = false;
        std::vector<int> doublers;  // the seats still to double, in their order
        std::array<int, 3> factors{1, 1, 1};
        bool showPending = false;  // the landlord may still show its hand
        std::array<std::array<bool, 54>, 3> hands{};
        std::array<int, 3> handSizes{};
        std::array<int, 3> plays{};  // accepted plays by seat
        std::vector<int> bottom;     // the bottom cards, for the landlord's hand
        int score = 0;               // the highest bid so far
        int landlord = -1;
        int toAct = -1;
        int multiple = 1;
        Card table;        // empty: nothing to beat
        int emptied = -1;  // the seat whose hand emptied
        bool over = false;
    };

    void fault(const std::string& what);
    // Hosting's moves are the human's seat's while it is on, and only then.
    void checkSource(int seat, const std::string& source);
    // Who plays a computer seat: a program (named), or the standard level after a program's fault (its cause).
    void onSeat(int seat, const std::string& player, bool named, const std::string& cause);
    void onCoins(int balance, const std::string& source);
    void onDeal(const std::vector<std::vector<int>>& hands, const std::vector<int>& bottom);
    void onBid(int seat, int bid, int score);
    void onCall(int seat, bool call);
    void onRob(int seat, bool rob, int multiple);
    void onRedeal();
    void onDouble(int seat, bool doubled);
    void onShow(int seat, const std::vector<int>& cards, int multiple);

    void onLandlord(int seat, int score, const std::vector<int>& hand);
    void onPlay(int seat, const std::vector<int>& cards, int type, int value, int multiple);
    void onPass(int seat);
    void onOver(int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                const std::array<int, 3>& points, const std::optional<std::array<int, 3>>& factors);
    // The round's payment, if one is owed and has not come, is a fault (before a deal and at the end).
    void settlePendingPayment();
    bool isSeatToAct(int seat, const char* what);

    JournalReport report_;
    int lineNumber_ = 0;
    std::optional<int64_t> balance_;
    std::optional<int> owedPoints_;  // the human's points of the latest round, until paid
    std::optional<Round> round_;
    int lastRound_ = 0;
    bool hosting_ = false;
    bool redealing_ = false;  // a "redeal" line came: the next deal keeps the round's number
};
