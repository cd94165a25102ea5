#!/usr/bin/env python3
"""How puzzle sets grade: the count of each grade per set, the median
trials of its graded puzzles, and among its 超級 puzzles the median squares
left to the search and search nodes, from `morubira-cli solve --json`.

    bench/grade_table.py [--cli build/src/cli/morubira-cli] [--timeout S] SET...

A set is a folder; every *.txt below it is a puzzle. Puzzles that are not
unique (or time out) are counted apart, never graded.
"""
import argparse
import json
import pathlib
import statistics
import subprocess
import sys

GRADES = ["入門", "初級", "中級", "上級", "超級"]


def grade_of(cli, path, timeout):
    run = subprocess.run([cli, "solve", str(path), "--json", "--timeout", str(timeout)],
                         capture_output=True, text=True, check=False)
    try:
        answer = json.loads(run.stdout)
    except json.JSONDecodeError:
        return None
    if answer.get("verdict") != "unique" or "grade" not in answer:
        return None
    return answer["grade"], answer["grade_counts"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/src/cli/morubira-cli")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("sets", nargs="+")
    args = parser.parse_args()

    print("| set | n | " + " | ".join(GRADES) + " | not graded | median trials | 超級: median open | 超級: median nodes |")
    print("|---|---|" + "---|" * (len(GRADES) + 4))
    for folder in args.sets:
        counts = dict.fromkeys(GRADES, 0)
        ungraded = 0
        trials, opened, nodes = [], [], []
        files = sorted(pathlib.Path(folder).rglob("*.txt"))
        for path in files:
            graded = grade_of(args.cli, path, args.timeout)
            if graded is None:
                ungraded += 1
                print(f"not graded: {path}", file=sys.stderr)
                continue
            grade, detail = graded
            counts[grade] += 1
            trials.append(detail["trials"])
            if grade == GRADES[-1]:
                opened.append(detail["open_after_trials"])
                nodes.append(detail["search_nodes"])
        med = lambda xs: statistics.median(xs) if xs else "-"
        print(f"| {folder} | {len(files)} | " + " | ".join(str(counts[g]) for g in GRADES) +
              f" | {ungraded} | {med(trials)} | {med(opened)} | {med(nodes)} |", flush=True)


if __name__ == "__main__":
    main()
