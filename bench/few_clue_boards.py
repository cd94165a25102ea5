#!/usr/bin/env python3
"""Boards with few clues and large islands, the kind composers make and a
search finds hardest: each is a random valid position of 2 to 5 islands of 8
to 37 squares (walls joined, no 2 x 2 of wall), with its clue on a random
square of its island. The intended position solves it; many such boards have
more than one solution, as a composer's draft does.

  bench/few_clue_boards.py OUTDIR [--seed S] [--count N] SIZE...   (SIZE like 10x10)

The same seed writes the same files."""
import argparse
import os
import random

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


def make(rng, rows, cols):
    while True:
        pieces = try_board(rng, rows, cols, 8, 37)
        if pieces is not None:
            owner = [-1] * (rows * cols)
            for k, p in enumerate(pieces):
                for q in p:
                    owner[q] = k
            return owner, [len(p) for p in pieces]


def write(path, rows, cols, owner, sizes, rng):
    clue_at = {}
    for k, size in enumerate(sizes):
        clue_at[rng.choice([i for i in range(rows * cols) if owner[i] == k])] = size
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
    args = parser.parse_args()
    rng = random.Random(args.seed)
    for size in args.sizes:
        rows, cols = (int(x) for x in size.split("x"))
        folder = os.path.join(args.outdir, size)
        os.makedirs(folder, exist_ok=True)
        for t in range(args.count):
            owner, sizes = make(rng, rows, cols)
            write(os.path.join(folder, f"{size}_{t + 1:03d}.txt"), rows, cols, owner, sizes, rng)


if __name__ == "__main__":
    main()
