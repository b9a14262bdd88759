#!/usr/bin/env python3
"""Refuses resource scripts that give one id to two strings, templates, menus, bitmaps or icons, and id headers that
name a string, template or bitmap that no script defines.

The resource compiler would silently keep the last of two; the code would find nothing under a name without one.
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys

KINDS = {"DIALOG": "template", "DIALOGEX": "template", "MENU": "menu", "MENUEX": "menu", "BITMAP": "bitmap",
         "ICON": "icon", "CURSOR": "cursor", "ACCELERATORS": "accelerator table"}
LINE_MARKER = re.compile(r'# (\d+) "([^"]+)"')
STRING = re.compile(r'\s*([-+()\s\dA-Fa-fxL]*[\dA-Fa-f)L])\s*(,|L?"|$)')
RESOURCE = re.compile(r"\s*([-+()\s\dA-Fa-fx]+?)\s+(%s)\b" % "|".join(KINDS))
# Only names with a plain number: one that is reckoned from another is the start or end of a range.
NAMED_ID = re.compile(r"#define\s+((IDS|IDD|IDB)_\w+)\s+(0x[\dA-Fa-f]+|\d+)\s*$")
NAMED_KINDS = {"IDS": "string", "IDD": "template", "IDB": "bitmap"}


def preprocess(scripts, extra_arguments):
    source = "#include <winresrc.h>\n" + "".join(f'#include "{script}"\n' for script in scripts)
    command = ["i686-w64-mingw32-cpp-posix", "-DRC_INVOKED", "-Werror", "-I.", *extra_arguments, "-"]
    result = subprocess.run(command, input=source, stdout=subprocess.PIPE, encoding="latin-1", check=False)
    if result.returncode != 0:
        sys.exit(1)
    return result.stdout


def number(expression):
    terms = re.findall(r"[-+]?(?:0x[\dA-Fa-f]+|\d+)", re.sub(r"[\s()]", "", expression))
    return sum(int(term, 0) for term in terms)


def placed_lines(text):
    """Yields (path, place, line) for each line of preprocessed text, with the file and line that it came from."""
    path, line_number = "", 0
    for line in text.split("\n"):
        if marker := LINE_MARKER.match(line):
            line_number, path = int(marker[1]), marker[2]
            continue
        yield path, f"{path}:{line_number}", line
        line_number += 1


def definitions(text):
    """Yields (kind, id, place) for everything that the preprocessed scripts define."""
    in_strings = False
    for path, place, line in placed_lines(text):
        if not path.endswith(".rc"):
            continue
        if line.lstrip().startswith("STRINGTABLE"):
            in_strings = True
        elif line.strip() in ("END", "}"):
            in_strings = False
        elif in_strings and (found := STRING.match(line)):
            yield "string", number(found[1]), place
        elif found := RESOURCE.match(line):
            yield KINDS[found[2]], number(found[1]), place


def named_ids(text):
    """Yields (kind, id, name, place) for the ids that the project's own headers name."""
    for path, place, line in placed_lines(text):
        if (found := NAMED_ID.match(line)) and path.endswith(".h") and not os.path.isabs(path):
            yield NAMED_KINDS[found[2]], int(found[3], 0), found[1], place


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2])
    parser.add_argument("--depfile", help="where to write the headers that the scripts include")
    parser.add_argument("--target", help="the make target to name in the dependency file")
    arguments = parser.parse_args()
    os.chdir(arguments.root)

    scripts = sorted(pathlib.Path("resources").rglob("*.rc"))
    text = preprocess(scripts, [])
    if arguments.depfile:
        included = {os.path.abspath(path) for _, path in LINE_MARKER.findall(text) if os.path.isfile(path)}
        pathlib.Path(arguments.depfile).write_text(f"{arguments.target}: {' '.join(sorted(included))}\n")

    first_place, doubled = {}, False
    for kind, identifier, place in definitions(text):
        if first_place.setdefault((kind, identifier), place) != place:
            print(f"{place}: error: {kind} {identifier} is already defined at {first_place[kind, identifier]}")
            doubled = True

    unresolved = False
    for kind, identifier, name, place in named_ids(preprocess(scripts, ["-dD"])):
        if (kind, identifier) not in first_place:
            print(f"{place}: error: {name} names a {kind} that no resource script defines")
            unresolved = True
    sys.exit(1 if doubled or unresolved else 0)


if __name__ == "__main__":
    main()
