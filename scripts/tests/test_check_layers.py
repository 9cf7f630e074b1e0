"""The layer check run on a small scratch tree: clean, it passes; broken in one way, it fails
naming the file and line that break the rule.

Run: python3 -B -m unittest discover -s scripts/tests
"""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers.sh")

TABLE = """\
graphics system
game/core vyr
game/inventory vyr
game/inventory game/core
game/. vyr
game/. game/core
game/. game/inventory
launcher system
"""

# Two engine modules, a game with a core and an inventory folder and its top level, a launcher.
CLEAN = {
    "core2/include/system/String.h": "#pragma once\nint StringLength(const char* s);\n",
    "core2/sources/system/String.cpp": '#include "system/String.h"\n',
    "core2/include/graphics/Color.h": '#pragma once\n#include "system/String.h"\n',
    "kaz-source/game/core/KazBase.h": "#pragma once\nclass cKazBase\n{\n};\n",
    "kaz-source/game/core/HelpFuncs.h": (
        "#pragma once\n"
        "#include <vector>\n"
        '#include "system/String.h"\n'
        "int KazClamp(int alX);\n"
        "namespace KazText\n{\n    int Wrap(int alWidth);\n}\n"
    ),
    "kaz-source/game/core/HelpFuncs.cpp": (
        '#include "core/HelpFuncs.h"\n'
        "int KazClamp(int alX)\n{\n    return alX < 0 ? 0 : alX;\n}\n"
        "int KazText::Wrap(int alWidth)\n{\n    return alWidth;\n}\n"
    ),
    "kaz-source/game/inventory/Journal.h": (
        '#pragma once\n#include "core/KazBase.h"\nclass cKazJournal\n{\npublic:\n'
        "    void Open();\n    void Build();\n};\n"
    ),
    "kaz-source/game/inventory/Journal.cpp": (
        '#include "inventory/Journal.h"\n'
        "#include <AL/al.h>\n"
        '#include "core/HelpFuncs.h"\n'
        "namespace\n{\n    int KazClamp(int alX) { return alX; }\n}\n"
        "void cKazJournal::Open() {}\n"
    ),
    "kaz-source/game/inventory/Journal_Widgets.cpp": (
        "// cKazJournal: its widgets built.\n"
        '#include "inventory/Journal.h"\n'
        "void cKazJournal::Build() {}\n"
    ),
    "kaz-source/game/GameMain.h": "#pragma once\nvoid KazCreateModules();\nvoid KazStartUp();\n",
    "kaz-source/game/GameMain.cpp": (
        '#include "GameMain.h"\n#include "core/KazBase.h"\nvoid KazStartUp() { KazCreateModules(); }\n'
    ),
    "kaz-source/game/GameSetup.cpp": (
        '#include "GameMain.h"\n'
        '#include "inventory/Journal.h"\n'
        "void KazCreateModules() {}\n"
    ),
    "kaz-source/game/main.cpp": '#include "GameMain.h"\nint main() { return 0; }\n',
    "kaz-source/launcher/Launcher.cpp": '#include "system/String.h"\n',
}


class CheckLayersOnAScratchTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-layers-")
        self.addCleanup(shutil.rmtree, self.root)
        os.makedirs(os.path.join(self.root, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.root, "scripts", "check-layers.sh"))
        self.write("scripts/layers.txt", TABLE)
        for path, text in CLEAN.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    def run_check(self):
        res = subprocess.run(
            ["bash", os.path.join(self.root, "scripts", "check-layers.sh")],
            capture_output=True, text=True, timeout=60)
        return res.returncode, res.stdout + res.stderr

    def assert_passes(self):
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

    def assert_fails(self, where, what):
        rc, out = self.run_check()
        self.assertNotEqual(rc, 0, out)
        lines = [l for l in out.splitlines() if l.startswith(where)]
        self.assertTrue(lines, f"no finding at {where}:\n{out}")
        self.assertTrue(any(what in l for l in lines), f"no '{what}' at {where}:\n{out}")

    def test_the_clean_tree_passes(self):
        # Also shows what must not be flagged: a system header with a folder in angle brackets,
        # a file-local function named like a header's, the top level defining what its own
        # header declares in its three files, a part file opening with its class.
        self.assert_passes()

    def test_includes_the_table_cannot_see_fail(self):
        journal = "kaz-source/game/inventory/Journal.cpp"
        cases = [
            (journal, '#include "../core/KazBase.h"', "relative include"),
            (journal, '#include "./core/KazBase.h"', "relative include"),
            (journal, "#include <core/KazBase.h>", "angle-bracket include of the game folder core"),
            (journal, "#include <system/String.h>", "angle-bracket include of the engine module"),
            ("kaz-source/launcher/Launcher.cpp", "#include <inventory/Journal.h>",
             "angle-bracket include of the game folder inventory"),
            ("core2/sources/system/String.cpp", "#  include <core/KazBase.h>",
             "angle-bracket include of the game folder core"),
            # A quoted include still meets the table.
            ("kaz-source/game/core/KazBase.h", '#include "inventory/Journal.h"',
             "game/core includes game/inventory"),
        ]
        for path, include, what in cases:
            with self.subTest(include=include, path=path):
                self.setUp()
                self.write(path, CLEAN[path] + include + "\n")
                line = CLEAN[path].count("\n") + 1
                self.assert_fails(f"{path}:{line}:", what)

    def test_a_free_function_defined_outside_its_headers_folder_fails(self):
        # The text and its line below the clean file's end that defines the function.
        cases = [
            ("int KazClamp(int alX)\n{\n    return alX;\n}\n", 0, "KazClamp"),
            ("namespace KazText\n{\n    int Wrap(int alWidth) { return alWidth; }\n}\n", 2,
             "KazText::Wrap"),
            ("int KazText::Wrap(int alWidth)\n{\n    return alWidth;\n}\n", 0, "KazText::Wrap"),
        ]
        path = "kaz-source/game/inventory/Journal.cpp"
        for text, below, name in cases:
            line = CLEAN[path].count("\n") + 1 + below
            with self.subTest(name=name, text=text):
                self.setUp()
                self.write(path, CLEAN[path] + text)
                self.assert_fails(f"{path}:{line}:",
                                  f"declared in a header of core/ defined in inventory/: {name}")
        # The top level sees every folder, but what a core header declares is still core's to
        # define: the core asks nothing of the levels above it.
        self.setUp()
        self.write("kaz-source/game/core/HelpFuncs.h", CLEAN["kaz-source/game/core/HelpFuncs.h"]
                   + "void KazStartFirstScreen();\n")
        top = "kaz-source/game/GameMain.cpp"
        self.write(top, CLEAN[top] + "void KazStartFirstScreen() {}\n")
        self.assert_fails(f"{top}:{CLEAN[top].count(chr(10)) + 1}:",
                          "declared in a header of core/ defined in ./: KazStartFirstScreen")
        # A static one of the same name is the file's own.
        self.setUp()
        self.write(path, CLEAN[path] + "static int KazClamp(int alX)\n{\n    return alX;\n}\n")
        self.assert_passes()

    def test_a_cpp_directly_in_the_game_folder_beside_the_top_levels_fails(self):
        # GameMain.cpp, GameSetup.cpp and main.cpp of the clean tree pass; another one fails.
        self.write("kaz-source/game/GameExtra.cpp", '#include "GameMain.h"\n')
        self.assert_fails("kaz-source/game/GameExtra.cpp:1:", "a .cpp directly in kaz-source/game")

    def test_a_part_file_that_breaks_the_naming_rule_fails(self):
        part = "kaz-source/game/inventory/Journal_Widgets.cpp"
        body = CLEAN[part].split("\n", 1)[1]
        cases = [
            (part, "// Builds the journal's widgets.\n" + body, "opens with a line naming a class of Journal.h"),
            (part, "// cKazBase: its widgets built.\n" + body, "opens with a line naming a class of Journal.h"),
            (part, body, "opens with a line naming a class of Journal.h"),
            # No header of its own and no class it is a part of.
            ("kaz-source/game/inventory/Notes.cpp", "// cKazJournal: the notes.\n",
             "a .cpp without a header is a part of a class"),
            ("kaz-source/game/inventory/Diary_Pages.cpp", "// cKazJournal: the pages.\n",
             "a .cpp without a header is a part of a class"),
        ]
        for path, text, what in cases:
            with self.subTest(path=path, first=text.split("\n", 1)[0]):
                self.setUp()
                self.write(path, text)
                self.assert_fails(f"{path}:1:", what)
        # A part of a subclass names the subclass, whose header is the longest prefix.
        self.setUp()
        self.write("kaz-source/game/inventory/Journal_Quest.h",
                   "#pragma once\nclass cKazJournal_Quest : public cKazJournal\n{\n};\n")
        self.write("kaz-source/game/inventory/Journal_Quest_Log.cpp", "// cKazJournal_Quest: its log.\n")
        self.assert_passes()

    def test_names_that_differ_only_by_an_underscore_fail(self):
        cases = [
            ("kaz-source/game/inventory/JournalWidgets.h", "#pragma once\n",
             "inventory/JournalWidgets.*", "inventory/Journal_Widgets.*"),
            ("core2/sources/system/Str_ing.cpp", '#include "system/String.h"\n',
             "system/String.*", "system/Str_ing.*"),
        ]
        for path, text, one, other in cases:
            with self.subTest(path=path):
                self.setUp()
                self.write(path, text)
                rc, out = self.run_check()
                self.assertNotEqual(rc, 0, out)
                self.assertTrue(any(one in l and other in l and "only by an underscore" in l
                                    for l in out.splitlines()), out)

if __name__ == "__main__":
    unittest.main()
