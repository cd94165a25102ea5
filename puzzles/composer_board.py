"""The intended solution of a composer-style puzzle, kept symmetric.

A board of island and wall squares where every change is made to a square
and its image together (half turn, or mirror left to right), so the walls
stay one joined network, no 2 x 2 block is all wall, and every island can
hold a clue whose image is a clue too: an island that is its own image needs
a square the symmetry keeps in place.
"""

HALF_TURN = "half turn"
MIRROR = "mirror"


class SymmetricBoard:
    def __init__(self, rows, cols, symmetry, rng, min_island, max_island):
        self.rows, self.cols, self.symmetry, self.rng = rows, cols, symmetry, rng
        self.min_island, self.max_island = min_island, max_island
        n = rows * cols
        self.island = bytearray(n)
        self.walls = n
        self.image = [self.mirror(q) for q in range(n)]
        self.neighbours = []
        for q in range(n):
            r, c = divmod(q, cols)
            self.neighbours.append([p for p, ok in ((q - cols, r > 0), (q + cols, r + 1 < rows),
                                                    (q - 1, c > 0), (q + 1, c + 1 < cols)) if ok])

    def mirror(self, q):
        r, c = divmod(q, self.cols)
        if self.symmetry == HALF_TURN:
            return (self.rows - 1 - r) * self.cols + (self.cols - 1 - c)
        return r * self.cols + (self.cols - 1 - c)

    def region(self, start, kind):
        seen = {start}
        todo = [start]
        for q in todo:
            for p in self.neighbours[q]:
                if self.island[p] == kind and p not in seen:
                    seen.add(p)
                    todo.append(p)
        return todo

    def walls_joined(self):
        if self.walls == 0:
            return True
        return len(self.region(self.island.index(0), 0)) == self.walls

    def holds_clue(self, squares):
        """An island and its image can carry mirror clues."""
        inside = set(squares)
        if self.image[squares[0]] not in inside:
            return True
        return any(self.image[q] == q for q in squares)

    def touches_island(self, q):
        return any(self.island[p] for p in self.neighbours[q])

    def pool_at(self, q):
        """Some 2 x 2 block holding q is all wall."""
        r, c = divmod(q, self.cols)
        for top in range(max(0, r - 1), min(self.rows - 2, r) + 1):
            for left in range(max(0, c - 1), min(self.cols - 2, c) + 1):
                p = top * self.cols + left
                if not (self.island[p] or self.island[p + 1] or self.island[p + self.cols]
                        or self.island[p + self.cols + 1]):
                    return True
        return False

    def _set(self, squares, value):
        for q in set(squares):
            if self.island[q] != value:
                self.island[q] = value
                self.walls += -1 if value else 1

    def try_island(self, q, max_island=None, join=True):
        """Turns q and its image into island when the island stays within the
        limit, can hold a clue, and the walls stay joined; with join false,
        only when that joins no two islands."""
        m = self.image[q]
        if self.island[q] or self.island[m]:
            return False
        if not join:
            for s in (q, m):
                near = [p for p in self.neighbours[s] if self.island[p]]
                if near and any(p not in self.region(near[0], 1) for p in near[1:]):
                    return False
        self._set((q, m), 1)
        squares = self.region(q, 1)
        if (len(squares) <= (max_island or self.max_island) and self.holds_clue(squares)
                and self.walls_joined()):
            return True
        self._set((q, m), 0)
        return False

    def try_cut(self, q, across, min_piece):
        """Cuts an island in two by a straight wall through q (across: along
        the row, else along the column) from wall to wall, with its image,
        when no pool appears and every piece keeps min_piece squares and can
        hold a clue."""
        if not self.island[q]:
            return False
        r, c = divmod(q, self.cols)
        line = [q]
        for step in (-1, 1):
            rr, cc = r, c
            while True:
                rr, cc = (rr, cc + step) if across else (rr + step, cc)
                if not (0 <= rr < self.rows and 0 <= cc < self.cols) or not self.island[rr * self.cols + cc]:
                    break
                line.append(rr * self.cols + cc)
        cut = set(line) | {self.image[p] for p in line}
        if any(not self.island[p] for p in cut):
            return False
        self._set(cut, 0)
        ok = not any(self.pool_at(p) for p in cut) and self.walls_joined()
        seen = set()
        for s in cut:
            for p in self.neighbours[s]:
                if ok and self.island[p] and p not in seen:
                    piece = self.region(p, 1)
                    seen.update(piece)
                    ok = len(piece) >= min_piece and self.holds_clue(piece)
        if not ok:
            self._set(cut, 1)
        return ok

    def try_wall(self, q):
        """Turns island square q and its image into wall when no pool appears,
        the walls stay joined and the island stays whole, large enough and
        able to hold a clue."""
        m = self.image[q]
        if not self.island[q] or not self.island[m]:
            return False
        rest = [p for p in self.region(q, 1) if p not in (q, m)]
        self._set((q, m), 0)
        ok = (bool(rest) and not self.pool_at(q) and not self.pool_at(m)
              and len(rest) >= self.min_island and self.walls_joined())
        if ok:
            piece = self.region(rest[0], 1)
            ok = len(piece) == len(rest) and self.holds_clue(piece)
        if not ok:
            self._set((q, m), 1)
        return ok

    def pools(self):
        found = []
        for r in range(self.rows - 1):
            for c in range(self.cols - 1):
                p = r * self.cols + c
                if not (self.island[p] or self.island[p + 1] or self.island[p + self.cols]
                        or self.island[p + self.cols + 1]):
                    found.append(p)
        return found

    def clear_around(self, centre):
        r0, c0 = divmod(centre, self.cols)
        for r in range(max(0, r0 - 1), min(self.rows, r0 + 2)):
            for c in range(max(0, c0 - 1), min(self.cols, c0 + 2)):
                for q in (r * self.cols + c, self.image[r * self.cols + c]):
                    if self.island[q]:
                        self._set(self.region(q, 1), 0)

    def break_pools(self, max_island=None):
        """Breaks every 2 x 2 block of walls, growing islands rather than
        starting them, so that most grow towards the upper limit."""
        stuck = 0
        while True:
            pools = self.pools()
            if not pools:
                return True
            p = self.rng.choice(pools)
            cells = [p, p + 1, p + self.cols, p + self.cols + 1]
            self.rng.shuffle(cells)
            if self.rng.random() < 0.9:
                cells.sort(key=lambda q: not self.touches_island(q))
            if any(self.try_island(q, max_island) for q in cells):
                continue
            stuck += 1
            if stuck > 20 * (self.rows + self.cols):
                return False
            self.clear_around(p)

    def islands(self):
        seen = bytearray(len(self.island))
        found = []
        for q in range(len(self.island)):
            if self.island[q] and not seen[q]:
                squares = self.region(q, 1)
                for s in squares:
                    seen[s] = 1
                found.append(sorted(squares))
        return found

    def grow_small_islands(self):
        """Grows every island below the lower limit; false when one cannot."""
        while True:
            small = [s for s in self.islands() if len(s) < self.min_island]
            if not small:
                return True
            grew = False
            for squares in small:
                if self.island[squares[0]] and len(self.region(squares[0], 1)) >= self.min_island:
                    continue
                edge = sorted({p for q in squares for p in self.neighbours[q] if not self.island[p]})
                self.rng.shuffle(edge)
                grew = any(self.try_island(p) for p in edge) or grew
            if not grew:
                return False

    def thicken(self, wall_share):
        """Grows islands by squares beside them until walls are at most the
        given share of the board: thin walls that wind a long way."""
        limit = wall_share * len(self.island)
        grew = True
        while grew and self.walls > limit:
            grew = False
            edge = [q for q in range(len(self.island)) if not self.island[q] and self.touches_island(q)]
            self.rng.shuffle(edge)
            for q in edge:
                if self.walls <= limit:
                    break
                grew = self.try_island(q) or grew


    def pools_at(self, q):
        """The all-wall 2 x 2 blocks holding q."""
        r, c = divmod(q, self.cols)
        count = 0
        for top in range(max(0, r - 1), min(self.rows - 2, r) + 1):
            for left in range(max(0, c - 1), min(self.cols - 2, c) + 1):
                p = top * self.cols + left
                count += not (self.island[p] or self.island[p + 1] or self.island[p + self.cols]
                              or self.island[p + self.cols + 1])
        return count

    def grow_from_seeds(self, count):
        """Starts about count islands, far apart, and grows each towards a
        size of its own between the limits, square by square and never into
        another island, preferring squares that break a 2 x 2 block of walls."""
        n = len(self.island)
        owner = [-1] * n
        goals = []
        order = list(range(n))
        self.rng.shuffle(order)
        for q in order:
            if len(goals) >= count:
                break
            m = self.image[q]
            if self.island[q] or self.island[m] or m in self.neighbours[q]:
                continue
            if any(self.island[p] for s in (q, m) for p in self.neighbours[s]):
                continue
            self._set((q, m), 1)
            if not self.walls_joined():
                self._set((q, m), 0)
                continue
            owner[q] = len(goals)
            owner[m] = len(goals) + (0 if q == m else 1)
            goal = self.rng.randint(self.min_island, self.max_island)
            goals.append([q, goal])
            if q != m:
                goals.append([m, goal])
        sizes = [1] * len(goals)
        active = [k for k in range(len(goals)) if owner[goals[k][0]] == k and k <= owner[self.image[goals[k][0]]]]
        while active:
            still = []
            for k in active:
                if sizes[k] >= goals[k][1]:
                    continue
                mirror_k = owner[self.image[goals[k][0]]]
                squares = [q for q in range(n) if owner[q] == k]
                edge = {p for q in squares for p in self.neighbours[q] if not self.island[p]}
                scored = sorted(edge, key=lambda p: (-self.pools_at(p), self.rng.random()))
                for p in scored:
                    m = self.image[p]
                    if self.island[m] or any(self.island[x] and owner[x] not in (k, mirror_k)
                                             for s in (p, m) for x in self.neighbours[s]):
                        continue
                    if mirror_k != k and (m in edge or any(owner[x] == k for x in self.neighbours[m])):
                        continue
                    added = 1 if p == m else 2
                    if mirror_k == k and p != m and sizes[k] + 2 > goals[k][1] + 1:
                        continue
                    self._set((p, m), 1)
                    if not self.walls_joined():
                        self._set((p, m), 0)
                        continue
                    owner[p] = k
                    owner[m] = mirror_k
                    sizes[k] += added if mirror_k == k else 1
                    if mirror_k != k:
                        sizes[mirror_k] += 1
                    still.append(k)
                    break
            active = still


def grow_solution(rows, cols, symmetry, rng, min_island, max_island, wall_share, attempts=50):
    island_squares = (1 - wall_share) * rows * cols
    count = max(2, round(island_squares / ((min_island + max_island) / 2)))
    for _ in range(attempts):
        board = SymmetricBoard(rows, cols, symmetry, rng, min_island, max_island)
        board.grow_from_seeds(count)
        if board.break_pools() and board.grow_small_islands():
            board.thicken(wall_share)
            return board
    return None
