#!/usr/bin/env python3
"""Measures the tests by single-line faults: applies each mutant of a list to a copy of the
sources, rebuilds that copy incrementally, runs the engine, text and press tests, and prints the
mutants that every test let through, with the score.

The list (tools/mutants.txt by default) holds one block per mutant:

    @ engine/Evaluator.cpp: what the fault is
    - exact text of one line of that file, found exactly once
    + its replacement (may be empty)

"@ engine/Evaluator.cpp#2: ..." picks the second of several lines that hold the text. A mutant
whose text is no longer found is reported as stale, one found on more lines than it says as
ambiguous; neither is run. Lines starting with # are comments. Usage:

    tools/mutate.sh [--list FILE] [--only WORD] [--timeout SECONDS] [--build DIR] [--tree REV]

--tree REV mutates the sources as they stand in commit REV rather than in the working tree, to
measure the tests of an earlier state with today's list.
"""

import argparse
import dataclasses
import os
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = [
    "tests/engine/tallywick_engine_tests",
    "tests/text/tallywick_text_tests",
    "tests/press/tallywick_press_tests",
]
TARGETS = ["tallywick_engine_tests", "tallywick_text_tests", "tallywick_press_tests"]


@dataclasses.dataclass
class Mutant:
    path: str
    what: str
    original: str
    replacement: str
    line: int  # of the list, for messages
    occurrence: int = 0  # which of the lines holding the text; 0: the only one
    outcome: str = ""
    detail: str = ""


def read_list(list_path):
    mutants = []
    current = None
    with open(list_path, encoding="utf-8") as listing:
        for number, raw in enumerate(listing, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("@ "):
                path, _, what = line[2:].partition(":")
                path, _, occurrence = path.strip().partition("#")
                current = Mutant(path, what.strip(), None, None, number,
                                 occurrence=int(occurrence or 0))
                mutants.append(current)
            elif line.startswith("-") and current and current.original is None:
                current.original = line[2:] if line.startswith("- ") else line[1:]
            elif line.startswith("+") and current and current.replacement is None:
                current.replacement = line[2:] if line.startswith("+ ") else line[1:]
            else:
                sys.exit(f"{list_path}:{number}: expected '@ file: what', '- text' or '+ text'")
    for m in mutants:
        if m.original is None or m.replacement is None or not m.original:
            sys.exit(f"{list_path}:{m.line}: a mutant needs a '-' line and a '+' line")
    return mutants


def git(*arguments):
    return subprocess.run(["git", *arguments], cwd=ROOT, check=True, capture_output=True).stdout


def tracked_files(tree):
    listing = git("ls-tree", "-r", "-z", "--name-only", tree) if tree else git("ls-files", "-z")
    return [f for f in listing.decode().split("\0") if f]


def contents(relative, tree):
    if tree:
        return git("show", f"{tree}:{relative}")
    path = os.path.join(ROOT, relative)
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as source:
        return source.read()


def sync_copy(source_dir, tree):
    """Makes source_dir a copy of the tracked files, rewriting only those that differ, so that
    the build after it is incremental."""
    wanted = set()
    for relative in tracked_files(tree):
        data = contents(relative, tree)
        if data is None:
            continue
        wanted.add(relative)
        target = os.path.join(source_dir, relative)
        if os.path.exists(target):
            with open(target, "rb") as present:
                if present.read() == data:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as copy:
            copy.write(data)
    # Files of another state would still be built.
    for folder, _, files in os.walk(source_dir):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, source_dir) not in wanted:
                os.remove(path)


def run(command, timeout=None, cwd=None):
    """The exit code and output; None on a timeout. The command and everything it started end
    with it, so that no compiler of an interrupted build writes an object afterwards."""
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, errors="replace",
                               start_new_session=True)
    try:
        output, _ = process.communicate(timeout=timeout)
        return process.returncode, output
    except subprocess.TimeoutExpired:
        return None, ""
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def configure(source_dir, build_dir):
    if os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        return
    code, output = run(["cmake", "-S", source_dir, "-B", build_dir,
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        # No debug information, and tests found when ctest runs rather than
                        # after every link: both only cost time here.
                        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2",
                        "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST",
                        "-DTALLYWICK_BUILD_UI=OFF", "-DTALLYWICK_WERROR=OFF"])
    if code != 0:
        sys.exit("configuring the mutation build failed:\n" + output)


def build(build_dir):
    return run(["cmake", "--build", build_dir, "-j2", "--target", *TARGETS])


def first_failure(output):
    for line in output.splitlines():
        if line.startswith("[  FAILED  ]") or "Failure" in line:
            return line.strip()
    return output.strip().splitlines()[-1] if output.strip() else ""


def run_tests(build_dir, timeout):
    """'passed', or how the tests caught the mutant."""
    deadline = time.monotonic() + timeout
    for test in TESTS:
        left = deadline - time.monotonic()
        if left <= 0:
            return "timeout", test
        code, output = run([os.path.join(build_dir, test), "--gtest_brief=1",
                            "--gtest_fail_fast"], timeout=left, cwd=build_dir)
        if code is None:
            return "timeout", os.path.basename(test)
        if code != 0:
            return "killed", f"{os.path.basename(test)}: {first_failure(output)}"
    return "passed", ""


def locate(mutant, source_dir):
    path = os.path.join(source_dir, mutant.path)
    if not os.path.isfile(path):
        return None, "no such file"
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    found = [i for i, line in enumerate(lines) if mutant.original in line]
    if not found or len(found) < mutant.occurrence:
        return None, "stale"
    if mutant.occurrence:
        at = found[mutant.occurrence - 1]
    elif len(found) > 1:
        return None, "ambiguous"
    else:
        at = found[0]
    if lines[at].count(mutant.original) > 1:
        return None, "ambiguous"
    return (lines, at), ""


def main():
    # A termination puts the mutated file back, as the end of a mutant does.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--list", default=os.path.join(ROOT, "tools", "mutants.txt"))
    parser.add_argument("--only", help="run only the mutants whose file or text holds WORD")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds the tests may take for one mutant (default 60)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build-mutate"))
    parser.add_argument("--tree", help="mutate the sources of this commit")
    parser.add_argument("--check", action="store_true",
                        help="only report the mutants whose text is stale or ambiguous")
    args = parser.parse_args()

    mutants = read_list(args.list)
    if args.only:
        mutants = [m for m in mutants
                   if args.only in m.path or args.only in m.original or args.only in m.what]
    if args.check:
        # The working tree as it stands, read in place: the check copies and builds nothing.
        source_dir = os.path.join(args.build, "src") if args.tree else ROOT
        if args.tree:
            sync_copy(source_dir, args.tree)
        unusable = [(m, locate(m, source_dir)[1]) for m in mutants if locate(m, source_dir)[1]]
        for m, problem in unusable:
            print(f"{problem}: {m.path}: {m.what} (list line {m.line})")
        print(f"{len(mutants) - len(unusable)} of {len(mutants)} mutants apply")
        return 1 if unusable else 0
    source_dir = os.path.join(args.build, "src")
    build_dir = os.path.join(args.build, "build")
    sync_copy(source_dir, args.tree)
    configure(source_dir, build_dir)

    started = time.monotonic()
    code, output = build(build_dir)
    if code != 0:
        sys.exit("the unmutated sources do not build:\n" + output)
    outcome, detail = run_tests(build_dir, args.timeout * 5)
    if outcome != "passed":
        sys.exit(f"the unmutated sources fail their tests ({outcome}): {detail}")
    print(f"unmutated build and tests: {time.monotonic() - started:.0f} s", flush=True)

    # One file at a time, in the order the list names them, so that the file is rebuilt once per
    # mutant and once more when it is put back; headers last, since each of their mutants
    # rebuilds every file that reads them.
    first_seen = {}
    for m in mutants:
        first_seen.setdefault(m.path, len(first_seen))
    mutants.sort(key=lambda m: (m.path.endswith(".h"), first_seen[m.path]))
    for index, mutant in enumerate(mutants, 1):
        place, problem = locate(mutant, source_dir)
        if place is None:
            mutant.outcome = problem
        else:
            lines, at = place
            path = os.path.join(source_dir, mutant.path)
            original_line = lines[at]
            lines[at] = original_line.replace(mutant.original, mutant.replacement)
            try:
                with open(path, "w", encoding="utf-8") as source:
                    source.write("\n".join(lines))
                code, output = build(build_dir)
                if code != 0:
                    mutant.outcome = "does not build"
                else:
                    mutant.outcome, mutant.detail = run_tests(build_dir, args.timeout)
            finally:
                lines[at] = original_line
                with open(path, "w", encoding="utf-8") as source:
                    source.write("\n".join(lines))
            mutant.detail = mutant.detail or f"line {at + 1}"
        label = "SURVIVED" if mutant.outcome == "passed" else mutant.outcome
        print(f"[{index}/{len(mutants)}] {label:14} {mutant.path}: {mutant.what}", flush=True)

    killed = [m for m in mutants if m.outcome in ("killed", "timeout")]
    survivors = [m for m in mutants if m.outcome == "passed"]
    unusable = [m for m in mutants if m not in killed and m not in survivors]
    print()
    for m in unusable:
        print(f"{m.outcome}: {m.path}: {m.what} (list line {m.line})")
    for m in survivors:
        print(f"survivor: {m.path}: {m.what}\n    - {m.original.strip()}\n    + "
              f"{m.replacement.strip()}")
    tried = len(killed) + len(survivors)
    score = 100.0 * len(killed) / tried if tried else 0.0
    print(f"\nscore: {len(killed)} of {tried} mutants killed ({score:.1f}%), "
          f"{len(survivors)} survived, {len(unusable)} not run; "
          f"{time.monotonic() - started:.0f} s")
    return 1 if survivors or unusable else 0


if __name__ == "__main__":
    sys.exit(main())
