"""Where scripts/mutants plants each kind of fault, on a few lines of C++ and of resource script, which tests it tries
each with, and what it refuses."""
import collections
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import mutants  # noqa: E402

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent


def planted(source, kind=None, rc=False):
    text = textwrap.dedent(source)
    found = mutants.rc_mutants("x.rc", text) if rc else mutants.cpp_mutants("x.cpp", text)
    return [(m.kind, m.before, m.after) for m in found if kind is None or m.kind == kind]


class CppKinds(unittest.TestCase):
    def test_each_kind_on_its_line(self):
        cases = [
            ("if (a < b) go();", "comparison", "if (a <= b) go();"),
            ("if (a >= b) go();", "comparison", "if (a > b) go();"),
            ("ok = a == b;", "comparison", "ok = a != b;"),
            ("ok = a && b;", "logic", "ok = a || b;"),
            ("ok = !a;", "not", "ok = a;"),
            ("x = y + 2;", "arithmetic", "x = y - 2;"),
            ("x -= y;", "arithmetic", "x += y;"),
            ("flags = a | b;", "bitwise", "flags = a & b;"),
            ("flags &= b;", "bitwise", "flags |= b;"),
            ("return TRUE;", "boolean", "return FALSE;"),
            ("m_done = false;", "boolean", "m_done = true;"),
            ("m_list.Refresh(kAll);", "call", ""),
            ("if (m_ready) ::SendMessage(m_hWnd, WM_CLOSE, 0, 0);", "call", "if (m_ready) {}"),
            ("GetParent()->Invalidate();", "call", ""),
        ]
        for line, kind, after in cases:
            with self.subTest(line=line):
                self.assertIn((kind, line, after), planted(f"void f() {{\n    {line}\n}}\n", kind))

    def test_a_call_in_every_kind_of_body_and_with_template_arguments(self):
        source = """\
            struct Part final : Base {
                void AddRef() override final {
                    found->AddRef();
                }
                auto Find() const -> Part* {
                    Release<Part>(m_found);
                    m_list.Sort<std::less<int>>(m_order);
                    return nullptr;
                }
                std::vector<int> m_order{Make<int>(1)};
            };
            auto lambda = [](int n) -> bool { return Check(n); };
            void Count() {
                if (m_count < m_limit) Refresh(m_count);
                m_count < Limit > (m_other);
            }
            """
        self.assertEqual(planted(source, "call"), [
            ("call", "found->AddRef();", ""),
            ("call", "Release<Part>(m_found);", ""),
            ("call", "m_list.Sort<std::less<int>>(m_order);", ""),
            ("call", "if (m_count < m_limit) Refresh(m_count);", "if (m_count < m_limit) {}"),
        ])

    def test_integers_and_masks_keep_their_form(self):
        cases = [
            ("int n = 7;", ["int n = 8;", "int n = 6;"]),
            ("int n = 0;", ["int n = 1;"]),
            ("DWORD n = 0x00FFu;", ["DWORD n = 0x0100u;", "DWORD n = 0x00FEu;"]),
            ("DWORD m = 0x0010;", ["DWORD m = 0x0020;", "DWORD m = 0x0008;"]),
            ("DWORD m = 0x80000000;", ["DWORD m = 0x40000000;"]),
            ("int n = 1'000;", ["int n = 1001;", "int n = 999;"]),
            ("double d = 1.5;", []),
            ("virtual void Load() = 0;", []),
            ("virtual int Count() const = 0;", []),
            ("void Clear(LPARAM result) { *reinterpret_cast<LRESULT*>(result) = 0; }",
             ["void Clear(LPARAM result) { *reinterpret_cast<LRESULT*>(result) = 1; }"]),
        ]
        for line, afters in cases:
            with self.subTest(line=line):
                found = [after for kind, _, after in planted(line + "\n") if kind in ("integer", "mask")]
                self.assertEqual(found, afters)

    def test_nothing_in_comments_strings_or_preprocessor_lines(self):
        source = """\
            #include <vector>
            #define LIMIT (1 + 2)
            #if WINVER >= 0x0500 && \\
                defined(X)
            #endif
            // if (a < b) return true;
            /* x = a | b; 7
               y = !z; */
            const char* kName = "a < b && c";
            char c = '!';
            """
        self.assertEqual(planted(source), [])

    def test_not_what_only_looks_like_an_operator(self):
        source = """\
            template <class T>
            std::vector<std::vector<int>> Pick(const T& item, T&& other, int* p);
            static_assert(sizeof(Record) == 24);
            bool operator<(const A& a, const A& b);
            void f(std::unique_ptr<Item> item) {
                int* p = &value;
                auto g = [&](int a) -> bool { return a; };
                out << item->m_name;
                n = a >> 2;
                x = -y;
                [[maybe_unused]] int z;
            }
            """
        kinds = {kind for kind, _, _ in planted(source)}
        self.assertEqual(kinds - {"integer"}, set())
        self.assertEqual([after for kind, _, after in planted(source, "integer")], ["n = a >> 3;", "n = a >> 1;"])

    def test_a_call_only_where_it_is_a_whole_statement(self):
        source = """\
            class CPage {
                CPage();
                void Load();
            };
            void CPage::Load() {
                CString text(m_name);
                return Reload();
                m_count = Count();
                DECLARE_SOMETHING();
                DebugLog("loaded %d\\n", m_count);
                Wipe(m_password);
            }
            """
        self.assertEqual(planted(source, "call"), [("call", "Wipe(m_password);", "")])

    def test_no_mutant_in_a_debug_log_statement(self):
        source = """\
            void f() {
                DebugLog("Refresh all managers: %d of %d\\n", count + 1, total > 2);
                if (ksIsJQDebug()) _ksLogMessage(flag ? "on session" : "off session");
            }
            """
        self.assertEqual(planted(source), [])

    def test_a_word_of_an_operator_visible_literal(self):
        source = """\
            void f() {
                AfxMessageBox("Please provide a name");
                const char* kRow = R"(<tr><td class="%s">%s</td></tr>)";
                Open("Software\\\\Quenmoor\\\\Settings");
            }
            """
        texts = planted(source, "text")
        self.assertEqual(len(texts), 1)
        _, before, after = texts[0]
        self.assertEqual(before, 'AfxMessageBox("Please provide a name");')
        self.assertEqual(len(after), len(before) - 1)


class ResourceTexts(unittest.TestCase):
    def test_captions_labels_menus_and_strings_but_not_fonts_classes_or_files(self):
        source = """\
            #include "DT/options/job/RetryPageIds.h"
            IDB_ART BITMAP "art/retry.bmp"
            IDD_RETRY DIALOGEX 0, 0, 280, 170
            CAPTION "Retry"
            FONT 8, "MS Shell Dlg"
            BEGIN
                LTEXT "&Number of retries:", IDC_LABEL, 26, 52, 96, 8
                CONTROL "", IDC_COUNT, "KSNumericEdit", WS_TABSTOP, 124, 49, 44, 14
                // LTEXT "Not here", IDC_X, 1, 1, 1, 1
                /* PUSHBUTTON "Nor here", IDC_Y, 1, 1, 1, 1 */
                MENUITEM "&Submit\\tF9", ID_SUBMIT
            END
            STRINGTABLE
            BEGIN
                IDS_TIP "Tries a file that is in use again."
            END
            """
        befores = [before for _, before, _ in planted(source, rc=True)]
        self.assertEqual(
            befores,
            [
                'CAPTION "Retry"',
                'LTEXT "&Number of retries:", IDC_LABEL, 26, 52, 96, 8',
                'MENUITEM "&Submit\\tF9", ID_SUBMIT',
                'IDS_TIP "Tries a file that is in use again."',
            ],
        )
        for _, before, after in planted(source, rc=True):
            with self.subTest(before=before):
                self.assertNotIn("\\", after.replace("\\t", ""))
                self.assertEqual(len(after), len(before) - 1)

    def test_the_same_text_gives_the_same_mutant_wherever_it_stands(self):
        first = planted('CAPTION "Files that are in use"\n', rc=True)
        second = planted('\n\n    CAPTION    "Files that are in use"\n', rc=True)
        self.assertEqual([after.split()[-1] for _, _, after in first], [after.split()[-1] for _, _, after in second])


class Draw(unittest.TestCase):
    SOURCE = "".join(f"int f{n}(int a) {{ return a < {n} && a != 2 ? a + 1 : a - {n}; }}\n" for n in range(40))

    def drawn(self, text, count, seed):
        return [(m.kind, m.before, m.after) for m in mutants.draw(mutants.cpp_mutants("x.cpp", text), count, seed)]

    def test_a_seed_names_the_same_mutants_after_lines_are_added_or_moved_elsewhere(self):
        every = mutants.cpp_mutants("x.cpp", self.SOURCE)
        first = self.drawn(self.SOURCE, 30, 7)
        self.assertEqual(len(first), 30)
        self.assertEqual(len(set(first)), 30)
        self.assertEqual(first, self.drawn(self.SOURCE, 30, 7))
        self.assertNotEqual(set(first), set(self.drawn(self.SOURCE, 30, 8)))
        added = "int g(int b) { return b > 3 || b == 9; }\n"
        lines = self.SOURCE.splitlines(keepends=True)
        changed = added + "\n\n" + "".join(lines[20:] + lines[:20])
        new = len(mutants.cpp_mutants("x.cpp", added))
        again = self.drawn(changed, 30, 7)
        kept = [mutant for mutant in again if mutant in first]
        self.assertGreaterEqual(len(kept), 30 - new)
        self.assertEqual(len(kept) + len([m for m in again if m not in first]), 30)
        self.assertLess(30, len(every))

    def test_a_count_beyond_the_mutants_takes_them_all_and_a_repeated_line_is_drawn_for_each_place(self):
        text = "int a = 1;\nint a = 1;\n"
        every = mutants.cpp_mutants("x.cpp", text)
        chosen = mutants.draw(every, 100, 3)
        self.assertEqual((len(chosen), set(chosen)), (len(every), set(every)))
        self.assertEqual({m.line for m in chosen}, {1, 2})


class Equivalents(unittest.TestCase):
    def test_an_entry_is_a_mutant_and_its_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "equivalent.txt"
            path.write_text("# comment\nDT/a.cpp integer `int n = 7;` -> `int n = 8;`\n    No caller reads n.\n")
            self.assertEqual(
                mutants.read_equivalents(path), {("DT/a.cpp", "integer", "int n = 7;", "int n = 8;"): "No caller reads n."}
            )
            path.write_text("DT/a.cpp integer `int n = 7;` -> `int n = 8;`\n")
            with self.assertRaisesRegex(mutants.EquivalentsError, "has no reason"):
                mutants.read_equivalents(path)
            path.write_text("DT/a.cpp integer int n = 7;\n    Why.\n")
            with self.assertRaisesRegex(mutants.EquivalentsError, "not of the form"):
                mutants.read_equivalents(path)


class Coverage(unittest.TestCase):
    """Which tests a mutant is tried with, from a map of the lines that each test ran."""

    # What gcov prints for a run: a document for each object. A header's line is in each object that includes it, and
    # ran if it ran in any. Files outside the module are not mapped.
    GCOV = [
        {"files": [
            {"file": "DT/common/Count.cpp", "lines": [{"line_number": 2, "count": 3}, {"line_number": 7, "count": 0}]},
            {"file": "DT/common/Count.h", "lines": [{"line_number": 4, "count": 2}]},
            {"file": "framework/String.h", "lines": [{"line_number": 9, "count": 1}]},
        ]},
        {"files": [{"file": "DT/common/Count.h", "lines": [{"line_number": 4, "count": 0}]}]},
    ]

    def test_gcov_output_gives_the_lines_with_code_and_those_that_ran(self):
        output = "\n".join(json.dumps(document) for document in self.GCOV) + "\n"
        self.assertEqual(mutants.gcov_lines(output),
                         {"DT/common/Count.cpp": {2: True, 7: False}, "DT/common/Count.h": {4: True}})

    def test_a_mutant_is_tried_by_the_tests_that_run_its_line_then_by_its_program(self):
        executable = {"DT/common/Count.cpp": {2: False, 6: False, 7: False, 8: False}}
        runs = {
            "Count.Fast": {"DT/common/Count.cpp": {2: True}},
            "Job.Slow": {"DT/common/Count.cpp": {2: True, 7: True}},
            "Count.Other": {},
        }
        source = textwrap.dedent("""\
            int Count(int n) {
                return n + 1;
            }
            constexpr int kLimit = 7;
            void Go() {
                Send(kLimit,
                     1);
                Stop(2);
            }
            """)
        found = {(m.kind, m.line): m for m in mutants.cpp_mutants("DT/common/Count.cpp", source)}
        run, unrun, folded, spread = (found[("arithmetic", 2)], found[("integer", 8)], found[("integer", 4)],
                                      found[("call", 6)])
        self.assertEqual(list(spread.lines()), [6, 7])
        Test = collections.namedtuple("Test", "name program")
        tests = [Test("Count.Fast", "test_common.exe"), Test("Count.Other", "test_common.exe"),
                 Test("Job.Unknown", "test_jobwnd.exe"), Test("Job.Slow", "test_jobwnd.exe")]
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "map.json"
            mutants.CoverageMap.make("key", executable, runs, ["Job.Unknown"]).save(path)
            self.assertIsNone(mutants.CoverageMap.load(path, "another key"))
            coverage = mutants.CoverageMap.load(path, "key")

        def order(mutant):
            chosen = mutants.coverage_order(coverage, mutant, tests, "test_common.exe")
            return chosen if chosen is None else [test.name for test in chosen]

        self.assertEqual(order(run), ["Count.Fast", "Job.Slow", "Count.Other", "Job.Unknown"])
        self.assertEqual(order(spread), ["Job.Slow", "Count.Fast", "Count.Other", "Job.Unknown"])
        self.assertEqual(order(unrun), ["Job.Unknown"])
        self.assertIsNone(order(folded))
        coverage.tests.append("Job.Unknown")
        self.assertEqual(order(unrun), [])
        self.assertIsNone(mutants.coverage_order(None, run, tests, "test_common.exe"))


class Refusals(unittest.TestCase):
    """The sweep refuses bad input before it makes anything, and leaves the checkout as it was."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        (self.root / "scripts" / "lib").mkdir(parents=True)
        shutil.copy(SCRIPTS / "mutants", self.root / "scripts" / "mutants")
        shutil.copy(SCRIPTS / "lib" / "mutants.py", self.root / "scripts" / "lib" / "mutants.py")
        (self.root / "DT" / "common").mkdir(parents=True)
        (self.root / "DT" / "common" / "Count.cpp").write_text("int Count(int n) {\n    return n + 1;\n}\n")
        (self.root / "docs").mkdir()
        (self.root / "docs" / "notes.md").write_text("Notes\n")
        self.git("init", "--quiet", "--initial-branch=main")
        self.git("add", ".")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "--quiet", "-m", "start")

    def tearDown(self):
        self.folder.cleanup()

    def git(self, *arguments):
        return subprocess.run(["git", *arguments], cwd=self.root, capture_output=True, text=True, check=True).stdout

    def refusal(self, *arguments):
        run = subprocess.run([sys.executable, "scripts/mutants", *arguments], cwd=self.root, capture_output=True,
                             text=True)
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertEqual(run.stdout, "")
        self.assertEqual(self.git("status", "--porcelain", "--ignored"), "")
        self.assertEqual(len(self.git("worktree", "list").splitlines()), 1)
        return run.stderr

    def test_bad_input(self):
        self.assertIn("there is no file or folder DT/nothing", self.refusal("DT/nothing"))
        self.assertIn("docs holds no product code", self.refusal("docs"))
        self.assertIn("the count must be 1 or more, not 0", self.refusal("--count", "0"))
        self.assertIn("the count must be 1 or more, not -3", self.refusal("--count", "-3"))
        self.assertIn("adds no product lines", self.refusal("--change"))
        self.assertIn("there is no commit nosuchref to take the change from", self.refusal("--change", "nosuchref"))
        self.assertIn("there is no commit DT/common to take the change from", self.refusal("--change", "DT/common"))
        (self.root / "docs" / "notes.md").write_text("Notes\nMore notes\n")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "--quiet", "-am", "notes")
        self.assertIn("adds no product lines", self.refusal("--change", "HEAD~1"))
        (self.root / "DT" / "common" / "Count.cpp").write_text("// One more.\nint Count(int n) {\n    return n + 1;\n}\n")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "--quiet", "-am", "comment")
        self.assertIn("hold no mutant", self.refusal("--change", "HEAD~1"))

    def test_a_list_names_its_seed_first(self):
        run = subprocess.run([sys.executable, "scripts/mutants", "--list", "--count", "1"], cwd=self.root,
                             capture_output=True, text=True, check=True)
        head, mutant = run.stdout.splitlines()
        seed = int(head.split()[2].rstrip(":"))
        self.assertEqual(head, f"mutants: seed {seed}: 1 of the 3 mutants, in DT/ and the resources of its areas")
        again = subprocess.run([sys.executable, "scripts/mutants", "--list", "--count", "1", "--seed", str(seed)],
                               cwd=self.root, capture_output=True, text=True, check=True)
        self.assertEqual(again.stdout.splitlines(), [head, mutant])
        self.assertEqual(self.git("status", "--porcelain", "--ignored"), "")


class StaleCheckouts(unittest.TestCase):
    def test_a_killed_sweeps_checkouts_go_and_the_running_ones_stay(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)

            def git(*arguments):
                return subprocess.run(["git", *arguments], cwd=root, capture_output=True, text=True,
                                      check=True).stdout

            (root / "Count.cpp").write_text("int Count();\n")
            git("init", "--quiet", "--initial-branch=main")
            git("add", ".")
            git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "--quiet", "-m", "start")
            output = root / "build" / "mutants"
            for pool in ("checkouts-4242", "checkouts-77"):
                for number in (1, 2):
                    git("worktree", "add", "--detach", "--quiet", str(output / pool / str(number)), "HEAD")
                (output / pool / "1" / "Count.cpp").write_text("int Count(int);\n")
            own = output / "checkouts-77"
            stale = mutants.remove_stale_checkouts(root, output, own)
            self.assertEqual(stale, [output / "checkouts-4242"])
            self.assertFalse((output / "checkouts-4242").exists())
            listed = [line.split()[0] for line in git("worktree", "list").splitlines()]
            self.assertEqual(listed, [str(root), str(own / "1"), str(own / "2")])


if __name__ == "__main__":
    unittest.main()
