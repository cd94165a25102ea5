#!/usr/bin/env python3
"""The composer's analysis side by side with the peer, on composers' states.

  bench/analyze_compare.py [--timeout T] [--peer-timeout P] [--cpus LIST] [--peer-threads N]
                           [--seed S] [--match TEXT] [--states DIR] [--records FILE] [--cli PATH]
                           [--before PATH] [--peer DIR] FOLDER...

Every puzzle text (*.txt) under each FOLDER gives composer states:

- "given": the file as it is (a published puzzle, or a committed draft);
- "taken": where NAME.solution lies beside it, the same with 10 to 30 % of
  its clues taken away (at least one);
- "moved": where NAME.solution lies beside it, a draft with every clue moved
  to another square of its island (an island of one square keeps it).

The states are drawn from random.Random("SEED:NAME:KIND"), so the same seed
makes the same states; --states DIR keeps them as files. State by state, in
one run, `morubira-cli analyze --json --timeout T STATE` and right after it the
peer's `clingo-decided STATE P` are timed as whole processes, each killed a
few seconds past its limit. With --cpus LIST both run under
`taskset -c LIST`; with --peer-threads N the peer's clingo runs with `-t N`
(the same program and options as clingo-decided otherwise).

Where both finish, the verdicts and the decided squares ('o' island in every
solution, '#' wall in every solution, '.' two solutions differ) must be the
same: each difference is printed on stderr and the exit code is 1. Then per
size band (up to 100, 101-300, 301-600, over 600 squares): the states, the
time-outs of each side, ours timed out where the peer finished, the median
seconds of each side (a time-out counts as its full time) and the median of
the per-state ratio ours / peer.

With --before PATH, a build of ours from before a change runs on each state
right before ours, so that before, after and the peer meet the same load
state by state; its answers are compared with the peer's too.

The peer is only a yardstick (Debian: `apt-get install gringo` for clingo);
its folder defaults to ../shared/peer beside the repository, or
MORUBIRA_PEER. The CLI defaults to build/src/cli/morubira-cli in the
repository, or MORUBIRA_CLI.
"""
import argparse
import json
import os
import random
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from side_by_side import BANDS, band_of, median, report, timed  # noqa: E402

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
ANSWERS = ("none", "unique", "multiple")
# Past its own limit a side is given this long to end before it is killed.
GRACE = 5


class Puzzle:
    """A puzzle text's header line and its rows, clues as numbers (0 for a plain square)."""

    def __init__(self, path):
        lines = open(path, "rb").read().decode("ascii", "replace").splitlines()
        self.header = lines[0]
        self.rows, self.cols = int(lines[0][0:4]), int(lines[0][4:8])
        self.clues = [[DIGITS.index(ch) if ch in DIGITS else 0 for ch in line[:self.cols]]
                      for line in lines[1:1 + self.rows]]

    def copy(self):
        other = Puzzle.__new__(Puzzle)
        other.header, other.rows, other.cols = self.header, self.rows, self.cols
        other.clues = [row[:] for row in self.clues]
        return other

    def clue_squares(self):
        return [(r, c) for r in range(self.rows) for c in range(self.cols) if self.clues[r][c] > 0]

    def write(self, path):
        text = [self.header] + ["".join(DIGITS[v] if v > 0 else "." for v in row) for row in self.clues]
        with open(path, "wb") as f:
            f.write(("\r\n".join(text) + "\r\n").encode("ascii"))


def read_solution(path, rows, cols):
    """The islands of a NAME.solution ('#' wall, '.' island) as lists of squares."""
    grid = [line[:cols] for line in open(path).read().splitlines()[:rows]]
    seen, islands = set(), []
    for r in range(rows):
        for c in range(cols):
            if grid[r][c] == "#" or (r, c) in seen:
                continue
            island, todo = [], [(r, c)]
            seen.add((r, c))
            while todo:
                q = todo.pop()
                island.append(q)
                for n in ((q[0] - 1, q[1]), (q[0] + 1, q[1]), (q[0], q[1] - 1), (q[0], q[1] + 1)):
                    if 0 <= n[0] < rows and 0 <= n[1] < cols and grid[n[0]][n[1]] != "#" and n not in seen:
                        seen.add(n)
                        todo.append(n)
            islands.append(sorted(island))
    return islands


def taken_away(puzzle, rng):
    state = puzzle.copy()
    clues = state.clue_squares()
    count = max(1, round(len(clues) * rng.uniform(0.10, 0.30)))
    for r, c in rng.sample(clues, min(count, len(clues))):
        state.clues[r][c] = 0
    return state


def moved(puzzle, islands, rng):
    state = puzzle.copy()
    for island in islands:
        seats = [q for q in island if puzzle.clues[q[0]][q[1]] > 0]
        if len(seats) != 1:
            raise ValueError("a solution's island does not hold exactly one clue")
        (r, c), others = seats[0], [q for q in island if q != seats[0]]
        if others:
            to = rng.choice(others)
            state.clues[to[0]][to[1]], state.clues[r][c] = puzzle.clues[r][c], 0
    return state


def states_of(path, seed, folder):
    """(name, kind, Puzzle) for every state made from one puzzle text."""
    name = os.path.relpath(path, folder)
    puzzle = Puzzle(path)
    states = [(name, "given", puzzle)]
    solution = path[:-len(".txt")] + ".solution"
    if os.path.exists(solution):
        islands = read_solution(solution, puzzle.rows, puzzle.cols)
        states.append((name, "taken", taken_away(puzzle, random.Random(f"{seed}:{name}:taken"))))
        states.append((name, "moved", moved(puzzle, islands, random.Random(f"{seed}:{name}:moved"))))
    return states


def ours(cli, prefix, path, limit):
    """(verdict, decided rows or None, seconds)."""
    out, seconds = timed(prefix + [cli, "analyze", path, "--json", "--timeout", str(limit)], limit + GRACE)
    if out is None:
        return "timeout", None, seconds
    try:
        answer = json.loads(out)
    except ValueError:
        return "error", None, seconds
    return answer.get("verdict", "error"), answer.get("decided"), seconds


def peer_facts(path):
    puzzle = Puzzle(path)
    facts = [f"rows({puzzle.rows}).", f"cols({puzzle.cols})."]
    facts += [f"clue({r + 1},{c + 1},{puzzle.clues[r][c]})." for r, c in puzzle.clue_squares()]
    return "\n".join(facts) + "\n"


def peer_threaded(peer_dir, prefix, path, limit, threads, show):
    """clingo-decided's own run of clingo, with -t THREADS: (stdout lines as clingo-decided prints them, or None)."""
    command = prefix + ["clingo", os.path.join(peer_dir, "island.lp"), show, "-", "--enum-mode=cautious", "0",
                        "--outf=2", f"--time-limit={limit}", "-t", str(threads)]
    stdout, seconds = timed(command, limit + GRACE, peer_facts(path))
    if stdout is None:
        return None, seconds
    out = json.loads(stdout)
    if out.get("Result") == "UNSATISFIABLE":
        return f"none {seconds:.3f}\n", seconds
    if out.get("Result") == "UNKNOWN" or seconds >= limit or "INTERRUPTED" in json.dumps(out.get("Result", "")):
        return f"timeout {seconds:.3f}\n", seconds
    puzzle = Puzzle(path)
    grid = [["."] * puzzle.cols for _ in range(puzzle.rows)]
    for atom in out["Call"][-1]["Witnesses"][-1]["Value"]:
        kind, at = atom.split("(")
        r, c = map(int, at.rstrip(")").split(","))
        grid[r - 1][c - 1] = "o" if kind == "island" else "#"
    verdict = "unique" if out["Models"]["Number"] == 1 else "multiple"
    return "\n".join([f"{verdict} {seconds:.3f}"] + ["".join(row) for row in grid]) + "\n", seconds


def peer(args, prefix, path, limit, show):
    """(verdict, decided rows or None, seconds)."""
    if args.peer_threads > 1:
        out, seconds = peer_threaded(args.peer, prefix, path, limit, args.peer_threads, show)
    else:
        out, seconds = timed(prefix + [os.path.join(args.peer, "clingo-decided"), path, str(limit)], limit + GRACE)
    if out is None:
        return "timeout", None, seconds
    lines = out.split("\n")
    words = lines[0].split()
    if not words:
        return "error", None, seconds
    rows = [line for line in lines[1:] if line]
    return words[0], rows if words[0] in ("unique", "multiple") else None, seconds


def difference(our, their):
    """Why two finished answers differ, or None when they agree."""
    if our[0] != their[0]:
        return f"verdict {our[0]} against the peer's {their[0]}"
    if our[0] == "none":
        return None
    if our[1] is None or their[1] is None or len(our[1]) != len(their[1]):
        return "decided squares missing or of another height"
    squares = [f"({r + 1},{c + 1}) {a} against {b}" for r, (mine, theirs) in enumerate(zip(our[1], their[1]))
               for c, (a, b) in enumerate(zip(mine, theirs)) if a != b]
    if any(len(mine) != len(theirs) for mine, theirs in zip(our[1], their[1])):
        squares.append("rows of another width")
    return (f"{len(squares)} squares differ: " + ", ".join(squares[:12])) if squares else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folders", nargs="+", metavar="FOLDER")
    parser.add_argument("--timeout", type=int, default=10)
    parser.add_argument("--peer-timeout", type=int, help="the peer's time limit (default: --timeout)")
    parser.add_argument("--cpus", help="run both sides under taskset -c CPUS")
    parser.add_argument("--peer-threads", type=int, default=1, help="clingo's -t N for the peer")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--match", default="", help="only puzzles whose file name holds this text")
    parser.add_argument("--states", help="keep the states made in this folder")
    parser.add_argument("--records", help="also write one tab-separated line per state to this file")
    parser.add_argument("--before", help="a build of ours before a change, run on each state right before ours")
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--peer", default=os.environ.get("MORUBIRA_PEER", os.path.join(REPO, "..", "shared", "peer")))
    args = parser.parse_args()
    limit, peer_limit = args.timeout, args.peer_timeout or args.timeout
    prefix = ["taskset", "-c", args.cpus] if args.cpus else []

    work = tempfile.TemporaryDirectory()
    out_dir = args.states or work.name
    os.makedirs(out_dir, exist_ok=True)
    show = os.path.join(work.name, "show.lp")
    with open(show, "w") as f:
        f.write("#show island/2.\n")

    rows, faults = [], []
    before_head = f" {'before':>9} {'s':>8}" if args.before else ""
    print(f"{'state':48} {'kind':>6}{before_head} {'ours':>9} {'s':>8} {'peer':>9} {'s':>8} {'ratio':>7} same", flush=True)
    for folder in args.folders:
        paths = sorted(os.path.join(root, f) for root, _, files in os.walk(folder)
                       for f in files if f.endswith(".txt") and args.match in f)
        for path in paths:
            for name, kind, state in states_of(path, args.seed, folder):
                label = os.path.join(os.path.basename(folder.rstrip("/")), name)
                file = os.path.join(out_dir, label.replace("/", "_")[:-len(".txt")] + f"_{kind}.txt")
                state.write(file)
                before = ours(args.before, prefix, file, limit) if args.before else None
                our = ours(args.cli, prefix, file, limit)
                their = peer(args, prefix, file, peer_limit, show)
                both = our[0] in ANSWERS and their[0] in ANSWERS
                why = difference(our, their) if both else None
                if before and before[0] in ANSWERS and their[0] in ANSWERS and difference(before, their):
                    why = (why + "; " if why else "") + "before: " + difference(before, their)
                sides = (("ours", our), ("peer", their)) + ((("before", before),) if before else ())
                for side, answer in sides:
                    if answer[0] not in ANSWERS + ("timeout",):
                        why = (why + "; " if why else "") + f"{side} gave no answer ({answer[0]})"
                if why:
                    faults.append(f"{label} {kind}: {why}")
                squares = state.rows * state.cols
                ratio = our[2] / their[2] if their[2] > 0 else float("inf")
                rows.append(dict(label=label, kind=kind, squares=squares, band=band_of(squares), ours=our[0],
                                 our_s=our[2], peer=their[0], peer_s=their[2], ratio=ratio, same=both and not why,
                                 differs=bool(why), before=before[0] if before else "",
                                 before_s=before[2] if before else 0.0,
                                 before_ratio=before[2] / their[2] if before and their[2] > 0 else float("inf")))
                same = "yes" if both and not why else ("NO" if why else "-")
                before_cols = f" {before[0]:>9} {before[2]:8.3f}" if before else ""
                print(f"{label[-48:]:48} {kind:>6}{before_cols} {our[0]:>9} {our[2]:8.3f} {their[0]:>9} "
                      f"{their[2]:8.3f} {ratio:7.3f} {same}", flush=True)

    if args.records:
        with open(args.records, "w") as f:
            f.write("state\tkind\tsquares\tours\tour_seconds\tpeer\tpeer_seconds\tratio\tsame\tbefore\tbefore_seconds\n")
            for r in rows:
                f.write(f"{r['label']}\t{r['kind']}\t{r['squares']}\t{r['ours']}\t{r['our_s']:.3f}\t"
                        f"{r['peer']}\t{r['peer_s']:.3f}\t{r['ratio']:.3f}\t{r['same']}\t{r['before']}\t"
                        f"{r['before_s']:.3f}\n")

    where = f"; under taskset -c {args.cpus}" if args.cpus else "; all CPUs"
    threads = f"; the peer with -t {args.peer_threads}" if args.peer_threads > 1 else ""
    print(f"\nTime limit {limit} s ours, {peer_limit} s the peer{where}{threads}; whole processes; "
          f"a time-out counts as its full time.")
    before_head = f" {'before t/o':>10} {'before med s':>12} {'before ratio':>12}" if args.before else ""
    print(f"{'band':>8} {'n':>4}{before_head} {'ours t/o':>9} {'peer t/o':>9} {'ours t/o, peer done':>20} "
          f"{'ours med s':>11} {'peer med s':>11} {'med ratio':>10} {'compared':>9} {'differ':>7}")
    for _, band in BANDS:
        members = [r for r in rows if r["band"] == band]
        if not members:
            continue
        before_cols = (f" {sum(m['before'] == 'timeout' for m in members):10} "
                       f"{median([m['before_s'] for m in members]):12.3f} "
                       f"{median([m['before_ratio'] for m in members]):12.3f}") if args.before else ""
        print(f"{band:>8} {len(members):4}{before_cols} {sum(m['ours'] == 'timeout' for m in members):9} "
              f"{sum(m['peer'] == 'timeout' for m in members):9} "
              f"{sum(m['ours'] == 'timeout' and m['peer'] in ANSWERS for m in members):20} "
              f"{median([m['our_s'] for m in members]):11.3f} {median([m['peer_s'] for m in members]):11.3f} "
              f"{median([m['ratio'] for m in members]):10.3f} "
              f"{sum(m['ours'] in ANSWERS and m['peer'] in ANSWERS for m in members):9} "
              f"{sum(m['differs'] for m in members):7}")

    return report(faults, "DIFFERENCE(S)", "No differences where both finished.")

if __name__ == "__main__":
    sys.exit(main())
