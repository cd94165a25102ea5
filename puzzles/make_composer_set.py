#!/usr/bin/env python3
"""Makes the composer-style set from candidates of `morubira-cli generate --composer`.

  puzzles/make_composer_set.py [--cli PATH] [--peer DIR] [--seconds T] CANDIDATES DRAFTS SIZE

CANDIDATES holds the puzzles the generator wrote for one size (ROWSxCOLS, as
SIZE names it), DRAFTS their drafts under the same names. Every candidate is
solved by our solver (`morubira-cli solve --timeout T`) and by the peer
(`clingo-solve FILE T`); it is kept when at least one of them proves it unique
and neither finds a second solution. A verdict of ours that the peer
contradicts (or the other way round) stops the script with exit code 1: one of
the two is wrong. Kept puzzles go to puzzles/composer/SIZE, their drafts to
puzzles/composer-drafts/SIZE, under their generated names, and one line per
candidate (verdicts and seconds of both, kept or not) to
puzzles/composer/SIZE/proofs.tsv; the drafts' verdicts of both go to
puzzles/composer-drafts/SIZE/verdicts.tsv.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)


def run(command, limit):
    start = time.perf_counter()
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=limit + 30).stdout
    except subprocess.TimeoutExpired:
        out = None
    return out, time.perf_counter() - start


def ours(cli, path, limit):
    out, seconds = run([cli, "solve", path, "--json", "--timeout", str(limit)], limit)
    try:
        return json.loads(out)["verdict"], seconds
    except (TypeError, ValueError, KeyError):
        return "timeout" if out is None else "error", seconds


def peer(peer_dir, path, limit):
    out, seconds = run([os.path.join(peer_dir, "clingo-solve"), path, str(limit)], limit)
    return (out.split()[0] if out and out.split() else "timeout" if out is None else "error"), seconds


def clue_values(path):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    rows, cols = int(lines[0][0:4]), int(lines[0][4:8])
    return [digits.index(ch) for line in lines[1:1 + rows] for ch in line[:cols] if ch != "."]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("candidates")
    parser.add_argument("drafts")
    parser.add_argument("size")
    parser.add_argument("--seconds", type=int, default=120)
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--peer", default=os.environ.get("MORUBIRA_PEER", os.path.join(REPO, "..", "shared", "peer")))
    args = parser.parse_args()

    kept_dir = os.path.join(HERE, "composer", args.size)
    draft_dir = os.path.join(HERE, "composer-drafts", args.size)
    os.makedirs(kept_dir, exist_ok=True)
    os.makedirs(draft_dir, exist_ok=True)
    decided = {"none", "unique", "multiple"}
    proofs = ["puzzle\tclues\tsmallest\tlargest\tours\tour_seconds\tpeer\tpeer_seconds\tkept"]
    drafts = ["draft\tours\tour_seconds\tpeer\tpeer_seconds"]
    for name in sorted(os.listdir(args.candidates)):
        path = os.path.join(args.candidates, name)
        draft = os.path.join(args.drafts, name)
        if not name.endswith(".txt") or not os.path.exists(draft):
            continue
        our_verdict, our_seconds = ours(args.cli, path, args.seconds)
        peer_verdict, peer_seconds = peer(args.peer, path, args.seconds)
        if our_verdict in decided and peer_verdict in decided and our_verdict != peer_verdict:
            sys.exit(f"DISAGREEMENT on {path}: ours {our_verdict}, peer {peer_verdict}")
        keep = "unique" in (our_verdict, peer_verdict) and "multiple" not in (our_verdict, peer_verdict)
        values = clue_values(path)
        proofs.append(f"{name}\t{len(values)}\t{min(values)}\t{max(values)}\t{our_verdict}\t{our_seconds:.3f}\t"
                      f"{peer_verdict}\t{peer_seconds:.3f}\t{'yes' if keep else 'no'}")
        print(proofs[-1], flush=True)
        if not keep:
            continue
        shutil.copyfile(path, os.path.join(kept_dir, name))
        shutil.copyfile(draft, os.path.join(draft_dir, name))
        d_ours, d_our_seconds = ours(args.cli, draft, args.seconds)
        d_peer, d_peer_seconds = peer(args.peer, draft, args.seconds)
        if d_ours in decided and d_peer in decided and d_ours != d_peer:
            sys.exit(f"DISAGREEMENT on {draft}: ours {d_ours}, peer {d_peer}")
        drafts.append(f"{name}\t{d_ours}\t{d_our_seconds:.3f}\t{d_peer}\t{d_peer_seconds:.3f}")
        print("  draft: " + drafts[-1], flush=True)
    with open(os.path.join(kept_dir, "proofs.tsv"), "w") as f:
        f.write("\n".join(proofs) + "\n")
    with open(os.path.join(draft_dir, "verdicts.tsv"), "w") as f:
        f.write("\n".join(drafts) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
