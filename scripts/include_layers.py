#!/usr/bin/env python3
# Checks that every #include of the tree runs down its layers (README.md,
# Layout), so that no library needs what sits above it and the link graph
# stays free of cycles. Reads the sources under SOURCE_DIR (default: the tree
# this script lies in); prints each include that runs upward or sideways,
# with its file, line and the rule it breaks, and exits 1.
#
# A folder is the nearest one holding a CMakeLists.txt (where its targets are
# declared); LAYERS gives each folder its layer and what that layer may
# include. Folders of one layer may include one another only in the platform;
# an export may include, besides the layers below, the libraries of its own
# family (exports/<family>/). The files in a tests/ or fuzz/ folder may
# include the test and fuzz support too; no other file may.
import os
import re
import sys

# The check runs from the source tree: it writes nothing there.
sys.dont_write_bytecode = True
import tree_walk  # noqa: E402

BELOW_EXPORTS = ['linkframework', 'datahelpers', 'decimal', 'platform']
BELOW_TOOLS = ['export', 'export library', 'mainprogram', 'services'] + BELOW_EXPORTS + ['test support']
# (layer, its folders, the layers it may include); a folder written with a
# closing "/" holds every folder below it too.
LAYERS = [
    ('platform', ['platform/'], ['platform']),
    ('decimal', ['decimal'], ['platform']),
    ('datahelpers', ['datahelpers'], ['platform']),
    ('linkframework', ['linkframework'], ['datahelpers', 'decimal', 'platform']),
    ('services', ['mainprogram/services'], ['datahelpers', 'decimal', 'platform']),
    ('mainprogram', ['mainprogram'], ['services', 'datahelpers', 'decimal', 'platform']),
    ('export library', ['exports/statements', 'exports/fixedasset/textaccessor'], BELOW_EXPORTS),
    ('export', ['exports/'], ['export library'] + BELOW_EXPORTS),
    ('test support', ['tests/support'], ['platform']),
    ('fuzz support', ['fuzz'], ['test support', 'platform']),
    ('end-to-end cases', ['tests/e2e'], ['test support', 'platform']),
    ('bench', ['bench'], BELOW_TOOLS),
    ('pictures', ['tools/pictures'], BELOW_TOOLS),
]
TEST_SUPPORT = ('test support', 'fuzz support')
SOURCE = ('.h', '.hpp', '.cpp', '.cc', '.cxx', '.inc')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)


def layer_of(folder):
    for layer, folders, _ in LAYERS:
        for owned in folders:
            if folder == owned or (owned.endswith('/') and folder.startswith(owned)):
                return layer
    return None


def allowed(layer):
    return next(may for name, _, may in LAYERS if name == layer)


def family(folder):
    """exports/<family> for a folder of the exports."""
    return '/'.join(folder.split('/')[:2])


class Tree:
    def __init__(self, root):
        self.sources = []
        self.targets = set()
        for path, files in tree_walk.folders(root):
            if 'CMakeLists.txt' in files and path != '.':
                self.targets.add(path)
            self.sources += [os.path.normpath(os.path.join(path, f)) for f in files if f.endswith(SOURCE)]
        self.known = set(self.sources)
        # "<prefix>/..." from the include/<prefix>/ folders of the libraries.
        self.prefixes = {}
        for source in self.sources:
            parts = source.split('/')
            if 'include' in parts[:-2]:
                at = len(parts) - 1 - parts[::-1].index('include')
                self.prefixes.setdefault(parts[at + 1], set()).add('/'.join(parts[:at]))

    def folder_of(self, path):
        folder = os.path.dirname(path)
        while folder and folder not in self.targets:
            folder = os.path.dirname(folder)
        return folder

    def resolve(self, source, kind, spelled):
        """The tree's file that an include names, or None for a header from
        outside the tree. A quoted name is looked for beside the file, then
        in the folders above it (a target's include folder is its own or one
        above, as the compiler would be told), then as any library's public
        header, then as the one file of the tree ending in it."""
        spelled = os.path.normpath(spelled)
        candidates = []
        if kind == '"':
            folder = os.path.dirname(source)
            while True:
                candidates.append(os.path.normpath(os.path.join(folder, spelled)))
                if not folder:
                    break
                folder = os.path.dirname(folder)
        head = spelled.split('/')[0]
        for library in sorted(self.prefixes.get(head, ())):
            candidates.append(os.path.join(library, 'include', spelled))
        if kind == '<':
            candidates.append(spelled)
        for candidate in candidates:
            if candidate in self.known:
                return candidate
        if kind == '"':
            ends = [s for s in self.sources if s.endswith('/' + spelled)]
            if len({self.folder_of(s) for s in ends}) == 1:
                return ends[0]
        return None


def check(root):
    """The faults of the tree under root, one line each."""
    tree = Tree(root)
    faults = []
    placed = {}
    for source in tree.sources:
        folder = tree.folder_of(source)
        layer = layer_of(folder)
        if layer is None:
            if folder not in placed:
                placed[folder] = True
                faults.append(f'{source}: the folder {folder or "."}/ is in no layer: '
                              f'give it one in scripts/include_layers.py and README.md, Layout')
            continue
        inside = os.path.relpath(source, folder) if folder else source
        is_test = bool({'tests', 'fuzz'} & set(inside.split('/')[:-1]))
        with open(os.path.join(root, source), encoding='utf-8', errors='replace') as text:
            content = text.read()
        for found in INCLUDE.finditer(content):
            kind, spelled = found.groups()
            target = tree.resolve(source, kind, spelled)
            if target is None:
                continue
            to = tree.folder_of(target)
            if to == folder:
                continue
            to_layer = layer_of(to)
            if to_layer is None:
                continue  # reported as a folder in no layer
            may = allowed(layer)
            rule = None
            if to_layer in TEST_SUPPORT:
                if not (is_test or to_layer in may):
                    rule = 'only the files in a tests/ or fuzz/ folder include the test and fuzz support'
            elif to_layer == layer and layer != 'platform':
                rule = f'a folder of the {layer} layer includes no other folder of its layer'
                if layer == 'export':
                    rule = "an export includes no other export's folder"
            elif to_layer not in may:
                rule = f'{layer} includes only {", ".join(may)}'
            elif to_layer == 'export library' and family(to) != family(folder):
                rule = "an export includes the libraries of its own family only, no other export's folder"
            if rule:
                line = content.count('\n', 0, found.start()) + 1
                shown = f'<{spelled}>' if kind == '<' else f'"{spelled}"'
                faults.append(f'{source}:{line}: #include {shown} runs against the layers: '
                              f'{folder}/ ({layer}) includes {to}/ ({to_layer}), but {rule}')
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print('Move what both need down to a layer that both may include (README.md, Layout).', file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
