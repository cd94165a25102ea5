#!/usr/bin/env python3
"""Large loose boards, quickly, at any size up to 252 x 252: the kind a
composer's rough draft is, many large islands with their clues anywhere
inside, so that a solve runs long and its time limit is what ends it.

  bench/loose_boards.py OUTDIR [--seed S] [--count N] [--largest L] SIZE...   (SIZE like 50x64)

Each board starts as a lattice of one-square wall lines at random gaps of 2
to 7, which cuts the board into rectangles; walls are then taken away where
two islands may join (never closing a loop of joined islands, so the walls
stay one network) and added along the islands' edges (never making a 2 x 2
block of wall or splitting an island), while every island keeps at most L
squares (61 at most, the largest clue). Each island's clue goes on a random
square of it. The position made solves the board (NAME.solution beside it,
'#' wall, '.' island, as `morubira-cli solve --given` reads it); most boards
have other solutions too. The same seed writes the same files."""
import argparse
import os
import random

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


class Board:
    def __init__(self, rng, rows, cols, largest):
        self.rng, self.rows, self.cols, self.largest = rng, rows, cols, largest
        self.wall = bytearray(rows * cols)
        self.row_lines = self.lines(rows)
        self.col_lines = self.lines(cols)
        for r in self.row_lines:
            for c in range(cols):
                self.wall[r * cols + c] = 1
        for c in self.col_lines:
            for r in range(rows):
                self.wall[r * cols + c] = 1
        self.split_large()

    def lines(self, length):
        at, lines = self.rng.randrange(2, 8), []
        while at < length - 2:
            lines.append(at)
            at += self.rng.randrange(3, 9)
        return lines

    def split_large(self):
        """The lattice's rectangles can hold more than L squares (up to 9 x 9
        at the board's edge): each is halved by a wall line across its
        longer side until none does. A line with an end on another wall
        keeps the walls one network, so one running from edge to edge is the
        last choice. Takes nothing from rng: boards whose rectangles all fit
        come out as before."""
        split = True
        while split:
            split = False
            for piece in list(self.islands()):
                if len(piece) <= self.largest:
                    continue
                top, left = divmod(min(piece), self.cols)
                bottom, right = divmod(max(piece), self.cols)
                height, width = bottom - top + 1, right - left + 1
                # (anchored, length across which the line cuts, is a column)
                cuts = [(top > 0 or bottom < self.rows - 1, width, True),
                        (left > 0 or right < self.cols - 1, height, False)]
                cuts = sorted((c for c in cuts if c[1] >= 3), reverse=True)
                if not cuts:
                    continue
                _, _, column = cuts[0]
                if column:
                    c = left + width // 2
                    for r in range(top, bottom + 1):
                        self.wall[r * self.cols + c] = 1
                else:
                    r = top + height // 2
                    for c in range(left, right + 1):
                        self.wall[r * self.cols + c] = 1
                split = True

    def neighbours(self, q):
        r, c = divmod(q, self.cols)
        if r > 0:
            yield q - self.cols
        if r + 1 < self.rows:
            yield q + self.cols
        if c > 0:
            yield q - 1
        if c + 1 < self.cols:
            yield q + 1

    def island_of(self, q):
        seen, todo = {q}, [q]
        for s in todo:
            for p in self.neighbours(s):
                if not self.wall[p] and p not in seen:
                    seen.add(p)
                    todo.append(p)
        return todo

    def pool_at(self, q):
        r, c = divmod(q, self.cols)
        for dr in (-1, 0):
            for dc in (-1, 0):
                rr, cc = r + dr, c + dc
                if 0 <= rr < self.rows - 1 and 0 <= cc < self.cols - 1:
                    i = rr * self.cols + cc
                    if all(self.wall[x] or x == q for x in (i, i + 1, i + self.cols, i + self.cols + 1)):
                        return True
        return False

    def open_walls(self):
        """Wall squares between two islands on a line's run between crossings
        (or the run's square at the board's edge): taking one away joins
        them. The islands and the outside (every island at the edge) are the
        faces of the wall network; a square whose two faces are joined
        already would close a loop around a piece of wall and cut it off."""
        n = self.rows * self.cols
        face = list(range(n + 1))
        outside = n

        def find(x):
            while face[x] != x:
                face[x] = face[face[x]]
                x = face[x]
            return x

        candidates = []
        for q in range(n):
            if not self.wall[q]:
                continue
            r, c = divmod(q, self.cols)
            sides = [(q - self.cols, q + self.cols)] if 0 < r < self.rows - 1 else []
            sides += [(q - 1, q + 1)] if 0 < c < self.cols - 1 else []
            for a, b in sides:
                if not self.wall[a] and not self.wall[b]:
                    candidates.append((q, a, b))
        self.rng.shuffle(candidates)
        for q, a, b in candidates:
            if self.wall[a] or self.wall[b] or not self.wall[q]:
                continue
            if not self.run_end_safe(q):
                continue
            ia, ib = self.island_of(a), self.island_of(b)
            if b in ia or len(ia) + len(ib) + 1 > self.largest:
                continue
            # An island's smallest square stands for it as it grows.
            fa = find(outside if self.at_edge(ia) else min(ia))
            fb = find(outside if self.at_edge(ib) else min(ib))
            if fa == fb:
                continue
            self.wall[q] = 0
            face[fa] = fb

    def at_edge(self, squares):
        return any(r in (0, self.rows - 1) or c in (0, self.cols - 1) for r, c in (divmod(s, self.cols) for s in squares))

    def run_end_safe(self, q):
        """Taking q away leaves every wall next to it joined to the rest
        through another neighbour: q is the last square of a run at the
        board's edge, or lies inside a run between two crossings."""
        walls = [p for p in self.neighbours(q) if self.wall[p]]
        return len(walls) == 2 or (len(walls) == 1 and self.on_edge(q))

    def on_edge(self, q):
        r, c = divmod(q, self.cols)
        return r in (0, self.rows - 1) or c in (0, self.cols - 1)

    def thicken(self, tries):
        """Walls added beside walls: the islands lose their rectangles' shape."""
        n = self.rows * self.cols
        for _ in range(tries):
            q = self.rng.randrange(n)
            if self.wall[q] or not any(self.wall[p] for p in self.neighbours(q)) or self.pool_at(q):
                continue
            before = self.island_of(q)
            if len(before) < 3:
                continue
            self.wall[q] = 1
            rest = [p for p in self.neighbours(q) if not self.wall[p]]
            if rest and len(self.island_of(rest[0])) != len(before) - 1:
                self.wall[q] = 0

    def islands(self):
        seen = bytearray(self.rows * self.cols)
        for q in range(self.rows * self.cols):
            if self.wall[q] or seen[q]:
                continue
            piece = self.island_of(q)
            for s in piece:
                seen[s] = 1
            yield piece


def write(path, board, rng):
    clue_at = {}
    for piece in board.islands():
        clue_at[rng.choice(piece)] = len(piece)
    lines = [f"{board.rows:4d}{board.cols:4d}"]
    for r in range(board.rows):
        lines.append("".join(DIGITS[clue_at[r * board.cols + c]] if r * board.cols + c in clue_at else "."
                             for c in range(board.cols)))
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))
    # The position made, as `solve --given` reads it: the board's own check.
    with open(path[:-4] + ".solution", "w", encoding="ascii") as f:
        for r in range(board.rows):
            f.write("".join("#" if board.wall[r * board.cols + c] else "." for c in range(board.cols)) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("outdir")
    parser.add_argument("sizes", nargs="+")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=1)
    parser.add_argument("--largest", type=int, default=61)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.outdir, exist_ok=True)
    for size in args.sizes:
        rows, cols = (int(x) for x in size.split("x"))
        for t in range(args.count):
            board = Board(rng, rows, cols, min(args.largest, 61))
            board.open_walls()
            board.thicken(rows * cols)
            write(os.path.join(args.outdir, f"loose_{size}_{t + 1:03d}.txt"), board, rng)


if __name__ == "__main__":
    main()
