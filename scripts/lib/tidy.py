#!/usr/bin/env python3
"""Runs clang-tidy on the sources whose text, headers or checks have changed since they last passed."""
import argparse
import concurrent.futures
import functools
import hashlib
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDERS = ["framework", "host", "DT", "console"]
INCLUDE = re.compile(rb'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
PASSED = pathlib.Path(os.environ.get("XDG_CACHE_HOME", pathlib.Path.home() / ".cache")) / "quenmoor" / "tidy-passed"


@functools.cache
def read(name):
    return (ROOT / name).read_bytes()


def fingerprint(source):
    files, pending = set(), [source, ".clang-tidy"]
    while pending:
        name = pending.pop()
        if name not in files and (ROOT / name).is_file():
            files.add(name)
            pending += [header.decode() for header in INCLUDE.findall(read(name))]
    return hashlib.sha256(b"".join(read(name) for name in sorted(files))).hexdigest()


def compiler_arguments():
    def gcc_path(name):
        return subprocess.check_output(["i686-w64-mingw32-g++-posix", f"-print-file-name={name}"], text=True).strip()

    library = gcc_path("include/c++")
    return ["--target=i686-w64-mingw32", "-std=gnu++20", "-w", "-I.", "-nostdinc++", "-isystem", library,
            "-isystem", f"{library}/i686-w64-mingw32", "-idirafter", "/usr/include"]


def check(source, arguments):
    mark = PASSED / fingerprint(source)
    if mark.exists():
        return True
    result = subprocess.run(["clang-tidy-19", "--quiet", source, "--", *arguments], cwd=ROOT, text=True,
                            capture_output=True, check=False)
    if result.returncode != 0:
        print(result.stdout or result.stderr, end="", flush=True)
        return False
    mark.touch()
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("sources", nargs="*", help="relative to the repository")
    options = parser.parse_args()
    sources = options.sources or [str(path.relative_to(ROOT)) for folder in FOLDERS
                                  for path in sorted((ROOT / folder).rglob("*.cpp"))]
    PASSED.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(functools.partial(check, arguments=compiler_arguments()), sources))
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
