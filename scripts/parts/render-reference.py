#!/usr/bin/env python3
"""Renders the function reference for the release: the pages of docs/ as
HTML pages a person opens in a browser, with the pictures beside them.

  render-reference.py DOCS OUT CHARACTER_TABLE

The pages, in reading order, are listed in PAGES: README.md becomes
index.html, every other NAME.md becomes NAME.html, and links between the
pages are rewritten to match. Any other Markdown file of DOCS (the
developers' page) stays in the repository, as do the run files in
DOCS/tour: a link to one from a page is an error, so that no page of the
release points at nothing. A link to one of RELEASE_TEXTS becomes a link
to that text beside the reference's folder. Pictures are copied into OUT/pictures, each
shown with its caption.

Each function's heading ("## Movara-InputBox") gets an anchor named after
the function; a line "MOVARA-FUNCTION-INDEX" becomes the index of them all
in A-Z order, and every function the plug-in's string table names must
have an entry. Examples and recipes (scripts/parts/examples.py) become a formula,
the user's action in words and the result; the scripted user's steps are
left out. "MOVARA-CHARACTER-TABLE" becomes the table of every high byte, as
CHARACTER_TABLE (printed from the plug-in's own tables by
scripts/parts/character-table.cpp) gives it. OUT is made anew on every run.

A table row with more or fewer cells than its header is an error: a bar
written without its backslash divides a cell, and the text after it would
be lost.

The HTML is plain: no script, and nothing that Internet Explorer 6 on
Windows XP shows badly.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import examples  # noqa: E402

# The pages in reading order, with the short title the links between them use.
PAGES = [
    ("README.md", "Contents"),
    ("quickstart.md", "Quick start"),
    ("basics.md", "Calling the functions"),
    ("dialogs.md", "Dialogs"),
    ("lists.md", "Lists"),
    ("forms.md", "Forms"),
    ("files.md", "Choosing a file or a folder"),
    ("windows.md", "Window functions"),
    ("progress.md", "Progress window"),
    ("characters.md", "Characters"),
    ("faults.md", "When the host or its windows are not as expected"),
    ("trying.md", "Trying calls without the host"),
    ("help.md", "Questions and problems"),
]

# Long formulas wrap, at any character where they must, and pictures shrink
# to the page, so that no page scrolls sideways in a window 800 pixels wide
# (scripts/parts/check-release.py checks it). Internet Explorer 6 knows
# neither pre-wrap nor max-width and shows such a page as before, wider.
STYLE = """
body { font-family: Verdana, Arial, sans-serif; font-size: 90%; margin: 1em 2em; line-height: 1.4; }
code, pre { font-family: "Courier New", monospace; }
pre { background: #f4f4f4; border: 1px solid #ddd; padding: 0.4em; white-space: pre-wrap; word-wrap: break-word; overflow-wrap: anywhere; }
code { word-wrap: break-word; }
img { max-width: 100%; height: auto; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
.nav { border-bottom: 1px solid #999; padding-bottom: 0.3em; }
.nav-bottom { border-top: 1px solid #999; padding-top: 0.3em; margin-top: 2em; }
.example { margin: 0.5em 0 1em 1em; }
.example pre { margin-bottom: 0.2em; }
.example p { margin-top: 0.2em; }
.figure { margin: 1em 0; }
.caption { font-style: italic; }
.differs { background: #fff3c0; }
.linefeed { font-family: Verdana, Arial, sans-serif; font-size: 80%; font-style: italic; }
"""

# The release's text files beside the reference's folder, linked from a page
# by their source in the repository (so the link works there too) and
# rewritten to the file the archive holds.
RELEASE_TEXTS = {
    os.path.join(os.pardir, "resources", "INSTALL.txt.in"): "../INSTALL.txt",
    os.path.join(os.pardir, "resources", "CHANGES.txt.in"): "../CHANGES.txt",
    os.path.join(os.pardir, "LICENSE"): "../LICENSE.txt",
}

LINK = re.compile(r'<a href="([^"]*)"([^>]*)>(.*?)</a>', re.S)
SOURCE = re.compile(r'(<img src=")([^"]*)(")')
HEADING = re.compile(r"<h([23])>(.*?)</h\1>", re.S)
FIGURE = re.compile(r'<p>(<img src="[^"]*" alt="([^"]*)" />)</p>')
PLACEHOLDER = re.compile(r"<p>(MOVARA-[A-Z-]+(?:-\d+)?)</p>")
FUNCTION_NAME = re.compile(r'^MOVARA_FUNCTION\(\s*\d+\s*,\s*"(Movara-[A-Za-z0-9]+)"', re.M)


def page_name(markdown_name):
    return "index.html" if markdown_name == "README.md" else markdown_name[:-3] + ".html"


def is_external(target):
    return re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I) is not None


def plain(fragment):
    return html.unescape(re.sub(r"<[^>]*>", "", fragment)).strip()


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-") or "section"


def shown_text(text):
    """A host text as a person reads it: a carriage return as the host's ¶,
    a line feed (which the host shows as nothing of its own) named."""
    text = html.escape(text.replace("\r", "¶").replace(examples.LINE_FEED, "\n"))
    return text.replace("\n", '<span class="linefeed">(line feed)</span>')


def example_html(block):
    parts = ['<div class="example">']
    for call in block.items:
        parts.append("<pre><code>%s</code></pre>" % html.escape(call.formula()))
        words = []
        if call.user:
            words.append("The user %s" % html.escape(call.user))
        if call.result == examples.NO_RESULT:
            words.append("Result: none (an empty text).")
        elif call.result == "":
            words.append("Result: empty.")
        else:
            words.append("Result: <code>%s</code>" % shown_text(call.result))
        parts.append("<p>%s</p>" % " ".join(words))
    parts.append("</div>")
    return "\n".join(parts)


def recipe_html(block):
    recipe = block.items[0]
    parts = ['<div class="example">']
    if recipe.bindings:
        holding = ", ".join("<code>%s</code> holding <code>%s</code>" % (html.escape(name), shown_text(value.strip('"')))
                            for name, value in recipe.bindings)
        parts.append("<p>With %s:</p>" % holding)
    parts.append("<table>\n<tr><th>Formula</th><th>Gives</th></tr>")
    for formula, expected in recipe.cases:
        parts.append("<tr><td><code>%s</code></td><td><code>%s</code></td></tr>"
                     % (html.escape(formula), shown_text(expected)))
    parts.append("</table>\n</div>")
    return "\n".join(parts)


def character(byte, codec):
    try:
        text = bytes([byte]).decode(codec)
    except UnicodeDecodeError:
        return None
    return text


# What a dialog shows for the Windows codes that are no visible character of
# their own: Windows-1252 has no character for five codes, and its code AD
# is the soft hyphen. As the stand-in host showed them under Wine: labels,
# lists and titles draw a box and a hyphen, a text box draws nothing.
SEEN_AS_NOTHING = "a small box in a label, list or title; nothing in a text box (Windows has no character here)"
SEEN_SOFT_HYPHEN = "a hyphen (-) in a label, list or title; nothing in a text box (Windows' soft hyphen)"


def character_cell(byte, codec):
    text = character(byte, codec)
    if text is None:
        return SEEN_AS_NOTHING
    if text == "\uf8ff":  # Mac Roman's own, in a range that Unicode leaves to each maker
        return "<i>the Apple logo</i>"
    if text == "\u00ad":
        return SEEN_SOFT_HYPHEN
    name = unicodedata.name(text, "U+%04X" % ord(text)).lower()
    if unicodedata.category(text)[0] in "ZC":
        return "<i>%s</i>" % html.escape(name)
    return "%s <small>%s</small>" % (html.escape(text), html.escape(name))


def character_rows(path):
    """The rows of the character table: (host byte, byte the dialog shows,
    byte a title shows, byte that comes back), one for each high byte."""
    rows = []
    with open(path) as table:
        for line in table:
            fields = line.split()
            if len(fields) == 4:
                rows.append(tuple(int(field, 16) for field in fields))
    if len(rows) != 128:
        raise ValueError("%s holds %d rows, not 128" % (path, len(rows)))
    return rows


def comes_back(host, back):
    if back == host:
        return "%s, as it went" % character_cell(host, "mac_roman")
    return "%s (byte %02X)" % (character_cell(back, "mac_roman"), back)


def character_exceptions_html(path):
    """The characters a dialog shows otherwise than the host keeps them."""
    parts = ["<table>", "<tr><th>You write</th><th>The dialog shows</th><th>Comes back as</th></tr>"]
    for host, shown, _, back in character_rows(path):
        if character(shown, "cp1252") == character(host, "mac_roman"):
            continue
        parts.append("<tr><td>%s</td><td>%s</td><td>%s</td></tr>" % (
            character_cell(host, "mac_roman"), character_cell(shown, "cp1252"), comes_back(host, back)))
    parts.append("</table>")
    return "\n".join(parts)


def character_table_html(path):
    parts = ["<table>", "<tr><th>The host sends</th><th>The dialog shows</th>"
             "<th>In a window title</th><th>Comes back as</th><th>Byte</th></tr>"]
    for host, shown, title, back in character_rows(path):
        sent = character(host, "mac_roman")
        differs = character(shown, "cp1252") != sent or back != host or title != shown
        parts.append('<tr%s><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%02X%s</td></tr>' % (
            ' class="differs"' if differs else "",
            character_cell(host, "mac_roman"),
            "the same" if character(shown, "cp1252") == sent else character_cell(shown, "cp1252"),
            "as in the dialog" if title == shown else character_cell(title, "cp1252"),
            "the same" if back == host else "%02X: %s" % (back, character_cell(back, "mac_roman")),
            host,
            " *" if differs else ""))
    parts.append("</table>")
    return "\n".join(parts)


class Pages:
    def __init__(self, docs, character_table):
        self.docs = docs
        self.character_table = character_table
        self.markdown = [name for name, _ in PAGES]
        self.errors = []
        self.functions = {}  # name -> page

    def rewritten(self, source, target):
        """The link's new target, None to drop the link, or the target as
        it was when it is not a file of the reference's own."""
        if not target or target.startswith("#") or is_external(target):
            return target
        path, hash_mark, fragment = target.partition("#")
        resolved = os.path.normpath(path)
        if resolved in self.markdown:
            return page_name(resolved) + hash_mark + fragment
        if resolved in RELEASE_TEXTS:
            return RELEASE_TEXTS[resolved] + hash_mark + fragment
        if resolved.startswith("pictures" + os.sep) and os.path.isfile(os.path.join(self.docs, resolved)):
            return target
        self.errors.append("%s links to %s, which is not part of the reference" % (source, target))
        return target

    def markdown_with_placeholders(self, name):
        """The page's Markdown with each example and recipe block replaced
        by a placeholder line, and the HTML of each placeholder."""
        with open(os.path.join(self.docs, name), encoding="utf-8") as file:
            lines = file.readlines()
        blocks = examples.read_blocks(name, lines)
        replacements = {}
        out = []
        number = 0
        for index, block in enumerate(blocks):
            self.errors.extend(block.errors)
            out.extend(lines[number:block.first - 1])
            key = "MOVARA-BLOCK-%d" % index
            replacements[key] = example_html(block) if block.kind == "example" else recipe_html(block)
            out.append("\n%s\n\n" % key)
            number = block.last
        out.extend(lines[number:])
        return "".join(out), replacements

    def body(self, name):
        text, replacements = self.markdown_with_placeholders(name)
        rendered = subprocess.run(["cmark-gfm", "--to", "html", "-e", "table"], input=text,
                                  check=True, capture_output=True, text=True).stdout

        def link(match):
            target = self.rewritten(name, html.unescape(match.group(1)))
            if target is None:
                return match.group(3)
            return '<a href="%s"%s>%s</a>' % (html.escape(target), match.group(2), match.group(3))

        def picture(match):
            target = self.rewritten(name, html.unescape(match.group(2)))
            return match.group(1) + html.escape(target or "") + match.group(3)

        def heading(match):
            text = plain(match.group(2))
            anchor = text if re.match(r"^Movara-[A-Za-z0-9]+$", text) else slug(text)
            if anchor.startswith("Movara-"):
                if anchor in self.functions:
                    self.errors.append("%s: %s has a second entry (first in %s)" % (name, anchor, self.functions[anchor]))
                self.functions[anchor] = name
            return '<h%s id="%s"><a name="%s"></a>%s</h%s>' % (match.group(1), anchor, anchor, match.group(2),
                                                                match.group(1))

        def figure(match):
            return '<div class="figure">%s<br>\n<span class="caption">%s</span></div>' % (match.group(1), match.group(2))

        def placeholder(match):
            key = match.group(1)
            if key in replacements:
                return replacements[key]
            if key == "MOVARA-CHARACTER-TABLE":
                return character_table_html(self.character_table)
            if key == "MOVARA-CHARACTER-EXCEPTIONS":
                return character_exceptions_html(self.character_table)
            if key == "MOVARA-FUNCTION-INDEX":
                return match.group(0)  # filled in once every page is read
            self.errors.append("%s: unknown placeholder %s" % (name, key))
            return ""

        rendered = PLACEHOLDER.sub(placeholder, rendered)
        rendered = HEADING.sub(heading, rendered)
        rendered = FIGURE.sub(figure, rendered)
        return SOURCE.sub(picture, LINK.sub(link, rendered))

    def function_index(self):
        rows = ['<ul class="index">']
        for function in sorted(self.functions, key=str.lower):
            rows.append('<li><a href="%s#%s">%s</a></li>' % (page_name(self.functions[function]), function, function))
        rows.append("</ul>")
        return "\n".join(rows)


def navigation(index, css):
    links = []
    if index > 0:
        previous, title = PAGES[index - 1]
        links.append('&larr; Previous: <a href="%s">%s</a>' % (page_name(previous), html.escape(title)))
    if index > 1:  # the first page's previous page is the contents already
        links.append('<a href="index.html">Contents</a>')
    if index + 1 < len(PAGES):
        following, title = PAGES[index + 1]
        links.append('Next: <a href="%s">%s</a> &rarr;' % (page_name(following), html.escape(title)))
    return '<p class="%s">%s</p>\n' % (css, " | ".join(links))


def title(markdown_path):
    with open(markdown_path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("# "):
                return line[2:].strip().replace("`", "")
    return "Movara"


def title_problems(docs):
    """Pages whose heading does not say what the links to them say."""
    problems = []
    for name, short in PAGES[1:]:
        heading = title(os.path.join(docs, name))
        if short.lower() not in heading.lower():
            problems.append("%s is titled \"%s\", but the links to it say \"%s\"" % (name, heading, short))
    return problems


# A bar that divides a table's cells: any bar not escaped, inside code too.
CELL_BAR = re.compile(r"(?<!\\)\|")


def cells(row):
    return len(CELL_BAR.split(row.strip().strip("|")))


def table_problems(docs):
    """Table rows with more or fewer cells than their header: a bar of an
    answer such as `#1|` written without its backslash divides the cell,
    and cmark-gfm drops the text after it without a word."""
    problems = []
    for name, _ in PAGES:
        header = None
        fenced = False
        with open(os.path.join(docs, name), encoding="utf-8") as file:
            lines = file.read().split("\n")
        for number, line in enumerate(lines, 1):
            if line.startswith("```"):
                fenced = not fenced
            if fenced or not line.startswith("|"):
                header = None
                continue
            if header is None:
                header = cells(line)
            elif cells(line) != header:
                problems.append("%s:%d: a table row of %d cells under a header of %d "
                                "(a bar inside a cell needs a backslash: \\|)" % (name, number, cells(line), header))
    return problems


def named_functions(docs):
    """The functions the plug-in's string table names: its rows of functions."""
    path = os.path.join(docs, os.pardir, "host", "function_list.inc")
    with open(path, encoding="latin-1") as file:
        return set(FUNCTION_NAME.findall(file.read()))


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    docs, out, character_table = arguments
    pages = Pages(docs, character_table)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shutil.copytree(os.path.join(docs, "pictures"), os.path.join(out, "pictures"))
    bodies = [pages.body(name) for name, _ in PAGES]
    pages.errors.extend(title_problems(docs))
    pages.errors.extend(table_problems(docs))
    for missing in sorted(named_functions(docs) - set(pages.functions)):
        pages.errors.append("%s has no entry of its own in the reference" % missing)
    for index, (name, _) in enumerate(PAGES):
        body = bodies[index].replace("<p>MOVARA-FUNCTION-INDEX</p>", pages.function_index())
        with open(os.path.join(out, page_name(name)), "w", encoding="utf-8") as file:
            file.write('<!DOCTYPE html>\n<html lang="en">\n<head>\n'
                       '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n')
            file.write("<title>%s</title>\n<style type=\"text/css\">%s</style>\n</head>\n<body>\n"
                       % (html.escape(title(os.path.join(docs, name))), STYLE))
            file.write(navigation(index, "nav") + body + navigation(index, "nav nav-bottom"))
            file.write("</body>\n</html>\n")
    for error in pages.errors:
        print("render-reference: " + error, file=sys.stderr)
    return 1 if pages.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
