#!/usr/bin/env python3
"""Checks the release archive as a script author gets it.

  check-release.py ZIP UNPACKED DOCS [REPORT.xml]

Unpacks ZIP into UNPACKED (made anew) and checks that it holds one folder
with the 32-bit plug-in, the preview program MovaraTry.exe, the
installation text, the list of changes and the reference, and no
64-bit or debug file; that every link and picture of every HTML page
resolves to a file inside the archive (and a link into a page, to an id in
it); and that every picture in DOCS/pictures is in the archive and shown
on a page. Prints a line per check and the unpacked folder; given
REPORT.xml, writes the results there as a JUnit report. The end-to-end
suite then loads the plug-in from that folder (MOVARA_RELEASE_DIR).
"""
import html.parser
import os
import shutil
import sys
import urllib.parse
import zipfile
from xml.sax.saxutils import quoteattr


class PageReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []  # (tag, target)
        self.ids = set()

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        for key in ("id", "name"):
            if attributes.get(key):
                self.ids.add(attributes[key])
        if tag == "a" and "href" in attributes:
            self.targets.append(("link", attributes["href"]))
        if tag == "img":
            self.targets.append(("picture", attributes.get("src", "")))


def read_page(path):
    reader = PageReader()
    with open(path, encoding="utf-8") as file:
        reader.feed(file.read())
    return reader


def contents_problems(names, top):
    problems = []
    tops = {name.split("/")[0] for name in names}
    if len(tops) != 1:
        return ["the archive holds %s at its top, not one folder" % sorted(tops)]
    for needed in ("Movara.fmx", "MovaraTry.exe", "INSTALL.txt", "CHANGES.txt", "reference/index.html"):
        if top + "/" + needed not in names:
            problems.append("no %s/%s" % (top, needed))
    for name in names:
        if name.endswith((".fmx64", ".debug", ".map", ".dll.a", ".exe")) and name != top + "/MovaraTry.exe":
            problems.append("%s does not belong in the release" % name)
    return problems


def link_problems(folder):
    problems = []
    pages = {}
    for here, _, files in os.walk(folder):
        for file in files:
            if file.endswith(".html"):
                # Keyed by the real path, which a link resolves to.
                pages[os.path.realpath(os.path.join(here, file))] = read_page(os.path.join(here, file))
    root = os.path.realpath(folder)
    for page, reader in sorted(pages.items()):
        shown = os.path.relpath(page, folder)
        for kind, target in reader.targets:
            parts = urllib.parse.urlsplit(target)
            if parts.scheme or parts.netloc:
                problems.append("%s: %s %s leads out of the archive" % (shown, kind, target))
                continue
            path = urllib.parse.unquote(parts.path)
            resolved = os.path.realpath(os.path.join(os.path.dirname(page), path)) if path else page
            if not (resolved + os.sep).startswith(root + os.sep) or not os.path.isfile(resolved):
                problems.append("%s: %s %s resolves to nothing inside the archive" % (shown, kind, target))
            elif parts.fragment and resolved in pages and parts.fragment not in pages[resolved].ids:
                problems.append("%s: %s %s names no id of its page" % (shown, kind, target))
    return problems, pages


def picture_problems(folder, docs, pages):
    problems = []
    shown = set()
    for page, reader in pages.items():
        for kind, target in reader.targets:
            path = urllib.parse.unquote(urllib.parse.urlsplit(target).path)
            shown.add(os.path.realpath(os.path.join(os.path.dirname(page), path)))
    for picture in sorted(os.listdir(os.path.join(docs, "pictures"))):
        packed = os.path.realpath(os.path.join(folder, "reference", "pictures", picture))
        if not os.path.isfile(packed):
            problems.append("pictures/%s is not in the archive" % picture)
        elif packed not in shown:
            problems.append("pictures/%s is shown on no page" % picture)
    return problems


def main(arguments):
    if len(arguments) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    archive, unpacked, docs = arguments[:3]
    report = arguments[3] if len(arguments) == 4 else None
    results = []  # (check, problems)
    shutil.rmtree(unpacked, ignore_errors=True)
    os.makedirs(unpacked)
    name = os.path.basename(archive)
    try:
        with zipfile.ZipFile(archive) as opened:
            names = [entry for entry in opened.namelist() if not entry.endswith("/")]
            opened.extractall(unpacked)
    except (OSError, zipfile.BadZipFile) as error:
        results.append(("Contents", ["cannot unpack %s: %s" % (archive, error)]))
        names = []
    if not names and not results:
        # An archive that opens but holds no file would pass every check
        # below by having nothing to check.
        results.append(("Contents", ["%s holds no file" % archive]))
    if names:
        top = names[0].split("/")[0]
        folder = os.path.join(unpacked, top)
        results.append(("Contents", contents_problems(names, top)))
        problems, pages = link_problems(folder)
        results.append(("Links", problems))
        results.append(("Pictures", picture_problems(folder, docs, pages)))
        print("unpacked: " + folder)
    cases = ""
    for check, problems in results:
        if problems:
            print("FAILED %s.%s: %s" % (check, name, "; ".join(problems)))
            cases += '  <testcase classname="%s" name=%s><failure message=%s/></testcase>\n' % (
                check, quoteattr(name), quoteattr("; ".join(problems)))
        else:
            print("ok     %s.%s" % (check, name))
            cases += '  <testcase classname="%s" name=%s/>\n' % (check, quoteattr(name))
    failures = sum(1 for _, problems in results if problems)
    if report:
        with open(report, "w", encoding="utf-8") as file:
            file.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="release" failures="%d">\n%s</testsuite>\n'
                       % (failures, cases))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
