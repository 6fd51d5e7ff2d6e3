#!/usr/bin/env python3
"""Steps per second of the research module on one core: a random-legal loop
over one game and over a batch of 256 games (README, docs/python.md).

    PYTHONPATH=build-release/bindings/python /usr/bin/python3 bench/python/steps.py [--core N] [--seconds S]

The process pins itself to one core. Each loop is measured beside a plain
baseline of the same shape run in the same process: the single game's loop
with the module's two calls replaced by two C built-ins on a list of the same
length (what the interpreter alone costs a step), and the batch's NumPy choice
of ids without the module (what choosing costs a batch step).
"""
import argparse
import os
import random
import time

import numpy as np

import tolvane

SINGLE_GOAL = 150_000
BATCH_GOAL = 1_500_000
BATCH_GAMES = 256


def timed(loop, seconds):
    """Runs loop() (which answers the steps it made) until seconds have passed; answers steps per second of
    the process's own time on its core, and of the clock. On a shared machine the core is also lent to
    other processes, which the clock counts and the process's time does not."""
    loop()  # warm up: first allocations, caches
    steps = 0
    start, start_cpu = time.perf_counter(), time.process_time()
    while time.perf_counter() - start < seconds:
        steps += loop()
    return steps / (time.process_time() - start_cpu), steps / (time.perf_counter() - start)


def single_game_loop():
    game = tolvane.Game(1)
    draw = random.Random(1).random

    def loop():
        for _ in range(2000):
            ids = game.legal_actions()
            game.step(ids[int(draw() * len(ids))])
            if game.done:
                game.reset()
        return 2000

    return loop


def single_game_baseline(mean_ids):
    ids_template = list(range(mean_ids))
    made = []
    draw = random.Random(1).random

    def loop():
        for _ in range(2000):
            ids = ids_template.copy()
            made.append(ids[int(draw() * len(ids))])
            if not made:
                made.clear()
        made.clear()
        return 2000

    return loop


def batch_loop():
    batch = tolvane.Batch(BATCH_GAMES, 1)
    rng = np.random.default_rng(1)

    def loop():
        for _ in range(50):
            ids, offsets = batch.legal_ids()
            counts = offsets[1:] - offsets[:-1]
            batch.step(ids[offsets[:-1] + (rng.random(BATCH_GAMES) * counts).astype(np.int64)])
        return 50 * BATCH_GAMES

    return loop


def batch_baseline(mean_ids):
    rng = np.random.default_rng(1)
    offsets = np.arange(BATCH_GAMES + 1, dtype=np.int64) * mean_ids
    ids = np.arange(offsets[-1], dtype=np.int32)

    def loop():
        for _ in range(50):
            counts = offsets[1:] - offsets[:-1]
            chosen = ids[offsets[:-1] + (rng.random(BATCH_GAMES) * counts).astype(np.int64)]
            chosen.copy()
        return 50 * BATCH_GAMES

    return loop


def mean_legal_ids():
    """How many ids a random-legal game offers a step, on average."""
    batch = tolvane.Batch(BATCH_GAMES, 2)
    rng = np.random.default_rng(2)
    total = 0
    for _ in range(40):
        ids, offsets = batch.legal_ids()
        total += len(ids)
        counts = offsets[1:] - offsets[:-1]
        batch.step(ids[offsets[:-1] + (rng.random(BATCH_GAMES) * counts).astype(np.int64)])
    return max(1, round(total / (40 * BATCH_GAMES)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--core", type=int, default=max(os.sched_getaffinity(0)), help="the core to run on")
    parser.add_argument("--seconds", type=float, default=3.0, help="time spent on each loop")
    options = parser.parse_args()
    os.sched_setaffinity(0, {options.core})

    mean_ids = mean_legal_ids()
    single = timed(single_game_loop(), options.seconds)
    single_floor = timed(single_game_baseline(mean_ids), options.seconds)
    batch = timed(batch_loop(), options.seconds)
    batch_floor = timed(batch_baseline(mean_ids), options.seconds)

    print(f"one core (cpu {options.core}), {options.seconds:g} s a loop, {mean_ids} legal ids a step on average;")
    print("steps per second of the process's time (of the clock)")
    print(f"single game:  {single[0]:12,.0f} ({single[1]:,.0f})   goal {SINGLE_GOAL:,}: {single[0] / SINGLE_GOAL:5.2f} x")
    print(f"  baseline, the loop's Python alone: {single_floor[0]:12,.0f} "
          f"(the interpreter is {single[0] / single_floor[0]:.0%} of a step's time)")
    print(f"batch of {BATCH_GAMES}: {batch[0]:12,.0f} ({batch[1]:,.0f})   goal {BATCH_GOAL:,}: {batch[0] / BATCH_GOAL:5.2f} x")
    print(f"  baseline, choosing the ids alone:  {batch_floor[0]:12,.0f} "
          f"(choosing is {batch[0] / batch_floor[0]:.0%} of a batch step's time)")


if __name__ == "__main__":
    main()
