/*
 * Holds one outside program at one seat and turns its lines into moves or faults. start opens the
 * channel and trades greetings, tell passes on journal lines as events, ask sends a request, and
 * reply reads until it has a move, a fault or nothing yet. ask and reply meet in pending_, which
 * keeps the id, the kind of decision, the allowed bids and the sending time an answer is judged
 * by. A send that fails in tell or ask only sets gone_, and the next reply makes it a fault.
 */
#include "ProtocolPlayer.h"

#include <algorithm>

#include "CandidatePlays.h"
#include "ProtocolMessages.h"
#include "SeatView.h"
#include "base/Log.h"

namespace tolvane::game::protocol {

const char* faultName(ProgramFault fault) {
    switch (fault) {
        case ProgramFault::Timeout: return "timeout";
        case ProgramFault::Malformed: return "malformed";
        case ProgramFault::Illegal: return "illegal";
        case ProgramFault::Exited: return "exited";
    }
    return "exited";
}

ProtocolPlayer::ProtocolPlayer(ProgramDef def, LineChannelStarter start)
    : def_(std::move(def)), start_(std::move(start)) {}

std::optional<ProgramFault> ProtocolPlayer::fail(ProgramFault fault, const std::string& why) {
    ++faults_;
    logWarningf("seat %d program %s: %s (%s); the standard level plays the seat for the rest of the round", def_.seat,
                def_.arguments.empty() ? "" : def_.arguments[0].c_str(), why.c_str(), faultName(fault));
    // Without a channel, tell and ask do nothing and reply answers Exited without coming back
    // here, so one failure is counted once.
    channel_.reset();
    pending_.reset();
    gone_ = false;
    return fault;
}

// Counts no fault itself, in spite of its name: it marks the program as gone, and start or the
// next reply calls fail.
bool ProtocolPlayer::sendOrFail(const std::string& line) {
    if (!channel_) return false;
    if (!channel_->send(line)) gone_ = true;
    return !gone_;
}

// Clears what the last program left behind, but keeps faults_ and nextId_, so faults add up over
// the run and request ids are not used twice.
std::optional<ProgramFault> ProtocolPlayer::start(const RoundRules& rules) {
    channel_.reset();
    pending_.reset();
    gone_ = false;
    std::string failure;
    channel_ = start_(def_.arguments, &failure);
    if (!channel_) return fail(ProgramFault::Exited, failure);
    if (!sendOrFail(helloMessage(def_.seat, def_.seed, rules, def_.playouts)))
        return fail(ProgramFault::Exited, "it does not read its input");
    std::string line;
    switch (channel_->receive(line, def_.helloSec)) {
        case LineChannel::Received::Line: break;
        case LineChannel::Received::Nothing: return fail(ProgramFault::Timeout, "no hello within the limit");
        case LineChannel::Received::TooLong: return fail(ProgramFault::Malformed, "its hello is over 64 KiB");
        case LineChannel::Received::Closed: return fail(ProgramFault::Exited, "it ended before its hello");
    }
    std::string why;
    const std::optional<std::string> name = programHello(line, &why);
    if (!name) return fail(ProgramFault::Malformed, why);
    name_ = *name;
    return std::nullopt;
}

void ProtocolPlayer::tell(const std::string& journalLine) {
    if (!channel_ || gone_) return;
    // bottom_ carries the bottom cards from the deal line to the landlord line, so lines must be
    // told in journal order.
    if (const std::optional<std::string> event = eventFor(def_.seat, journalLine, bottom_)) sendOrFail(*event);
}

void ProtocolPlayer::ask(int roundNumber, const Round& state, const RoundRecord& record) {
    // Cleared before the early return, so a request from an earlier turn cannot stay open when
    // nothing is sent.
    pending_.reset();
    if (!channel_ || gone_) return;
    ActRequest request;
    request.id = nextId_++;
    request.due = state.decision();
    request.round = roundNumber;
    request.view = expert::seatView(state, def_.seat, record);
    if (request.due == Decision::Play) request.choices = expert::candidateMoves(request.view, state);
    if (request.due == Decision::Bid) request.bids = allowedBids(request.view.score);
    // Stored before the send, so the time spent sending counts towards the limit.
    pending_ = Pending{request.id, request.due, request.bids, std::chrono::steady_clock::now()};
    sendOrFail(actMessage(request));
}

// Reads pending_ unchecked, so it may be called only while a request is open.
bool ProtocolPlayer::isAllowed(const Round& state, const ComputerMove& move) const {
    if (pending_->due == Decision::Bid)
        return std::find(pending_->bids.begin(), pending_->bids.end(), move.bid) != pending_->bids.end();
    // The round lets a seat pass a free lead (the human's clock may); a program must lead.
    if (move.kind == ComputerMove::Kind::Pass && !state.trick()) return false;
    // The move is tried on a copy, because applying it changes the round; an empty event list
    // means the round refused it.
    Round tried = state;
    return !applyComputerMove(tried, def_.seat, move).empty();
}

ProtocolPlayer::Reply ProtocolPlayer::reply(const Round& state, bool wait) {
    if (!channel_) return {std::nullopt, ProgramFault::Exited};
    if (gone_) return {std::nullopt, fail(ProgramFault::Exited, "it no longer reads its input")};
    if (!pending_) return {};
    const auto limit = pending_->sentAt + std::chrono::duration<double>(def_.decisionSec);
    for (;;) {
        // Measured from the request, so skipped lines win no extra time: with a limit of 3 seconds
        // and a stale line read after 2, about 1 second is left.
        const double leftSec = std::chrono::duration<double>(limit - std::chrono::steady_clock::now()).count();
        std::string line;
        switch (channel_->receive(line, wait ? std::max(0.0, leftSec) : 0.0)) {
            case LineChannel::Received::Nothing:
                // leftSec was taken before the receive. A waiting call has used it up by now, so
                // nothing received is a timeout even when leftSec was above zero.
                if (leftSec <= 0 || wait)
                    return {std::nullopt, fail(ProgramFault::Timeout, "no answer within the limit")};
                return {};
            case LineChannel::Received::TooLong:
                return {std::nullopt, fail(ProgramFault::Malformed, "a line over 64 KiB")};
            case LineChannel::Received::Closed: return {std::nullopt, fail(ProgramFault::Exited, "it ended")};
            case LineChannel::Received::Line: break;
        }
        const AnswerRead read = readAnswer(line, pending_->id, pending_->due);
        if (read.kind == AnswerRead::Kind::Ignored) {
            if (!loggedIgnored_) logInfof("seat %d program: %s, skipped (logged once)", def_.seat, read.why.c_str());
            loggedIgnored_ = true;
            // The real answer may stand behind a stale one, so reading goes on.
            continue;
        }
        if (read.kind == AnswerRead::Kind::Malformed) return {std::nullopt, fail(ProgramFault::Malformed, read.why)};
        if (!isAllowed(state, read.move))
            return {std::nullopt, fail(ProgramFault::Illegal, "its move is not allowed: " + line)};
        pending_.reset();
        return {read.move, std::nullopt};
    }
}

}  // namespace tolvane::game::protocol
