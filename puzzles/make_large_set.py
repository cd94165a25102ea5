#!/usr/bin/env python3
"""Makes the large-island composer set of one size, deterministically from a seed.

  puzzles/make_large_set.py [--cli PATH] [--peer DIR] [--seconds T] [--attempts A] SIZE COUNT SEED

SIZE is ROWSxCOLS. Attempt k (from 1) runs
`morubira-cli generate --composer --reasoned ROWS COLS 1 SEED*1000+k ...`
with the size's largest island from the table SIZES: a symmetric board of
large islands whose clues and shapes change until the solver's reasoning
alone decides every square. Each puzzle and its draft (every clue moved
within its island) are then solved by our solver (`morubira-cli solve
--timeout T`) and by the peer (`clingo-solve FILE T`); a puzzle is kept when
at least one proves it unique, neither finds a second solution and its
largest clue is at least the size's lower bound for the largest clue;
a verdict one contradicts stops the script with exit code 1. Kept puzzles go
to puzzles/composer/SIZE/SIZE_large_NN.txt with NAME.solution beside them
('#' wall, '.' island), their drafts under the same name to
puzzles/composer-drafts/SIZE; one line per attempt goes to
puzzles/composer/SIZE/large.tsv and one per draft to
puzzles/composer-drafts/SIZE/large.tsv. It stops after COUNT kept puzzles or
A attempts.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from make_composer_set import timed, verdicts  # noqa: E402

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

# Per size: the largest island, and the least largest clue a kept puzzle has.
SIZES = {
    "10x10": (24, 10),
    "15x15": (30, 14),
    "20x20": (34, 16),
    "14x24": (34, 16),
    "20x36": (37, 20),
    "31x45": (37, 24),
}


def clues_of(path):
    lines = open(path, "rb").read().decode("ascii").split("\r\n")
    rows, cols = int(lines[0][0:4]), int(lines[0][4:8])
    return [DIGITS.index(ch) for line in lines[1:1 + rows] for ch in line[:cols] if ch != "."]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("size", choices=sorted(SIZES))
    parser.add_argument("count", type=int)
    parser.add_argument("seed", type=int)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--attempts", type=int, default=30)
    parser.add_argument("--compose-seconds", type=int, default=1200,
                        help="time for one attempt's generator run; a run past it is given up")
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--peer", default=os.environ.get("MORUBIRA_PEER", os.path.join(REPO, "..", "shared", "peer")))
    args = parser.parse_args()

    rows, cols = map(int, args.size.split("x"))
    largest, least_largest = SIZES[args.size]
    kept_dir = os.path.join(HERE, "composer", args.size)
    draft_dir = os.path.join(HERE, "composer-drafts", args.size)
    os.makedirs(kept_dir, exist_ok=True)
    os.makedirs(draft_dir, exist_ok=True)
    proofs_path = os.path.join(kept_dir, "large.tsv")
    drafts_path = os.path.join(draft_dir, "large.tsv")
    with open(proofs_path, "w") as f:
        f.write("attempt\tpuzzle\tclues\tsmallest\tlargest\tcompose_seconds\tours\tour_seconds\tgrade\tpeer\t"
                "peer_seconds\tkept\n")
    with open(drafts_path, "w") as f:
        f.write("draft\tours\tour_seconds\tpeer\tpeer_seconds\n")
    kept = 0
    work = tempfile.mkdtemp(prefix="morubira-large-")
    try:
        for attempt in range(1, args.attempts + 1):
            if kept >= args.count:
                break
            made, made_drafts = os.path.join(work, f"{attempt}"), os.path.join(work, f"{attempt}-drafts")
            command = [args.cli, "generate", "--composer", "--reasoned", "--drafts", made_drafts, str(rows), str(cols),
                       "1", str(args.seed * 1000 + attempt), made, str(largest), str(args.seconds)]
            out, compose_seconds = timed(command, args.compose_seconds)
            produced = os.path.join(made, f"{rows}x{cols}_001.txt")
            if out is None or not os.path.exists(produced):
                line = f"{attempt}\t-\t-\t-\t-\t{compose_seconds:.1f}\t-\t-\t-\t-\t-\tnot made"
                print(line, flush=True)
                with open(proofs_path, "a") as f:
                    f.write(line + "\n")
                continue
            name = f"{args.size}_large_{kept + 1:02d}.txt"
            path = os.path.join(kept_dir, name)
            draft = os.path.join(draft_dir, name)
            shutil.copyfile(produced, path)
            shutil.copyfile(os.path.join(made_drafts, f"{rows}x{cols}_001.txt"), draft)
            our_verdict, our_seconds, peer_verdict, peer_seconds = verdicts(args, path)
            solved = subprocess.run([args.cli, "solve", path, "--json", "--timeout", str(args.seconds)],
                                    capture_output=True, text=True).stdout
            result = json.loads(solved) if solved.strip() else {}
            values = clues_of(path)
            keep = ("unique" in (our_verdict, peer_verdict) and "multiple" not in (our_verdict, peer_verdict)
                    and max(values) >= least_largest and result.get("verdict") == "unique")
            line = (f"{attempt}\t{name if keep else '-'}\t{len(values)}\t{min(values)}\t{max(values)}\t"
                    f"{compose_seconds:.1f}\t{our_verdict}\t{our_seconds:.3f}\t{result.get('grade', '-')}\t"
                    f"{peer_verdict}\t{peer_seconds:.3f}\t{'yes' if keep else 'no'}")
            print(line, flush=True)
            with open(proofs_path, "a") as f:
                f.write(line + "\n")
            if not keep:
                os.remove(path)
                os.remove(draft)
                continue
            with open(os.path.join(kept_dir, name[:-4] + ".solution"), "w") as f:
                f.write("".join(row.replace("o", ".") + "\n" for row in result["solutions"][0]))
            d_ours, d_our_seconds, d_peer, d_peer_seconds = verdicts(args, draft)
            with open(drafts_path, "a") as f:
                f.write(f"{name}\t{d_ours}\t{d_our_seconds:.3f}\t{d_peer}\t{d_peer_seconds:.3f}\n")
            kept += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if kept >= args.count else 1


if __name__ == "__main__":
    sys.exit(main())
