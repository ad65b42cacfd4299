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
import json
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


def declared_names(line):
    """The names a file-scope line declares: the first one that a pattern
    finds and, in a declaration of several variables ("int a = 1, b = 2;"),
    the others after a comma outside brackets."""
    for pattern in declaration:
        found = pattern.match(line)
        if found:
            break
    else:
        return []
    names = [found.group(1)]
    if pattern is declaration[-1]:
        depth = 0
        for at, char in enumerate(line):
            depth += char in '([{<'
            depth -= char in ')]}>'
            if char == ',' and depth == 0:
                more = re.match(r'\s*(\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{)', line[at + 1:])
                if more:
                    names.append(more.group(1))
    return names


unscoped_enum = re.compile(r'^enum\s+(?!class\b|struct\b)')


def enumerators(text):
    """The enumerators in a piece of an unscoped enum's body."""
    body = text.split('//')[0].split('}')[0]
    return re.findall(r'(?:^|[,{])\s*([A-Za-z_]\w*)\s*(?=[=,]|$)', body)


def declarations(text, in_scope):
    """(line, names) for each line of the file that declares names where
    in_scope(line) holds, the enumerators of an unscoped enum among them
    (they land in the scope around the enum). in_scope sees every line,
    so it can follow the namespaces."""
    in_enum = False
    for line in text.splitlines():
        if in_enum:
            yield line, enumerators(line)
            in_enum = '}' not in line
            continue
        if not in_scope(line) or not line or line[0].isspace() or line.startswith(skipped):
            continue
        names = declared_names(line)
        if unscoped_enum.match(line) and '{' in line:
            names += enumerators(line.split('{', 1)[1])
            in_enum = '}' not in line
        yield line, names


def file_scope_names(text):
    """Names declared at file scope or in an anonymous namespace."""
    names = set()
    named_depth = 0

    def in_scope(line):
        nonlocal named_depth
        opened = re.match(r'^namespace\s*(\w*)\s*\{', line)
        if opened:
            named_depth += 1 if opened.group(1) else 0
            return False
        closed = re.match(r'^\}\s*//\s*namespace\s*(\w*)', line)
        if closed:
            named_depth -= 1 if closed.group(1) else 0
            return False
        return not named_depth

    for _, declared in declarations(text, in_scope):
        names.update(declared)
    return names


def file_local_names(text):
    """Names declared in an anonymous namespace or static at file scope, each
    with the named namespaces around it."""
    names = set()
    stack = []

    def in_scope(line):
        opened = re.match(r'^namespace\s*([\w:]*)\s*\{', line)
        if opened:
            stack.append(opened.group(1))
            return False
        if re.match(r'^\}\s*//\s*namespace', line):
            if stack:
                stack.pop()
            return False
        return '' in stack or line.startswith('static ')

    for _, declared in declarations(text, in_scope):
        names.update('::'.join([n for n in stack if n] + [name]) for name in declared)
    return names


# The batches the build compiles now, from its compile commands: a batch file
# a target no longer has may still lie in its folder.
try:
    with open(os.path.join(build, 'compile_commands.json')) as commands:
        compiled = [entry['file'] for entry in json.load(commands)]
except FileNotFoundError:
    sys.exit(f'no compile commands in {build}: configure it first (cmake --preset test)')
executables = collections.defaultdict(set)
for unity in compiled:
    if not re.search(r'/CMakeFiles/[^/]+\.dir/Unity/unity_\d+_cxx\.cxx$', unity):
        continue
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
    words = {f: set(re.findall(r'\w+', text)) for f, text in texts.items()}
    for f, text in texts.items():
        for declared in sorted(file_scope_names(text)):
            others = [os.path.basename(g) for g in texts if g != f and declared in words[g]]
            if others:
                clashes += 1
                print(f'{name}: {os.path.relpath(f)} declares {declared} at file scope, '
                      f'which {", ".join(others)} also names')
if clashes:
    print('Put each of these test files in a namespace named after it, and give a library\'s '
          'file-local names distinct names (README.md, Layout).', file=sys.stderr)
    sys.exit(1)
