"""The list of mutants and where each applies in a source file.

The list (tools/mutants.txt by default) holds one block per mutant:

    @ engine/Evaluator.cpp: what the fault is
    - the text to replace, found exactly once
    + its replacement (may be empty)

"@ ui/PastedText.cpp in ReadTag: ..." looks for the text only inside the body of the function
ReadTag, so that the same text elsewhere does not make it ambiguous; "#2" after the file or the
function picks the second of several places. The text is matched as a pattern, not byte for
byte: blanks and line breaks may differ wherever the text has a blank or a punctuation mark, so
a line that the formatter rewraps or a comment reworded beside it keeps its mutants. Lines
starting with # are comments.
"""

import dataclasses
import re
import sys


@dataclasses.dataclass
class Mutant:
    path: str
    what: str
    original: str
    replacement: str
    line: int  # of the list, for messages
    function: str = ""  # the function whose body holds the text; "" for the whole file
    occurrence: int = 0  # which of the places holding the text; 0: the only one
    outcome: str = ""
    detail: str = ""

    @property
    def folder(self):
        return self.path.split("/", 1)[0]


def _header(line, number):
    """The path, function, occurrence and description of a '@ ' line."""
    place, _, what = line[2:].partition(":")
    place, _, occurrence = place.strip().partition("#")
    path, _, function = place.strip().partition(" in ")
    return path.strip(), function.strip(), int(occurrence or 0), what.strip()


def read_list(list_path):
    mutants = []
    current = None
    with open(list_path, encoding="utf-8") as listing:
        for number, raw in enumerate(listing, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("@ "):
                path, function, occurrence, what = _header(line, number)
                current = Mutant(path, what, None, None, number, function, occurrence)
                mutants.append(current)
            elif line.startswith("-") and current and current.original is None:
                current.original = line[2:] if line.startswith("- ") else line[1:]
            elif line.startswith("+") and current and current.replacement is None:
                current.replacement = line[2:] if line.startswith("+ ") else line[1:]
            else:
                sys.exit(f"{list_path}:{number}: expected '@ file: what', '- text' or '+ text'")
    for m in mutants:
        if m.original is None or m.replacement is None or not m.original.strip():
            sys.exit(f"{list_path}:{m.line}: a mutant needs a '-' line and a '+' line")
    return mutants


def _is_word(c):
    return c.isalnum() or c == "_"


def pattern(text):
    """A pattern for text that lets blanks vary: between two words any run of blanks and line
    breaks, around a punctuation mark any run or none."""
    tokens = re.findall(r"\w+|\S", text.strip())
    parts = []
    for i, token in enumerate(tokens):
        if i:
            apart = _is_word(tokens[i - 1][-1]) and _is_word(token[0])
            parts.append(r"\s+" if apart else r"\s*")
        parts.append(re.escape(token))
    return re.compile("".join(parts))


def function_body(source, name):
    """The span of the first definition of function name in source: from its name to the brace
    that closes its body. None when there is none."""
    for found in re.finditer(r"(?<![\w~])" + re.escape(name) + r"\s*\(", source):
        depth, at = 0, found.end() - 1
        while at < len(source):  # the parameter list
            depth += {"(": 1, ")": -1}.get(source[at], 0)
            at += 1
            if depth == 0:
                break
        opening = at
        while opening < len(source) and source[opening] not in "{;":
            opening += 1
        if opening >= len(source) or source[opening] == ";":
            continue  # a declaration or a call
        depth, at = 0, opening
        while at < len(source):
            depth += {"{": 1, "}": -1}.get(source[at], 0)
            at += 1
            if depth == 0:
                return found.start(), at
    return None


def locate(mutant, text):
    """(start, end) of the text to replace in the file's text, or (None, why not)."""
    start, end = 0, len(text)
    if mutant.function:
        body = function_body(text, mutant.function)
        if body is None:
            return None, "stale"
        start, end = body
    matches = list(pattern(mutant.original).finditer(text, start, end))
    if not matches or len(matches) < mutant.occurrence:
        return None, "stale"
    if not mutant.occurrence and len(matches) > 1:
        return None, "ambiguous"
    chosen = matches[mutant.occurrence - 1] if mutant.occurrence else matches[0]
    return (chosen.start(), chosen.end()), ""


def apply(mutant, text, span):
    start, end = span
    return text[:start] + mutant.replacement.strip() + text[end:]
