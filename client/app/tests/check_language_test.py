#!/usr/bin/env python3
"""The language checker against small source trees: what it must find, and what it must let by."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "check_language.py")

# A program that asks for texts every way the real one does.
SOURCES = {
    "client/core/texts.h": "enum { TXT_TITLE = 501 };\n#define IDD_ABOUT 100\n",
    "client/core/a.cpp": """
        #include "texts.h"
        CString MainText(int id) { return CLanguageTable::Instance()->GetText(id); }
        void F(bool b) {
            MainText(b ? 10 : 11);                       // both branches
            CLanguageTable::Instance()->GetText(TXT_TITLE);
            CLanguageTable::Instance()->GetText(12, CLanguageTable::TABLE_TRADE);
            CLanguageTable::Instance()->GetMenuText(20);
            for (int id = 30; id <= 32; ++id) MainText(id);
            MainText(atoi(code));                        // a result code: run time
            MainText(40 + step);                         // an offset known at run time
            // MainText(999) in a comment asks for nothing
        }
        struct SCol { int textId; const char* title; };
        const SCol kCols[] = {{50, ""}, {0, "fixed"}, {51, ""}};
        void G() { for (int c = 0; c < 3; ++c) MainText(kCols[c].textId); }
    """,
    "trade/x.cpp": """
        std::string Text(int id) { return CTradeTextTable::Instance().GetText(id); }
        void H(int level) { Text(level == 2 ? 60 : 61); }
    """,
    # A host's text callback, set in one file and called through its member in another.
    "trade/app.cpp": "void A(Host& host) { host.text = [](int id) { return CTradeTextTable::Instance().GetText(id); }; }\n",
    "trade/startup.cpp": "enum { TXT_NO_SETTINGS = 91 };\nvoid S(const Host& host) { host.box(host.text(TXT_NO_SETTINGS)); }\n",
    # Portable logic handed a text callback: its calls of the callback are lookups of its area.
    "trade/logic.cpp": "std::string Hint(const TextOf& text);\n"
                       "std::string Hint(const TextOf& text) { return text(92) + text(atoi(code)); }\n",
    # A local id chosen by a switch.
    "trade/pick.cpp": "std::string Pick(int b) { int id = 0; switch (b) { case 1: id = 94; break; default: id = 95; }\n"
                      "    return CTradeTextTable::Instance().GetText(id); }\n",
    "formula/z.cpp": "std::string New(int kind, const std::function<std::string(int)>& text) { return text(93); }\n",
    "formula/y.cpp": "void K() { FormulaText(70); }\n",
    # The plan tables, where ids are data.
    "client/core/languagetable.cpp": """
        struct CommandText { UINT command; int menuText; int mainText; };
        const CommandText kQuoteCommands[] = {{24581, 80, 0}, {30209, 0, 81}};
        const CommandText kChartCommands[] = {{26385, 82, 0}};
        const CommandText kIndicatorCommands[] = {{26434, 83, 0}};
        const int kToolbarTextIds[] = {84};
        CString Plan(const CommandText* c) { return c->menuText ? GetMenuText(c->menuText) : GetText(c->mainText); }
        void Dialog() { auto set = [&](int control, int textId) {}; set(1, 85); }
    """,
    "trade/controls/tradetexttable.cpp": """
        const SDialogTexts kDialogs[] = {{7006, {{0, 86}, {7140, 87}}}};
        const SDialogTexts kMenus[] = {{0, {{32800, 88}}}};
    """,
    "formula/engine/formula_texts.cpp": """
        std::vector<std::pair<int, int>> FormulaDialogTextIds(int dialogId) { return {{11057, 89}}; }
        std::vector<std::pair<int, int>> FormulaMenuTextIds() { return {{32774, 90}}; }
    """,
    "tests/venue/v.cpp": 'Reply(r, "1002", {{9001, "3"}, {9002, "x"}}); Reply(r, "1", {{9001, "0"}});\n',
}

COMPLETE = {
    "client.txt": "[MAIN]\n10=a\n11=b\n501=c\n30=d\n31=e\n32=f\n50=g\n51=h\n81=n\n85=o\n"
                  "[MENU]\n20=i\n80=p\n82=q\n83=r\n84=s\n",
    "trade.txt": "[TRADE]\n1=OK\n2=Cancel\n3=wrong password\n12=j\n60=k\n61=l\n86=t\n87=u\n88=v\n91=y\n92=z\n94=ab\n95=ac\n",
    "formula.txt": "[FORMULA]\n70=m\n89=w\n90=x\n93=aa\n",
}


class CheckerTest(unittest.TestCase):
    def run_checker(self, files, sources=SOURCES, extra=()):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in sources.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            paths = []
            for name, text in files.items():
                path = os.path.join(root, name)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                paths.append(path)
            r = subprocess.run([sys.executable, CHECKER, "--root", root, *extra, *paths], capture_output=True,
                               text=True, encoding="utf-8")
            return r.returncode, r.stdout + r.stderr

    def test_complete_file_passes(self):
        code, out = self.run_checker(COMPLETE)
        self.assertEqual(code, 0, out)

    def test_every_kind_of_lookup_is_gathered(self):
        code, out = self.run_checker(COMPLETE, extra=["--list"])
        expected = {("MAIN", "10"), ("MAIN", "11"), ("MAIN", "501"), ("TRADE", "12"), ("MENU", "20"), ("MAIN", "30"),
                    ("MAIN", "31"), ("MAIN", "32"), ("MAIN", "50"), ("MAIN", "51"), ("TRADE", "60"), ("TRADE", "61"),
                    ("FORMULA", "70"), ("MENU", "80"), ("MAIN", "81"), ("MENU", "82"), ("MENU", "83"), ("MENU", "84"),
                    ("MAIN", "85"), ("TRADE", "86"), ("TRADE", "87"), ("TRADE", "88"), ("FORMULA", "89"),
                    ("FORMULA", "90"), ("TRADE", "91"),
                    ("TRADE", "92"), ("FORMULA", "93"), ("TRADE", "94"), ("TRADE", "95")}
        listed = {tuple(line.split()[:2]) for line in out.splitlines() if line.split()[:1] and line.split()[0] in
                  ("MAIN", "MENU", "TRADE", "FORMULA")}
        self.assertEqual(listed, expected, out)
        self.assertNotIn("999", out)

    def test_missing_ids_fail_with_their_place(self):
        for name, drop, section in (("client.txt", "31=e\n", "[MAIN] 31"), ("client.txt", "20=i\n", "[MENU] 20"),
                                    ("client.txt", "50=g\n", "[MAIN] 50"), ("trade.txt", "61=l\n", "[TRADE] 61"),
                                    ("trade.txt", "12=j\n", "[TRADE] 12"), ("formula.txt", "70=m\n", "[FORMULA] 70"),
                                    ("client.txt", "82=q\n", "[MENU] 82"), ("trade.txt", "87=u\n", "[TRADE] 87"),
                                    ("formula.txt", "90=x\n", "[FORMULA] 90"), ("trade.txt", "91=y\n", "[TRADE] 91"),
                                    ("trade.txt", "92=z\n", "[TRADE] 92"), ("formula.txt", "93=aa\n", "[FORMULA] 93"),
                                    ("trade.txt", "95=ac\n", "[TRADE] 95")):
            files = dict(COMPLETE)
            files[name] = files[name].replace(drop, "")
            code, out = self.run_checker(files)
            self.assertEqual(code, 1, out)
            self.assertIn(section + " is asked for", out)

    def test_a_venue_code_without_a_reason_fails(self):
        files = dict(COMPLETE)
        files["trade.txt"] = files["trade.txt"].replace("3=wrong password\n", "")
        code, out = self.run_checker(files)
        self.assertEqual(code, 1)
        self.assertIn("result code 3", out)

    def test_a_venue_refusal_with_the_cancel_code_fails(self):
        sources = dict(SOURCES)
        sources["tests/venue/v.cpp"] += 'Reply(r, "2054", {{9001, "2"}, {9002, "none"}});\n'
        code, out = self.run_checker(COMPLETE, sources)
        self.assertEqual(code, 1)
        self.assertIn("result code 2", out)

    def test_duplicates_and_blank_lines_fail(self):
        for text, words in (("[TRADE]\n1=OK\n2=Cancel\n3=x\n12=j\n60=k\n61=l\n60=again\n", "key 60 is given 2 times"),
                            ("[TRADE]\n1=OK\n2=Cancel\n3=x\n12=j\n060=k\n61=l\n60=k\n", "key 60 is given 2 times"),
                            ("[TRADE]\n1=OK\n2=Cancel\n3=x\n\n12=j\n60=k\n61=l\n", "after the empty line")):
            files = dict(COMPLETE)
            files["trade.txt"] = text
            code, out = self.run_checker(files, extra=["--duplicates-only"])
            self.assertEqual(code, 1, text)
            self.assertIn(words, out)


if __name__ == "__main__":
    unittest.main()
