"""What the side-by-side scripts (peer_compare.py, analyze_compare.py) share: the size bands, whole-process
timing with a kill past the limit, medians, and the closing list of problems."""
import statistics
import subprocess
import sys
import time

BANDS = [(100, "<=100"), (300, "101-300"), (600, "301-600"), (None, ">600")]


def band_of(squares):
    for limit, name in BANDS:
        if limit is None or squares <= limit:
            return name
    return BANDS[-1][1]


def timed(command, kill_after, stdin=None):
    """Runs a command: (stdout, or None when it had to be killed after kill_after seconds; whole-process seconds)."""
    start = time.perf_counter()
    try:
        done = subprocess.run(command, input=stdin, capture_output=True, text=True, timeout=kill_after)
        return done.stdout, time.perf_counter() - start
    except subprocess.TimeoutExpired:
        return None, time.perf_counter() - start


def median(values):
    return statistics.median(values) if values else float("nan")


def report(problems, title, none_text):
    """Lists the problems on stderr under title and returns 1, or prints none_text and returns 0."""
    if problems:
        print(f"\n{len(problems)} {title}:", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    print("\n" + none_text)
    return 0
