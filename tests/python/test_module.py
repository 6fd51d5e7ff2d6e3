"""tolvane.Game from Python: what an observation may hold, refused steps,
card lists and ids, the rules and deals it takes, the levels' choices."""
import random
import unittest

import numpy as np

import tolvane


def ladder_deal(first_bidder=0):
    """Seat 0 holds codes 0..16, seat 1 17..33, seat 2 34..50; the bottom is 51, 52, 53."""
    return {"hands": [list(range(17 * s, 17 * s + 17)) for s in range(3)], "bottom": [51, 52, 53],
            "first_bidder": first_bidder}


def advance(game, steps, rng, show=False):
    for _ in range(steps):
        if game.done:
            return
        ids = game.legal_actions()
        action = rng.choice(ids)
        if show and game.decision == "show":
            action = tolvane.YES
        game.step(action)


def cards_in(value):
    """Every card code anywhere in an observation dict's card lists."""
    found = set()
    if isinstance(value, dict):
        for key, item in value.items():
            if key not in ("array", "card_counts", "factors", "bids", "decisions", "score", "multiple", "seat",
                           "current_seat", "landlord", "trick_owner"):
                found |= cards_in(item)
    elif isinstance(value, (list, tuple)):
        if value and all(isinstance(v, int) for v in value):
            found |= set(value)
        else:
            for item in value:
                found |= cards_in(item)
    return found


def same_observation(a, b):
    return np.array_equal(a["array"], b["array"]) and \
        {k: v for k, v in a.items() if k != "array"} == {k: v for k, v in b.items() if k != "array"}


class Observations(unittest.TestCase):
    def test_an_observation_never_carries_a_hidden_card(self):
        rng = random.Random(3)
        for rules in (None, "rob,double,show"):
            for seed in range(8):
                game = tolvane.Game(seed, rules)
                advance(game, rng.randrange(0, 45), rng, show=True)
                for seat in range(3):
                    seen = game.observation(seat)
                    hidden = set()
                    for other in range(3):
                        if other != seat and seen["face_up"][other] is None:
                            hidden |= set(game.hand(other))
                    # The bottom cards are hidden until the landlord takes them, turned up for all.
                    if seen["landlord"] is None:
                        hidden |= set(game.bottom)
                    else:
                        hidden -= set(game.bottom)
                    self.assertFalse(cards_in(seen) & hidden, f"rules {rules}, seed {seed}, seat {seat}")
                    unseen = np.flatnonzero(seen["array"][10 * 54:11 * 54])
                    self.assertEqual(set(unseen.tolist()), hidden)
                    # Every deal of the hidden cards consistent with the seat's view shows it the same.
                    for copy_seed in range(4):
                        redealt = game.sample_hidden(seat, copy_seed)
                        self.assertTrue(same_observation(redealt.observation(seat), seen))

    def test_the_layout_covers_the_array_once(self):
        layout = tolvane.observation_layout()
        covered = sorted((start, start + length) for start, length in layout.values())
        self.assertEqual(covered[0][0], 0)
        self.assertEqual(covered[-1][1], tolvane.OBSERVATION_SIZE)
        for (_, end), (start, _) in zip(covered, covered[1:]):
            self.assertEqual(end, start)
        game = tolvane.Game(1)
        array = game.observation_array(game.current_seat)
        self.assertEqual(array.shape, (tolvane.OBSERVATION_SIZE,))
        self.assertEqual(array.dtype, np.float32)
        hand = layout["hand"]
        self.assertEqual(set(np.flatnonzero(array[hand[0]:hand[0] + hand[1]]).tolist()),
                         set(game.hand(game.current_seat)))


class Steps(unittest.TestCase):
    def test_a_refused_step_raises_value_error_and_changes_nothing(self):
        def leading():
            game = tolvane.Game(1)
            game.reset(ladder_deal())
            game.step(3)
            return game

        cases = [
            ("an id out of range", leading, lambda g: g.step(tolvane.ACTION_COUNT)),
            ("a pass on a free lead", leading, lambda g: g.step(tolvane.PASS)),
            ("a truth value", leading, lambda g: g.step(True)),
            ("cards not held", leading, lambda g: g.step([20])),
            ("no combination", leading, lambda g: g.step([0, 4])),
            ("a string", leading, lambda g: g.step("3")),
            ("an unknown source", leading, lambda g: g.step(g.legal_actions()[0], source="table")),
            ("a seat out of range", leading, lambda g: g.observation(3)),
        ]
        for what, make, act in cases:
            game = make()
            journal, legal = game.journal(), game.legal_actions()
            with self.assertRaises(ValueError, msg=what):
                act(game)
            self.assertEqual((game.journal(), game.legal_actions()), (journal, legal), what)

    def test_every_legal_play_is_its_id_and_its_cards(self):
        rng = random.Random(5)
        for seed in range(20):
            game = tolvane.Game(seed)
            while not game.done:
                ids, plays = game.legal_actions(), game.legal_actions(cards=True)
                if game.decision != "play":
                    self.assertEqual(plays, ids)
                else:
                    self.assertEqual(len(ids), len(plays))
                    for action, cards in zip(ids, plays):
                        if action == tolvane.PASS:
                            self.assertEqual(cards, [])
                        else:
                            self.assertEqual(tolvane.action_id(cards), action)
                            self.assertLessEqual(set(cards), set(game.hand(game.current_seat)))
                pick = rng.randrange(len(ids))
                # A play stepped by its cards is the play stepped by its id.
                if plays and rng.random() < 0.5:
                    game.step(plays[pick])
                else:
                    game.step(ids[pick])
            self.assertEqual(sum(game.payoffs), 0)

    def test_the_payoffs_are_the_settlement_once_done(self):
        game = tolvane.Game(2)
        self.assertIsNone(game.payoffs)
        while not game.done:
            game.step(game.legal_actions()[-1])
        over = [line for line in game.journal() if '"event":"over"' in line][0]
        self.assertIn('"points":[%d,%d,%d]' % tuple(game.payoffs), over)
        self.assertIsNone(game.current_seat)
        self.assertEqual(game.legal_actions(), [])


class Setup(unittest.TestCase):
    def test_rules_come_as_the_command_lines_list_or_the_journals_dict(self):
        self.assertEqual(tolvane.Game(1, "rob,double").rules, "rob,double")
        self.assertEqual(tolvane.Game(1, {"bidding": "rob", "showCards": True, "shuffle": False}).rules,
                         "rob,show,noshuffle")
        self.assertEqual(tolvane.Game(1).decision, "bid")
        self.assertEqual(tolvane.Game(1, "rob").decision, "call")
        for bad in ("rob,steal", {"robbing": True}, {"doubling": "yes"}, {"bidding": "auction"}, 7):
            with self.assertRaises(ValueError, msg=repr(bad)):
                tolvane.Game(1, bad)
        for bad in (-1, 2 ** 64, "1", 1.5):
            with self.assertRaises(ValueError, msg=repr(bad)):
                tolvane.Game(bad)

    def test_a_deal_is_played_as_given_or_refused(self):
        game = tolvane.Game(1)
        game.reset(ladder_deal(first_bidder=2))
        self.assertEqual((game.current_seat, game.hand(1)), (2, list(range(33, 16, -1))))
        broken = ladder_deal()
        broken["bottom"] = [51, 52, 0]
        for bad in (broken, {"hands": [[0]] * 3, "bottom": [1, 2, 3]}, {"cards": []}, [1, 2],
                    dict(ladder_deal(), shuffled="no")):
            with self.assertRaises(ValueError, msg=repr(bad)):
                game.reset(bad)
            self.assertEqual(game.current_seat, 2)

    def test_a_copy_goes_its_own_way(self):
        game = tolvane.Game(4)
        twin = game.copy()
        twin.step(0)
        self.assertEqual(game.decision_index, 0)
        self.assertEqual(twin.decision_index, 1)


class Levels(unittest.TestCase):
    def test_each_level_chooses_a_legal_action_the_same_each_time(self):
        game = tolvane.Game(6)
        while game.decision != "play":
            game.step(game.standard_action())
        for level in (game.standard_action, game.expert_action, game.master_action):
            choice = level()
            self.assertIn(choice, game.legal_actions())
            self.assertEqual(level(), choice)
        game.step(game.master_action())
        self.assertEqual(game.decision_index, game.copy().decision_index)


if __name__ == "__main__":
    unittest.main()
