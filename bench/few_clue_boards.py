#!/usr/bin/env python3
"""Boards with few clues and large islands, the kind composers make and a
search finds hardest: each is a random valid position of 2 to 5 islands of 8
to 37 squares (walls joined, no 2 x 2 of wall), with its clue on a random
square of its island. The intended position solves it; many such boards have
more than one solution, as a composer's draft does.

  bench/few_clue_boards.py OUTDIR [--seed S] [--count N] [--clues K --cover LOW-HIGH] SIZE...
                                                                  (SIZE like 10x10)

With --clues K and --cover LOW-HIGH (percentages), each board has exactly K
islands that together cover LOW to HIGH per cent of it, each of 8 to 61
squares (the largest clue a puzzle text holds): two clues covering 70-75 %
leave a wall of a few dozen squares, one thin network through the board.
These files are named SIZE_cK_NNN.txt, the others SIZE_NNN.txt.

With --unique CLI, each board is made unique as a composer would: while
`CLI solve --json --timeout S` (S from --judge-seconds) shows a second
solution, a clue moves to a square of its island that the other solution
makes wall; a board that stays open after --moves such moves, or where the
judge runs out of time, is dropped for the next one. The set then depends on
the judge's verdicts as well as the seed.

The same seed and options write the same files."""
import argparse
import json
import os
import random
import subprocess
import tempfile

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def neighbours(i, rows, cols):
    r, c = divmod(i, cols)
    if r > 0:
        yield i - cols
    if r + 1 < rows:
        yield i + cols
    if c > 0:
        yield i - 1
    if c + 1 < cols:
        yield i + 1


def islands(wall, rows, cols):
    """The squares that are not wall, as joined pieces."""
    seen = [False] * (rows * cols)
    pieces = []
    for s in range(rows * cols):
        if wall[s] or seen[s]:
            continue
        seen[s] = True
        piece = [s]
        for q in piece:
            for x in neighbours(q, rows, cols):
                if not wall[x] and not seen[x]:
                    seen[x] = True
                    piece.append(x)
        pieces.append(piece)
    return pieces


def makes_pool(wall, rows, cols, q):
    r, c = divmod(q, cols)
    for dr in (-1, 0):
        for dc in (-1, 0):
            rr, cc = r + dr, c + dc
            if 0 <= rr < rows - 1 and 0 <= cc < cols - 1:
                i = rr * cols + cc
                if all(wall[x] or x == q for x in (i, i + 1, i + cols, i + cols + 1)):
                    return True
    return False


def try_board(rng, rows, cols, low, high):
    """Walls grown as one thin network from a random square, never closing a
    2 x 2 block or cutting off a piece smaller than low, until every piece
    left holds at most high squares."""
    n = rows * cols
    wall = [False] * n
    wall[rng.randrange(n)] = True
    while True:
        pieces = islands(wall, rows, cols)
        big = [p for p in pieces if len(p) > high]
        if not big:
            return pieces if 2 <= len(pieces) <= 5 else None
        inside = set(q for p in big for q in p)
        options = [q for q in inside if any(wall[x] for x in neighbours(q, rows, cols))
                   and not makes_pool(wall, rows, cols, q)]
        rng.shuffle(options)
        # Lines rather than blobs: a square touching one wall first.
        options.sort(key=lambda q: sum(wall[x] for x in neighbours(q, rows, cols)) != 1)
        for q in options:
            wall[q] = True
            if all(len(p) >= low for p in islands(wall, rows, cols)):
                break
            wall[q] = False
        else:
            return None


def try_covering(rng, rows, cols, clues, cover, low, high):
    """Walls grown as one thin network from a random square up to a size drawn
    from the cover's range, never closing a 2 x 2 block, cutting off a piece
    smaller than low or parting the rest into more than clues pieces; kept
    when exactly clues pieces of at most high squares are left."""
    n = rows * cols
    walls = rng.randint(n - (n * cover[1]) // 100, n - -(-n * cover[0] // 100))
    wall = [False] * n
    wall[rng.randrange(n)] = True
    pieces = islands(wall, rows, cols)
    for _ in range(walls - 1):
        # Inside the pieces still too large while there are any, so the wall parts them.
        big = [p for p in pieces if len(p) > high]
        inside = set(q for p in big for q in p) if big else range(n)
        options = [q for q in inside if not wall[q] and any(wall[x] for x in neighbours(q, rows, cols))
                   and not makes_pool(wall, rows, cols, q)]
        rng.shuffle(options)
        options.sort(key=lambda q: sum(wall[x] for x in neighbours(q, rows, cols)) != 1)
        for q in options:
            wall[q] = True
            pieces = islands(wall, rows, cols)
            if len(pieces) <= clues and all(len(p) >= low for p in pieces):
                break
            wall[q] = False
        else:
            return None
    return pieces if len(pieces) == clues and all(len(p) <= high for p in pieces) else None


def make(rng, rows, cols, clues=None, cover=None):
    while True:
        if clues:
            pieces = try_covering(rng, rows, cols, clues, cover, 8, 61)
        else:
            pieces = try_board(rng, rows, cols, 8, 37)
        if pieces is not None:
            owner = [-1] * (rows * cols)
            for k, p in enumerate(pieces):
                for q in p:
                    owner[q] = k
            return owner, [len(p) for p in pieces]


def place_clues(rows, cols, owner, sizes, rng):
    return {rng.choice([i for i in range(rows * cols) if owner[i] == k]): size for k, size in enumerate(sizes)}


def judged_unique(judge, rows, cols, owner, clue_at, rng):
    """Moves clues until the judge answers unique (True) or gives up (False)."""
    cli, seconds, moves = judge
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "board.txt")
        for _ in range(moves + 1):
            write(path, rows, cols, clue_at)
            try:
                done = subprocess.run([cli, "solve", path, "--json", "--no-grade", "--timeout", str(seconds)],
                                      capture_output=True, text=True, timeout=seconds + 30)
                answer = json.loads(done.stdout)
            except (subprocess.TimeoutExpired, ValueError):
                return False
            if answer["verdict"] == "unique":
                return True
            if answer["verdict"] != "multiple":
                return False
            other = next((s for s in answer["solutions"]
                          if any((ch == "#") != (owner[r * cols + c] < 0) for r, row in enumerate(s)
                                 for c, ch in enumerate(row))), None)
            if other is None:
                return False
            # A clue's own square that the other solution walls in rules that solution out.
            moves_left = [(q, k) for q, k in ((r * cols + c, owner[r * cols + c]) for r, row in enumerate(other)
                                              for c, ch in enumerate(row) if ch == "#") if k >= 0]
            if not moves_left:
                return False
            q, k = rng.choice(sorted(moves_left))
            old = next(i for i in clue_at if owner[i] == k)
            clue_at[q] = clue_at.pop(old)
    return False


def write(path, rows, cols, clue_at):
    lines = [f"{rows:4d}{cols:4d}"]
    for r in range(rows):
        lines.append("".join(DIGITS[clue_at[r * cols + c]] if r * cols + c in clue_at else "." for c in range(cols)))
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("outdir")
    parser.add_argument("sizes", nargs="+")
    parser.add_argument("--seed", type=int, default=12)
    parser.add_argument("--count", type=int, default=10)
    parser.add_argument("--clues", type=int, help="exactly this many islands (with --cover)")
    parser.add_argument("--cover", help="LOW-HIGH: the per cent of the board the islands cover (with --clues)")
    parser.add_argument("--unique", metavar="CLI", help="make each board unique, with this morubira-cli as the judge")
    parser.add_argument("--judge-seconds", type=int, default=20)
    parser.add_argument("--moves", type=int, default=30)
    args = parser.parse_args()
    if bool(args.clues) != bool(args.cover):
        parser.error("--clues and --cover go together")
    cover = tuple(int(x) for x in args.cover.split("-")) if args.cover else None
    rng = random.Random(args.seed)
    for size in args.sizes:
        rows, cols = (int(x) for x in size.split("x"))
        folder = os.path.join(args.outdir, size)
        os.makedirs(folder, exist_ok=True)
        for t in range(args.count):
            while True:
                owner, sizes = make(rng, rows, cols, args.clues, cover)
                clue_at = place_clues(rows, cols, owner, sizes, rng)
                judge = (args.unique, args.judge_seconds, args.moves)
                if not args.unique or judged_unique(judge, rows, cols, owner, clue_at, rng):
                    break
            tag = ("u" if args.unique else "") + (f"c{args.clues}_" if args.clues else "")
            write(os.path.join(folder, f"{size}_{tag}{t + 1:03d}.txt"), rows, cols, clue_at)


if __name__ == "__main__":
    main()
