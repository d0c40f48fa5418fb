#!/usr/bin/env python3
"""Every translation file holds every text of the code, each finished, with the placeholders of
its source; the languages the build lists are the files in the folder.

usage: ts_check.py LUPDATE TS_FOLDER LANGUAGES SOURCE...
LANGUAGES is the build's list, separated by commas. The texts of the code are what lupdate finds in
the sources now, so a text added without running the update target fails here.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:L?\d+|n)")


def messages(path):
    """(context, source, comment) -> (translation element, numerus) for every message."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = (message.find("translation"), message.get("numerus") == "yes")
    return found


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text))


def faults_of(path, wanted):
    """What is wrong with one .ts file, one line each."""
    faults = []
    have = messages(path)
    for key in sorted(set(wanted) - set(have)):
        faults.append(f"missing {key[0]}: {key[1]!r}")
    for key, (translation, numerus) in sorted(have.items()):
        context, source, _ = key
        if key not in wanted:
            faults.append(f"no longer in the code {context}: {source!r}")
            continue
        kind = translation.get("type") if translation is not None else "absent"
        if kind:
            faults.append(f"{kind} {context}: {source!r}")
            continue
        forms = [f.text or "" for f in translation.iter("numerusform")] if numerus else [translation.text or ""]
        for form in forms:
            if not form.strip():
                faults.append(f"empty {context}: {source!r}")
            elif placeholders(form) != placeholders(source) and not (
                numerus and placeholders(form) == placeholders(source) - collections.Counter({"%n": 1})
            ):
                faults.append(
                    f"placeholders {context}: {source!r} has {sorted(placeholders(source).elements())},"
                    f" {form!r} has {sorted(placeholders(form).elements())}")
    return faults


def main():
    lupdate, folder, languages, *sources = sys.argv[1:]
    languages = [name for name in languages.split(",") if name]
    failed = []
    with tempfile.TemporaryDirectory() as scratch:
        fresh = os.path.join(scratch, "fresh.ts")
        subprocess.run([lupdate, "-silent", "-locations", "none", *sources, "-ts", fresh], check=True)
        wanted = messages(fresh)
    if not wanted:
        failed.append("lupdate found no texts in the sources")
    files = sorted(f for f in os.listdir(folder) if f.endswith(".ts"))
    listed = sorted(f"tallywick_{name}.ts" for name in languages)
    if files != listed:
        failed.append(f"the folder holds {files}, the build lists {listed}")
    for name in languages:
        path = os.path.join(folder, f"tallywick_{name}.ts")
        if not os.path.exists(path):
            continue
        language = ET.parse(path).getroot().get("language", "")
        if language.split("_")[0] != name.split("_")[0]:
            failed.append(f"{path}: declares the language {language!r}")
        failed.extend(f"{path}: {fault}" for fault in faults_of(path, wanted))
    for line in failed:
        print(line)
    if not failed:
        print(f"{len(languages)} languages, each with all {len(wanted)} texts of the code")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
