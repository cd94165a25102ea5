#!/usr/bin/env python3
"""Makes the composer-style set of one size, deterministically from a seed.

  puzzles/make_composer_set.py [--big] [--oracle ours|clingo] [--cli PATH] [--peer DIR] [--seconds T]
                               [--check-seconds C] [--attempt-seconds S] [--attempts A]
                               [--continue] [--first-attempt K] SIZE COUNT SEED

SIZE is ROWSxCOLS. Attempt k (from 1) draws everything from the seed
SEED * 1000 + k: the symmetry (mirror on odd columns half the time, else half
turn), a symmetric board of islands with thin walls, its clues, and the
answers to every other solution the judge finds (composer_unique.py): our
solver, asked with the rest of the board given outside a window, and clingo
where ours runs out of C seconds (with --oracle clingo, clingo alone); a
candidate whose check runs out of time is given up. With --big, the unique
board's islands are then joined and grown, up to the size's largest island,
as long as the judge finds no other solution (the large-island series:
SIZE_big_NN, kept only with a clue of at least the size's least largest
clue); an attempt past S seconds ends there with its last unique board.
Each candidate and its draft (every clue moved within its island) are then
solved by our solver (`morubira-cli solve --timeout T`) and by the peer
(`clingo-solve FILE T`); a candidate is kept when at least one of them
proves it unique and neither finds a second solution, and any verdict one
contradicts stops the script with exit code 1. Kept puzzles go to
puzzles/composer/SIZE, their drafts under the same name to
puzzles/composer-drafts/SIZE, the intended solution to NAME.solution beside
the puzzle ('#' wall, '.' island); one line per attempt goes to
puzzles/composer/SIZE/proofs.tsv (big.tsv) and one per draft to
puzzles/composer-drafts/SIZE/verdicts.tsv (big.tsv). It stops after COUNT
kept puzzles or A attempts.

A run starts the set anew: puzzles numbered from 01 (001), both tables
rewritten, attempts from K (default 1). With --continue it adds to the set
there: kept puzzles are numbered after the highest one in the folder, both
tables get new lines, and the attempts start at K, by default one past the
table's last; it refuses an attempt number the table has, and stops before
it would write over any file.
"""
import argparse
import os
import random
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import composer_board as cb  # noqa: E402
import composer_unique as cu  # noqa: E402
from set_records import VERDICT_HEADER, Records, Verdicts, add_method_arguments, puzzle_text  # noqa: E402

# Per size: islands grown to MIN..MAX squares, walls at most this share of the
# board, answers before a candidate is given up, undone enlargements in a row
# that end the enlarging, the side of the windows asked first (0: none), and
# the share of answers that try a cut first. Larger islands at the start
# leave the judge's answers going round in circles; fewer cuts there too.
SHAPES = {
    "10x10": (8, 16, 0.45, 120, 12, 0, 0.6),
    "15x15": (5, 12, 0.45, 300, 8, 10, 0.95),
    "20x20": (5, 12, 0.45, 400, 6, 10, 0.95),
    "14x24": (5, 12, 0.45, 400, 6, 10, 0.95),
    "20x36": (5, 12, 0.45, 600, 4, 10, 0.95),
    "31x45": (5, 12, 0.45, 900, 3, 10, 0.95),
}

# The large-island series per size: the largest island the enlarging may
# make, undone enlargements in a row that end it, answers to other solutions
# after each, and the least largest clue a kept puzzle has.
BIG = {
    "20x20": (37, 60, 20, 16),
    "14x24": (37, 60, 20, 16),
    "20x36": (37, 60, 20, 20),
    "31x45": (37, 60, 20, 20),
}


def puzzle_name(size, big, number):
    return f"{size}_big_{number:02d}.txt" if big else f"{size}_{number:03d}.txt"


def highest_number(records, size, big):
    """The highest number of the series among the puzzles, solutions and
    drafts of the size (0 when none)."""
    pattern = re.compile(re.escape(size) + (r"_big_(\d{2,})" if big else r"_(\d{3,})") + r"\.(txt|solution)$")
    names = os.listdir(records.kept_dir) + os.listdir(records.draft_dir)
    return max((int(m.group(1)) for m in map(pattern.match, names) if m), default=0)


def refuse_existing(*paths):
    for path in paths:
        if os.path.exists(path):
            sys.exit(f"{path} exists: a continued set never writes over a file")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("size", choices=sorted(SHAPES))
    parser.add_argument("count", type=int)
    parser.add_argument("seed", type=int)
    parser.add_argument("--big", action="store_true", help="the large-island series")
    parser.add_argument("--oracle", choices=("ours", "clingo"), default="ours")
    parser.add_argument("--check-seconds", type=int, default=120)
    parser.add_argument("--attempt-seconds", type=int, default=1200)
    parser.add_argument("--attempts", type=int, default=100)
    parser.add_argument("--continue", dest="resume", action="store_true", help="add to the set in the folder")
    parser.add_argument("--first-attempt", type=int, help="the first attempt's number k")
    parser.add_argument("--verbose", action="store_true")
    add_method_arguments(parser)
    args = parser.parse_args()
    if args.big and args.size not in BIG:
        parser.error(f"no large-island series at {args.size}")

    rows, cols = map(int, args.size.split("x"))
    min_island, max_island, wall_share, max_steps, max_rejects, window, split_share = SHAPES[args.size]
    encoding = os.path.join(args.peer, "island.lp")
    records = Records(args.size, "big.tsv" if args.big else "proofs.tsv",
                      "attempt\tpuzzle\tsymmetry\tclues\tsmallest\tlargest\tchecks\tours_answered\tclingo_answered\t"
                      f"attempt_seconds\t{VERDICT_HEADER}\tkept",
                      "big.tsv" if args.big else "verdicts.tsv", append=args.resume)
    recorded = records.recorded_attempts() if args.resume else []
    first = max(recorded, default=0) + 1 if args.first_attempt is None else args.first_attempt
    taken = sorted(set(recorded) & set(range(first, first + args.attempts)))
    if first < 1:
        parser.error("attempts are numbered from 1")
    if taken:
        parser.error(f"{records.attempts} has attempts {taken} already (its last is {max(recorded)})")
    number = highest_number(records, args.size, args.big) if args.resume else 0
    log = print if args.verbose else None
    kept = 0
    for attempt in range(first, first + args.attempts):
        if kept >= args.count:
            break
        rng = random.Random(args.seed * 1000 + attempt)
        symmetry = cb.MIRROR if cols % 2 == 1 and rng.random() < 0.5 else cb.HALF_TURN
        start = time.perf_counter()
        judge = cu.Judge(args.cli if args.oracle == "ours" else None, encoding, args.check_seconds,
                         start + args.attempt_seconds)
        composer = cu.Composer(rows, cols, symmetry, rng, judge, log, window)
        try:
            made = composer.compose(min_island, max_island, wall_share, max_steps, max_rejects, split_share,
                                    BIG[args.size][:3] if args.big else None)
            outcome = "stuck" if made is None else None
        except cu.CheckTimeout:
            made, outcome = None, "check timed out"
        except cu.OutOfTime:
            made, outcome = None, "out of time"
        seconds = time.perf_counter() - start
        answered = f"{composer.checks}\t{judge.answers['ours']}\t{judge.answers['clingo']}\t{seconds:.1f}"
        if made is None:
            records.attempt(f"{attempt}\t-\t{symmetry}\t-\t-\t-\t{answered}\t-\t-\t-\t-\t-\t{outcome}")
            continue
        clues, board = made
        values = sorted(set(clues.values()))
        name = puzzle_name(args.size, args.big, number + 1)
        path = os.path.join(records.kept_dir, name)
        draft = os.path.join(records.draft_dir, name)
        if args.resume:
            refuse_existing(path, path[:-4] + ".solution", draft)
        with open(path, "wb") as f:
            f.write(puzzle_text(rows, cols, clues))
        with open(draft, "wb") as f:
            f.write(puzzle_text(rows, cols, cu.draft_of(board, clues, rng)))
        verdicts = Verdicts(args, path)
        keep = verdicts.proved and (not args.big or values[-1] >= BIG[args.size][3])
        records.attempt(f"{attempt}\t{name if keep else '-'}\t{symmetry}\t{len(clues)}\t{values[0]}\t{values[-1]}\t"
                        f"{answered}\t{verdicts.columns()}\t{'yes' if keep else 'no'}")
        if not keep:
            os.remove(path)
            os.remove(draft)
            continue
        records.keep(args, name, cu.given_rows(board), draft)
        kept += 1
        number += 1
    return 0 if kept >= args.count else 1


if __name__ == "__main__":
    sys.exit(main())
