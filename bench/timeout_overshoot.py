#!/usr/bin/env python3
"""How far past its time limit a solve ends, as a user sees it.

  bench/timeout_overshoot.py [--cli PATH] [--before PATH] [--timeouts 1,5] [--repeat K] [--cpus LIST] FILE...

For every FILE and limit T, runs `/usr/bin/time -v morubira-cli solve --json
--timeout T FILE` K times (with --before, a second build right before it,
so both meet the same load) and prints one line per build, file and limit:
the verdict(s), the process's wall seconds (median and largest), how far the
largest lies past T, the solver's own `seconds` (largest) and the peak
resident memory (largest). With --cpus, each run is started under `taskset
-c LIST`. The CLI defaults to build/src/cli/morubira-cli in the repository,
or MORUBIRA_CLI.
"""
import argparse
import json
import os
import re
import statistics
import subprocess

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cli, path, limit, cpus):
    command = ["/usr/bin/time", "-v", cli, "solve", "--json", "--timeout", str(limit), path]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    done = subprocess.run(command, capture_output=True, text=True)
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", done.stderr)
    hours, minutes, seconds = wall.groups()
    wall_seconds = int(hours or 0) * 3600 + int(minutes) * 60 + float(seconds)
    peak_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))
    try:
        answer = json.loads(done.stdout)
        verdict, solver_seconds = answer["verdict"], answer["seconds"]
    except (ValueError, KeyError):
        verdict, solver_seconds = f"error {done.returncode}", float("nan")
    return verdict, wall_seconds, solver_seconds, peak_kb / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+")
    parser.add_argument("--cli", default=os.environ.get("MORUBIRA_CLI", os.path.join(REPO, "build/src/cli/morubira-cli")))
    parser.add_argument("--before")
    parser.add_argument("--timeouts", default="1,5")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--cpus")
    args = parser.parse_args()
    builds = ([("before", args.before)] if args.before else []) + [("after" if args.before else "ours", args.cli)]
    print("build\tfile\tT\tverdicts\twall median\twall max\tpast T\tsolver max\tpeak MB")
    for path in args.files:
        for limit in (float(t) for t in args.timeouts.split(",")):
            runs = {name: [] for name, _ in builds}
            for _ in range(args.repeat):
                for name, cli in builds:
                    runs[name].append(run(cli, path, limit, args.cpus))
            for name, _ in builds:
                got = runs[name]
                verdicts = ",".join(sorted(set(r[0] for r in got)))
                walls = [r[1] for r in got]
                print(f"{name}\t{os.path.basename(path)}\t{limit:g}\t{verdicts}\t{statistics.median(walls):.2f}\t"
                      f"{max(walls):.2f}\t{max(walls) - limit:+.2f}\t{max(r[2] for r in got):.2f}\t"
                      f"{max(r[3] for r in got):.0f}", flush=True)


if __name__ == "__main__":
    main()
