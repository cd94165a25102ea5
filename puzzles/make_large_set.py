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
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from set_records import VERDICT_HEADER, Records, Verdicts, add_method_arguments, clues_of, timed  # noqa: E402

# Per size: the largest island, and the least largest clue a kept puzzle has.
SIZES = {
    "10x10": (24, 10),
    "15x15": (30, 14),
    "20x20": (34, 16),
    "14x24": (34, 16),
    "20x36": (37, 20),
    "31x45": (37, 24),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("size", choices=sorted(SIZES))
    parser.add_argument("count", type=int)
    parser.add_argument("seed", type=int)
    parser.add_argument("--attempts", type=int, default=30)
    parser.add_argument("--compose-seconds", type=int, default=1200,
                        help="time for one attempt's generator run; a run past it is given up")
    add_method_arguments(parser)
    args = parser.parse_args()

    rows, cols = map(int, args.size.split("x"))
    largest, least_largest = SIZES[args.size]
    records = Records(args.size, "large.tsv", f"attempt\tpuzzle\tclues\tsmallest\tlargest\tcompose_seconds\t"
                      f"{VERDICT_HEADER}\tkept", "large.tsv")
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
                records.attempt(f"{attempt}\t-\t-\t-\t-\t{compose_seconds:.1f}\t-\t-\t-\t-\t-\tnot made")
                continue
            name = f"{args.size}_large_{kept + 1:02d}.txt"
            path = os.path.join(records.kept_dir, name)
            draft = os.path.join(records.draft_dir, name)
            shutil.copyfile(produced, path)
            shutil.copyfile(os.path.join(made_drafts, f"{rows}x{cols}_001.txt"), draft)
            verdicts = Verdicts(args, path)
            values = clues_of(path)
            keep = verdicts.proved and max(values) >= least_largest and verdicts.ours["verdict"] == "unique"
            records.attempt(f"{attempt}\t{name if keep else '-'}\t{len(values)}\t{min(values)}\t{max(values)}\t"
                            f"{compose_seconds:.1f}\t{verdicts.columns()}\t{'yes' if keep else 'no'}")
            if not keep:
                os.remove(path)
                os.remove(draft)
                continue
            records.keep(args, name, [row.replace("o", ".") for row in verdicts.ours["solutions"][0]], draft)
            kept += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if kept >= args.count else 1


if __name__ == "__main__":
    sys.exit(main())
