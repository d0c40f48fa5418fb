"""The copy of the sources that the pass mutates: the tracked files of the working tree or of a
commit, rewritten only where they differ, so that the build after it is incremental."""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def git(*arguments):
    return subprocess.run(["git", *arguments], cwd=ROOT, check=True, capture_output=True).stdout


def tracked_files(tree):
    """(path, executable) of each tracked file: scripts that the tests run keep their mode."""
    listing = git("ls-tree", "-r", "-z", tree) if tree else git("ls-files", "-s", "-z")
    files = []
    for entry in listing.decode().split("\0"):
        if entry:
            facts, _, path = entry.partition("\t")
            files.append((path, facts.startswith("100755")))
    return files


def contents(relative, tree):
    if tree:
        return git("show", f"{tree}:{relative}")
    path = os.path.join(ROOT, relative)
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as source:
        return source.read()


def sync_copy(source_dir, tree):
    """Makes source_dir a copy of the tracked files of tree (None: the working tree)."""
    wanted = set()
    for relative, executable in tracked_files(tree):
        data = contents(relative, tree)
        if data is None:
            continue
        wanted.add(relative)
        target = os.path.join(source_dir, relative)
        if not os.path.exists(target) or open(target, "rb").read() != data:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as copy:
                copy.write(data)
        os.chmod(target, 0o755 if executable else 0o644)
    # Files of another state would still be built; the copy's own build folders stay.
    for folder, folders, files in os.walk(source_dir):
        if folder == source_dir:
            folders[:] = [f for f in folders if not f.startswith("build")]
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, source_dir) not in wanted:
                os.remove(path)


def read(source_dir, relative):
    path = os.path.join(source_dir, relative)
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as source:
        return source.read()


def write(source_dir, relative, text):
    with open(os.path.join(source_dir, relative), "w", encoding="utf-8") as source:
        source.write(text)
