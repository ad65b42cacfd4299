#!/usr/bin/env python3
# Checks that the files of one target can be compiled together (the unity
# builds of cmake/ledgora.cmake), where a call could silently pick another
# file's helper. Reads the unity sources of a configured build folder (default
# build/test); prints each clash and exits 1.
#
# Test executables (NAME_tests): a name that a test file declares at file
# scope, outside a namespace of its own, must not appear in another test file
# of the same executable. A test file keeps its helpers and tests in a
# namespace named after the file (README.md, Layout), which this check then
# skips as a whole.
#
# Libraries: a file-local name (in an anonymous namespace or static at file
# scope) must not be declared file-locally by a second file of the library.
import collections
import glob
import os
import re
import sys

build = sys.argv[1] if len(sys.argv) > 1 else 'build/test'
declaration = [
    re.compile(r'^(?:struct|class|enum(?:\s+class)?|union)\s+(\w+)'),
    re.compile(r'^using\s+(\w+)\s*='),
    re.compile(r'^(?:static\s+|inline\s+|constexpr\s+|const\s+)*[\w:<>,*&\s]+?[\s*&](\w+)\s*\('),
    re.compile(r'^(?:static\s+|inline\s+|constexpr\s+|const\s+)*[\w:<>,*&\s]+?[\s*&](\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{|;)'),
]
skipped = ('#', '}', '/', '{', 'TEST', 'namespace', 'using namespace', 'extern "C"', 'template', 'return')


def file_scope_names(text):
    """Names declared at file scope or in an anonymous namespace."""
    names = set()
    named_depth = 0
    for line in text.splitlines():
        opened = re.match(r'^namespace\s*(\w*)\s*\{', line)
        if opened:
            named_depth += 1 if opened.group(1) else 0
            continue
        closed = re.match(r'^\}\s*//\s*namespace\s*(\w*)', line)
        if closed:
            named_depth -= 1 if closed.group(1) else 0
            continue
        if named_depth or not line or line[0].isspace() or line.startswith(skipped):
            continue
        for pattern in declaration:
            found = pattern.match(line)
            if found:
                names.add(found.group(1))
                break
    return names


def file_local_names(text):
    """Names declared in an anonymous namespace or static at file scope, each
    with the named namespaces around it."""
    names = set()
    stack = []
    for line in text.splitlines():
        opened = re.match(r'^namespace\s*([\w:]*)\s*\{', line)
        if opened:
            stack.append(opened.group(1))
            continue
        if re.match(r'^\}\s*//\s*namespace', line):
            if stack:
                stack.pop()
            continue
        local = '' in stack or line.startswith('static ')
        if not local or not line or line[0].isspace() or line.startswith(skipped):
            continue
        for pattern in declaration:
            found = pattern.match(line)
            if found:
                names.add('::'.join([n for n in stack if n] + [found.group(1)]))
                break
    return names


executables = collections.defaultdict(set)
for unity in glob.glob(os.path.join(build, '**/Unity/unity_*_cxx.cxx'), recursive=True):
    name = unity.split('/CMakeFiles/')[1].split('.dir/')[0]
    with open(unity) as listing:
        for line in listing:
            included = re.match(r'#include "(.*)"', line)
            if included:
                executables[name].add(included.group(1))
if not executables:
    sys.exit(f'no unity sources under {build}: configure it first (cmake --preset test)')

clashes = 0
for name, files in sorted(executables.items()):
    if not name.endswith('_tests'):
        declared_in = collections.defaultdict(list)
        for f in sorted(files):
            for local in file_local_names(open(f, encoding='utf-8', errors='replace').read()):
                declared_in[local].append(os.path.relpath(f))
        for local, where in sorted(declared_in.items()):
            if len(where) > 1:
                clashes += 1
                print(f'{name}: {", ".join(where)} each declare {local} file-locally')
        continue
    texts = {f: open(f, encoding='utf-8', errors='replace').read() for f in sorted(files)}
    for f, text in texts.items():
        for declared in sorted(file_scope_names(text)):
            others = [os.path.basename(g) for g, t in texts.items()
                      if g != f and re.search(r'\b%s\b' % re.escape(declared), t)]
            if others:
                clashes += 1
                print(f'{name}: {os.path.relpath(f)} declares {declared} at file scope, '
                      f'which {", ".join(others)} also names')
if clashes:
    print('Put each of these test files in a namespace named after it, and give a library\'s '
          'file-local names distinct names (README.md, Layout).', file=sys.stderr)
    sys.exit(1)
