"""A game played through the module with the moves of a headless table gives
the table's journal lines for that round (docs/journal.md), by the table's
own game and by the rules variants."""
import json
import os
import subprocess
import tempfile
import unittest

import tolvane

GAME_EVENTS = {"deal", "bid", "call", "rob", "redeal", "double", "show", "landlord", "play", "pass", "over"}
ANSWERS = {"call": "call", "rob": "rob", "double": "double"}


def table_journal(seed, rules, folder):
    journal = os.path.join(folder, f"journal-{seed}.jsonl")
    command = [os.environ["TOLVANE_PROGRAM"], "--headless", "--autoplay", "--rounds", "3", "--seed", str(seed),
               "--journal", journal, "--profile", os.path.join(folder, f"profile-{seed}")]
    if rules:
        command += ["--rules", rules]
    subprocess.run(command, check=True, capture_output=True, timeout=120)
    with open(journal, encoding="utf-8") as lines:
        return [line.rstrip("\n") for line in lines]


def rounds_of(lines):
    """The game's lines of each round, by round number."""
    rounds = {}
    for line in lines:
        event = json.loads(line)
        if event["event"] in GAME_EVENTS:
            rounds.setdefault(event["round"], []).append(line)
    return rounds


def replayed(lines, seed, rules):
    """The module's game dealt the table's cards and stepped with the table's moves."""
    events = [json.loads(line) for line in lines]
    deal = events[0]
    first = next(e["seat"] for e in events if e["event"] in ("bid", "call"))
    game = tolvane.Game(seed, rules)
    game.reset({"hands": deal["hands"], "bottom": deal["bottom"], "first_bidder": first,
                "shuffled": deal.get("shuffled", True)})
    for event in events[1:]:
        kind = event["event"]
        if kind in ("landlord", "over"):
            continue
        # A landlord who keeps its hand hidden writes no line.
        if game.decision == "show" and kind != "show":
            game.step(tolvane.NO)
        source = event.get("source")
        if kind == "bid":
            game.step(event["bid"], source=source)
        elif kind in ANSWERS:
            game.step(tolvane.YES if event[ANSWERS[kind]] else tolvane.NO, source=source)
        elif kind == "show":
            game.step(tolvane.YES, source=source)
        elif kind == "play":
            game.step(event["cards"], source=source)
        elif kind == "pass":
            game.step([], source=source)
    return game


@unittest.skipUnless(os.environ.get("TOLVANE_PROGRAM"), "needs the game program (TOLVANE_PROGRAM)")
class TableJournal(unittest.TestCase):
    def test_the_modules_game_of_the_tables_moves_is_the_tables_journal(self):
        compared = 0
        with tempfile.TemporaryDirectory() as folder:
            for rules in (None, "rob,double,show", "noshuffle"):
                for seed in (1, 2, 3, 4):
                    for number, lines in rounds_of(table_journal(seed, rules, folder)).items():
                        if any('"event":"redeal"' in line for line in lines):
                            continue  # a deal thrown in is dealt again from the module's own stream
                        game = replayed(lines, seed, rules)
                        self.assertTrue(game.done, f"rules {rules}, seed {seed}, round {number}")
                        self.assertEqual(game.journal(round=number), lines,
                                         f"rules {rules}, seed {seed}, round {number}")
                        compared += 1
        self.assertGreaterEqual(compared, 30)


if __name__ == "__main__":
    unittest.main()
