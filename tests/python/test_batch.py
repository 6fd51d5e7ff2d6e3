"""tolvane.Batch: ragged legal ids, steps by one array, games dealt again as
they end, observations as one array, refusals that move no game."""
import unittest

import numpy as np

import tolvane


def pick(ids, offsets, rng):
    counts = offsets[1:] - offsets[:-1]
    return ids[offsets[:-1] + (rng.random(len(counts)) * counts).astype(np.int64)]


class Batch(unittest.TestCase):
    def test_the_arrays_are_each_games_own(self):
        batch = tolvane.Batch(16, 40, "rob,double")
        rng = np.random.default_rng(1)
        ended = 0
        for _ in range(300):
            ids, offsets = batch.legal_ids()
            self.assertEqual((ids.dtype, offsets.dtype, offsets.shape), (np.int32, np.int64, (17,)))
            seats = batch.current_seats
            observations = batch.observations()
            self.assertEqual(observations.shape, (16, tolvane.OBSERVATION_SIZE))
            for i in (0, 7, 15):
                game = batch.game(i)
                self.assertEqual(ids[offsets[i]:offsets[i + 1]].tolist(), game.legal_actions())
                self.assertEqual(seats[i], game.current_seat)
                self.assertTrue(np.array_equal(observations[i], game.observation_array(game.current_seat)))
            batch.step(pick(ids, offsets, rng))
            done, payoffs = batch.done, batch.payoffs
            self.assertEqual((done.dtype, payoffs.shape), (np.bool_, (16, 3)))
            self.assertTrue(np.all(payoffs.sum(axis=1) == 0))
            self.assertTrue(np.all(payoffs[~done] == 0))
            for i in np.flatnonzero(done):
                self.assertEqual(batch.game(i).decision_index, 0, "a game that ended is dealt again")
            ended += int(done.sum())
        self.assertGreater(ended, 16)

    def test_game_i_is_the_game_of_seed_plus_i(self):
        batch = tolvane.Batch(4, 9)
        games = [tolvane.Game(9 + i) for i in range(4)]
        for turn in range(200):
            ids, offsets = batch.legal_ids()
            chosen = [int(ids[offsets[i] + (turn * 5 + i) % (offsets[i + 1] - offsets[i])]) for i in range(4)]
            batch.step(np.array(chosen))
            for i, game in enumerate(games):
                game.step(chosen[i])
                self.assertEqual(bool(batch.done[i]), game.done)
                if game.done:
                    self.assertEqual(batch.payoffs[i].tolist(), game.payoffs)
                    game.reset()

    def test_a_refused_step_moves_no_game(self):
        batch = tolvane.Batch(3, 2)
        before = [batch.game(i).journal() for i in range(3)]
        for bad in (np.array([0, tolvane.PASS, 0]), np.array([0, 0]), np.zeros((3, 1))):
            with self.assertRaises(ValueError, msg=repr(bad)):
                batch.step(bad)
            self.assertEqual([batch.game(i).journal() for i in range(3)], before)
        with self.assertRaisesRegex(ValueError, "^game 1: "):
            batch.step(np.array([0, tolvane.PASS, 0]))


if __name__ == "__main__":
    unittest.main()
