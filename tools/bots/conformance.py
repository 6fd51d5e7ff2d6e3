#!/usr/bin/python3
"""The seat protocol's conformance test (docs/bot-protocol.md).

Plays a program through every message a host sends: the hello, every event
kind, a request of every phase, a request given up for a newer one (a stale
id) and lines of kinds the program does not know, then the end of its input.
One line per case, "ok CASE" or "FAIL CASE: why"; the exit code is 1 when a
case failed, 2 for a bad command line. Standard library only.

    conformance.py [--time SEC] PROGRAM [ARG...]
"""

import json
import os
import random
import select
import subprocess
import sys
import time

MAX_LINE = 64 * 1024
RULES = {"bidding": "score", "doubling": False, "showCards": False, "shuffle": True}


def rank(code):
    return code // 4 if code < 52 else 13 + (code - 52)


class Program:
    """The program under test, spoken to in lines."""

    def __init__(self, argv):
        self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.buffer = b""

    def send(self, message):
        self.process.stdin.write((json.dumps(message, separators=(",", ":")) + "\n").encode())
        self.process.stdin.flush()

    def receive(self, wait_sec):
        """The next line as a dict, None when none came in time; raises ValueError on a bad line."""
        deadline = time.monotonic() + wait_sec
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise ValueError("the program closed its output")
            self.buffer += chunk
            if len(self.buffer) > MAX_LINE and b"\n" not in self.buffer[: MAX_LINE + 1]:
                raise ValueError("a line over 64 KiB")
        line, self.buffer = self.buffer.split(b"\n", 1)
        if len(line) > MAX_LINE:
            raise ValueError("a line over 64 KiB")
        message = json.loads(line)
        if not isinstance(message, dict) or not isinstance(message.get("type"), str):
            raise ValueError("a line that is not a JSON object with a type: %r" % line[:200])
        return message


class Table:
    """One deal and the views of it the requests carry (seat 1 is the program's)."""

    def __init__(self, seed):
        deck = list(range(54))
        random.Random(seed).shuffle(deck)
        self.hands = [sorted(deck[i * 17:(i + 1) * 17], reverse=True) for i in range(3)]
        self.bottom = sorted(deck[51:], reverse=True)

    def view(self, request_id, phase, **fields):
        view = {"type": "act", "id": request_id, "phase": phase, "round": 1, "seat": 1, "hand": self.hands[1],
                "landlord": -1, "score": 0, "multiple": 1, "counts": [17, 17, 17], "trick": None, "passes": 0,
                "turns": 0, "trickCards": [[], [], []], "open": [[], [], []], "factors": [1, 1, 1], "rules": RULES,
                "moves": []}
        view.update(fields)
        return view


def cases(table):
    """(name, request, check) for every phase; check(answer) answers an error text or None."""
    seat1_as_landlord = sorted(table.hands[1] + table.bottom, reverse=True)
    lowest = table.hands[0][-1]
    follows = [[c] for c in table.hands[1] if rank(c) > rank(lowest)]
    leads = [[c] for c in seat1_as_landlord]

    def yes_no(phase):
        return lambda a: None if isinstance(a.get(phase), bool) else 'no true or false "%s"' % phase

    def bid_in(bids):
        return lambda a: None if a.get("bid") in bids else "bid %r is not among %r" % (a.get("bid"), bids)

    def play_from(hand, may_pass):
        def check(a):
            cards = a.get("play")
            if not isinstance(cards, list) or not all(isinstance(c, int) for c in cards):
                return "no card list"
            if not cards:
                return None if may_pass else "passes on a free lead"
            if len(set(cards)) != len(cards) or not set(cards) <= set(hand):
                return "plays cards it does not hold: %r" % cards
            return None
        return check

    landlord0 = {"landlord": 0, "bottom": table.bottom, "counts": [20, 17, 17], "score": 3}
    return [
        ("act bid", table.view(1, "bid", bids=[0, 1, 2, 3]), bid_in([0, 1, 2, 3])),
        ("act bid above the score", table.view(2, "bid", score=1, moves=[{"seat": 0, "bid": 1}], bids=[0, 2, 3]),
         bid_in([0, 2, 3])),
        ("act call", table.view(3, "call", rules=dict(RULES, bidding="rob")), yes_no("call")),
        ("act rob", table.view(4, "rob", rules=dict(RULES, bidding="rob"), moves=[{"seat": 0, "yes": True}]),
         yes_no("rob")),
        ("act double", table.view(5, "double", rules=dict(RULES, doubling=True), moves=[{"seat": 0, "bid": 3}],
                                  **landlord0), yes_no("double")),
        ("act show", table.view(6, "show", rules=dict(RULES, showCards=True), hand=seat1_as_landlord, landlord=1,
                                bottom=table.bottom, counts=[17, 20, 17], score=3, moves=[{"seat": 1, "bid": 3}]),
         yes_no("show")),
        ("act play, a lead", table.view(7, "play", hand=seat1_as_landlord, landlord=1, bottom=table.bottom,
                                        counts=[17, 20, 17], score=3, moves=[{"seat": 1, "bid": 3}], choices=leads),
         play_from(seat1_as_landlord, False)),
        ("act play, a follow", table.view(8, "play", counts=[19, 17, 17], score=3, landlord=0, bottom=table.bottom,
                                          moves=[{"seat": 0, "bid": 3}, {"seat": 0, "play": [lowest]}],
                                          trick={"seat": 0, "cards": [lowest]}, turns=1,
                                          trickCards=[[lowest], [], []], choices=follows + [[]]),
         play_from(table.hands[1], True)),
    ]


def events(table):
    """Every event kind, in the order a round of each rules would tell them."""
    lowest = table.hands[0][-1]
    e = lambda event, **fields: dict({"type": "event", "event": event, "round": 1}, **fields)
    return [
        e("deal", seat=1, hand=table.hands[1]),
        e("call", seat=0, call=False), e("call", seat=1, call=False), e("call", seat=2, call=False),
        e("redeal"),
        e("deal", seat=1, hand=table.hands[1]),
        e("call", seat=0, call=True), e("rob", seat=1, rob=False, multiple=1), e("rob", seat=2, rob=False, multiple=1),
        e("bid", seat=0, bid=3, score=3),
        e("landlord", seat=0, score=3, bottom=table.bottom),
        e("double", seat=1, double=False), e("double", seat=2, double=False), e("double", seat=0, double=True),
        e("show", seat=0, cards=sorted(table.hands[0] + table.bottom, reverse=True), multiple=2),
        e("play", seat=0, cards=[lowest], playType=1, value=rank(lowest), multiple=2),
        e("pass", seat=1), e("pass", seat=2),
        e("over", winner=0, landlord=0, score=3, multiple=2, spring=False, antispring=False, points=[12, -6, -6]),
    ]


def main(argv):
    limit = 3.0
    if len(argv) > 2 and argv[1] == "--time":
        limit = float(argv[2])
        argv = argv[2:]
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    failures = 0

    def report(name, why):
        nonlocal failures
        print("ok %s" % name if why is None else "FAIL %s: %s" % (name, why))
        sys.stdout.flush()
        failures += why is not None

    program = Program(argv[1:])
    table = Table(7)
    try:
        program.send({"type": "hello", "protocol": 1, "seat": 1, "seed": 7, "rules": RULES})
        hello = program.receive(5.0)
        if hello is None:
            report("hello", "no hello within 5 s")
            return 1
        ok = hello.get("type") == "hello" and hello.get("protocol") == 1 and isinstance(hello.get("name"), str)
        report("hello", None if ok else "not a hello of protocol 1 with a name: %r" % hello)
        for event in events(table):
            program.send(event)
        stray = program.receive(0.3)
        report("every event kind", None if stray is None else "answered an event: %r" % stray)
        program.send({"type": "notice", "text": "a kind of line this program does not know"})
        program.send({"type": "event", "event": "future", "round": 1})
        for name, request, check in cases(table):
            program.send(request)
            start = time.monotonic()
            answer = program.receive(limit)
            while answer is not None and answer.get("id") != request["id"]:
                answer = program.receive(max(0.0, limit - (time.monotonic() - start)))
            if answer is None:
                report(name, "no answer within %g s" % limit)
            elif answer.get("type") != "act":
                report(name, "the answer's type is %r" % answer.get("type"))
            else:
                report(name, check(answer))
        report("lines of unknown kinds", None)
        stale, fresh = table.view(90, "bid", bids=[0, 1, 2, 3]), table.view(91, "bid", bids=[0, 1, 2, 3])
        program.send(stale)
        program.send(fresh)
        start = time.monotonic()
        answer = program.receive(2 * limit)
        while answer is not None and answer.get("id") != 91:
            answer = program.receive(max(0.0, 2 * limit - (time.monotonic() - start)))
        report("a request given up for a newer one", None if answer else "no answer to the newer request")
    except (ValueError, BrokenPipeError) as error:
        report("the conversation", str(error))
    program.process.stdin.close()
    try:
        program.process.wait(timeout=3)
        report("ends at the end of its input", None)
    except subprocess.TimeoutExpired:
        program.process.kill()
        report("ends at the end of its input", "still running 3 s after its input closed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
