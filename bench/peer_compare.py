#!/usr/bin/env python3
"""Our solver side by side with the peer, puzzle by puzzle.

  bench/peer_compare.py [--timeout T] [--peer-timeout P] [--repeat K] [--cpus LIST] [--cli PATH] [--before PATH] [--peer DIR] [--records FILE] [--match TEXT] FOLDER...

For every puzzle text (*.txt) under each FOLDER (with --match, only those whose
name holds TEXT, such as one series of a set), runs `morubira-cli solve --json --no-grade
--timeout T FILE` and right after it `clingo-solve FILE T` from the peer's
folder, and measures both as whole processes. Prints one line per puzzle
(verdicts, seconds, ratio ours / peer), then per set and size band (up to 100,
101-300, 301-600, over 600 squares) the median seconds of each side, the median
ratio, the time-outs of each side and the disagreements. Two answers that differ where neither
timed out are a disagreement: each is printed on stderr and the exit code is 1.

With --peer-timeout P the peer gets P seconds instead of T: a ratio against a
peer that timed out only bounds how far apart the two are, and a longer
limit for the peer alone measures it.

With --repeat K, each puzzle is run K times on each side, one side after
the other in turn, and each side's seconds are the median of its K runs: a
puzzle answered in a few hundredths of a second varies by a third from one
run to the next with the machine's load, on either side. Every verdict of
every run counts for the disagreements.

With --before PATH, a second build of ours (the one before a change) runs on
each puzzle right before ours, so before, after and the peer meet the same
load puzzle by puzzle; its columns come first.

With --cpus LIST (as taskset takes it, such as 0,1), every run of every side
is started under `taskset -c LIST`, as in a container limited to those
processors: both sides meet the same few cores.

The peer is only a yardstick; its folder defaults to ../shared/peer beside the
repository, or MORUBIRA_PEER. The CLI defaults to build/src/cli/morubira-cli in
the repository, or MORUBIRA_CLI.
"""
import argparse
import json
import os
import statistics
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from side_by_side import BANDS, band_of, median, report, timed  # noqa: E402


def board_squares(path):
    with open(path, "rb") as f:
        header = f.readline().decode("ascii", "replace")
    return int(header[0:4]) * int(header[4:8])


CPUS = []


def timed_on_cpus(command, limit):
    """Runs a command on the processors of --cpus, if given: (stdout or None when it had to be killed,
    whole-process seconds)."""
    return timed((["taskset", "-c", CPUS[0]] if CPUS else []) + command, limit)


def ours(cli, path, limit):
    # The grade's reasoning is not the solver's work: left out of the timing.
    out, seconds = timed_on_cpus([cli, "solve", path, "--json", "--no-grade", "--timeout", str(limit)], limit + 30)
    if out is None:
        return "timeout", seconds
    try:
        return json.loads(out)["verdict"], seconds
    except (ValueError, KeyError):
        return "error", seconds


def peer(peer_dir, path, limit):
    out, seconds = timed_on_cpus([os.path.join(peer_dir, "clingo-solve"), path, str(limit)], limit + 30)
    if out is None or not out.split():
        return ("timeout" if out is None else "error"), seconds
    return out.split()[0], seconds


def settled(side_runs):
    """One side's runs of a puzzle: its verdict and its median seconds. A run that timed out or gave no
    verdict stands for the side, so a time-out in any run is counted."""
    verdicts = [v for v, _ in side_runs]
    verdict = next((v for v in verdicts if v not in ("none", "unique", "multiple")), verdicts[0])
    return verdict, statistics.median(s for _, s in side_runs)


def puzzles_under(folder, match=""):
    found = []
    for root, _, files in os.walk(folder):
        found += [os.path.join(root, f) for f in files if f.endswith(".txt") and match in f]
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folders", nargs="+", metavar="FOLDER")
    parser.add_argument("--timeout", type=int, default=60)
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--peer", default=os.environ.get("MORUBIRA_PEER", os.path.join(REPO, "..", "shared", "peer")))
    parser.add_argument("--records", help="also write one tab-separated line per puzzle to this file")
    parser.add_argument("--match", default="", help="only puzzles whose file name holds this text")
    parser.add_argument("--peer-timeout", type=int, help="the peer's time limit (default: --timeout)")
    parser.add_argument("--before", help="a build of ours before a change, run on each puzzle right before ours")
    parser.add_argument("--repeat", type=int, default=1, help="runs of each side per puzzle; each side's median counts")
    parser.add_argument("--cpus", help="run every side under taskset -c CPUS")
    args = parser.parse_args()
    if args.cpus:
        CPUS.append(args.cpus)
    limit = args.timeout
    peer_limit = args.peer_timeout or limit

    rows = []
    disagreements = []
    before_head = f" {'before':>9} {'s':>8}" if args.before else ""
    print(f"{'puzzle':52}{before_head} {'ours':>9} {'s':>8} {'peer':>9} {'s':>8} {'ratio':>8}", flush=True)
    for folder in args.folders:
        for path in puzzles_under(folder, args.match):
            squares = board_squares(path)
            runs = {"before": [], "ours": [], "peer": []}
            for _ in range(max(args.repeat, 1)):
                if args.before:
                    runs["before"].append(ours(args.before, path, limit))
                runs["ours"].append(ours(args.cli, path, limit))
                runs["peer"].append(peer(args.peer, path, peer_limit))
            before_verdict, before_seconds = settled(runs["before"]) if args.before else (None, 0.0)
            our_verdict, our_seconds = settled(runs["ours"])
            peer_verdict, peer_seconds = settled(runs["peer"])
            ratio = our_seconds / peer_seconds if peer_seconds > 0 else float("inf")
            name = os.path.relpath(path, folder)
            rows.append(dict(set=folder.rstrip("/"), name=name, squares=squares, band=band_of(squares),
                             ours=our_verdict, our_s=our_seconds, peer=peer_verdict, peer_s=peer_seconds, ratio=ratio,
                             before=before_verdict, before_s=before_seconds,
                             before_ratio=before_seconds / peer_seconds if peer_seconds > 0 else float("inf")))
            before_cols = f" {before_verdict:>9} {before_seconds:8.3f}" if args.before else ""
            print(f"{os.path.join(folder.rstrip('/'), name)[-52:]:52}{before_cols} {our_verdict:>9} {our_seconds:8.3f} "
                  f"{peer_verdict:>9} {peer_seconds:8.3f} {ratio:8.2f}", flush=True)
            decided = {"none", "unique", "multiple"}
            answered = [v for side in runs.values() for v, _ in side if v in decided]
            rows[-1]["disagrees"] = len(set(answered)) > 1
            if rows[-1]["disagrees"]:
                before_said = f", before {before_verdict}" if args.before else ""
                disagreements.append(f"{path}: ours {our_verdict}, peer {peer_verdict}{before_said}")
            sides = (("ours", our_verdict), ("peer", peer_verdict)) + ((("before", before_verdict),) if args.before else ())
            for side, verdict in sides:
                if verdict not in decided | {"timeout"}:
                    disagreements.append(f"{path}: {side} gave no verdict ({verdict})")

    if args.records:
        with open(args.records, "w") as f:
            f.write("set\tpuzzle\tsquares\tours\tour_seconds\tpeer\tpeer_seconds\tratio\tbefore\tbefore_seconds\n")
            for r in rows:
                f.write(f"{r['set']}\t{r['name']}\t{r['squares']}\t{r['ours']}\t{r['our_s']:.3f}\t"
                        f"{r['peer']}\t{r['peer_s']:.3f}\t{r['ratio']:.3f}\t{r['before'] or ''}\t{r['before_s']:.3f}\n")

    repeats = f"; the median of {args.repeat} runs per puzzle and side" if args.repeat > 1 else ""
    cpus = f"; every run on CPUs {args.cpus}" if args.cpus else ""
    print(f"\nTime limit {limit:g} s ours, {peer_limit:g} s the peer; seconds are whole processes{repeats}{cpus}; "
          "a time-out counts as its full time.")
    before_head = f" {'before med s':>12} {'before ratio':>12} {'before t/o':>10}" if args.before else ""
    print(f"{'set':28} {'band':>8} {'n':>4}{before_head} {'ours med s':>11} {'peer med s':>11} {'med ratio':>10} "
          f"{'ours t/o':>9} {'peer t/o':>9} {'disagree':>9}")
    groups = {}
    for r in rows:
        groups.setdefault((r["set"], r["band"]), []).append(r)
        groups.setdefault(("all", r["band"]), []).append(r)
    order = [name for _, name in BANDS]
    for (set_name, band), members in sorted(groups.items(), key=lambda g: (g[0][0] == "all", g[0][0], order.index(g[0][1]))):
        before_cols = (f" {median([m['before_s'] for m in members]):12.3f} "
                       f"{median([m['before_ratio'] for m in members]):12.2f} "
                       f"{sum(m['before'] == 'timeout' for m in members):10}") if args.before else ""
        print(f"{set_name[-28:]:28} {band:>8} {len(members):4}{before_cols} "
              f"{median([m['our_s'] for m in members]):11.3f} {median([m['peer_s'] for m in members]):11.3f} "
              f"{median([m['ratio'] for m in members]):10.2f} "
              f"{sum(m['ours'] == 'timeout' for m in members):9} {sum(m['peer'] == 'timeout' for m in members):9} "
              f"{sum(m['disagrees'] for m in members):9}")

    return report(disagreements, "DISAGREEMENT(S)", "No disagreements.")

if __name__ == "__main__":
    sys.exit(main())
