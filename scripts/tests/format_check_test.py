#!/usr/bin/env python3
"""The layout check on small trees: a laid-out tree passes, a file that is not
fails by name, and a file found laid out is not checked again until it changes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'format_check.py')
STYLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '.clang-format')
LAID_OUT = 'int Twice(int value)\n{\n    return value * 2;\n}\n'
CRAMPED = 'int Twice(int value){return value*2;}\n'


class FormatCheck(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp()
        self.build = os.path.join(self.top, 'build')
        shutil.copy(STYLE, os.path.join(self.top, '.clang-format'))
        self.write('decimal/twice.cpp', LAID_OUT)
        # A build tree's files are not the tree's own.
        self.write('build/generated.cpp', CRAMPED)

    def tearDown(self):
        shutil.rmtree(self.top)

    def write(self, path, text):
        path = os.path.join(self.top, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)

    def run_check(self):
        return subprocess.run([sys.executable, CHECK, self.top, self.build], capture_output=True, text=True)

    def test_a_laid_out_tree_passes(self):
        done = self.run_check()
        self.assertEqual((done.returncode, done.stderr), (0, ''))

    def test_a_file_not_laid_out_fails_by_name_until_it_is(self):
        self.assertEqual(self.run_check().returncode, 0)
        self.write('decimal/twice.cpp', CRAMPED)
        self.write('decimal/include/decimal/twice.h', '#pragma once\nint  Twice(int);\n')
        done = self.run_check()
        self.assertEqual(done.returncode, 1)
        self.assertIn('  decimal/include/decimal/twice.h\n  decimal/twice.cpp\n', done.stderr)
        self.assertIn('clang-format-14 -i', done.stderr)
        self.write('decimal/twice.cpp', LAID_OUT)
        self.write('decimal/include/decimal/twice.h', '#pragma once\nint Twice(int);\n')
        self.assertEqual(self.run_check().returncode, 0)


if __name__ == '__main__':
    unittest.main()
