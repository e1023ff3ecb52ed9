#!/usr/bin/env python3
"""Checks the shipped language file against the program's sources.

  check_language.py --root SRC [--stamp FILE] LANGUAGE_FILE...

The language files are the UTF-8 sources that the build assembles into language.dat (the
program's own file first, then the libraries' sections). The check fails (exit 1) when:

  * a section holds one key twice (readers keep the last value, so the first is silently lost),
    or two key texts that read as the same id;
  * a section holds an empty line: every reader ends a section at the first empty line, so the
    entries below it would never be read;
  * an id that the code asks for is missing from its section.

The ids the code asks for are gathered from the sources under client/, trade/ and formula/
(tests left out), never listed by hand here:

  * Lookup calls. The table lookups are GetText (section MAIN in client/, TRADE in trade/; MAIN
    or TRADE by its second argument in client/), GetMenuText (MENU), ChartText (MAIN) and
    FormulaText (FORMULA). A function or lambda that hands one of its int parameters straight
    to a lookup (or walks a list parameter and hands each element over) is a lookup too, for
    that parameter; it is found the same way, until no new one turns up. A lambda stored in an
    object's member (`host.text = [](int id) {...}`) is a lookup wherever that member is called
    through an object (`host.text(id)`) in its area. A text callback handed to a function as a
    parameter (`const TextOf& text`, a std::function from an id to a text) is a lookup of the
    function's area wherever that function calls it.
  * The argument of a lookup gives its ids when it is known while compiling: a number, a
    named constant (enum entry, const/constexpr int, #define, resource ids; the file's own names
    first), either branch of a conditional, the bounds of the counting loop that defines it (also
    as base + loop variable), a local variable's initial value and the numbers assigned to it
    before the lookup, the numbers a function declared int returns, every element of an int array, or the field of a table element: `row.field`,
    `row->field` or `rows[i].field` takes that field of every element of the tables whose element
    type has the field (the file's own tables first, else the area's), and every number assigned
    to a member of that name.
  * Plan tables that are not lookup calls: the dialog and menu plans of the client, Trade
    and Formula (their {control, text} pairs), the client's context menu commands (MENU or MAIN
    by the field that holds the id) and the tool bar's ids. These are named by the table rules
    below (file and table), and their ids are read from the table as it stands in the source.

Ids that are legitimately absent are those the code computes at run time, and only those:
an argument built from a value read at run time (a result code from the server, atoi of a
reply field), or a base plus a run-time offset (20050 + a progress code, 20078 + a period
index). The code that asks for them must not depend on a text being there: the result codes'
texts are the venue's reasons (given for every code the venue sends, checked separately by
--result-codes), the offsets' ranges are the tables of their Parts. The id 0 means "no text"
and is never asked for. Every such skipped lookup is listed with --verbose.
"""
import argparse
import os
import re
import sys

SECTIONS = ("MAIN", "MENU", "TRADE", "FORMULA")
AREAS = {"client": "MAIN", "trade": "TRADE", "formula": "FORMULA"}
BASE_LOOKUPS = {"GetText": None, "GetMenuText": "MENU", "ChartText": "MAIN", "FormulaText": "FORMULA"}
SOURCE_EXT = (".cpp", ".h")
CONST_EXT = (".cpp", ".h", ".rc", ".in")

# Plan tables that the lookups read through a run-time index: (file, table name, section or a
# field->section map, how the id is found in each element).
#   pair2: the second number of every innermost {a, b} group;
#   list:  every number of the table's braces;
#   field: the numbered field of every innermost group (0-based), section by the group's field 1.
TABLE_RULES = [
    ("client/core/languagetable.cpp", "kQuoteCommands", "commands"),
    ("client/core/languagetable.cpp", "kChartCommands", "commands"),
    ("client/core/languagetable.cpp", "kIndicatorCommands", "commands"),
    ("client/core/languagetable.cpp", "kToolbarTextIds", ("list", "MENU")),
    ("trade/controls/tradetexttable.cpp", "kDialogs", ("pair2", "TRADE")),
    ("trade/controls/tradetexttable.cpp", "kMenus", ("pair2", "TRADE")),
    ("formula/engine/formula_texts.cpp", "FormulaDialogTextIds", ("pair2", "FORMULA")),
    ("formula/engine/formula_texts.cpp", "FormulaMenuTextIds", ("pair2", "FORMULA")),
]


def fail(messages):
    for m in messages:
        print("language check: " + m, file=sys.stderr)
    return 1 if messages else 0


# ---------------------------------------------------------------- the language files

def read_language(paths):
    """Section -> {id: [(file, line, key, text)]}; with the layout errors found on the way."""
    sections = {}
    errors = []
    for path in paths:
        current = None
        blank_at = None
        with open(path, encoding="utf-8") as f:
            whole = f.read()
        if whole and not whole.endswith("\n"):
            errors.append("%s: the last line has no line end, so the next file's first line would join it" % path)
        for n, raw in enumerate(whole.splitlines(True), 1):
            line = raw.rstrip("\r\n")
            stripped = line.strip()
            if stripped.startswith("["):
                name = stripped[1:-1] if stripped.endswith("]") else None
                current = name if name in SECTIONS else None
                blank_at = None
                if current is not None:
                    sections.setdefault(current, {})
                continue
            if current is None:
                continue
            if stripped == "":
                blank_at = n
                continue
            if "=" not in line:
                continue
            if blank_at is not None:
                errors.append("%s:%d: [%s] entry after the empty line %d, which ends the section for every reader"
                              % (path, n, current, blank_at))
            key, text = line.split("=", 1)
            m = re.match(r"\s*([+-]?\d+)", key)
            ident = int(m.group(1)) if m else 0
            sections[current].setdefault(ident, []).append((path, n, key, text))
    for name, entries in sections.items():
        for ident, where in sorted(entries.items()):
            if len(where) > 1:
                at = ", ".join("%s:%d (%s=%s)" % (os.path.basename(p), n, k, t) for p, n, k, t in where)
                errors.append("[%s] key %d is given %d times: %s" % (name, ident, len(where), at))
    return sections, errors


# ---------------------------------------------------------------- the sources

def strip_comments(text, keep_strings=False):
    """The text without comments; string and character literals blanked unless kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append(" ")
            i = n if j < 0 else j + 2
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1] if keep_strings else c + " " * max(0, min(j, n) - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, open_at, open_ch, close_ch):
    depth = 0
    for j in range(open_at, len(text)):
        if text[j] == open_ch:
            depth += 1
        elif text[j] == close_ch:
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


def split_top(expr, sep=","):
    parts, depth, cur = [], 0, []
    for c in expr:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur))
    return parts


def area_of(rel):
    return AREAS.get(rel.split("/", 1)[0])


def walk_sources(root, exts):
    for top in AREAS:
        for d, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [x for x in dirs if x != "tests"]
            for f in files:
                if f.endswith(exts):
                    p = os.path.join(d, f)
                    yield os.path.relpath(p, root).replace(os.sep, "/"), p


def read_source(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


NUM = r"(0x[0-9A-Fa-f]+|\d+)"


def gather_constants(root):
    """Named int constants (enum entries, const ints, #defines, resource ids): by area, and by
    file, since a file's own names (a class's IDD) come before those of the rest of the area."""
    consts = {a: {} for a in AREAS.values()}
    for rel, path in walk_sources(root, CONST_EXT):
        text = strip_comments(read_source(path))
        area = area_of(rel)
        consts[rel] = {}
        for name, value in constants_in(text):
            consts[rel].setdefault(name, value)
            consts[area].setdefault(name, value)
    return consts


def constants_in(text):
    out = []
    if True:
        for m in re.finditer(r"#define\s+(\w+)\s+\(?" + NUM + r"\)?\s*$", text, re.M):
            out.append((m.group(1), int(m.group(2), 0)))
        for m in re.finditer(r"\b(?:const|constexpr)\s+(?:int|UINT|unsigned)\s+([^;{}()]*);", text):
            for item in m.group(1).split(","):
                e = re.match(r"\s*(\w+)\s*=\s*" + NUM + r"\s*$", item)
                if e:
                    out.append((e.group(1), int(e.group(2), 0)))
        for m in re.finditer(r"\benum\b[^{;]*\{([^}]*)\}", text):
            for item in m.group(1).split(","):
                e = re.match(r"\s*(\w+)\s*=\s*" + NUM + r"\s*$", item)
                if e:
                    out.append((e.group(1), int(e.group(2), 0)))
    return out


CALL = re.compile(r"(?<![\w.])(?:[\w:]+(?:\(\))?(?:\.|->))?(\w+)\s*\(")
FUNC = re.compile(r"(?:(\w+::)?\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?(?:->\s*[\w:<>]+\s*)?\{)"
                  r"|(?:\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:->\s*[\w:<>]+\s*)?\{)"
                  r"|(?:\b(\w+)\s*(?:\.|->)\s*(\w+)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:->\s*[\w:<>]+\s*)?\{)")
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof"}
# A parameter that maps a text id to its text: a callback handed to portable logic.
CALLBACK_PARAM = re.compile(r"(?:\bTextOf|std::function<\s*(?:std::string|CString)\s*\(\s*int\s*\)\s*>)"
                            r"\s*(?:const\s*)?&?\s*(\w+)\s*[,)]")


def calls_in(text, names):
    """(name, [argument texts], offset) of every call of one of names."""
    for m in CALL.finditer(text):
        name = m.group(1)
        if name not in names:
            continue
        open_at = m.end() - 1
        close = matching(text, open_at, "(", ")")
        qualified = bool(re.search(r"(\.|->|::)\s*\w+\s*\($", m.group(0)))
        yield name, [a.strip() for a in split_top(text[open_at + 1:close])], m.start(), qualified


def params_of(decl):
    out = []
    for p in split_top(decl):
        p = p.split("=")[0].strip()
        m = re.search(r"(\w+)\s*$", p)
        out.append(m.group(1) if m else "")
    return out


def functions_in(text):
    """(name, [parameter names], body text, owner) of every function or lambda defined. A lambda
    stored in a member of an object (a host's text callback) is called through that member from
    other files, so it is owned like a member function: by the object's name."""
    for m in FUNC.finditer(text):
        name = m.group(2) or m.group(4) or m.group(7)
        decl = m.group(3) if m.group(2) else (m.group(5) if m.group(4) else m.group(8))
        if not name or name in KEYWORDS:
            continue
        open_at = m.end() - 1
        close = matching(text, open_at, "{", "}")
        owner = m.group(6) if m.group(7) else (m.group(1) or "")[:-2]
        yield name, params_of(decl), text[open_at:close + 1], owner


class Gatherer:
    def __init__(self, root, verbose):
        self.root = root
        self.verbose = verbose
        self.consts = gather_constants(root)
        self.files = {rel: strip_comments(read_source(p)) for rel, p in walk_sources(root, SOURCE_EXT)}
        self.wanted = {s: {} for s in SECTIONS}  # section -> id -> first place asked
        self.skipped = []
        # Functions that give an id (declared int): their return expressions, by area.
        self.id_functions = {a: {} for a in AREAS.values()}
        # Arrays of ints: their values, by area.
        self.int_arrays = {a: {} for a in AREAS.values()}
        for rel, text in self.files.items():
            area = area_of(rel)
            for m in re.finditer(r"\bint\s+(?:\w+::)?(\w+)\s*\([^()]*\)\s*(?:const\s*)?\{", text):
                body = text[m.end() - 1:matching(text, m.end() - 1, "{", "}") + 1]
                returns = [(r.group(1), rel) for r in re.finditer(r"\breturn\s+([^;]+);", body)]
                self.id_functions[area].setdefault(m.group(1), []).extend(returns)
            for m in re.finditer(r"\bint\s+(\w+)\s*\[\s*\w*\s*\]\s*=\s*\{([^{}]*)\}", text):
                self.int_arrays[area].setdefault(m.group(1), []).extend(
                    int(v, 0) for v in re.findall(NUM, m.group(2)))

    def want(self, section, ident, where):
        if ident:
            self.wanted[section].setdefault(ident, where)

    def line_of(self, rel, offset):
        return "%s:%d" % (rel, self.files[rel].count("\n", 0, offset) + 1)

    # The sections a lookup call reads: a fixed one, or GetText's by area and argument.
    def section_of(self, lookup, args, rel):
        fixed = BASE_LOOKUPS.get(lookup)
        if fixed:
            return fixed
        area = area_of(rel)
        if area == "MAIN" and len(args) > 1 and ("TABLE_TRADE" in args[1] or args[1].strip() == "1"):
            return "TRADE"
        return area

    def find_wrappers(self):
        """name -> (parameter index, list parameter?, section), per file; file-local."""
        self.wrappers = {rel: {} for rel in self.files}
        changed = True
        while changed:
            changed = False
            for rel, text in self.files.items():
                known = dict(BASE_LOOKUPS)
                known.update(self.wrappers[rel])
                for name, params, body, member in functions_in(text):
                    if name in known:
                        continue
                    for call, args, _, qualified in calls_in(body, set(known)):
                        if not self.reaches(rel, call, qualified):
                            continue
                        section, index = self.target(call, args, rel)
                        if index >= len(args):
                            continue
                        arg = args[index]
                        for i, p in enumerate(params):
                            if not p:
                                continue
                            as_list = re.search(r"for\s*\([^:;()]*\b%s\s*:\s*%s\s*\)" % (re.escape(arg), re.escape(p)), body)
                            if arg == p or as_list:
                                w = (i, bool(as_list), section, rel, member)
                                # A member function serves every file of its area.
                                for r2 in (self.files if member else [rel]):
                                    if area_of(r2) == area_of(rel) and name not in self.wrappers[r2]:
                                        self.wrappers[r2][name] = w
                                changed = True
                                break
                        if name in self.wrappers[rel]:
                            break

    def reaches(self, rel, call, qualified):
        """Whether a call in rel is the lookup of that name: a member function of another file
        is reached through its object, or unqualified from the members of its own class."""
        w = self.wrappers[rel].get(call)
        if not w or w[3] == rel or qualified:
            return True
        return bool(w[4]) and (w[4] + "::") in self.files[rel]

    def target(self, call, args, rel):
        w = self.wrappers[rel].get(call)
        if w:
            return w[2], w[0]
        return self.section_of(call, args, rel), 0

    def ids_of(self, expr, rel, text, offset, depth=0):
        """The ids an argument names, or None when it is computed at run time."""
        expr = expr.strip()
        while expr.startswith("(") and matching(expr, 0, "(", ")") == len(expr) - 1:
            expr = expr[1:-1].strip()
        if "?" in expr:
            q = expr.index("?")
            rest = expr[q + 1:]
            parts = split_top(rest, ":")
            if len(parts) >= 2:
                a = self.ids_of(parts[0], rel, text, offset)
                b = self.ids_of(":".join(parts[1:]), rel, text, offset)
                return None if a is None or b is None else a + b
        if expr.startswith("{") and expr.endswith("}"):
            out = []
            for item in split_top(expr[1:-1]):
                got = self.ids_of(item, rel, text, offset)
                if got is None:
                    return None
                out += got
            return out
        m = re.fullmatch(NUM, expr)
        if m:
            return [int(expr, 0)]
        m = re.fullmatch(NUM + r"\s*\+\s*(\w+)", expr)
        if m:
            loop = list(re.finditer(r"for\s*\(\s*int\s+%s\s*=\s*(\d+)\s*;\s*%s\s*(<=|<)\s*(\d+)"
                                    % (m.group(2), m.group(2)), text[:offset]))
            if not loop:
                return None  # a base plus an offset known at run time
            base, lo, op, hi = int(m.group(1), 0), int(loop[-1].group(1)), loop[-1].group(2), int(loop[-1].group(3))
            return [base + i for i in range(lo, hi + 1 if op == "<=" else hi)]
        area = area_of(rel)
        m = re.fullmatch(r"(\w+)\s*\[.*\]", expr, re.S)
        if m and m.group(1) in self.int_arrays[area]:
            return list(self.int_arrays[area][m.group(1)])
        m = re.fullmatch(r"(?:\w+::)*(\w+)\s*\((.*)\)", expr, re.S)
        if m and m.group(1) in self.id_functions[area] and depth < 4:
            out = []
            for ret, where in self.id_functions[area][m.group(1)]:
                got = self.ids_of(ret, where, self.files[where], 0, depth + 1)
                out += [i for i in (got or []) if i]
            return out or None
        m = re.fullmatch(r"(?:\w+::)*(\w+)", expr)
        if m:
            name = m.group(1)
            header = re.sub(r"\.cpp$", ".h", rel)
            for scope in (rel, header, area):
                if name in self.consts.get(scope, {}):
                    return [self.consts[scope][name]]
            loop = list(re.finditer(r"for\s*\(\s*int\s+%s\s*=\s*(\d+)\s*;\s*%s\s*(<=|<)\s*(\d+)" % (name, name),
                                    text[:offset]))
            local = list(re.finditer(r"\b(?:const\s+)?(?:int|auto)\s+%s\s*=\s*([^;]+);" % name, text[:offset]))
            if loop and (not local or local[-1].start() <= loop[-1].start() + 8):
                lo, op, hi = int(loop[-1].group(1)), loop[-1].group(2), int(loop[-1].group(3))
                return list(range(lo, hi + 1 if op == "<=" else hi))
            if local and depth < 4:
                got = self.ids_of(local[-1].group(1), rel, text, local[-1].start(), depth + 1)
                got = [i for i in (got or []) if i]
                # Numbers assigned to it later, before the lookup (a switch choosing the text).
                got += [int(a.group(1), 0) for a in
                        re.finditer(r"(?<![\w.>])%s\s*=\s*%s\s*[;,]" % (name, NUM), text[local[-1].end():offset])]
                return got or None
            return None
        m = re.fullmatch(r"[\w\]\[]+(?:\.|->)(\w+)", expr)
        if m and depth < 4:
            return self.table_field(m.group(1), rel)
        return None

    def table_field(self, field, rel):
        """The values a field takes: in every table of the area whose element type has the
        field (arrays of the type, and lists a function of that type's vector returns), and in
        every assignment of a number or constant to a member of that name."""
        own = self.table_field_in(field, rel, [rel])
        if own:
            return own
        area = area_of(rel)
        return self.table_field_in(field, rel, [r for r in self.files if area_of(r) == area])

    def table_field_in(self, field, rel, files):
        area = area_of(rel)
        out = []
        for frel in files:
            text = self.files[frel]
            for s in re.finditer(r"\bstruct\s*(\w*)\s*\{", text):
                close = matching(text, s.end() - 1, "{", "}")
                members = []
                for decl in text[s.end():close].split(";"):
                    decl = re.sub(r"\[[^\]]*\]", "", decl).split("=")[0].strip()
                    if not decl or "(" in decl:
                        continue
                    members += [n.strip().split()[-1].lstrip("*&") for n in decl.split(",") if n.strip()]
                if field not in members:
                    continue
                index = members.index(field)
                bodies = []
                if s.group(1):
                    for ftext in (t for r2, t in self.files.items() if area_of(r2) == area):
                        for t in re.finditer(r"\b%s\s+\w+\s*\[\s*[\w:]*\s*\]\s*=\s*\{" % s.group(1), ftext):
                            bodies.append((ftext, t.end() - 1))
                        for t in re.finditer(r"std::vector<%s>\s+\w+\s*\([^()]*\)\s*\{" % s.group(1), ftext):
                            bodies.append((ftext, t.end() - 1))
                else:
                    t = re.match(r"\s*\w+\s*\[\s*[\w:]*\s*\]\s*=\s*\{", text[close + 1:])
                    if t:
                        bodies.append((text, close + t.end()))
                for ftext, open_at in bodies:
                    body = ftext[open_at:matching(ftext, open_at, "{", "}") + 1]
                    for g in re.finditer(r"\{([^{}]*)\}", body):
                        values = split_top(g.group(1))
                        if len(values) == len(members) or (len(values) > index and "," in g.group(1)):
                            if index < len(values):
                                got = self.ids_of(values[index], frel, ftext, 0, 4)
                                out += [i for i in (got or []) if i]
            for a in re.finditer(r"(?:\.|->)%s\s*=\s*([^;=][^;]*);" % field, text):
                got = self.ids_of(a.group(1), frel, text, 0, 4)
                out += [i for i in (got or []) if i]
        return out if out else None

    def gather_calls(self):
        for rel, text in self.files.items():
            names = set(BASE_LOOKUPS) | set(self.wrappers[rel])
            for call, args, offset, qualified in calls_in(text, names):
                if not self.reaches(rel, call, qualified):
                    continue  # another function of that name: a member lookup is called on its object
                section, index = self.target(call, args, rel)
                if index >= len(args) or not args[index]:
                    continue
                if re.fullmatch(r"(?:const\s+)?[\w:<>]+[\s*&]+\w+", args[index]):
                    continue  # a declaration, not a call
                where = self.line_of(rel, offset)
                # A wrapper's own definition passes its parameter on: nothing to ask there.
                ids = self.ids_of(args[index], rel, text, offset)
                params = {w for name, ps, _, _ in functions_in(text) if name in self.wrappers[rel] or name in BASE_LOOKUPS
                          for w in ps}
                if ids is None and args[index] in params:
                    continue  # a lookup handing its own parameter on
                if ids is None:
                    self.skipped.append("%s: %s(%s) [%s]" % (where, call, args[index], section))
                    continue
                for i in ids:
                    self.want(section, i, where)

    def gather_callbacks(self):
        """Calls of a text callback handed in as a parameter (`const TextOf& text`, a
        std::function from an id to a text): inside that function they are lookups of its area."""
        for rel, text in self.files.items():
            section = area_of(rel)
            for m in CALLBACK_PARAM.finditer(text):
                # The parameter's function body follows its parameter list; a declaration ends
                # with ';' first and asks for nothing.
                brace, semi = text.find("{", m.end()), text.find(";", m.end())
                if brace < 0 or (0 <= semi < brace):
                    continue
                open_at = brace
                body = text[open_at:matching(text, open_at, "{", "}") + 1]
                for call, args, offset, qualified in calls_in(body, {m.group(1)}):
                    if qualified or len(args) != 1 or not args[0]:
                        continue
                    where = self.line_of(rel, open_at + offset)
                    ids = self.ids_of(args[0], rel, text, open_at + offset)
                    if ids is None:
                        self.skipped.append("%s: %s(%s) [%s]" % (where, call, args[0], section))
                        continue
                    for i in ids:
                        self.want(section, i, where)

    def gather_tables(self):
        for rel, name, rule in TABLE_RULES:
            text = self.files.get(rel)
            if text is None:
                raise SystemExit("language check: %s is gone; mend the table rules" % rel)
            m = re.search(r"\b%s\b[^;{]*(?:\([^)]*\))?[^;{]*\{" % name, text)
            if not m:
                raise SystemExit("language check: table %s is gone from %s; mend the table rules" % (name, rel))
            open_at = m.end() - 1
            body = text[open_at:matching(text, open_at, "{", "}") + 1]
            where = "%s (%s)" % (self.line_of(rel, m.start()), name)
            if rule == "commands":
                for g in re.finditer(r"\{\s*(\d+)\s*,\s*(\w+)\s*,\s*(\w+)\s*\}", body):
                    menu = self.ids_of(g.group(2), rel, text, 0)
                    main = self.ids_of(g.group(3), rel, text, 0)
                    for i in menu or []:
                        self.want("MENU", i, where)
                    for i in main or []:
                        self.want("MAIN", i, where)
            elif rule[0] == "list":
                for n in re.findall(r"\b\d+\b", body):
                    self.want(rule[1], int(n), where)
            elif rule[0] == "pair2":
                for g in re.finditer(r"\{\s*([\w:]+)\s*,\s*([\w:]+)\s*\}", body):
                    for i in self.ids_of(g.group(2), rel, text, 0) or []:
                        self.want(rule[1], i, where)
        # The client's dialog plans: own({controls}) and set(control, text) in the plan builder.
        rel = "client/core/languagetable.cpp"
        text = self.files[rel]
        for call, args, offset, _ in calls_in(text, {"set"}):
            if len(args) == 2:
                for i in self.ids_of(args[1], rel, text, offset) or []:
                    self.want("MAIN", i, self.line_of(rel, offset))


def venue_result_codes(root):
    """The failure result codes the venue sends (tag 9001 other than 0), read from its sources."""
    codes = set()
    venue = os.path.join(root, "tests", "venue")
    for f in sorted(os.listdir(venue)):
        if not f.endswith(".cpp") and not f.endswith(".h"):
            continue
        text = strip_comments(read_source(os.path.join(venue, f)), keep_strings=True)
        for m in re.finditer(r"\{\s*9001\s*,\s*\"(-?\d+)\"\s*\}", text):
            codes.add(int(m.group(1)))
        for m in re.finditer(r"Refuse\w*\(\s*\"(-?\d+)\"", text):
            codes.add(int(m.group(1)))
        for m in re.finditer(r"Refuse\w*\(const std::string& code\s*=\s*\"(-?\d+)\"", text):
            codes.add(int(m.group(1)))
        for m in re.finditer(r"refuse\s*=\s*(\d+)\s*;", text):
            codes.add(int(m.group(1)))
    # 0 is success; 1 (and -1101) ask for a new login and are never shown. 2 is kept: its text is
    # every dialog's Cancel, so a refusal sent with it would read "取消" to the trader.
    return sorted(c for c in codes if c not in (0, 1, -1101))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--duplicates-only", action="store_true")
    ap.add_argument("--list", action="store_true", help="print the ids the code asks for")
    ap.add_argument("files", nargs="+")
    a = ap.parse_args()

    sections, errors = read_language(a.files)
    if not a.duplicates_only:
        g = Gatherer(a.root, a.verbose)
        g.find_wrappers()
        g.gather_calls()
        g.gather_callbacks()
        g.gather_tables()
        for section in SECTIONS:
            have = sections.get(section, {})
            for ident, where in sorted(g.wanted[section].items()):
                if a.list:
                    print("%s %d %s" % (section, ident, where))
                # A key given with an empty text is a deliberate blank (for instance a menu item
                # that is removed when its text is empty); only a missing key is a fault.
                if ident not in have:
                    errors.append("[%s] %d is asked for at %s and the language file lacks it" % (section, ident, where))
        for code in venue_result_codes(a.root):
            if code == 2:
                errors.append("[TRADE] 2: the venue refuses with result code 2, whose text is the dialogs' Cancel")
            elif code not in sections.get("TRADE", {}):
                errors.append("[TRADE] %d: the venue sends result code %d and the file gives no reason for it"
                              % (code, code))
        if a.verbose:
            for s in g.skipped:
                print("computed at run time, not checked: " + s)
    status = fail(errors)
    if status == 0 and a.stamp:
        with open(a.stamp, "w") as f:
            f.write("ok\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
