#!/usr/bin/env python3
"""Check that unit facts are named in their own headers only.

Usage: check_facts.py [SOURCE_ROOT]

Parameter numbers (kParam...), option numbers and their bits (kOption...), the data-code layout
(kWholeVectorBit, kCountShift, ...), link status bits (kLinkStatus...), text numbers (kText...)
and the places of the unit's identity bytes (kModelByte...) are declared once, in the header of
their kind; a second declaration (a constant of an integer type, an array of them or an
enumerator) elsewhere in src/, components/, sim/, bench/, tools/, fuzz/ or tests/ is a problem,
since two copies of one number drift apart.

Exit status: 0 when every fact has one home, 1 when a problem was found.
"""

import os
import re
import sys

import source_check

FOLDERS = ["src", "components", "sim", "bench", "tools", "fuzz", "tests"]
SOURCE_ENDINGS = (".cpp", ".h", ".inc")

# (what, name pattern, the one header allowed to declare it)
KINDS = [
    ("parameter number", r"kParam[A-Z]\w*", "src/contracts/ParameterNumbers.h"),
    ("link status bit", r"k(?:Link|Comm)Status[A-Z]\w*", "src/contracts/LinkStatus.h"),
    ("text number", r"kText[A-Z]\w*", "src/l10n/TextIds.h"),
    ("option number", r"kOption(?!Words)[A-Z]\w*|k[A-Z]\w*Option", "src/contracts/UnitOptions.h"),
    ("data-code layout", r"k(?:WholeVectorBit|WholeBit|BlockBit|ParameterMask|CountShift|CountMask|CountFlag)",
     "src/contracts/DataCodeLayout.h"),
    ("identity byte", r"k(?:CustomerByte|ModelByte|SubModelByte|ModelFamily|FirmwareM(?:ajor|inor)Byte)",
     "src/link/EcuIdentity.h"),
]

# Names that match a pattern but are no fact of that kind.
KNOWN = {
    ("src/platform/MailClient.h", "kTextTooLarge"),  # a result code of the mail client
    ("src/l10n/LanguageLibrary.h", "kTextBufferSize"),  # a size in bytes
}


# A constant (constexpr or const) of an integer type, an array of them, or an enumerator.
DECLARATION = re.compile(r"\b(?:constexpr|const)\b(?P<type>[^=;(]*?)\b(?P<name>k[A-Z]\w*)\s*(?:=|\{|\[)")
INTEGER_TYPE = re.compile(r"(?:inline|static|const|constexpr|\s)*"
                          r"(?:(?:std::)?u?int\d+_t|(?:std::)?size_t|auto|OptionBit|"
                          r"(?:(?:un)?signed\s*)?(?:int|long|short|long long)?)\s*")
ENUM_BODY = re.compile(r"\benum\b[^{;]*\{([^}]*)\}", re.S)
ENUMERATOR = re.compile(r"\b(k[A-Z]\w*)\s*(?:=|,|$)")


def declarations(root):
    """Yields (relative path, line number, name) of every integer constant and enumerator."""
    for base in FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, base)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for number, line in enumerate(text.splitlines(), 1):
                    for match in DECLARATION.finditer(line):
                        if INTEGER_TYPE.fullmatch(match.group("type")):
                            yield rel, number, match.group("name")
                for body in ENUM_BODY.finditer(text):
                    number = text.count("\n", 0, body.start(1)) + 1
                    for match in ENUMERATOR.finditer(body.group(1)):
                        yield rel, number, match.group(1)


def check(root):
    problems = []
    for rel, number, name in declarations(root):
        for what, pattern, home in KINDS:
            if re.fullmatch(pattern, name) and rel != home and (rel, name) not in KNOWN:
                problems.append(f"{rel}:{number}: {name} ({what}) belongs in {home}")
    return problems


def main():
    return source_check.run(check, "check_facts", "every fact has one home",
                            "fact(s) declared outside their header")


if __name__ == "__main__":
    sys.exit(main())
