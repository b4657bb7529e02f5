#!/usr/bin/env python3
"""Check that the folders of src/ depend only downwards.

Usage: check_layers.py [SOURCE_ROOT]

Every `#include "folder/..."` line of src/ must name a folder of a lower layer than its own (or
its own folder). Components and tools may include the lower folders they link, never src/app.
A folder of src/ missing from LAYERS is a problem too, so a new folder gets its place here.

Exit status: 0 when every include points down, 1 when a problem was found.
"""

import os
import re
import sys

import source_check

# Lowest first. Folders of one layer do not include each other.
LAYERS = [
    ["platform"],
    ["settings"],
    ["l10n"],
    ["bindings"],
    ["link"],
    ["windowkit"],
    ["persistence"],
    ["vehicle", "monitor", "service", "reprogram"],
    ["app", "cli"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

# Includes that point the wrong way for now, each with the change that removes it.
KNOWN: set = set()

INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"(([A-Za-z0-9_]+)/[^"]+)"')
SOURCE_ENDINGS = (".cpp", ".h", ".inc")


def includes(base):
    """Yields (path, line number, owning folder, included path, included folder)."""
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            owner = os.path.relpath(path, base).split(os.sep)[0]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE_RE.match(line)
                    if match:
                        yield path, number, owner, match.group(1), match.group(2)


def check(root):
    src = os.path.join(root, "src")
    problems = []
    used_known = set()
    src_folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    for folder in sorted(src_folders - RANK.keys()):
        problems.append(f"src/{folder}: not in the layer table of {os.path.basename(__file__)}")
    for path, number, owner, included, target in includes(src):
        if target not in src_folders or target == owner or owner not in RANK:
            continue
        if RANK[target] < RANK[owner]:
            continue
        if (owner, included) in KNOWN:
            used_known.add((owner, included))
            continue
        problems.append(f"{os.path.relpath(path, root)}:{number}: {owner} includes {included}")
    for base in ("components", "tools"):
        for path, number, _, included, target in includes(os.path.join(root, base)):
            if target == "app":
                problems.append(f"{os.path.relpath(path, root)}:{number}: includes {included}")
    for owner, included in sorted(KNOWN - used_known):
        print(f"check_layers: the exception {owner} -> {included} is no longer needed")
    return problems


def main():
    return source_check.run(check, "check_layers", "every include points down",
                            "include(s) point the wrong way")


if __name__ == "__main__":
    sys.exit(main())
