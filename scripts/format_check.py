#!/usr/bin/env python3
"""Fails when a C++ file of the tree is not as the project's .clang-format lays it out.

Usage: format_check.py SOURCE_DIR BUILD_DIR

Runs on every build of the tests. A file whose bytes (and the .clang-format they
were checked against) were found formatted before is not checked again: the
hashes of the files that passed are kept in BUILD_DIR/format_check/passed.txt,
so a build that changed nothing costs a walk of the tree and no clang-format run.
"""
import concurrent.futures
import hashlib
import os
import subprocess
import sys

# The check runs from the source tree: it writes nothing there.
sys.dont_write_bytecode = True
import tree_walk  # noqa: E402

CLANG_FORMAT = "clang-format-14"
SUFFIXES = (".cpp", ".h")


def sources(top):
    for folder, files in tree_walk.folders(top):
        for name in files:
            if name.endswith(SUFFIXES):
                yield os.path.normpath(os.path.join(top, folder, name))


def digest(path, style):
    with open(path, "rb") as f:
        return hashlib.sha1(style + f.read()).hexdigest()


def unformatted(path):
    done = subprocess.run([CLANG_FORMAT, "--dry-run", "--Werror", path], capture_output=True, text=True)
    return done.returncode != 0


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    top, build = sys.argv[1], sys.argv[2]
    with open(os.path.join(top, ".clang-format"), "rb") as f:
        style = f.read()
    record = os.path.join(build, "format_check", "passed.txt")
    try:
        with open(record) as f:
            passed = set(f.read().split())
    except FileNotFoundError:
        passed = set()

    pending = {}
    for path in sources(top):
        key = digest(path, style)
        if key not in passed:
            pending[path] = key
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        verdicts = dict(zip(pending, pool.map(unformatted, pending)))

    failed = sorted(os.path.relpath(p, top) for p, bad in verdicts.items() if bad)
    passed.update(key for path, key in pending.items() if not verdicts[path])
    os.makedirs(os.path.dirname(record), exist_ok=True)
    with open(record + ".new", "w") as f:
        f.write("\n".join(sorted(passed)) + "\n")
    os.replace(record + ".new", record)

    if failed:
        print("These files are not laid out as .clang-format says:", file=sys.stderr)
        for path in failed:
            print("  " + path, file=sys.stderr)
        print(f"Format them with: {CLANG_FORMAT} -i FILE ...", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
