#!/usr/bin/env python3
"""Checks every include of the product's sources against the layers that the README states.

    tools/check_layers.py [ROOT]

The README's table "| layer | may include |" names each layer (a folder, or files of one) and
the layers below it that its files may include; a layer's files may always include each other.
A file belongs to the first row that names it, so the rows for single files come before their
folder's. Prints every include that points up or across, and fails on any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ROW = re.compile(r"^\|\s*(.+?)\s*\|\s*(.+?)\s*\|\s*$")
NAME = re.compile(r"`([^`]+)`")


def layers(readme):
    """The README's rows in table order: (the names of the layer, the names it may include)."""
    rows, inside = [], False
    for line in readme.splitlines():
        if re.match(r"^\|\s*layer\s*\|\s*may include\s*\|", line):
            inside = True
            continue
        if inside:
            match = ROW.match(line)
            if not match:
                break
            if set(match.group(1)) <= set("-: "):
                continue
            rows.append((NAME.findall(match.group(1)), NAME.findall(match.group(2))))
    return rows


def matches(name, path):
    """Whether a layer name ("engine/", "ui/frmFunCal.*", "ui/main.cpp") covers path."""
    if name.endswith("/"):
        return path.startswith(name)
    return pathlib.PurePosixPath(path).match(name)


def layer_of(rows, path):
    """The index of the first row that names path, or None."""
    return next((i for i, (names, _) in enumerate(rows)
                 if any(matches(name, path) for name in names)), None)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
    rows = layers((root / "README.md").read_text())
    if not rows:
        print("README.md has no table of layers")
        return 1
    faults = []
    for index, (names, below) in enumerate(rows):
        allowed = {index} | {layer_of(rows, name) for name in below}
        folders = sorted({name.split("/")[0] for name in names})
        for source in sorted(s for folder in folders for s in (root / folder).rglob("*")):
            path = source.relative_to(root).as_posix()
            if source.suffix not in (".h", ".cpp", ".in") or layer_of(rows, path) != index:
                continue
            for included in INCLUDE.findall(source.read_text()):
                target = layer_of(rows, included)
                if target is not None and target not in allowed:
                    faults.append(f"{path} includes {included}, outside its layers "
                                  f"({', '.join(names)} may include {', '.join(below) or 'nothing'})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
