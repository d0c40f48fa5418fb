#!/usr/bin/env python3
"""Measures the tests by single-line faults: applies each mutant of a list to a copy of the
sources, rebuilds that copy incrementally, runs the tests of the mutant's folder (the engine,
text and press tests; for ui/ the window's in-process tests; for search/ the provider's), and
prints the mutants that every test let through, with the score per folder. The list's format is
described in tools/mutation/mutants.py. Usage:

    tools/mutate.sh [--list FILE] [--only WORD] [--timeout SECONDS] [--build DIR] [--tree REV]
    tools/mutate.sh --check [--strict]

--tree REV mutates the sources as they stand in commit REV rather than in the working tree, to
measure the tests of an earlier state with today's list. --check only reports the mutants that
no longer apply: a stale one (its text or function is gone) is reported, and fails the check only
with --strict, as the full test run asks; an ambiguous one always fails it.
"""

import argparse
import os
import signal
import sys
import time

from mutation import mutants as listing
from mutation import report, runner, tree

# The exit code that ctest counts as a skipped test: the list has stale entries, nothing worse.
STALE = 77


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--list", default=os.path.join(tree.ROOT, "tools", "mutants.txt"))
    parser.add_argument("--only", help="run only the mutants whose file or text holds WORD")
    parser.add_argument("--folder", action="append",
                        help="run only the mutants of this folder (engine, ui, search...)")
    parser.add_argument("--timeout", type=float, default=120.0,
                        help="seconds the tests may take for one mutant (default 120)")
    parser.add_argument("--jobs", type=int, default=2, help="build and test jobs (default 2)")
    parser.add_argument("--build", default=os.path.join(tree.ROOT, "build-mutate"))
    parser.add_argument("--tree", help="mutate the sources of this commit")
    parser.add_argument("--check", action="store_true",
                        help="only report the mutants whose text is stale or ambiguous")
    parser.add_argument("--strict", action="store_true", help="with --check: stale fails too")
    return parser.parse_args()


def selected(args):
    mutants = listing.read_list(args.list)
    if args.folder:
        mutants = [m for m in mutants if m.folder in args.folder]
    if args.only:
        mutants = [m for m in mutants
                   if args.only in m.path or args.only in m.original or args.only in m.what]
    return mutants


def problem(mutant, source_dir):
    text = tree.read(source_dir, mutant.path)
    # A file renamed or removed leaves its mutants stale, as a reworded line does.
    return "stale" if text is None else listing.locate(mutant, text)[1]


def check(args, mutants):
    """Reads the working tree in place (or a copy of --tree): copies and builds nothing."""
    source_dir = os.path.join(args.build, "src") if args.tree else tree.ROOT
    if args.tree:
        tree.sync_copy(source_dir, args.tree)
    unusable = [(m, problem(m, source_dir)) for m in mutants]
    unusable = [(m, why) for m, why in unusable if why]
    for m, why in unusable:
        print(f"{why}: {m.path}: {m.what} (list line {m.line})")
    print(f"{len(mutants) - len(unusable)} of {len(mutants)} mutants apply")
    if any(why != "stale" for _, why in unusable) or (unusable and args.strict):
        return 1
    return STALE if unusable else 0


def prepare(args, folders):
    """The copy and its build, with the tests of the unmutated sources passing."""
    source_dir = os.path.join(args.build, "src")
    tree.sync_copy(source_dir, args.tree)
    build_dir = runner.configure(source_dir)
    code, output = runner.build(build_dir, folders, args.jobs)
    if code != 0:
        sys.exit("the unmutated sources do not build:\n" + output)
    for folder in sorted(folders):
        outcome, detail = runner.run_tests(build_dir, folder, args.timeout * 5, args.jobs)
        if outcome != "passed":
            sys.exit(f"the unmutated sources fail the tests of {folder}/ ({outcome}): {detail}")
    return source_dir, build_dir


def judge(mutant, source_dir, build_dir, args):
    """Applies one mutant, rebuilds, runs its folder's tests and puts the file back."""
    text = tree.read(source_dir, mutant.path)
    if text is None:
        mutant.outcome = "no such file"
        return
    span, why = listing.locate(mutant, text)
    if span is None:
        mutant.outcome = why
        return
    try:
        tree.write(source_dir, mutant.path, listing.apply(mutant, text, span))
        code, _ = runner.build(build_dir, {mutant.folder}, args.jobs)
        if code != 0:
            mutant.outcome = "does not build"
        else:
            mutant.outcome, mutant.detail = runner.run_tests(build_dir, mutant.folder,
                                                             args.timeout, args.jobs)
    finally:
        tree.write(source_dir, mutant.path, text)


def in_build_order(mutants):
    """One file at a time, in the order the list names them, so that the file is rebuilt once
    per mutant and once more when it is put back; headers last, since each of their mutants
    rebuilds every file that reads them."""
    first_seen = {}
    for m in mutants:
        first_seen.setdefault(m.path, len(first_seen))
    return sorted(mutants, key=lambda m: (m.path.endswith(".h"), first_seen[m.path]))


def main():
    # A termination puts the mutated file back, as the end of a mutant does.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    args = arguments()
    mutants = selected(args)
    if args.check:
        return check(args, mutants)
    started = time.monotonic()
    source_dir, build_dir = prepare(args, {m.folder for m in mutants})
    print(f"unmutated build and tests: {time.monotonic() - started:.0f} s", flush=True)
    mutants = in_build_order(mutants)
    for index, mutant in enumerate(mutants, 1):
        judge(mutant, source_dir, build_dir, args)
        report.progress(index, len(mutants), mutant)
    return 0 if report.summary(mutants, time.monotonic() - started) else 1


if __name__ == "__main__":
    sys.exit(main())
