#!/usr/bin/env python3
"""Renders the function reference for the release: every docs/*.md as an
HTML page a person opens in a browser, with the pictures beside them.

  render-reference.py DOCS OUT

README.md becomes index.html, every other NAME.md becomes NAME.html, and
links between the pages are rewritten to match. Pictures are copied into
OUT/pictures. The run files in DOCS/tour stay in the repository: a link to
one keeps its text and loses its target. Any other link to a file that is
not part of the reference is an error, so that no page of the release
points at nothing. OUT is made anew on every run.
"""
import html
import os
import re
import shutil
import subprocess
import sys

STYLE = """
body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
code, pre { font-family: monospace; background: #f4f4f4; }
pre { padding: 0.5em; overflow-x: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
img { max-width: 100%; }
nav { margin-bottom: 1em; }
"""

LINK = re.compile(r'<a href="([^"]*)"([^>]*)>(.*?)</a>', re.S)
SOURCE = re.compile(r'(<img src=")([^"]*)(")')


def page_name(markdown_name):
    return "index.html" if markdown_name == "README.md" else markdown_name[:-3] + ".html"


def is_external(target):
    return re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I) is not None


class Pages:
    def __init__(self, docs):
        self.docs = docs
        self.markdown = sorted(name for name in os.listdir(docs) if name.endswith(".md"))
        self.errors = []

    def rewritten(self, source, target):
        """The link's new target, None to drop the link, or the target as
        it was when it is not a file of the reference's own."""
        if not target or target.startswith("#") or is_external(target):
            return target
        path, hash_mark, fragment = target.partition("#")
        resolved = os.path.normpath(path)
        if resolved in self.markdown:
            return page_name(resolved) + hash_mark + fragment
        if resolved.startswith("pictures" + os.sep) and os.path.isfile(os.path.join(self.docs, resolved)):
            return target
        if resolved.startswith("tour" + os.sep):
            return None
        self.errors.append("%s links to %s, which is not part of the reference" % (source, target))
        return target

    def body(self, name):
        rendered = subprocess.run(["cmark-gfm", "--to", "html", "-e", "table", os.path.join(self.docs, name)],
                                  check=True, capture_output=True, text=True).stdout

        def link(match):
            target = self.rewritten(name, html.unescape(match.group(1)))
            if target is None:
                return match.group(3)
            return '<a href="%s"%s>%s</a>' % (html.escape(target), match.group(2), match.group(3))

        def picture(match):
            target = self.rewritten(name, html.unescape(match.group(2)))
            return match.group(1) + html.escape(target or "") + match.group(3)

        return SOURCE.sub(picture, LINK.sub(link, rendered))


def title(markdown_path):
    with open(markdown_path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("# "):
                return line[2:].strip().replace("`", "")
    return "Movara"


def main(arguments):
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    docs, out = arguments
    pages = Pages(docs)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shutil.copytree(os.path.join(docs, "pictures"), os.path.join(out, "pictures"))
    for name in pages.markdown:
        body = pages.body(name)
        nav = "" if name == "README.md" else '<nav><a href="index.html">Movara function reference</a></nav>\n'
        with open(os.path.join(out, page_name(name)), "w", encoding="utf-8") as file:
            file.write('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n')
            file.write("<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n" % (html.escape(title(os.path.join(docs, name))), STYLE))
            file.write(nav + body + "</body>\n</html>\n")
    for error in pages.errors:
        print("render-reference: " + error, file=sys.stderr)
    return 1 if pages.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
