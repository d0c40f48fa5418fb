#!/usr/bin/env python3
"""Prints the build targets that the tests which ctest selects need, one a line.

    scripts/test_targets.py BUILD [CTEST SELECTION...]    e.g. build-test -LE 'x_server|package'

A test needs its own executable and every program of the build that its command line names;
a test that GoogleTest's discovery has not listed yet stands as TARGET_NOT_BUILT. A target is
known by its file name, which is the target's name throughout this project.
"""
import json
import os
import subprocess
import sys


def targets(build):
    listing = subprocess.run(["cmake", "--build", build, "--target", "help"], check=True,
                             capture_output=True, text=True).stdout
    names = set()
    for line in listing.splitlines():
        # Makefiles print "... NAME", Ninja prints "NAME: phony".
        name = line[4:].split()[0] if line.startswith("... ") else line.split(":")[0]
        if name:
            names.add(name)
    return names


def main():
    build, selection = sys.argv[1], sys.argv[2:]
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", *selection],
                             check=True, capture_output=True, text=True).stdout
    known = targets(build)
    needed = set()
    for test in json.loads(listing)["tests"]:
        for word in test.get("command") or []:
            name = os.path.basename(word)
            name = name[: -len("_NOT_BUILT")] if name.endswith("_NOT_BUILT") else name
            if name in known:
                needed.add(name)
    print("\n".join(sorted(needed)))


if __name__ == "__main__":
    main()
