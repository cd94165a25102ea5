"""What the set scripts share: the puzzle text, both exact methods' verdicts
on a file (our solver and the peer's clingo, each once), and the record
folders of a size with their tables."""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
DECIDED = {"none", "unique", "multiple"}


def puzzle_text(rows, cols, clues):
    lines = [f"{rows:4d}{cols:4d}"]
    for r in range(rows):
        lines.append("".join(DIGITS[clues[r * cols + c]] if r * cols + c in clues else "." for c in range(cols)))
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def clues_of(path):
    lines = open(path, "rb").read().decode("ascii").split("\r\n")
    rows, cols = int(lines[0][0:4]), int(lines[0][4:8])
    return [DIGITS.index(ch) for line in lines[1:1 + rows] for ch in line[:cols] if ch != "."]


def timed(command, limit, stdin=None):
    """(stdout, or None when the command ran 30 s past its limit, whole-process seconds)."""
    start = time.perf_counter()
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=limit + 30, input=stdin).stdout
    except subprocess.TimeoutExpired:
        out = None
    return out, time.perf_counter() - start


def ours(cli, path, limit):
    """Our solver's answer as its JSON ("verdict", "solutions", "grade" when
    unique), with "wall_seconds" the whole process took."""
    out, seconds = timed([cli, "solve", path, "--json", "--timeout", str(limit)], limit)
    try:
        result = json.loads(out)
    except (TypeError, ValueError):
        result = {"verdict": "timeout" if out is None else "error"}
    result["wall_seconds"] = seconds
    return result


def peer(peer_dir, path, limit):
    out, seconds = timed([os.path.join(peer_dir, "clingo-solve"), path, str(limit)], limit)
    return (out.split()[0] if out and out.split() else "timeout" if out is None else "error"), seconds


class Verdicts:
    """Both methods on one file; a contradiction stops the script."""

    def __init__(self, args, path):
        self.ours = ours(args.cli, path, args.seconds)
        self.peer, self.peer_seconds = peer(args.peer, path, args.seconds)
        both = (self.ours["verdict"], self.peer)
        if set(both) <= DECIDED and both[0] != both[1]:
            sys.exit(f"DISAGREEMENT on {path}: ours {both[0]}, peer {both[1]}")
        self.proved = "unique" in both and "multiple" not in both

    def columns(self):
        return (f"{self.ours['verdict']}\t{self.ours['wall_seconds']:.3f}\t{self.ours.get('grade', '-')}\t"
                f"{self.peer}\t{self.peer_seconds:.3f}")


VERDICT_HEADER = "ours\tour_seconds\tgrade\tpeer\tpeer_seconds"


class Records:
    """The kept puzzles of a size in puzzles/composer/SIZE, their drafts in
    puzzles/composer-drafts/SIZE, one table of attempts beside the puzzles
    and one of draft verdicts beside the drafts. A fresh set starts both
    tables anew; a continued one appends to them."""

    def __init__(self, size, table, attempt_header, draft_table, append=False):
        self.kept_dir = os.path.join(HERE, "composer", size)
        self.draft_dir = os.path.join(HERE, "composer-drafts", size)
        os.makedirs(self.kept_dir, exist_ok=True)
        os.makedirs(self.draft_dir, exist_ok=True)
        self.attempts = os.path.join(self.kept_dir, table)
        self.drafts = os.path.join(self.draft_dir, draft_table)
        for path, header in ((self.attempts, attempt_header), (self.drafts, f"draft\t{VERDICT_HEADER}")):
            if append and os.path.exists(path):
                with open(path) as f:
                    if f.readline().rstrip("\n") != header:
                        sys.exit(f"{path} has other columns than this script writes")
                continue
            with open(path, "w") as f:
                f.write(header + "\n")

    def recorded_attempts(self):
        """The attempt numbers of the table's lines."""
        with open(self.attempts) as f:
            return [int(line.split("\t", 1)[0]) for line in f.readlines()[1:] if line.strip()]

    def attempt(self, line):
        print(line, flush=True)
        with open(self.attempts, "a") as f:
            f.write(line + "\n")

    def keep(self, args, name, solution_rows, draft_path):
        """Writes NAME.solution ('#' wall, '.' island) and records the draft's verdicts."""
        with open(os.path.join(self.kept_dir, name[:-4] + ".solution"), "w") as f:
            f.write("".join(row + "\n" for row in solution_rows))
        with open(self.drafts, "a") as f:
            f.write(f"{name}\t{Verdicts(args, draft_path).columns()}\n")


def add_method_arguments(parser):
    parser.add_argument("--seconds", type=int, default=60, help="time for each exact method on a finished puzzle")
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--peer", default=os.environ.get("MORUBIRA_PEER", os.path.join(REPO, "..", "shared", "peer")))
