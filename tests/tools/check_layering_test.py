"""The layering check refuses includes that point up the line, and only those."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'tools'))
import check_layering  # noqa: E402


class CheckLayeringTest(unittest.TestCase):
    def found(self, files):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = pathlib.Path(root, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding='utf-8')
            return list(check_layering.violations(root))

    def test_cases(self):
        cases = [
            # (file, line, refused)
            ('src/engine/a.cpp', '#include "model/project.hpp"', False),
            ('src/engine/a.cpp', '#include "json/writer.hpp"', False),  # two levels down
            ('src/model/a.cpp', '#include "engine/calculate.hpp"', True),
            ('src/json/a.hpp', '#include "model/project.hpp"', True),
            ('src/text/a.cpp', '#include "json/writer.hpp"', True),
            ('src/store/a.cpp', '#include <sqlite3.h>', False),
            ('src/app/a.cpp', '#include <sqlite3.h>', True),
            ('src/app/a.cpp', '#include <gtk/gtk.h>', True),
            ('src/shell/a.cpp', '#include <webkit2/webkit2.h>', False),
            ('src/xlsx/a.cpp', '#include <xlsxwriter.h>', False),
            ('src/boq/a.cpp', '#include <xlsxwriter.h>', True),
            ('tools/a.cpp', '#include "app/dispatcher.hpp"', False),
            ('tools/a.cpp', '#include "shell/main_window.hpp"', True),
            ('tools/devhost/a.cpp', '#include "devhost/socket.hpp"', False),
            ('src/main.cpp', '#include "shell/desktop_app.hpp"', False),
            ('tests/store/a_test.cpp', '#include <sqlite3.h>', True),
            ('tests/app/a_test.cpp', '#include <sqlite3.h>', True),
            ('bench/a_bench.cpp', '#include <sqlite3.h>', True),
            ('tests/app/a_test.cpp', '#include "store/sqlite.hpp"', False),
            ('tests/shell/a_test.cpp', '#include <gtk/gtk.h>', False),
        ]
        for name, line, refused in cases:
            with self.subTest(name=name, line=line):
                self.assertEqual(bool(self.found({name: line + '\n'})), refused)

    def test_the_project_keeps_its_layers(self):
        self.assertEqual(list(check_layering.violations(pathlib.Path(__file__).resolve().parents[2])), [])


if __name__ == '__main__':
    unittest.main()
