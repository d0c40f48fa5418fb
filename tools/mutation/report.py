"""What the pass prints: each mutant as it is judged, then the list's problems, the survivors
and a table of the score per folder."""

import collections


def progress(index, total, mutant):
    label = "SURVIVED" if mutant.outcome == "passed" else mutant.outcome
    print(f"[{index}/{total}] {label:14} {mutant.path}: {mutant.what}", flush=True)


def killed(mutant):
    return mutant.outcome in ("killed", "timeout")


def summary(mutants, seconds):
    """Prints the summary; True when every mutant applied and none survived."""
    survivors = [m for m in mutants if m.outcome == "passed"]
    unusable = [m for m in mutants if not killed(m) and m.outcome != "passed"]
    print()
    for m in unusable:
        print(f"{m.outcome}: {m.path}: {m.what} (list line {m.line})")
    for m in survivors:
        print(f"survivor: {m.path}: {m.what}\n    - {m.original.strip()}\n"
              f"    + {m.replacement.strip()}")
    print("\n| folder | killed | of | score |\n|---|--:|--:|--:|")
    by_folder = collections.defaultdict(list)
    for m in mutants:
        if m not in unusable:
            by_folder[m.folder].append(m)
    for folder in sorted(by_folder):
        tried = by_folder[folder]
        dead = sum(killed(m) for m in tried)
        print(f"| {folder}/ | {dead} | {len(tried)} | {100.0 * dead / len(tried):.1f}% |")
    tried = len(mutants) - len(unusable)
    dead = tried - len(survivors)
    score = 100.0 * dead / tried if tried else 0.0
    print(f"\nscore: {dead} of {tried} mutants killed ({score:.1f}%), {len(survivors)} "
          f"survived, {len(unusable)} not run; {seconds:.0f} s")
    return not survivors and not unusable
