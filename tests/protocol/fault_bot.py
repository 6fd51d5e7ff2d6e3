#!/usr/bin/python3
"""A program seat that plays random legal moves, then breaks the protocol the
way its first argument says at its second request (its hello and first answer
are good), so the host's fault handling can be tested from outside:

  late       answers nothing (the host's time limit passes)
  malformed  a line that is not JSON
  wrongtype  an answer whose field has the wrong type
  illegal    a bid that is not allowed, or a play of cards it does not hold
  exit       exits
  flood      megabytes of lines that answer nothing, then nothing
  noline     a line with no newline, longer than 64 KiB
  stale      an answer with another id first, then the right one (no fault)
  record     no fault; every line it is sent is appended to the file named by its second argument
"""

import json
import random
import sys
import time

mode = sys.argv[1]
record = open(sys.argv[2], "a") if mode == "record" else None
rng = random.Random(1)
requests = 0


def send(message):
    sys.stdout.write(json.dumps(message, separators=(",", ":")) + "\n")
    sys.stdout.flush()


def good(request):
    reply = {"type": "act", "id": request["id"]}
    phase = request["phase"]
    if phase == "play":
        reply["play"] = rng.choice(request["choices"])
    elif phase == "bid":
        reply["bid"] = rng.choice(request["bids"])
    else:
        reply[phase] = rng.random() < 0.5
    return reply


for line in sys.stdin:
    if record:
        record.write(line)
        record.flush()
    message = json.loads(line)
    if message.get("type") == "hello":
        send({"type": "hello", "protocol": 1, "name": "fault_bot " + mode})
        continue
    if message.get("type") != "act":
        continue
    requests += 1
    if requests < 2 or mode in ("record",):
        send(good(message))
        continue
    if mode == "late":
        time.sleep(3600)
    elif mode == "malformed":
        sys.stdout.write("this is not JSON\n")
    elif mode == "wrongtype":
        field = "play" if message["phase"] == "play" else "bid" if message["phase"] == "bid" else message["phase"]
        send({"type": "act", "id": message["id"], field: "two"})
    elif mode == "illegal":
        if message["phase"] == "bid":
            send({"type": "act", "id": message["id"], "bid": 7})
        elif message["phase"] == "play":
            others = [c for c in range(54) if c not in message["hand"]]
            send({"type": "act", "id": message["id"], "play": others[:1]})
        else:
            send({"type": "act", "id": message["id"], message["phase"]: "maybe"})
    elif mode == "exit":
        sys.exit(0)
    elif mode == "flood":
        chunk = json.dumps({"type": "noise", "text": "x" * 1000}) + "\n"
        for _ in range(4000):
            sys.stdout.write(chunk)
        sys.stdout.flush()
        time.sleep(3600)
    elif mode == "noline":
        sys.stdout.write("x" * (200 * 1024))
        sys.stdout.flush()
        time.sleep(3600)
    elif mode == "stale":
        send({"type": "act", "id": message["id"] + 1000, "bid": 0})
        send(good(message))
    sys.stdout.flush()
