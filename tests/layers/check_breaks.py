#!/usr/bin/env python3
"""Each break of the layer rules, planted in a copy of the tree, makes
`scripts/layers check` fail and name the file it was planted in; the copy as
it is passes. Run by CTest (layers_check_breaks)."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

AREA = "src/hierarchy/HierarchyCommands.cpp"       # an area's file that sets no engine state today
OTHER_AREA = "src/structuring/StructuringPanes.cpp"


def engine_setter():
    """A setter of engine/EngineState.h as it stands (None when it has none):
    the engine-state row plants a call of it."""
    path = os.path.join(ROOT, "src", "engine", "EngineState.h")
    if not os.path.exists(path):
        return None
    m = re.search(r"\b(set\w+)\s*\(\s*ModelContext\s*&", open(path, encoding="utf-8").read())
    return m.group(1) if m else None


SETTER = engine_setter()

# (what breaks the rule, file, what is appended to it, further files made,
# the switch of scripts/layers the rule waits for, if any)
BREAKS = [
    # Prompts in the model.
    ("a prompt put by the model", "src/model/ModelLoad.cpp",
     "\nvoid plantedAsk() { Prompt::msgBox(QString(), 0, QString()); }\n", {}, None),
    ("a model file opening the prompt layer and putting a message box", "src/model/ModelLoad.cpp",
     "\nusing namespace Prompt;\nvoid plantedAsk() { MsgBox(QStringLiteral(\"planted\")); }\n", {}, None),
    ("an engine file naming the prompt layer under another name", "src/engine/Functions.cpp",
     "\nnamespace Asks = Prompt;\n", {}, None),
    # Widgets in the model library.
    ("a widget header inside a platform header the model includes", "src/platform/QvError.h",
     "\n#include <QtWidgets/QDialog>\n", {}, None),
    ("a widget header in a common header the model includes, in the short spelling", "src/common/Globals.h",
     "\n#include <QMessageBox>\n", {}, None),
    # Model and engine tests without a window.
    ("a model test including the window calls fixture", "tests/model/tst_schema.cpp",
     '\n#include "WindowCalls.h"\n', {}, None),
    ("a model test's own header including the main window", "tests/model/tst_schema.cpp",
     '\n#include "PlantedLocal.h"\n', {"tests/model/PlantedLocal.h": '#pragma once\n#include "mainwindow/frmMain.h"\n'},
     None),
    ("an engine test including a widget header", "tests/engine/tst_functions.cpp",
     "\n#include <QTreeWidget>\n", {}, None),
    ("a model benchmark's own header including a widget header", "bench/bench_eigen.cpp",
     '\n#include "PlantedBench.h"\n', {"bench/PlantedBench.h": "#pragma once\n#include <QtWidgets>\n"}, None),
    # Includes.
    ("an area importing the main window's header", "src/hierarchy/HierarchyCommands.h",
     '\n#import "mainwindow/frmMain.h"\n', {}, None),
    ("a model file including an area's header", "src/model/ModelLoad.cpp",
     '\n#include "hierarchy/HierarchyCommands.h"\n', {}, None),
    ("an include of a header of src/ that does not exist", AREA,
     '\n#include "model/PlantedMissing.h"\n', {}, None),
    ("an include through a macro defined elsewhere", AREA,
     "\n#include PLANTED_HEADER\n", {}, None),
    ("a lower layer's header declaring what only a higher layer defines", "src/common/Globals.h",
     "\nvoid plantedOnlyAbove();\n", {"src/mainwindow/PlantedAbove.cpp": "void plantedOnlyAbove() {}\n"}, None),
    ("a lower layer's header naming a member of the main window", "src/common/Globals.h",
     "\nclass frmMain;\ninline void plantedUp(frmMain &w) { w.frmMain::Form_Resize(); }\n", {}, None),
    # Writes of the model's database and collections.
    ("an SQL write outside the model", AREA,
     '\nconst char *plantedWrite = "DELETE FROM Nodes WHERE NID = ?";\n', {}, None),
    ("an SQL write in adjacent literals", AREA,
     '\nconst char *plantedWrite = "UPD" "ATE Nodes SET Name = ?";\n', {}, None),
    ("an SQL write joined from string objects over two lines", AREA,
     '\nconst QString plantedWrite = QString("DELETE") +\n    QLatin1String(" FROM Nodes");\n', {}, None),
    ("an SQL write with its table named between the pieces", AREA,
     '\nQString plantedWrite(const QString &t) { return QStringLiteral("UPDATE ") + t + QStringLiteral(" SET x = 1"); }\n',
     {}, None),
    ("an SQL write completed through arg()", AREA,
     '\nconst QString plantedWrite = QStringLiteral("%1 INTO Nodes VALUES (?)").arg(QStringLiteral("INSERT"));\n', {},
     None),
    ("a recordset write outside the model", AREA,
     "\nvoid plantedWrite(db::Recordset &rs) { rs.AddNew(); }\n", {}, None),
    ("an include of the model's collections for writing in an area", AREA,
     '\n#include "model/ModelStore.h"\n', {}, None),
    # Changes noted outside the model.
    ("a change noted in an area", AREA,
     "\nvoid plantedNote(ModelContext &m) { m.changes().note(ModelChange::Nodes); }\n", {}, None),
    ("a change noted over two lines", AREA,
     "\nvoid plantedNote(ModelContext &m) {\n    m.changes()\n        . note (ModelChange::Nodes);\n}\n", {}, None),
    ("a change noted through a name bound to the model's changes", AREA,
     "\nvoid plantedNote(ModelContext &m) {\n    ModelChanges &c = m.changes();\n    c.note(ModelChange::Nodes);\n}\n",
     {}, None),
    ("a change noted by the operations' scope in an area", AREA,
     "\nvoid plantedNote(ModelContext &m) { const ModelOps::Changes noted(m, ModelChange::Nodes); }\n", {}, None),
    # The engine's state set outside the model and the engine.
    ("the engine's scratch written in an area", OTHER_AREA,
     "\nvoid plantedState(ModelContext &m) { m.scratch().mMode = QString(); }\n", {}, "ENGINE_STATE_SETTERS_REFUSED"),
    ("the engine's working state included in an area", OTHER_AREA,
     '\n#include "model/EngineScratch.h"\n', {}, "ENGINE_STATE_SETTERS_REFUSED"),
]
if SETTER:
    BREAKS += [
        ("an engine-state setter called in an area", OTHER_AREA,
         f"\nvoid plantedState(ModelContext &m) {{ Engine::{SETTER}(m, {{}}); }}\n", {}, "ENGINE_STATE_SETTERS_REFUSED"),
        ("an engine-state setter called unqualified in an area that opens namespace Engine", OTHER_AREA,
         f"\nusing namespace Engine;\nvoid plantedState(ModelContext &m) {{ {SETTER}(m, {{}}); }}\n", {},
         "ENGINE_STATE_SETTERS_REFUSED"),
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


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text, mode="w"):
    with open(path, mode, encoding="utf-8") as f:
        f.write(text)


def planted_run(tree, row):
    """Plants one break in a copy of the tree, runs the check and takes the
    break out again: (what, check's return code, its output, the names the
    output must name, the switch missing from the script, if it is)."""
    what, path, line, made, switch = row
    script = os.path.join(tree, "scripts", "layers")
    as_it_is = read(script)
    target = os.path.join(tree, path)
    # A file the tree no longer has is made for the break alone: each rule
    # reads a file for itself, wherever it is in its folder.
    before = read(target) if os.path.exists(target) else None
    try:
        write(target, line, "a")
        for name, text in made.items():
            write(os.path.join(tree, name), text)
        if switch:
            # A rule that waits for its switch is planted with the switch on.
            on, n = re.subn(rf"^{switch} = False$", f"{switch} = True", as_it_is, flags=re.M)
            if not n and not re.search(rf"^{switch} = True$", as_it_is, re.M):
                return what, None, "", [], switch
            write(script, on)
        r = run_check(tree)
        return what, r.returncode, r.stdout, [path] + list(made), None
    finally:
        if before is None:
            os.remove(target)
        else:
            write(target, before)
        for name in made:
            os.remove(os.path.join(tree, name))
        write(script, as_it_is)


class LayersCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="qv-layers-")
        # One copy per worker; each break is planted in one of them and taken
        # out again after its run, so the next starts from the tree as it is.
        cls.workers = max(1, min(4, os.cpu_count() or 1))
        cls.trees = []
        for n in range(cls.workers):
            tree = os.path.join(cls.tmp.name, f"tree{n}")
            copy_tree(tree)
            cls.trees.append(tree)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_tree_as_it_is_passes(self):
        r = run_check(self.trees[0])
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_each_break_fails(self):
        shares = [BREAKS[n::self.workers] for n in range(self.workers)]

        def run_share(n):
            return [planted_run(self.trees[n], row) for row in shares[n]]
        with concurrent.futures.ThreadPoolExecutor(self.workers) as pool:
            results = [r for share in pool.map(run_share, range(self.workers)) for r in share]
        for what, code, out, named, missing in results:
            with self.subTest(what):
                self.assertIsNone(missing, f"{missing} is not in scripts/layers")
                self.assertNotEqual(code, 0, f"{what}: the check passed\n{out}")
                self.assertTrue(any(p + ":" in out for p in named), f"{what}: not named in\n{out}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
