"""Makes the clues of a symmetric board unique, with clingo as the judge.

clingo (with the peer's plain encoding of the rules) is asked for a solution
other than the intended one. While it finds one, the difference is answered,
keeping the symmetry, by one of: a clue moves to a square of its island the
other solution left wall; an island takes a square the other solution made
island (never joining two islands) or gives up one it left wall; or a
straight wall cuts an island in two across a square the other solution left
wall, which adds a clue there. Each answer rules the other solution out.
Once no other solution is found, islands are joined or grown, smallest
first, as long as the solution stays unique.
"""
import json
import subprocess

import composer_board as cb


class CheckTimeout(Exception):
    """clingo ran out of time: the candidate is given up."""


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

    def __init__(self, rows, cols, symmetry, rng, encoding, seconds, log=None, window=0):
        self.rows, self.cols, self.symmetry = rows, cols, symmetry
        self.rng, self.encoding, self.seconds, self.log = rng, encoding, seconds, log or (lambda text: None)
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
                other = other_solution(self.encoding, board, clues, self.seconds, w)
                if other is not None:
                    return other
                self.clean.add(w)
        self.checks += 1
        return other_solution(self.encoding, board, clues, self.seconds)

    def compose(self, min_island, max_island, wall_share, max_steps, max_rejects, split_share=0.6):
        """(clues, board) of a unique puzzle, or None; CheckTimeout when clingo
        ran out of time."""
        rng = self.rng
        board = cb.grow_solution(self.rows, self.cols, self.symmetry, rng, min_island, max_island, wall_share)
        if board is None:
            return None
        clues = place_clues(board, {}, rng)
        settled = set()
        misses = 0
        n = self.rows * self.cols
        for step in range(max_steps):
            other = self.other(board, clues)
            if other is None:
                return self.enlarge(board, clues, max_rejects), board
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
                answers = [("cut", shrinkable, piece) for piece in (min_island // 2, 3, 1)] + answers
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

    def enlarge(self, board, clues, max_rejects, moves=3):
        """Joins islands or grows one by a wall square beside it, with the
        image, smallest islands first, keeping a change only while the
        solution stays unique (a time-out counts as not unique); ends when
        max_rejects changes in a row were undone or none is left."""
        n = self.rows * self.cols
        rejects = 0
        tried = set()
        while rejects < max_rejects:
            size = [0] * n
            for squares in board.islands():
                for q in squares:
                    size[q] = len(squares)
            candidates = sorted((min(size[p] for p in board.neighbours[w] if board.island[p]) + self.rng.random(), w)
                                for w in range(n)
                                if not board.island[w] and w not in tried and board.touches_island(w))
            changed = False
            for _, w in candidates:
                tried.update((w, board.image[w]))
                saved = bytearray(board.island), board.walls
                if not board.try_island(w):
                    continue
                grown = place_clues(board, clues, self.rng)
                unique = self.settle(board, grown, moves)
                if unique:
                    clues = grown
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
