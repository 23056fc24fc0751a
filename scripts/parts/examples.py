#!/usr/bin/env python3
"""The examples of the function reference: read from docs/*.md, shown by
scripts/parts/render-reference.py, and run here through the stand-in host.

  examples.py run DOCS HOST.exe REPORT.xml [CHARACTERS]
      Runs every example of DOCS/*.md in one 64-bit stand-in host (one run
      file per page, each from the host's first scene) and compares what it
      answers with the result the page shows; evaluates every recipe with
      the host's text functions. CHARACTERS, the character table the
      reference is rendered from, adds one round trip of all its bytes
      through a check list. Writes a JUnit report, one case per example.
  examples.py runfiles DOCS FOLDER
      Writes the run files only, for trying them by hand:
      movara-host run FOLDER/*.txt

An example is a fenced block in a page:

    ```example
    External("Movara-InputBox", "Ihr Name:|Anmeldung|OK|Abbrechen|Anna Müller")
    user: clicks OK.
    steps: press 1005
    result: #1|Anna Müller
    ```

The formula as a script author types it (the English form; "¶" in its text
is the host's carriage return), what the user does in words, the scripted
user's steps (hostsim/steps.h; never shown), and the result as the host
shows it ("(none)": the function leaves the result alone; "␊" a line
feed, which no formula of the host can write). One block may
hold several calls in turn; "scene: @doc Kunden" lines set the stand-in
host's scene before the next call (run-file directives; never shown).

A recipe shows what the host's text functions make of an answer:

    ```recipe
    result = "#1|Anna Müller"
    Middle(result, 4, Length(result) - 3)
    gives: Anna Müller
    ```
"""
import os
import re
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr

CALL = re.compile(r'^External\("(Movara-[A-Za-z0-9]+)", "(.*)"\)$')
CALL_LINE = re.compile(r"^(Movara-[A-Za-z0-9]+)\((.*)\) -> (.*)$")
NO_RESULT = "(none)"
# A line feed in a result or a recipe's text: the host's formulas have no way
# to write one, and a page shows it in words (scripts/parts/render-reference.py).
LINE_FEED = "␊"


class Call:
    def __init__(self, page, line, name, parameter):
        self.page = page
        self.line = line
        self.name = name
        self.parameter = parameter
        self.user = ""
        self.steps = ""
        self.result = None
        self.scenes = []  # run-file directives before the call
        self.escapes = False  # whether the parameter holds run-file escapes ("\\xNN") of its own

    def written(self):
        # The run file reads a backslash as the start of an escape.
        return self.parameter if self.escapes else self.parameter.replace("\\", "\\\\")

    def formula(self):
        return 'External("%s", "%s")' % (self.name, self.parameter)

    def where(self):
        return "%s:%d" % (self.page, self.line)


class Recipe:
    def __init__(self, page, line):
        self.page = page
        self.line = line
        self.bindings = []  # (name, formula)
        self.cases = []  # (formula, expected)

    def where(self):
        return "%s:%d" % (self.page, self.line)


class Block:
    """One fenced block of a page: its kind, its first and last line (from
    1, the fences included) and what it holds."""

    def __init__(self, kind, first, last, items, errors):
        self.kind = kind
        self.first = first
        self.last = last
        self.items = items
        self.errors = errors


def read_blocks(page, lines):
    """The example and recipe blocks of a page's lines."""
    blocks = []
    number = 0
    while number < len(lines):
        fence = lines[number].rstrip()  # at the start of its line: not inside an indented block
        if fence not in ("```example", "```recipe"):
            number += 1
            continue
        kind = fence[3:]
        first = number + 1
        body = []
        number += 1
        while number < len(lines) and lines[number].rstrip() != "```":
            body.append((number + 1, lines[number].rstrip("\n")))
            number += 1
        errors = [] if number < len(lines) else ["%s:%d: the %s block is not closed" % (page, first, kind)]
        items = []
        if kind == "example":
            items = read_example(page, body, errors)
        else:
            items = read_recipe(page, first, body, errors)
        blocks.append(Block(kind, first, number + 1, items, errors))
        number += 1
    return blocks


def read_example(page, body, errors):
    calls = []
    scenes = []
    for line, text in body:
        text = text.strip()
        if not text:
            continue
        match = CALL.match(text)
        key, _, value = text.partition(": ")
        if match:
            calls.append(Call(page, line, match.group(1), match.group(2)))
            calls[-1].scenes = scenes
            scenes = []
        elif key == "scene":
            scenes.append(value.strip())
        elif key in ("user", "steps", "result") and calls:
            setattr(calls[-1], key, value.strip())
        elif text in ("result:", "steps:"):
            setattr(calls[-1], text[:-1], "")
        else:
            errors.append("%s:%d: cannot read '%s'" % (page, line, text))
    for call in calls:
        if call.result is None:
            errors.append("%s: %s has no result" % (call.where(), call.name))
    if not calls:
        errors.append("%s: an example block without a call" % page)
    return calls


def read_recipe(page, first, body, errors):
    recipe = Recipe(page, first)
    pending = None
    for line, text in body:
        text = text.strip()
        if not text:
            continue
        binding = re.match(r"^([A-Za-z_][A-Za-z0-9_]*) = (.*)$", text)
        if text.startswith("gives:"):
            if pending is None:
                errors.append("%s:%d: 'gives' without a formula" % (page, line))
            else:
                recipe.cases.append((pending, text[len("gives:"):].strip()))
                pending = None
        elif binding and pending is None:
            recipe.bindings.append((binding.group(1), binding.group(2)))
        else:
            pending = text
    if pending is not None or not recipe.cases:
        errors.append("%s:%d: a recipe needs a formula followed by 'gives:'" % (page, first))
    return [recipe]


def page_blocks(docs, name):
    with open(os.path.join(docs, name), encoding="utf-8") as file:
        return read_blocks(name, file.readlines())


def pages_of(docs):
    return sorted(name for name in os.listdir(docs) if name.endswith(".md"))


# --- the host's text functions, as far as the recipes use them ----------

class FormulaError(Exception):
    pass


TOKEN = re.compile(r'\s*(?:(\d+)|"([^"]*)"|([A-Za-z_][A-Za-z0-9_]*)|(<>|<=|>=|[-+&=(),<>¶]))')


def tokens(formula):
    position = 0
    found = []
    formula = formula.rstrip()
    while position < len(formula):
        match = TOKEN.match(formula, position)
        if not match:
            raise FormulaError("cannot read %r at %d" % (formula, position))
        number, text, name, symbol = match.groups()
        if number is not None:
            found.append(("number", int(number)))
        elif text is not None:
            found.append(("text", text.replace("¶", "\r").replace(LINE_FEED, "\n")))
        elif name is not None:
            found.append(("name", name))
        elif symbol == "¶":
            found.append(("text", "\r"))
        else:
            found.append(("symbol", symbol))
        position = match.end()
    return found


def as_number(value):
    if isinstance(value, int):
        return value
    digits = re.match(r"\s*(-?\d+)", value)
    return int(digits.group(1)) if digits else 0


def as_text(value):
    return str(value)


def position(text, search, start, occurrence):
    # The host's Position: from 1, 0 when not found, case not regarded.
    text, search = text.lower(), search.lower()
    at = max(start, 1) - 1
    for _ in range(occurrence):
        at = text.find(search, at)
        if at < 0 or not search:
            return 0
        at += 1
    return at


def middle(text, start, size):
    start = max(start, 1)
    return text[start - 1:start - 1 + max(size, 0)]


FUNCTIONS = {
    "Left": (2, lambda t, n: as_text(t)[:max(as_number(n), 0)]),
    "Right": (2, lambda t, n: as_text(t)[len(as_text(t)) - max(as_number(n), 0):] if as_number(n) > 0 else ""),
    "Middle": (3, lambda t, s, n: middle(as_text(t), as_number(s), as_number(n))),
    "Position": (4, lambda t, s, f, o: position(as_text(t), as_text(s), as_number(f), as_number(o))),
    "Substitute": (3, lambda t, s, r: as_text(t).replace(as_text(s), as_text(r)) if as_text(s) else as_text(t)),
    "Length": (1, lambda t: len(as_text(t))),
    "PatternCount": (2, lambda t, s: as_text(t).lower().count(as_text(s).lower()) if as_text(s) else 0),
    "If": (3, lambda c, a, b: a if as_number(c) != 0 else b),
}


class Evaluator:
    """A small reader of the host's formulas in their English form: text in
    quotes, whole numbers, fields, the functions above, & + - = <>."""

    def __init__(self, fields):
        self.fields = fields

    def evaluate(self, formula):
        self.tokens = tokens(formula)
        self.at = 0
        value = self.comparison()
        if self.at != len(self.tokens):
            raise FormulaError("left over in %r: %r" % (formula, self.tokens[self.at:]))
        return value

    def peek(self):
        return self.tokens[self.at] if self.at < len(self.tokens) else (None, None)

    def take(self, symbol):
        if self.peek() != ("symbol", symbol):
            raise FormulaError("expected %r, found %r" % (symbol, self.peek()))
        self.at += 1

    def comparison(self):
        value = self.concatenation()
        while self.peek() in (("symbol", "="), ("symbol", "<>")):
            equal = self.peek()[1] == "="
            self.at += 1
            other = self.concatenation()
            same = as_text(value).lower() == as_text(other).lower()
            value = 1 if same == equal else 0
        return value

    def concatenation(self):
        value = self.sum()
        while self.peek() == ("symbol", "&"):
            self.at += 1
            value = as_text(value) + as_text(self.sum())
        return value

    def sum(self):
        value = self.term()
        while self.peek() in (("symbol", "+"), ("symbol", "-")):
            plus = self.peek()[1] == "+"
            self.at += 1
            other = as_number(self.term())
            value = as_number(value) + other if plus else as_number(value) - other
        return value

    def term(self):
        kind, value = self.peek()
        self.at += 1
        if kind in ("number", "text"):
            return value
        if (kind, value) == ("symbol", "-"):
            return -as_number(self.term())
        if (kind, value) == ("symbol", "("):
            inner = self.comparison()
            self.take(")")
            return inner
        if kind == "name" and self.peek() == ("symbol", "("):
            if value not in FUNCTIONS:
                raise FormulaError("no function %s here" % value)
            count, function = FUNCTIONS[value]
            self.take("(")
            arguments = [self.comparison()]
            while self.peek() == ("symbol", ","):
                self.at += 1
                arguments.append(self.comparison())
            self.take(")")
            if len(arguments) != count:
                raise FormulaError("%s takes %d arguments" % (value, count))
            return function(*arguments)
        if kind == "name" and value in self.fields:
            return self.fields[value]
        raise FormulaError("cannot read %r" % (value,))


def check_recipe(recipe):
    """The problems of one recipe: what differs from what its page says."""
    fields = {}
    problems = []
    try:
        for name, formula in recipe.bindings:
            fields[name] = Evaluator(fields).evaluate(formula)
        for formula, expected in recipe.cases:
            got = as_text(Evaluator(fields).evaluate(formula))
            if got != expected.replace("¶", "\r").replace(LINE_FEED, "\n"):
                problems.append("%s gives %r, the page says %r" % (formula, got, expected))
    except FormulaError as error:
        problems.append(str(error))
    return problems


# --- the stand-in host ---------------------------------------------------

def mac_roman(text):
    """The bytes the host keeps for a text a person reads: Mac Roman, "¶"
    its carriage return."""
    return text.replace("¶", "\r").replace(LINE_FEED, "\n").encode("mac_roman")


def escaped(data):
    """A result as the stand-in host prints it (hostsim/text.h)."""
    out = ""
    for byte in data:
        if byte == 0x5C:
            out += "\\\\"
        elif 0x20 <= byte < 0x7F:
            out += chr(byte)
        else:
            out += "\\x%02X" % byte
    return out


def expected_shown(call):
    if call.result == NO_RESULT:
        return "(no result)"
    return escaped(mac_roman(call.result))


def run_file_lines(calls):
    """The run file of one page's calls, and the line of each call in it."""
    lines = ["# Written by scripts/parts/examples.py from the reference's examples."]
    at = {}
    for call in calls:
        lines.extend(call.scenes)
        steps = " => " + call.steps if call.steps else ""
        lines.append("%s(%s)%s" % (call.name, call.written(), steps))
        at[len(lines)] = call
    return lines, at


def character_round_trip(table_path):
    """One call that sends every high byte through a check list, ticked in
    advance, and the answer the character table says comes back."""
    entries = []
    back = []
    with open(table_path) as table:
        for row in table:
            fields = row.split()
            if len(fields) != 4:
                continue
            host, _, _, returned = (int(field, 16) for field in fields)
            # A number before each byte keeps the entries apart: ticking
            # compares them without regard to case.
            entries.append("%02X:\\x%02X" % (host, host))
            back.append(b"%02X:" % host + bytes([returned]))
    if not entries:
        return None, None
    lines = "¶".join(entries)
    call = Call("characters", 0, "Movara-Checkbox", "Zeichen|%s|Zeichen|OK|Abbrechen|%s" % (lines, lines))
    call.steps = "press 1005"
    call.escapes = True
    return call, escaped(b"#1|" + b"".join(entry + b"|" for entry in back))


def run_host(host, files):
    here = os.path.dirname(os.path.abspath(__file__))
    completed = subprocess.run([os.path.join(os.path.dirname(here), "wine-run.sh"), "64", host, "run"] + files,
                               capture_output=True, text=True, encoding="utf-8", errors="replace")
    return completed.returncode, completed.stdout + completed.stderr


def shown_by_file(output, files):
    """The printed answers of each run file: {file: [(name, parameter, shown)]}
    and the failure lines, {(file, line): [text]}."""
    answers = {path: [] for path in files}
    failures = {}
    current = files[0] if len(files) == 1 else None
    for row in output.splitlines():
        if row.startswith("== ") and row[3:] in answers:
            current = row[3:]
            continue
        failure = re.match(r"^movara-host: (.*?):(\d+): (.*)$", row)
        if failure:
            failures.setdefault((failure.group(1), int(failure.group(2))), []).append(failure.group(3))
            continue
        match = CALL_LINE.match(row)
        if match and current is not None:
            answers[current].append(match.groups())
    return answers, failures


def run(docs, host, report, characters=None):
    cases = []  # (class, name, problem or "")
    calls_by_page = {}
    for page in pages_of(docs):
        for block in page_blocks(docs, page):
            for error in block.errors:
                cases.append(("Reading", page, error))
            for item in block.items:
                if isinstance(item, Recipe):
                    problems = check_recipe(item)
                    cases.append(("Recipe", item.where(), "; ".join(problems)))
                else:
                    calls_by_page.setdefault(page, []).append(item)
    extra = None
    if characters:
        call, shown = character_round_trip(characters)
        if call is None:
            cases.append(("Characters", characters, "the character table holds no row"))
        else:
            calls_by_page["characters round trip"] = [call]
            extra = (call, shown)
    work = tempfile.mkdtemp(prefix="movara-examples-")
    files = []
    plans = []
    for index, (page, calls) in enumerate(sorted(calls_by_page.items())):
        lines, at = run_file_lines(calls)
        path = os.path.join(work, "%02d-%s.txt" % (index, re.sub(r"[^A-Za-z0-9]+", "-", page)))
        with open(path, "w", encoding="utf-8") as file:
            file.write("\n".join(lines) + "\n")
        files.append(path)
        plans.append((path, at))
    status, output = (0, "")
    if files:
        status, output = run_host(host, files)
        answers, failures = shown_by_file(output, files)
        for path, at in plans:
            printed = list(answers[path])
            for line, call in sorted(at.items()):
                expected = extra[1] if extra and call is extra[0] else expected_shown(call)
                problems = list(failures.get((path, line), []))
                shown = None
                for index, (name, parameter, answer) in enumerate(printed):
                    if name == call.name and parameter == call.written():
                        shown = answer
                        del printed[:index + 1]
                        break
                if shown is None:
                    problems.append("the host printed no answer for it")
                elif shown != expected:
                    problems.append("answered %s, the page says %s" % (shown, expected))
                label = call.where() if call.line else "every high byte through Movara-Checkbox"
                cases.append(("Example", "%s %s" % (label, call.name), "; ".join(problems)))
    if not any(kind in ("Example", "Recipe") for kind, _, _ in cases):
        cases.append(("Reading", docs, "no example or recipe found"))
    failed = [case for case in cases if case[2]]
    for kind, name, problem in cases:
        print("%s %s.%s%s" % ("FAILED" if problem else "ok    ", kind, name, ": " + problem if problem else ""))
    if failed and output:
        print("The stand-in host's output:\n" + "\n".join("    " + row for row in output.splitlines()[-40:]))
    if status != 0 and not failed:
        print("the stand-in host ended with status %d" % status)
        failed.append(("Host", "status", str(status)))
    with open(report, "w", encoding="utf-8") as file:
        file.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="examples" failures="%d">\n' % len(failed))
        for kind, name, problem in cases:
            if problem:
                file.write('  <testcase classname="%s" name=%s><failure message=%s/></testcase>\n'
                           % (kind, quoteattr(name), quoteattr(problem)))
            else:
                file.write('  <testcase classname="%s" name=%s/>\n' % (kind, quoteattr(name)))
        if status != 0 and not any(case[2] for case in cases):
            file.write('  <testcase classname="Host" name="status"><failure message="ended with status %d"/></testcase>\n'
                       % status)
        file.write("</testsuite>\n")
    return 1 if failed else 0


def write_run_files(docs, folder):
    os.makedirs(folder, exist_ok=True)
    for page in pages_of(docs):
        calls = [item for block in page_blocks(docs, page) for item in block.items if isinstance(item, Call)]
        if calls:
            lines, _ = run_file_lines(calls)
            with open(os.path.join(folder, page[:-3] + ".txt"), "w", encoding="utf-8") as file:
                file.write("\n".join(lines) + "\n")
    return 0


def main(arguments):
    if len(arguments) in (4, 5) and arguments[0] == "run":
        return run(*arguments[1:])
    if len(arguments) == 3 and arguments[0] == "runfiles":
        return write_run_files(arguments[1], arguments[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
