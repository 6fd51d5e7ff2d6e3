#!/usr/bin/python3
"""A sample program seat for Tolvane's seat protocol (docs/bot-protocol.md).

It answers every request with a random legal choice: a play from the
request's "choices" (the empty list passes), a bid from its "bids", and
a coin toss for calling, robbing, doubling and showing. Standard library
only. Its random source is seeded from the hello's seed, so a run with the
same seed plays the same moves.

    tolvane --seat 1="/usr/bin/python3 tools/bots/random_bot.py"
"""

import json
import random
import sys


def answer(request, rng):
    """The answer line (a dict) to one act request."""
    phase = request["phase"]
    reply = {"type": "act", "id": request["id"]}
    if phase == "play":
        reply["play"] = rng.choice(request["choices"])
    elif phase == "bid":
        reply["bid"] = rng.choice(request["bids"])
    else:
        reply[phase] = rng.random() < 0.5
    return reply


def main():
    rng = random.Random(1)
    for line in sys.stdin:
        try:
            message = json.loads(line)
        except ValueError:
            print("random_bot: a line that is not JSON", file=sys.stderr)
            continue
        if not isinstance(message, dict):
            continue
        kind = message.get("type")
        if kind == "hello":
            rng = random.Random(message.get("seed", 1))
            reply = {"type": "hello", "protocol": 1, "name": "random_bot.py"}
        elif kind == "act":
            reply = answer(message, rng)
        else:
            continue  # events, and kinds of lines this bot does not know
        sys.stdout.write(json.dumps(reply, separators=(",", ":")) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
