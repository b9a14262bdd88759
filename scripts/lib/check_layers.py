#!/usr/bin/env python3
"""Checks that every folder includes only from the folders below it."""
import pathlib
import re
import sys

MODULE_AREAS = ["DT/common", "DT/devviews", "DT/options", "DT/agents", "DT/explorer", "DT/jobwnd"]
BELOW_MODULE = ["framework", "DT/platform"]

# What each folder may include, besides itself. An area of the module may use the areas listed before it.
ALLOWED = {
    "framework": [],
    "DT/platform": ["framework"],
    "host": [*BELOW_MODULE, "cmake"],
    **{area: BELOW_MODULE + MODULE_AREAS[:index] for index, area in enumerate(MODULE_AREAS)},
    "console": [*BELOW_MODULE, *MODULE_AREAS, "host"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def faults(root):
    for folder, allowed in ALLOWED.items():
        prefixes = tuple(f"{name}/" for name in [folder, *allowed])
        for source in sorted(path for pattern in ("*.h", "*.cpp") for path in (root / folder).rglob(pattern)):
            for header in INCLUDE.findall(source.read_text(encoding="latin-1")):
                if not header.startswith(prefixes) or ".." in header:
                    yield f"{source.relative_to(root)}: error: {folder} may not include {header}"


if __name__ == "__main__":
    found = list(faults(pathlib.Path(__file__).resolve().parents[2]))
    print(*found, sep="\n", end="\n" if found else "")
    sys.exit(1 if found else 0)
