#!/usr/bin/env python3
"""Check that folders depend only downwards and that a class's bodies live with its declaration.

Usage: check_layers.py [SOURCE_ROOT]

1. Every `#include "folder/..."` line of src/ names its own folder or one of a lower layer; a
   folder of src/ missing from LAYERS is a problem too, so a new folder gets its place here.
   src/ includes nothing from components/, sim/, tools/, bench/ or tests/. A folder with rooms
   (ROOMS) keeps its files in them, and its rooms follow the same rule among themselves.
2. Every folder of components/, sim/ and tools/, and bench/ and fuzz/, includes only the folders
   OUTSIDE allows it (its own sub-folders, src/contracts/ and the src/ folders it links); a new
   folder there gets its line too.
3. A member function of a class declared in src/ is defined in the folder that declares the
   class, so that a wrong-way call cannot hide behind a body placed higher up.
4. Outside link/, only the sequences that drive the unit themselves (LINK_USERS) take the link
   object from the data store; windows ask the data store (UnitConnected, LinkUp, EcuModel,
   ReadUnitValue, ConnectedLink).

Exit status: 0 when all holds, 1 when a problem was found.
"""

import os
import re
import sys

import source_check

# Lowest first. Folders of one layer do not include each other. contracts/ holds what the tool,
# its components and the virtual unit agree on and includes nothing else.
LAYERS = [
    ["contracts"],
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

# Folders of src/ kept in rooms, lowest first, with the same rule inside (docs/vehicle-rooms.md).
ROOMS = {
    "vehicle": [["entry"], ["common"], ["mapgrid"], ["pages", "comparison"], ["window"]],
}

# The programs and libraries outside src/ and the folders each may include. Every one takes
# src/contracts/; the components take nothing else of the tool (the updater, a program of its
# own, links the bindings and the file formats).
TOOL_BELOW_APP = {folder for folder in RANK if folder not in ("app", "cli")}
OUTSIDE = {
    "components/comm": {"contracts", "protocol"},
    "components/configbase": {"contracts"},
    "components/languages": {"contracts"},
    "components/personalisation": {"contracts"},
    "components/updater": {"contracts", "platform", "settings", "bindings", "persistence"},
    "sim/unit": {"contracts", "unit"},
    "sim/server": {"contracts", "unit", "protocol"},
    "tools/install_settings": {"contracts", "platform", "settings", "bindings"},
    "tools/make_acquisition": {"contracts", "platform", "monitor"},
    "tools/make_configbase": {"contracts", "platform", "link", "persistence"},
    "tools/make_container": {"contracts", "persistence"},
    "tools/make_firmware": {"contracts", "unit"},
    "tools/make_update": {"contracts", "persistence"},
    "bench": TOOL_BELOW_APP | {"unit", "support"},
    "fuzz": TOOL_BELOW_APP,
}

# The files outside src/link/ that may take the link object itself, and what they do with it.
LINK_USERS = {
    "src/persistence/EcuConnection.cpp": "connects to the unit, checks and rebuilds it",
    "src/persistence/ConfigurationTransfer.cpp": "exchanges whole configurations, reconnects",
    "src/persistence/TransferRecords.cpp": "the records whose exchanges shape themselves",
    "src/persistence/FileChooserFlow.cpp": "sends the unit its commands",
    "src/reprogram/ReprogrammingSequence.cpp": "programs the unit",
    "src/app/MainLanguage.cpp": "gives the communication library its texts",
    "src/service/Calibratar.cpp": "starts, follows and ends a calibration",
}
LINK_TAKE = "VirEzivevezur.Link()"

# Includes that point the wrong way for now, each with the change that removes it.
KNOWN: set = set()

INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"(([A-Za-z0-9_]+)/[^"]+)"')
SOURCE_ENDINGS = (".cpp", ".h", ".inc")
CLASS_RE = re.compile(r"^\s*(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b(?!\s*;)")
# A definition starts at the line's first column: `... Class::Member(`.
MEMBER_RE = re.compile(r"^(?![\s#/])(?!(?:return|using|namespace)\b)[^=;]*?\b(\w+)::(~?\w+)\s*\(")


def sources(base):
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(folder, name)


def lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        yield from enumerate(f, 1)


def includes(base):
    """Yields (path, line number, owning folder, included path, included folder)."""
    for path in sources(base):
        owner = os.path.relpath(path, base).split(os.sep)[0]
        for number, line in lines(path):
            match = INCLUDE_RE.match(line)
            if match:
                yield path, number, owner, match.group(1), match.group(2)


def room_problems(root):
    """Includes between the rooms of a folder that point up or sideways, and files outside a room."""
    problems = []
    for folder, rooms in ROOMS.items():
        base = os.path.join(root, "src", folder)
        rank = {room: r for r, names in enumerate(rooms) for room in names}
        for name in sorted(os.listdir(base)):
            path = os.path.join(base, name)
            if os.path.isdir(path) and name not in rank:
                problems.append(f"src/{folder}/{name}: not in the room table of {folder}/")
            elif os.path.isfile(path) and name.endswith(SOURCE_ENDINGS):
                problems.append(f"src/{folder}/{name}: outside the rooms of {folder}/")
        room_include = re.compile(rf'^\s*#\s*include\s+"{folder}/([A-Za-z0-9_]+)/')
        for path in sources(base):
            room = os.path.relpath(path, base).split(os.sep)[0]
            for number, line in lines(path):
                match = room_include.match(line)
                if not match or room not in rank:
                    continue
                target = match.group(1)
                if target != room and rank.get(target, len(rooms)) >= rank[room]:
                    problems.append(f"{os.path.relpath(path, root)}:{number}: {folder}/{room} "
                                    f"includes {folder}/{target}/")
    return problems


def check_src(root, src_folders):
    src = os.path.join(root, "src")
    problems = []
    used_known = set()
    for folder in sorted(src_folders - RANK.keys()):
        problems.append(f"src/{folder}: not in the layer table of {os.path.basename(__file__)}")
    for path, number, owner, included, target in includes(src):
        where = f"{os.path.relpath(path, root)}:{number}"
        if target not in src_folders:
            problems.append(f"{where}: {owner} includes {included}, which is not in src/")
            continue
        if target == owner or owner not in RANK or RANK[target] < RANK[owner]:
            continue
        if (owner, included) in KNOWN:
            used_known.add((owner, included))
            continue
        problems.append(f"{where}: {owner} includes {included}")
    for owner, included in sorted(KNOWN - used_known):
        print(f"check_layers: the exception {owner} -> {included} is no longer needed")
    return problems + room_problems(root)


def outside_folders(root):
    """The folders OUTSIDE must list: each folder of components/, sim/, tools/, and bench/, fuzz/."""
    found = []
    for base in ("components", "sim", "tools"):
        for name in sorted(os.listdir(os.path.join(root, base))):
            path = os.path.join(root, base, name)
            if os.path.isdir(path) and any(sources(path)):
                found.append(f"{base}/{name}")
    return found + ["bench", "fuzz"]


def check_outside(root):
    problems = []
    for folder in outside_folders(root):
        allowed = OUTSIDE.get(folder)
        if allowed is None:
            problems.append(f"{folder}: not in the table OUTSIDE of {os.path.basename(__file__)}")
            continue
        for path, number, _, included, target in includes(os.path.join(root, folder)):
            if target not in allowed:
                problems.append(f"{os.path.relpath(path, root)}:{number}: {folder} includes {included}")
    return problems


def check_members(root):
    """Member definitions in src/ outside the folder of their class's declaration."""
    src = os.path.join(root, "src")
    declared = {}
    for path in sources(src):
        folder = os.path.relpath(path, src).split(os.sep)[0]
        for _, line in lines(path):
            match = CLASS_RE.match(line)
            if match:
                declared.setdefault(match.group(1), set()).add(folder)
    problems = []
    for path in sources(src):
        if not path.endswith(".cpp"):
            continue
        folder = os.path.relpath(path, src).split(os.sep)[0]
        for number, line in lines(path):
            match = MEMBER_RE.match(line)
            if not match:
                continue
            homes = declared.get(match.group(1))
            if homes and folder not in homes:
                problems.append(f"{os.path.relpath(path, root)}:{number}: {match.group(1)}::"
                                f"{match.group(2)} is defined in {folder}/, declared in "
                                f"{', '.join(sorted(homes))}/")
    return problems


def check_link_users(root):
    problems = []
    src = os.path.join(root, "src")
    for path in sources(src):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel.startswith("src/link/") or rel in LINK_USERS:
            continue
        for number, line in lines(path):
            if LINK_TAKE in line:
                problems.append(f"{rel}:{number}: takes the link object; ask the data store")
    for rel in sorted(LINK_USERS):
        path = os.path.join(root, rel)
        if not os.path.exists(path) or LINK_TAKE not in open(path, encoding="utf-8").read():
            print(f"check_layers: {rel} no longer takes the link object; drop it from LINK_USERS")
    return problems


def check(root):
    src = os.path.join(root, "src")
    src_folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    return (check_src(root, src_folders) + check_outside(root) + check_members(root) +
            check_link_users(root))


def main():
    return source_check.run(check, "check_layers", "every include points down, every body lives with its class",
                            "layering problem(s)")


if __name__ == "__main__":
    sys.exit(main())
