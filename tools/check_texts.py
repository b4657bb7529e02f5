#!/usr/bin/env python3
"""Validate the numbered text tables (built-in Italian and the language component's tables).

Usage: check_texts.py [REFERENCE.tsv OTHER.tsv ...]
Without arguments the two tables of this source tree are checked.

A table is UTF-8, one text per line as <id><TAB><text>; comment lines starting with '#' are
allowed only before the first text. Ids are decimal without leading zeros, unique, ascending and
within 0 ... 999. Inside a text only the escapes \\n, \\t and \\\\ are allowed, and raw tabs or
carriage returns are not. Every other table must hold exactly the ids of the reference table
and, per id, the same number of '&' mnemonics (a doubled '&&' is a literal ampersand), the same
number of line breaks and the same leading and trailing blanks.

Exit status: 0 when everything holds, 1 when a problem was found, 2 on a usage error.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_TABLES = [
    os.path.join(ROOT, "src", "l10n", "texts_it.tsv"),
    os.path.join(ROOT, "components", "languages", "texts_en.tsv"),
    os.path.join(ROOT, "components", "languages", "texts_es.tsv"),
    os.path.join(ROOT, "components", "languages", "texts_pl.tsv"),
    os.path.join(ROOT, "components", "languages", "texts_ru.tsv"),
]
ID_RE = re.compile(r"0|[1-9][0-9]{0,2}")
ESCAPES = {"n", "t", "\\"}


def check_escapes(text):
    """Returns a problem description, or None when every backslash starts a valid escape."""
    i = 0
    while i < len(text):
        if text[i] == "\\":
            if i + 1 >= len(text):
                return "lone backslash at the end of the text"
            if text[i + 1] not in ESCAPES:
                return "unknown escape \\" + text[i + 1]
            i += 2
        else:
            i += 1
    return None


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", "\\": "\\"}[m.group(1)], text)


def mnemonic_count(text):
    """Number of '&' mnemonics in an unescaped text; '&&' stands for a literal ampersand."""
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def load(path, problems):
    """Reads one table; returns {id: unescaped text} and appends problems as 'path:line: ...'."""
    texts = {}
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        problems.append(f"{path}: cannot be read: {e.strerror}")
        return texts
    try:
        content = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        problems.append(f"{path}: not valid UTF-8 at byte {e.start}")
        return texts
    if content.startswith("\ufeff"):
        problems.append(f"{path}:1: byte order mark is not allowed")
        content = content[1:]
    if content and not content.endswith("\n"):
        problems.append(f"{path}: the last line has no line end")
    last_id = -1
    for number, line in enumerate(content.split("\n")[:-1] if content else [], 1):
        where = f"{path}:{number}"
        if line.startswith("#"):
            if texts:
                problems.append(f"{where}: comment after the first text")
            continue
        if "\r" in line:
            problems.append(f"{where}: carriage return in the line")
            line = line.replace("\r", "")
        key, sep, text = line.partition("\t")
        if not sep:
            problems.append(f"{where}: expected <id><TAB><text>")
            continue
        if not ID_RE.fullmatch(key):
            problems.append(f"{where}: id {key!r} is not a number 0 ... 999 without leading zeros")
            continue
        ident = int(key)
        if ident in texts:
            problems.append(f"{where}: id {ident} appears twice")
            continue
        if ident < last_id:
            problems.append(f"{where}: id {ident} comes after {last_id} (ids must ascend)")
        last_id = max(last_id, ident)
        if "\t" in text:
            problems.append(f"{where}: id {ident}: raw tab in the text (write \\t)")
        bad = check_escapes(text)
        if bad:
            problems.append(f"{where}: id {ident}: {bad}")
            texts[ident] = text
            continue
        texts[ident] = unescape(text)
    if not texts and not any(p.startswith(path) for p in problems):
        problems.append(f"{path}: holds no texts")
    return texts


def edge_blanks(text):
    stripped = text.strip(" ")
    if not stripped:
        return (len(text), 0)
    return (len(text) - len(text.lstrip(" ")), len(text) - len(text.rstrip(" ")))


def compare(ref_path, ref, other_path, other, problems):
    for ident in sorted(set(ref) - set(other)):
        problems.append(f"{other_path}: id {ident} is missing (present in {ref_path})")
    for ident in sorted(set(other) - set(ref)):
        problems.append(f"{other_path}: id {ident} is not in {ref_path}")
    for ident in sorted(set(ref) & set(other)):
        a, b = ref[ident], other[ident]
        if mnemonic_count(a) != mnemonic_count(b):
            problems.append(f"{other_path}: id {ident}: {mnemonic_count(b)} '&' mnemonic(s), "
                            f"{ref_path} has {mnemonic_count(a)}")
        if a.count("\n") != b.count("\n"):
            problems.append(f"{other_path}: id {ident}: {b.count(chr(10))} line break(s), "
                            f"{ref_path} has {a.count(chr(10))}")
        if (edge_blanks(a)[0] > 0) != (edge_blanks(b)[0] > 0) or \
           (edge_blanks(a)[1] > 0) != (edge_blanks(b)[1] > 0):
            problems.append(f"{other_path}: id {ident}: leading/trailing blanks differ "
                            f"from {ref_path}")


def main(argv):
    paths = argv[1:] or DEFAULT_TABLES
    if len(paths) < 2 and argv[1:]:
        print("usage: check_texts.py [REFERENCE.tsv OTHER.tsv ...]", file=sys.stderr)
        return 2
    problems = []
    tables = [(p, load(p, problems)) for p in paths]
    ref_path, ref = tables[0]
    for path, texts in tables[1:]:
        if ref and texts:
            compare(ref_path, ref, path, texts, problems)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        print(f"check_texts: {len(problems)} problem(s) found", file=sys.stderr)
        return 1
    print(f"check_texts: {len(ref)} texts in {len(paths)} tables, all consistent")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
