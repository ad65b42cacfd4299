#!/usr/bin/env python3
# The include-direction check on fixture trees: a tree whose includes all run
# down its layers passes, and each tree with one upward or sideways include
# fails with one line naming the file, the line, the include and the rule.
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'include_layers.py')
FOLDERS = ['platform/win32', 'platform/mfc', 'decimal', 'datahelpers', 'linkframework', 'mainprogram',
           'mainprogram/services', 'exports/statements', 'exports/statements/detail',
           'exports/statements/overview', 'exports/corptax', 'exports/consumptiontax', 'tests/support', 'fuzz',
           'bench', 'tools/pictures']
# Every include the layers allow, and a system header or two.
CLEAN = {
    'platform/win32/include/win32/types.h': '#pragma once\n',
    'platform/win32/path.cpp': '#include <vector>\n#include <win32/types.h>\n',
    'platform/win32/tests/path_test.cpp': '#include <gtest/gtest.h>\n#include <testsupport/text.h>\n',
    'platform/mfc/include/mfc/wnd.h': '#include <win32/types.h>\n',
    'decimal/include/decimal/decimal.h': '#include <win32/types.h>\n',
    'decimal/tests/exact.h': '#pragma once\n',
    'decimal/fuzz/decimal_fuzz.cpp': '#include <fuzzsupport/fuzz_support.h>\n#include "tests/exact.h"\n',
    'datahelpers/include/datahelpers/path_text.h': '#include <mfc/wnd.h>\n',
    'linkframework/include/linkframework/xml_writer.h':
        '#include <datahelpers/path_text.h>\n#include <decimal/decimal.h>\n',
    'linkframework/tests/xml_writer_test.cpp': '#include <linkframework/xml_writer.h>\n#include <testsupport/text.h>\n',
    'mainprogram/services/include/services/uty_cmd_line.h': '#include <win32/types.h>\n',
    'mainprogram/services/uty_online_update.cpp': '#include <services/uty_cmd_line.h>\n',
    'mainprogram/app_cmn.h': '#pragma once\n',
    'mainprogram/app_cmn.cpp': '#include <services/uty_cmd_line.h>\n#include "app_cmn.h"\n',
    'mainprogram/resource.h': '#pragma once\n',
    'exports/statements/include/statements/amount_text.h': '#include <linkframework/xml_writer.h>\n',
    'exports/statements/detail/resource.h': '#pragma once\n',
    'exports/statements/detail/balance_list.cpp': '#include <statements/amount_text.h>\n#include "resource.h"\n',
    'exports/statements/detail/tests/balance_list_test.cpp': '#include "resource.h"\n',
    'exports/statements/overview/out_put_xml.h': '#include <statements/amount_text.h>\n',
    'exports/corptax/resource.h': '#pragma once\n',
    'exports/corptax/road_export.cpp': '#include <linkframework/xml_writer.h>\n#include "resource.h"\n',
    'exports/consumptiontax/resource.h': '#pragma once\n',
    'tests/support/include/testsupport/text.h': '#include <win32/types.h>\n',
    'fuzz/include/fuzzsupport/fuzz_support.h': '#include <testsupport/text.h>\n',
    # Found through the benchmark's include folder: the tree's one app_cmn.h.
    'bench/voucher_bench.cpp': '#include "app_cmn.h"\n',
    'tools/pictures/dialogs.cpp': '#include "exports/corptax/resource.h"\n#include "exports/statements/overview/out_put_xml.h"\n'
                           '#include "mainprogram/resource.h"\n',
    # A build folder inside the tree is no part of it.
    'build/test/CMakeCache.txt': '',
    'build/test/unity_0.cpp': '#include <linkframework/xml_writer.h>\n',
    'platform/build/CMakeCache.txt': '',
    'platform/build/unity_0.cpp': '#include <linkframework/xml_writer.h>\n',
}
AGAINST = 'runs against the layers:'
# (file, its text, the one line the check prints)
FAULTS = [
    ('platform/win32/profile.cpp', '#include <linkframework/xml_writer.h>\n',
     f'platform/win32/profile.cpp:1: #include <linkframework/xml_writer.h> {AGAINST} platform/win32/ (platform) '
     'includes linkframework/ (linkframework), but platform includes only platform'),
    ('datahelpers/folder_levels.cpp', '#include <vector>\n#include "../exports/corptax/resource.h"\n',
     f'datahelpers/folder_levels.cpp:2: #include "../exports/corptax/resource.h" {AGAINST} datahelpers/ '
     '(datahelpers) includes exports/corptax/ (export), but datahelpers includes only platform'),
    ('decimal/round.cpp', '#include <datahelpers/path_text.h>\n',
     f'decimal/round.cpp:1: #include <datahelpers/path_text.h> {AGAINST} decimal/ (decimal) includes '
     'datahelpers/ (datahelpers), but decimal includes only platform'),
    ('exports/corptax/notes.cpp', '#include "../consumptiontax/resource.h"\n',
     f'exports/corptax/notes.cpp:1: #include "../consumptiontax/resource.h" {AGAINST} exports/corptax/ (export) '
     "includes exports/consumptiontax/ (export), but an export includes no other export's folder"),
    ('exports/statements/detail/columns.cpp', '\n#include "../overview/out_put_xml.h"\n',
     f'exports/statements/detail/columns.cpp:2: #include "../overview/out_put_xml.h" {AGAINST} '
     'exports/statements/detail/ (export) includes exports/statements/overview/ (export), '
     "but an export includes no other export's folder"),
    ('exports/corptax/sums.cpp', '#include <statements/amount_text.h>\n',
     f'exports/corptax/sums.cpp:1: #include <statements/amount_text.h> {AGAINST} exports/corptax/ (export) '
     'includes exports/statements/ (export library), '
     "but an export includes the libraries of its own family only, no other export's folder"),
    ('exports/statements/amount_text.cpp', '#include "detail/resource.h"\n',
     f'exports/statements/amount_text.cpp:1: #include "detail/resource.h" {AGAINST} exports/statements/ '
     '(export library) includes exports/statements/detail/ (export), '
     'but export library includes only linkframework, datahelpers, decimal, platform'),
    ('linkframework/link_run.cpp', '#include <services/uty_cmd_line.h>\n',
     f'linkframework/link_run.cpp:1: #include <services/uty_cmd_line.h> {AGAINST} linkframework/ (linkframework) '
     'includes mainprogram/services/ (services), but linkframework includes only datahelpers, decimal, platform'),
    ('mainprogram/frame.cpp', '#include <linkframework/xml_writer.h>\n',
     f'mainprogram/frame.cpp:1: #include <linkframework/xml_writer.h> {AGAINST} mainprogram/ (mainprogram) '
     'includes linkframework/ (linkframework), but mainprogram includes only services, datahelpers, decimal, '
     'platform'),
    # The services finding the main program's header through a folder above.
    ('mainprogram/services/update_start.cpp', '#include <services/uty_cmd_line.h>\n#include "app_cmn.h"\n',
     f'mainprogram/services/update_start.cpp:2: #include "app_cmn.h" {AGAINST} mainprogram/services/ (services) '
     'includes mainprogram/ (mainprogram), but services includes only datahelpers, decimal, platform'),
    ('platform/win32/sjis.cpp', '#include <testsupport/text.h>\n',
     f'platform/win32/sjis.cpp:1: #include <testsupport/text.h> {AGAINST} platform/win32/ (platform) includes '
     'tests/support/ (test support), but only the files in a tests/ or fuzz/ folder include the test and fuzz '
     'support'),
    ('tests/support/include/testsupport/books.h', '#include <linkframework/xml_writer.h>\n',
     f'tests/support/include/testsupport/books.h:1: #include <linkframework/xml_writer.h> {AGAINST} '
     'tests/support/ (test support) includes linkframework/ (linkframework), but test support includes only '
     'platform'),
]


def write(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), 'w', encoding='utf-8') as out:
            out.write(text)


def run(files):
    with tempfile.TemporaryDirectory() as root:
        write(root, {f'{folder}/CMakeLists.txt': '' for folder in FOLDERS + ['.']})
        write(root, files)
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class IncludeLayersCheck(unittest.TestCase):
    def test_passes_a_tree_whose_includes_run_down(self):
        done = run(CLEAN)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, '', ''))

    def test_names_file_line_include_and_rule_of_an_upward_include(self):
        for path, text, line in FAULTS:
            with self.subTest(path=path):
                done = run({**CLEAN, path: text})
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, line + '\n')
                self.assertIn('README.md, Layout', done.stderr)

    def test_names_a_folder_that_is_in_no_layer(self):
        done = run({**CLEAN, 'tools/CMakeLists.txt': '', 'tools/gen.cpp': '#include <vector>\n'})
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, 'tools/gen.cpp: the folder tools/ is in no layer: give it one in '
                                      'scripts/include_layers.py and README.md, Layout\n')


if __name__ == '__main__':
    unittest.main()
