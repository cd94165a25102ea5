#!/usr/bin/env python3
"""Makes the composer-style set of one size, deterministically from a seed.

  puzzles/make_composer_set.py [--cli PATH] [--peer DIR] [--seconds T] [--check-seconds C]
                               [--attempts A] SIZE COUNT SEED

SIZE is ROWSxCOLS. Attempt k (from 1) draws everything from the seed
SEED * 1000 + k: the symmetry (mirror on odd columns half the time, else half
turn), a symmetric board of large islands with thin walls, its clues, and the
answers to every other solution clingo finds (composer_unique.py); clingo is
given C seconds per check and a candidate whose check runs out of time is
given up. Each candidate and its draft (every clue moved within its island)
are then solved by our solver (`morubira-cli solve --timeout T`) and by the
peer (`clingo-solve FILE T`); a candidate is kept when at least one of them
proves it unique and neither finds a second solution, and any verdict one
contradicts stops the script with exit code 1. Kept puzzles go to
puzzles/composer/SIZE, their drafts under the same name to
puzzles/composer-drafts/SIZE, the intended solution to NAME.solution beside
the puzzle ('#' wall, '.' island); one line per attempt goes to
puzzles/composer/SIZE/proofs.tsv and one per draft to
puzzles/composer-drafts/SIZE/verdicts.tsv. It stops after COUNT kept puzzles
or A attempts.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import composer_board as cb  # noqa: E402
import composer_unique as cu  # noqa: E402

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

# Per size: islands grown to MIN..MAX squares, walls at most this share of the
# board, answers before a candidate is given up, undone enlargements in a row
# that end the enlarging, the side of the windows asked first (0: none), and
# the share of answers that try a cut first. Larger islands leave clingo
# without an answer for minutes on boards past 10 x 10, and fewer cuts there
# leave the answers going round in circles.
SHAPES = {
    "10x10": (8, 16, 0.45, 120, 12, 0, 0.6),
    "15x15": (5, 12, 0.45, 300, 8, 10, 0.95),
    "20x20": (5, 12, 0.45, 400, 6, 10, 0.95),
    "14x24": (5, 12, 0.45, 400, 6, 10, 0.95),
    "20x36": (5, 12, 0.45, 600, 4, 10, 0.95),
    "31x45": (5, 12, 0.45, 900, 3, 10, 0.95),
}


def puzzle_text(rows, cols, clues):
    lines = [f"{rows:4d}{cols:4d}"]
    for r in range(rows):
        lines.append("".join(DIGITS[clues[r * cols + c]] if r * cols + c in clues else "." for c in range(cols)))
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def timed(command, limit):
    start = time.perf_counter()
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=limit + 30).stdout
    except subprocess.TimeoutExpired:
        out = None
    return out, time.perf_counter() - start


def ours(cli, path, limit):
    out, seconds = timed([cli, "solve", path, "--json", "--timeout", str(limit)], limit)
    try:
        return json.loads(out)["verdict"], seconds
    except (TypeError, ValueError, KeyError):
        return "timeout" if out is None else "error", seconds


def peer(peer_dir, path, limit):
    out, seconds = timed([os.path.join(peer_dir, "clingo-solve"), path, str(limit)], limit)
    return (out.split()[0] if out and out.split() else "timeout" if out is None else "error"), seconds


def verdicts(args, path):
    decided = {"none", "unique", "multiple"}
    our_verdict, our_seconds = ours(args.cli, path, args.seconds)
    peer_verdict, peer_seconds = peer(args.peer, path, args.seconds)
    if our_verdict in decided and peer_verdict in decided and our_verdict != peer_verdict:
        sys.exit(f"DISAGREEMENT on {path}: ours {our_verdict}, peer {peer_verdict}")
    return our_verdict, our_seconds, peer_verdict, peer_seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("size", choices=sorted(SHAPES))
    parser.add_argument("count", type=int)
    parser.add_argument("seed", type=int)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--check-seconds", type=int, default=120)
    parser.add_argument("--attempts", type=int, default=100)
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--peer", default=os.environ.get("MORUBIRA_PEER", os.path.join(REPO, "..", "shared", "peer")))
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    rows, cols = map(int, args.size.split("x"))
    min_island, max_island, wall_share, max_steps, max_rejects, window, split_share = SHAPES[args.size]
    encoding = os.path.join(args.peer, "island.lp")
    kept_dir = os.path.join(HERE, "composer", args.size)
    draft_dir = os.path.join(HERE, "composer-drafts", args.size)
    os.makedirs(kept_dir, exist_ok=True)
    os.makedirs(draft_dir, exist_ok=True)
    proofs_path = os.path.join(kept_dir, "proofs.tsv")
    drafts_path = os.path.join(draft_dir, "verdicts.tsv")
    with open(proofs_path, "w") as f:
        f.write("attempt\tpuzzle\tsymmetry\tclues\tsmallest\tlargest\tchecks\tours\tour_seconds\tpeer\tpeer_seconds\t"
                "kept\n")
    with open(drafts_path, "w") as f:
        f.write("draft\tours\tour_seconds\tpeer\tpeer_seconds\n")
    log = print if args.verbose else None
    kept = 0
    for attempt in range(1, args.attempts + 1):
        if kept >= args.count:
            break
        rng = random.Random(args.seed * 1000 + attempt)
        symmetry = cb.MIRROR if cols % 2 == 1 and rng.random() < 0.5 else cb.HALF_TURN
        composer = cu.Composer(rows, cols, symmetry, rng, encoding, args.check_seconds, log, window)
        try:
            made = composer.compose(min_island, max_island, wall_share, max_steps, max_rejects, split_share)
            outcome = "stuck" if made is None else None
        except cu.CheckTimeout:
            made, outcome = None, "check timed out"
        if made is None:
            line = f"{attempt}\t-\t{symmetry}\t-\t-\t-\t{composer.checks}\t-\t-\t-\t-\t{outcome}"
            print(line, flush=True)
            with open(proofs_path, "a") as f:
                f.write(line + "\n")
            continue
        clues, board = made
        name = f"{args.size}_{kept + 1:03d}.txt"
        path = os.path.join(kept_dir, name)
        draft = os.path.join(draft_dir, name)
        with open(path, "wb") as f:
            f.write(puzzle_text(rows, cols, clues))
        with open(draft, "wb") as f:
            f.write(puzzle_text(rows, cols, cu.draft_of(board, clues, rng)))
        our_verdict, our_seconds, peer_verdict, peer_seconds = verdicts(args, path)
        keep = "unique" in (our_verdict, peer_verdict) and "multiple" not in (our_verdict, peer_verdict)
        values = sorted(set(clues.values()))
        line = (f"{attempt}\t{name if keep else '-'}\t{symmetry}\t{len(clues)}\t{values[0]}\t{values[-1]}\t"
                f"{composer.checks}\t{our_verdict}\t{our_seconds:.3f}\t{peer_verdict}\t{peer_seconds:.3f}\t"
                f"{'yes' if keep else 'no'}")
        print(line, flush=True)
        with open(proofs_path, "a") as f:
            f.write(line + "\n")
        if not keep:
            os.remove(path)
            os.remove(draft)
            continue
        with open(os.path.join(kept_dir, name[:-4] + ".solution"), "w") as f:
            f.write("".join("".join("." if board.island[r * cols + c] else "#" for c in range(cols)) + "\n"
                            for r in range(rows)))
        d_ours, d_our_seconds, d_peer, d_peer_seconds = verdicts(args, draft)
        with open(drafts_path, "a") as f:
            f.write(f"{name}\t{d_ours}\t{d_our_seconds:.3f}\t{d_peer}\t{d_peer_seconds:.3f}\n")
        kept += 1
    return 0 if kept >= args.count else 1


if __name__ == "__main__":
    sys.exit(main())
