#!/usr/bin/env python3
"""Each break of the include rules, planted in a copy of the tree, makes
`scripts/layers check` fail and name the file it was planted in; the copy as
it is passes. Run by CTest (layers_check_breaks)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# (what breaks the rule, file, what is appended to it, further files made)
BREAKS = [
    ("a prompt put by the model", "src/model/ModelLoad.cpp",
     "\nvoid plantedAsk() { Prompt::msgBox(QString(), 0, QString()); }\n", {}),
    ("a widget header inside a platform header the model includes", "src/platform/QvError.h",
     "\n#include <QtWidgets/QDialog>\n", {}),
    ("a widget header in a common header the model includes, in the short spelling", "src/common/Globals.h",
     "\n#include <QMessageBox>\n", {}),
    ("a model test including the window calls fixture", "tests/model/tst_schema.cpp",
     '\n#include "WindowCalls.h"\n', {}),
    ("a model test's own header including the main window", "tests/model/tst_schema.cpp",
     '\n#include "PlantedLocal.h"\n', {"tests/model/PlantedLocal.h": '#pragma once\n#include "mainwindow/frmMain.h"\n'}),
    ("an area importing the main window's header", "src/hierarchy/HierarchyCommands.h",
     '\n#import "mainwindow/frmMain.h"\n', {}),
    ("an engine test including a widget header", "tests/engine/tst_functions.cpp",
     "\n#include <QTreeWidget>\n", {}),
    ("a model benchmark's own header including a widget header", "bench/bench_eigen.cpp",
     '\n#include "PlantedBench.h"\n', {"bench/PlantedBench.h": "#pragma once\n#include <QtWidgets>\n"}),
]


def copy_tree(into):
    for part in ("src", "tests", "bench"):
        shutil.copytree(os.path.join(ROOT, part), os.path.join(into, part),
                        ignore=shutil.ignore_patterns("*.png", "*.pdf", "__pycache__"))
    os.makedirs(os.path.join(into, "scripts"))
    shutil.copy2(os.path.join(ROOT, "scripts", "layers"), os.path.join(into, "scripts", "layers"))


def run_check(tree):
    return subprocess.run([sys.executable, os.path.join(tree, "scripts", "layers"), "check"],
                          capture_output=True, text=True, timeout=120)


class LayersCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="qv-layers-")
        cls.clean = os.path.join(cls.tmp.name, "clean")
        copy_tree(cls.clean)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_tree_as_it_is_passes(self):
        r = run_check(self.clean)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_each_break_fails(self):
        for n, (what, path, line, made) in enumerate(BREAKS):
            with self.subTest(what):
                tree = os.path.join(self.tmp.name, f"break{n}")
                shutil.copytree(self.clean, tree)
                with open(os.path.join(tree, path), "a", encoding="utf-8") as f:
                    f.write(line)
                for name, text in made.items():
                    with open(os.path.join(tree, name), "w", encoding="utf-8") as f:
                        f.write(text)
                r = run_check(tree)
                self.assertNotEqual(r.returncode, 0, f"{what}: the check passed\n{r.stdout}")
                named = [path] + list(made)
                self.assertTrue(any(p in r.stdout for p in named), f"{what}: not named in\n{r.stdout}")
                shutil.rmtree(tree)


if __name__ == "__main__":
    unittest.main(verbosity=2)
