#!/usr/bin/env python3
"""Check that folders depend only downwards and that a class's bodies live with its declaration.

Usage: check_layers.py [SOURCE_ROOT]

Includes are read in every spelling ("folder/x.h", <folder/x.h>, "../folder/x.h", "x.h") and
resolved to the file they name before they are judged.

1. Every include of src/ names its own folder or one of a lower layer; a folder of src/ missing
   from LAYERS is a problem too, so a new folder gets its place here. src/ includes nothing from
   components/, sim/, tools/, bench/ or tests/. A folder with rooms (ROOMS) keeps its files in
   them, and its rooms follow the same rule among themselves.
2. Every folder of components/, sim/ and tools/ (and a file directly in one of them), bench/ and
   fuzz/ includes only the folders OUTSIDE allows it (its own sub-folders, src/contracts/ and the
   src/ folders it links); a new folder there gets its line too.
3. A member function of a class declared in src/ is defined (in a source or a header) in the
   folder, or room, that declares the class, so that a wrong-way call cannot hide behind a body
   placed higher up.
4. Outside link/, only the sequences that drive the unit themselves (LINK_USERS) reach the link
   component of the data store, and only those and ConnectedLink's users (LINKED_WINDOWS) hold
   the link object; windows ask the data store (UnitConnected, LinkUp, EcuModel, ReadUnitValue).

A table entry that nothing needs any more is a problem too, so the tables stay true.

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
    ["records"],
    ["app", "cli"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

# Folders of src/ kept in rooms, lowest first, with the same rule inside (docs/vehicle-rooms.md).
ROOMS = {
    "vehicle": [["entry"], ["common"], ["mapgrid"], ["pages", "comparison"], ["window"]],
}

# The programs and libraries outside src/ and the folders each may include. Every one takes
# src/contracts/; the components take nothing else of the tool (the updater, a program of its
# own, links the bindings and the file formats). "." is a file directly in components/, sim/ or
# tools/.
TOOL_BELOW_APP = {folder for folder in RANK if folder not in ("app", "cli")}
OUTSIDE = {
    "components/.": set(),
    "components/comm": {"contracts", "protocol"},
    "components/configbase": {"contracts"},
    "components/languages": {"contracts"},
    "components/personalisation": {"contracts"},
    "components/updater": {"contracts", "platform", "settings", "bindings", "persistence"},
    "sim/.": set(),
    "sim/unit": {"contracts", "unit"},
    "sim/server": {"contracts", "unit", "protocol"},
    "tools/.": set(),
    "tools/install_settings": {"contracts", "platform", "settings", "bindings"},
    "tools/make_acquisition": {"contracts", "platform", "monitor"},
    "tools/make_configbase": {"contracts", "platform", "link", "persistence"},
    "tools/make_container": {"contracts", "persistence"},
    "tools/make_firmware": {"contracts", "unit"},
    "tools/make_update": {"contracts", "persistence"},
    "bench": TOOL_BELOW_APP | {"unit", "support"},
    "fuzz": TOOL_BELOW_APP,
}
# Include roots of the programs outside src/ (their own "folder/x.h" spelling).
OUTSIDE_ROOTS = {"unit", "protocol", "support"}

# The files outside src/link/ that may reach the data store's link component (VirEzivevezur),
# and what they do with it.
LINK_USERS = {
    "src/persistence/EcuConnection.cpp": "connects to the unit, checks and rebuilds it",
    "src/persistence/ConfigurationTransfer.cpp": "exchanges whole configurations, reconnects",
    "src/persistence/TransferRecords.cpp": "the records whose exchanges shape themselves",
    "src/persistence/FileChooserFlow.cpp": "sends the unit its commands",
    "src/reprogram/ReprogrammingSequence.cpp": "programs the unit",
    "src/app/MainLanguage.cpp": "gives the communication library its texts",
    "src/service/Calibratar.cpp": "starts, follows and ends a calibration",
    "src/vehicle/comparison/ComparedConfiguration.cpp": "reads a unit through a read-only link",
}
LINK_COMPONENT = re.compile(r"\bVirEzivevezur\b")
# The files outside src/link/ that take the connected unit's link object from the data store.
LINKED_WINDOWS = {
    "src/vehicle/comparison/ComparisonCommand.cpp": "reads the connected unit for a comparison",
}
LINK_OBJECT = re.compile(r"\bConnectedLink\s*\(")

# Includes that point the wrong way for now, each with the change that removes it.
KNOWN: set = set()

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
SOURCE_ENDINGS = (".cpp", ".h", ".inc")
CLASS_RE = re.compile(r"^\s*(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b(?!\s*;)")
# A definition starts at the line's first column: `... Class::Member(`.
MEMBER_RE = re.compile(r"^(?![\s#/])(?!(?:return|using|namespace)\b)[^=;]*?\b(\w+)::(~?\w+)\s*\(")


def sources(base, recurse=True):
    for folder, dirs, files in os.walk(base):
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(folder, name)
        if not recurse:
            dirs.clear()


def lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        yield from enumerate(f, 1)


def rel(root, path):
    return os.path.relpath(path, root).replace(os.sep, "/")


def src_folders_of(root):
    src = os.path.join(root, "src")
    return {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}


def includes(root, paths, src_folders):
    """Yields (path, line number, spelled include, target) for every include of ours.

    The target is the repository-relative path the include names ("src/link/Iodata.h"), or, for
    an include root of a program outside src/, that root's name ("unit"). System headers and
    headers found next to the including file are left out.
    """
    for path in paths:
        here = os.path.dirname(path)
        for number, line in lines(path):
            match = INCLUDE_RE.match(line)
            if not match:
                continue
            quoted, spelled = match.group(1) == '"', match.group(2)
            first = spelled.split("/")[0]
            if spelled.startswith("."):
                target = rel(root, os.path.normpath(os.path.join(here, spelled)))
            elif "/" not in spelled:
                continue  # its own folder, or a system or Qt header
            elif first in src_folders:
                target = f"src/{spelled}"
            elif first in OUTSIDE_ROOTS or quoted:
                target = first
            else:
                continue  # a system header (<sys/stat.h>, <gtest/gtest.h>)
            yield path, number, spelled, target


def src_place(target):
    """(folder, room) of a target in src/, or None."""
    parts = target.split("/")
    if len(parts) < 3 or parts[0] != "src":
        return None
    room = parts[2] if parts[1] in ROOMS and len(parts) > 3 else None
    return parts[1], room


def check_src(root, src_folders):
    src = os.path.join(root, "src")
    problems = []
    used_known = set()
    for folder in sorted(src_folders - RANK.keys()):
        problems.append(f"src/{folder}: not in the layer table of {os.path.basename(__file__)}")
    for folder, rooms in ROOMS.items():
        rank = {room for names in rooms for room in names}
        for name in sorted(os.listdir(os.path.join(src, folder))):
            path = os.path.join(src, folder, name)
            if os.path.isdir(path) and name not in rank:
                problems.append(f"src/{folder}/{name}: not in the room table of {folder}/")
            elif os.path.isfile(path) and name.endswith(SOURCE_ENDINGS):
                problems.append(f"src/{folder}/{name}: outside the rooms of {folder}/")
    for path, number, spelled, target in includes(root, sources(src), src_folders):
        where = f"{rel(root, path)}:{number}"
        owner, owner_room = src_place(rel(root, path))
        place = src_place(target)
        if place is None:
            problems.append(f"{where}: {owner} includes {spelled}, which is not in src/")
            continue
        folder, room = place
        if folder == owner:
            if owner in ROOMS and owner_room and room and room != owner_room:
                rank = {r: i for i, names in enumerate(ROOMS[owner]) for r in names}
                if rank.get(room, len(rank)) >= rank.get(owner_room, -1):
                    problems.append(f"{where}: {owner}/{owner_room} includes {owner}/{room}/")
            continue
        if owner not in RANK or folder not in RANK or RANK[folder] < RANK[owner]:
            continue
        if (owner, spelled) in KNOWN:
            used_known.add((owner, spelled))
            continue
        problems.append(f"{where}: {owner} includes {spelled}")
    for owner, spelled in sorted(KNOWN - used_known):
        problems.append(f"check_layers: the exception {owner} -> {spelled} is no longer needed")
    return problems


def outside_folders(root):
    """The folders OUTSIDE must list, each with the sources it holds."""
    found = []
    for base in ("components", "sim", "tools"):
        top = os.path.join(root, base)
        loose = list(sources(top, recurse=False))
        if loose:
            found.append((f"{base}/.", loose))
        for name in sorted(os.listdir(top)):
            path = os.path.join(top, name)
            if os.path.isdir(path):
                held = list(sources(path))
                if held:
                    found.append((f"{base}/{name}", held))
    for base in ("bench", "fuzz"):
        found.append((base, list(sources(os.path.join(root, base)))))
    return found


def check_outside(root, src_folders):
    problems = []
    for folder, paths in outside_folders(root):
        allowed = OUTSIDE.get(folder)
        if allowed is None:
            problems.append(f"{folder}: not in the table OUTSIDE of {os.path.basename(__file__)}")
            continue
        own = os.path.normpath(os.path.join(root, folder))
        for path, number, spelled, target in includes(root, paths, src_folders):
            if os.path.normpath(os.path.join(root, target)).startswith(own + os.sep):
                continue  # its own files
            place = src_place(target)
            name = place[0] if place else target
            if name not in allowed:
                problems.append(f"{rel(root, path)}:{number}: {folder} includes {spelled}")
    return problems


def member_home(root, path):
    """The folder, or folder/room, a source of src/ belongs to."""
    folder, room = src_place(rel(root, path))
    return f"{folder}/{room}" if room else folder


def check_members(root):
    """Member definitions in src/ outside the folder (or room) of their class's declaration."""
    src = os.path.join(root, "src")
    declared = {}
    for path in sources(src):
        for _, line in lines(path):
            match = CLASS_RE.match(line)
            if match:
                declared.setdefault(match.group(1), set()).add(member_home(root, path))
    problems = []
    for path in sources(src):
        home = member_home(root, path)
        for number, line in lines(path):
            match = MEMBER_RE.match(line)
            if not match:
                continue
            homes = declared.get(match.group(1))
            if homes and home not in homes:
                problems.append(f"{rel(root, path)}:{number}: {match.group(1)}::"
                                f"{match.group(2)} is defined in {home}/, declared in "
                                f"{', '.join(sorted(homes))}/")
    return problems


def check_link_users(root):
    problems = []
    used = set()
    for path in sources(os.path.join(root, "src")):
        name = rel(root, path)
        if name.startswith("src/link/"):
            continue
        for pattern, allowed, what in ((LINK_COMPONENT, LINK_USERS, "the link component"),
                                       (LINK_OBJECT, LINKED_WINDOWS, "the link object")):
            for number, line in lines(path):
                if not pattern.search(line):
                    continue
                if name in allowed:
                    used.add(name)
                else:
                    problems.append(f"{name}:{number}: reaches {what}; ask the data store")
    for name in sorted((LINK_USERS.keys() | LINKED_WINDOWS.keys()) - used):
        problems.append(f"{name}: listed as a user of the link but no longer one; drop it")
    return problems


def check(root):
    src_folders = src_folders_of(root)
    return (check_src(root, src_folders) + check_outside(root, src_folders) +
            check_members(root) + check_link_users(root))


def main():
    return source_check.run(check, "check_layers", "every include points down, every body lives "
                            "with its class", "layering problem(s)")


if __name__ == "__main__":
    sys.exit(main())
