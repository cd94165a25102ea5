"""Makes the clues of a symmetric board unique, with an exact method as the judge.

Our solver (clingo, with the peer's plain encoding of the rules, where ours
runs out of time or when asked for alone) is asked for a solution other than
the intended one. While it finds one, the difference is answered,
keeping the symmetry, by one of: a clue moves to a square of its island the
other solution left wall; an island takes a square the other solution made
island (never joining two islands) or gives up one it left wall; or a
straight wall cuts an island in two across a square the other solution left
wall, which adds a clue there. Each answer rules the other solution out.
Once no other solution is found, islands are joined or grown, smallest
first, as long as the solution stays unique.
"""
import json
import os
import subprocess
import tempfile
import time

import composer_board as cb
from set_records import puzzle_text, timed


class CheckTimeout(Exception):
    """The judge ran out of time: the candidate is given up."""


class OutOfTime(Exception):
    """The attempt's own time is over."""


def other_solution(encoding, board, clues, seconds, window=None):
    """A solution other than the board's as island flags, or None when the
    board's is the only one; with a window (top, left, height, width), only
    the squares inside it may differ."""
    rows, cols = board.rows, board.cols
    lines = [f"rows({rows}).", f"cols({cols})."]
    if window:
        top, left, height, width = window
        for q in range(rows * cols):
            r, c = divmod(q, cols)
            if not (top <= r < top + height and left <= c < left + width):
                lines.append(f":- {'wall' if board.island[q] else 'island'}({r + 1},{c + 1}).")
    lines += [f"clue({q // cols + 1},{q % cols + 1},{v})." for q, v in sorted(clues.items())]
    lines += [f"intended({q // cols + 1},{q % cols + 1})." for q in range(rows * cols) if board.island[q]]
    # Every intended island square island and every other square wall: the
    # intended solution itself, ruled out.
    lines.append(":- island(X,Y) : intended(X,Y); wall(X,Y) : cell(X,Y), not intended(X,Y).")
    done = subprocess.run(["clingo", encoding, "-", "--models=1", "--outf=2", f"--time-limit={seconds}"],
                          input="\n".join(lines) + "\n", capture_output=True, text=True)
    out = json.loads(done.stdout)
    if out.get("Result") == "UNSATISFIABLE":
        return None
    if out.get("Result") != "SATISFIABLE":
        raise CheckTimeout()
    other = bytearray(b"\x01" * (rows * cols))
    for atom in out["Call"][-1]["Witnesses"][0]["Value"]:
        r, c = atom[len("wall("):-1].split(",")
        other[(int(r) - 1) * cols + int(c) - 1] = 0
    return other


def given_rows(board, window=None):
    """The intended solution ('#' wall, '.' island), '?' inside the window."""
    rows = []
    for r in range(board.rows):
        row = ""
        for c in range(board.cols):
            inside = window and window[0] <= r < window[0] + window[2] and window[1] <= c < window[1] + window[3]
            row += "?" if inside else "." if board.island[r * board.cols + c] else "#"
        rows.append(row)
    return rows


class Judge:
    """Asks for another solution: our solver first (`morubira-cli solve
    --given`, the rest of the board held outside a window), clingo where ours
    runs out of time; with no cli, clingo alone. Counts who answered and the
    seconds spent."""

    def __init__(self, cli, encoding, seconds, deadline=None):
        self.cli, self.encoding, self.seconds, self.deadline = cli, encoding, seconds, deadline
        self.work = tempfile.mkdtemp(prefix="morubira-judge-")
        self.answers = {"ours": 0, "clingo": 0}
        self.spent = {"ours": 0.0, "clingo": 0.0}

    def other(self, board, clues, window=None):
        if self.deadline is not None and time.perf_counter() > self.deadline:
            raise OutOfTime()
        if self.cli:
            other, seconds = self.ours(board, clues, window)
            self.spent["ours"] += seconds
            if other != "timeout":
                self.answers["ours"] += 1
                return other
        start = time.perf_counter()
        try:
            return other_solution(self.encoding, board, clues, self.seconds, window)
        finally:
            self.spent["clingo"] += time.perf_counter() - start
            self.answers["clingo"] += 1

    def ours(self, board, clues, window):
        puzzle, given = os.path.join(self.work, "puzzle.txt"), os.path.join(self.work, "given")
        with open(puzzle, "wb") as f:
            f.write(puzzle_text(board.rows, board.cols, clues))
        command = [self.cli, "solve", puzzle, "--json", "--no-grade", "--timeout", str(self.seconds)]
        if window:
            with open(given, "w") as f:
                f.write("".join(row + "\n" for row in given_rows(board, window)))
            command += ["--given", given]
        out, seconds = timed(command, self.seconds)
        verdict = json.loads(out)["verdict"] if out else "timeout"
        if verdict == "timeout":
            return "timeout", seconds
        intended = given_rows(board)
        if verdict not in ("unique", "multiple"):
            raise RuntimeError(f"our solver says {verdict} on a board with its intended solution")
        for grid in json.loads(out)["solutions"]:
            grid = [row.replace("o", ".") for row in grid]
            if grid != intended:
                return bytearray(ch == "." for row in grid for ch in row), seconds
        return None, seconds


def clue_squares(board, squares):
    """Squares of an island that may hold its clue, the image clue on the
    image square: any, unless the island is its own image."""
    if board.image[squares[0]] in set(squares):
        return [q for q in squares if board.image[q] == q]
    return list(squares)


def place_clues(board, clues, rng, prefer=()):
    """One clue per island of its size, the image clue on the image square;
    a clue square an island still holds is kept, else a square of prefer."""
    old = set(clues)
    prefer = set(prefer)
    placed = {}
    for squares in board.islands():
        if any(q in placed for q in squares):
            continue
        allowed = clue_squares(board, squares)
        kept = [q for q in allowed if q in old]
        wanted = [q for q in allowed if q in prefer]
        q = kept[0] if kept else rng.choice(wanted or allowed)
        placed[q] = placed[board.image[q]] = len(squares)
    return placed


def move_clue(board, clues, q):
    """The clue of q's island goes to q, its image clue to q's image."""
    for target in {q, board.image[q]}:
        island = board.region(target, 1)
        for s in island:
            clues.pop(s, None)
        clues[target] = len(island)


def windows(rows, cols, side):
    """Windows of side x side squares overlapping by half, covering the board."""
    def starts(length):
        at = list(range(0, max(1, length - side + 1), max(1, side // 2)))
        if at[-1] + side < length:
            at.append(length - side)
        return at
    return [(top, left, min(side, rows), min(side, cols)) for top in starts(rows) for left in starts(cols)]


class Composer:
    """window: on large boards, windows of this side are asked first, the
    rest of the board held as intended (a far smaller question for clingo);
    only when none holds another solution is the whole board asked."""

    def __init__(self, rows, cols, symmetry, rng, judge, log=None, window=0):
        self.rows, self.cols, self.symmetry = rows, cols, symmetry
        self.rng, self.judge, self.log = rng, judge, log or (lambda text: None)
        self.checks = 0
        self.windows = windows(rows, cols, window) if window else []
        self.clean = set()
        self.last = None

    def other(self, board, clues):
        if self.windows:
            # A window stays clean while nothing within two squares of it
            # changes; the whole board's check below settles it anyway.
            state = (bytes(board.island), dict(clues))
            if self.last is not None:
                changed = [q for q in range(len(board.island))
                           if board.island[q] != self.last[0][q] or clues.get(q) != self.last[1].get(q)]
                for w in list(self.clean):
                    top, left, height, width = w
                    if any(top - 2 <= q // self.cols < top + height + 2 and left - 2 <= q % self.cols < left + width + 2
                           for q in changed):
                        self.clean.discard(w)
            self.last = state
            for w in self.windows:
                if w in self.clean:
                    continue
                self.checks += 1
                other = self.judge.other(board, clues, w)
                if other is not None:
                    return other
                self.clean.add(w)
        self.checks += 1
        return self.judge.other(board, clues)

    def compose(self, min_island, max_island, wall_share, max_steps, max_rejects, split_share=0.6, grow=None):
        """(clues, board) of a unique puzzle, or None; CheckTimeout when the
        judge ran out of time. grow (largest island, undone enlargements in a
        row that end it, answers after each): islands are enlarged up to that
        size, each enlargement followed by up to that many answers."""
        board = cb.grow_solution(self.rows, self.cols, self.symmetry, self.rng, min_island, max_island, wall_share)
        if board is None:
            return None
        self.min_island = min_island
        clues = self.answered(board, place_clues(board, {}, self.rng), max_steps, split_share)
        if clues is None:
            return None
        repairs = 3
        self.any_repair = bool(grow)
        if grow:
            board.max_island, max_rejects, repairs = grow
        return self.enlarge(board, clues, max_rejects, repairs), board

    def answered(self, board, clues, max_steps, split_share):
        """The clues once the judge finds no other solution, answering each it
        finds (the board changes with them), or None after max_steps answers
        or when none is left."""
        rng = self.rng
        settled = set()
        misses = 0
        n = self.rows * self.cols
        for step in range(max_steps):
            other = self.other(board, clues)
            if other is None:
                return clues
            if misses > 10:
                # Changed squares are kept from changing back so that two
                # other solutions do not undo each other's answer for ever;
                # after ten answers without a cut, that may be what blocks,
                # and so may the rule that a growing island joins no other.
                settled.clear()
            made = [q for q in range(n) if not board.island[q] and other[q] and board.touches_island(q)
                    and q not in settled]
            left = [q for q in range(n) if board.island[q] and not other[q]]
            movable = [q for q in left if q in clue_squares(board, board.region(q, 1))]
            shrinkable = [q for q in left if q not in clues and q not in settled]
            for squares in (made, movable, shrinkable):
                rng.shuffle(squares)
            answers = [("grow", made, 0), ("shrink", shrinkable, 0), ("move", movable, 0), ("cut", shrinkable, 1)]
            choice = rng.random()
            if choice < split_share + misses / 20:
                # A cut that leaves a small island is the last resort.
                answers = [("cut", shrinkable, piece) for piece in (self.min_island // 2, 3, 1)] + answers
            elif choice < split_share + 0.4:
                answers = [("move", movable, 0)] + answers
            done = self.answer(board, clues, answers, join=misses > 10)
            misses = 0 if done == "cut" else misses + 1
            self.log(f"step {step}: {done}, {sum(board.island[q] != other[q] for q in range(n))} squares differed, "
                     f"{len(clues)} clues")
            if done is None:
                return None
            if done != "move":
                clues = place_clues(board, clues, rng, prefer=[q for q in range(n) if not other[q]])
            settled.update(self.changed)
        return None

    def answer(self, board, clues, answers, join):
        self.changed = ()
        for kind, squares, piece in answers:
            for q in squares:
                if kind == "move":
                    move_clue(board, clues, q)
                    return kind
                if ((kind == "grow" and board.try_island(q, join=join))
                        or (kind == "shrink" and board.try_wall(q))
                        or (kind == "cut" and board.try_cut(q, self.rng.random() < 0.5, piece))):
                    self.changed = (q, board.image[q])
                    return kind
        return None

    def repaired(self, board, clues, repairs):
        """The clues once the solution is unique again after an enlargement,
        or None: in the large-island series up to repairs answers of any
        kind, none that cuts first; else up to repairs clue moves."""
        if not self.any_repair:
            return clues if self.settle(board, clues, repairs) else None
        try:
            return self.answered(board, clues, repairs, 0)
        except CheckTimeout:
            return None

    def settle(self, board, clues, moves):
        """Whether moving clues, at most moves times, each onto a square the
        last other solution left wall, makes the solution unique (a time-out
        counts as not unique)."""
        for _ in range(moves + 1):
            try:
                other = self.other(board, clues)
            except CheckTimeout:
                return False
            if other is None:
                return True
            left = [q for q in range(len(other)) if board.island[q] and not other[q]
                    and q in clue_squares(board, board.region(q, 1))]
            if not left:
                return False
            move_clue(board, clues, self.rng.choice(left))
        return False

    def enlarge(self, board, clues, max_rejects, repairs=3):
        """Joins islands or grows one by a wall square beside it, with the
        image, smallest islands first, keeping a change only while the
        solution stays unique (a time-out counts as not unique); ends when
        max_rejects changes in a row were undone or none is left, or when
        the attempt's time is over (with the last unique board)."""
        self.unique = bytearray(board.island), board.walls, clues
        try:
            return self._enlarge(board, clues, max_rejects, repairs)
        except OutOfTime:
            board.island[:], board.walls, clues = self.unique
            return clues

    def enlarge_order(self, board, size, w):
        """Smallest islands first; in the large-island series, the largest
        island the square makes (joining its neighbours) first, as long as it
        stays within the limit."""
        near = {min(board.region(p, 1)): size[p] for p in board.neighbours[w] if board.island[p]}
        if not self.any_repair:
            return min(near.values())
        made = 1 + sum(near.values())
        return -made if made <= board.max_island else made

    def _enlarge(self, board, clues, max_rejects, repairs):
        n = self.rows * self.cols
        rejects = 0
        tried = set()
        while rejects < max_rejects:
            size = [0] * n
            for squares in board.islands():
                for q in squares:
                    size[q] = len(squares)
            candidates = sorted((self.enlarge_order(board, size, w) + self.rng.random(), w)
                                for w in range(n)
                                if not board.island[w] and w not in tried and board.touches_island(w))
            changed = False
            for _, w in candidates:
                tried.update((w, board.image[w]))
                saved = bytearray(board.island), board.walls
                if not board.try_island(w):
                    continue
                grown = self.repaired(board, place_clues(board, clues, self.rng), repairs)
                if grown is not None:
                    clues = grown
                    self.unique = bytearray(board.island), board.walls, dict(clues)
                    changed = True
                    tried.clear()
                    self.log(f"enlarged: {len(clues)} clues, largest {max(clues.values())}")
                    break
                board.island[:], board.walls = saved
                rejects += 1
                if rejects >= max_rejects:
                    break
            if not changed:
                break
            rejects = 0
        return clues


def draft_of(board, clues, rng):
    """Every clue, with its image, moved to another square of its island
    that may hold it; an island with no other such square keeps its clue."""
    draft = dict(clues)
    for q in sorted(clues):
        if q not in draft:
            continue
        island = board.region(q, 1)
        others = [p for p in clue_squares(board, island) if p not in clues]
        if others:
            move_clue(board, draft, rng.choice(others))
    return draft
