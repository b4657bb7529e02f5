"""The command line the source checks of tools/ share: check a source tree and report."""

import os
import sys


def run(check, name, passed, failed):
    """Runs check(root) on the tree named by the first argument (default: this repository).

    check returns a list of problem lines; they go to stderr with a count ("<n> <failed>"), else
    "<passed>" goes to stdout. Returns the exit status: 0 without problems, 1 with some.
    """
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{name}: {len(problems)} {failed}", file=sys.stderr)
        return 1
    print(f"{name}: {passed}")
    return 0
