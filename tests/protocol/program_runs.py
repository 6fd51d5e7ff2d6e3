#!/usr/bin/python3
"""Program seats from outside: fault bots against the game headless and the
duel, and a recording bot's input checked against the deal.

  program_runs.py fault MODE CAUSE TOLVANE TOLVANE_RULES
      MODE (see fault_bot.py) at seat 1 of a headless game and at side A of a
      duel: the journal names the program, then the standard level with CAUSE
      ("none": no fault), and the run ends well.
  program_runs.py failures TOLVANE JOURNAL_CHECK
      a program that exits every round is started afresh for three rounds, then never again, and the
      journal keeps the rules (journal-check).
  program_runs.py hidden TOLVANE
      two recording bots at seats 1 and 2: neither is sent a card its seat could not see.
  program_runs.py same-game TOLVANE TOLVANE_RULES JOURNAL_CHECK
      the sample bot and the expert as a program at the two computer seats of a headless game: the journal
      keeps the rules, and a second run writes it again byte for byte.
  program_runs.py same-duel TOLVANE_RULES LEVEL DEALS
      a duel of DEALS deals of side A "cmd:tolvane-rules bot --level LEVEL" prints the figures and the
      signature of --a LEVEL.
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BOT = [sys.executable, os.path.join(HERE, "fault_bot.py")]


def quoted(words):
    return " ".join("'" + w.replace("'", "'\\''") + "'" for w in words)


def journal_of(path):
    with open(path) as f:
        return [json.loads(line) for line in f]


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def game(tolvane, seats, rounds, workdir, bot_time="0.5"):
    journal = os.path.join(workdir, "journal.jsonl")
    command = [tolvane, "--headless", "--autoplay", "--rounds", str(rounds), "--seed", "3", "--journal", journal,
               "--bot-time", bot_time]
    for seat, words in seats.items():
        command += ["--seat", "%d=%s" % (seat, quoted(words))]
    run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        fail("the game ended with %d: %s" % (run.returncode, run.stderr[-2000:]))
    return journal_of(journal), run.stderr


def seat_lines(journal):
    return [(line["round"], line["seat"], line["player"], line.get("cause"), line.get("name"))
            for line in journal if line["event"] == "seat"]


def fault(mode, cause, tolvane, rules, workdir):
    journal, _ = game(tolvane, {1: BOT + [mode]}, 1, workdir)
    seats = seat_lines(journal)
    if not seats or seats[0][2:] != ("program", None, "fault_bot " + mode):
        fail("the game does not name the program after its table line: %r" % seats)
    if journal[1]["event"] != "table" or journal[2]["event"] != "seat":
        fail("the seat line does not follow the table line")
    expected = [] if cause == "none" else [(1, 1, "standard", cause, None)]
    if seats[1:] != expected:
        fail("the game's seat lines after the first are %r, not %r" % (seats[1:], expected))
    path = os.path.join(workdir, "duel.jsonl")
    run = subprocess.run([rules, "duel", "--deals", "1", "--threads", "1", "--bot-time", "0.5", "--journal", path,
                          "--a", "cmd:" + quoted(BOT + [mode])], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        fail("the duel ended with %d: %s" % (run.returncode, run.stderr))
    causes = [line["cause"] for line in journal_of(path) if line["event"] == "seat"]
    if (cause == "none") != (not causes) or any(c != cause for c in causes):
        fail("the duel's faults are %r, not %s" % (causes, cause))
    print("ok %s: %s in the game and the duel" % (mode, cause))


def failures(tolvane, checker, workdir):
    journal, _ = game(tolvane, {1: BOT + ["exit"]}, 5, workdir)
    check = subprocess.run([checker, os.path.join(workdir, "journal.jsonl")], capture_output=True, text=True)
    if check.returncode != 0:
        fail("the journal does not keep the rules: " + check.stdout)
    players = [(line[0], line[2]) for line in seat_lines(journal)]
    expected = [(0, "program"), (1, "standard"), (1, "program"), (2, "standard"), (2, "program"), (3, "standard")]
    if players != expected:
        fail("the seat lines are %r, not %r" % (players, expected))
    print("ok: three faults, then the standard level for good")


def cards_in(value):
    if isinstance(value, bool):
        return set()
    if isinstance(value, int):
        return {value}
    if isinstance(value, list):
        return set().union(*[cards_in(v) for v in value]) if value else set()
    if isinstance(value, dict):
        return set().union(*[cards_in(v) for v in value.values()]) if value else set()
    return set()


def hidden(tolvane, workdir):
    records = {seat: os.path.join(workdir, "seat%d.jsonl" % seat) for seat in (1, 2)}
    journal, _ = game(tolvane, {seat: BOT + ["record", path] for seat, path in records.items()}, 3, workdir, "5")
    # What each seat may know of each round: its hand, then the bottom once turned up, plays and shown hands.
    deals = {}
    for line in journal:
        if line["event"] == "deal":
            deals[line["round"]] = line
    for seat, path in records.items():
        known = set()
        messages = journal_of(path)
        if not any(m["type"] == "act" for m in messages):
            fail("seat %d was asked nothing" % seat)
        for message in messages:
            event = message.get("event")
            if event == "deal":
                if message["hand"] != deals[message["round"]]["hands"][seat]:
                    fail("seat %d's deal is not its own hand" % seat)
                known = set(message["hand"])
                continue
            if event == "landlord":
                known |= set(message["bottom"])
                if "hand" in message and message["seat"] != seat:
                    fail("seat %d is told the landlord's hand" % seat)
            if event in ("play", "show"):
                known |= set(message["cards"])
            if message["type"] == "act":
                # The hand asked about is the seat's own, the bottom's cards with it once it is the landlord.
                dealt = deals[message["round"]]
                own = set(dealt["hands"][seat]) | (set(dealt["bottom"]) if message["landlord"] == seat else set())
                if not set(message["hand"]) <= own:
                    fail("seat %d is asked about a hand not its own: %r" % (seat, message))
                known |= set(message["hand"])
            fields = [message.get(k, []) for k in ("hand", "cards", "bottom", "trickCards", "open", "choices")]
            fields += [(message.get("trick") or {}).get("cards", [])]
            fields += [move.get("play", []) for move in message.get("moves", [])]
            if message["type"] == "act":
                for move in message["moves"]:
                    known |= set(move.get("play", []))
                known |= set(message.get("bottom", []))
                for hand in message["open"]:
                    known |= set(hand)
            leaked = cards_in(fields) - known
            if leaked:
                fail("seat %d was told %r, which it could not see: %r" % (seat, sorted(leaked), message))
    print("ok: neither program seat was told a hidden card")


def same_game(tolvane, rules, checker, workdir):
    seats = {1: [sys.executable, os.path.join(HERE, "..", "..", "tools", "bots", "random_bot.py")],
             2: [rules, "bot", "--level", "expert"]}
    texts = []
    for run in ("first", "second"):
        folder = os.path.join(workdir, run)
        os.mkdir(folder)
        journal, _ = game(tolvane, seats, 3, folder, "5")
        if [line["name"] for line in journal if line["event"] == "seat"] != ["random_bot.py", "tolvane-rules expert"]:
            fail("the programs are not named after the table line")
        with open(os.path.join(folder, "journal.jsonl")) as f:
            texts.append(f.read())
        check = subprocess.run([checker, os.path.join(folder, "journal.jsonl")], capture_output=True, text=True)
        if check.returncode != 0:
            fail("the journal does not keep the rules: " + check.stdout)
    if texts[0] != texts[1]:
        fail("two runs of the same programs wrote different journals")
    print("ok: the same journal twice, %d lines" % texts[0].count("\n"))


def same_duel(rules, level, deals):
    def figures(side):
        run = subprocess.run([rules, "duel", "--deals", deals, "--threads", "3", "--playouts", "400", "--a", side],
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            fail("the duel of %s ended with %d: %s" % (side, run.returncode, run.stderr))
        # The decision times are the machine's, and a program's include its messages.
        return [line for line in run.stdout.splitlines() if not line.startswith("a decision ms")]
    level_figures = figures(level)
    program_figures = figures("cmd:" + quoted([rules, "bot", "--level", level]))
    if program_figures != level_figures:
        fail("the program's duel printed %r, the level's %r" % (program_figures, level_figures))
    print("ok: the %s program's duel is the level's: %s" % (level, level_figures[-1]))


def main(argv):
    with tempfile.TemporaryDirectory() as workdir:
        if argv[1] == "fault":
            fault(argv[2], argv[3], argv[4], argv[5], workdir)
        elif argv[1] == "failures":
            failures(argv[2], argv[3], workdir)
        elif argv[1] == "hidden":
            hidden(argv[2], workdir)
        elif argv[1] == "same-game":
            same_game(argv[2], argv[3], argv[4], workdir)
        elif argv[1] == "same-duel":
            same_duel(argv[2], argv[3], argv[4])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
