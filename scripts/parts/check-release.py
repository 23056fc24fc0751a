#!/usr/bin/env python3
"""Checks the release archive as a script author gets it.

  check-release.py ZIP UNPACKED DOCS [REPORT.xml]

Unpacks ZIP into UNPACKED (made anew) and checks
- Contents: one folder with the 32-bit plug-in, the preview program
  MovaraTry.exe, the installation text, the list of changes, the licence
  and the reference, and no 64-bit or debug file;
- Texts: the text files are plain ASCII, or UTF-8 with a byte order mark,
  with Windows line ends, as Notepad on Windows XP shows them;
- Links, Pictures: every link and picture of every HTML page resolves to a
  file inside the archive (and a link into a page, to an id in it), and
  every picture in DOCS/pictures is in the archive and shown on a page;
- Formulas: no formula of the reference names a field as Table::Field,
  which hosts 5.0 to 6 read as a field reached through a relationship;
- CloseBox: no page offers a close box where the window has none (the
  plug-in's own dialogs have none; Windows' message box and the host's
  windows do);
- Width: no page is wider than a window 800 pixels wide, estimated from
  the HTML: what cannot wrap (a table's columns, a picture that cannot
  shrink, code that the page's style does not wrap) against the room;
- Version: the plug-in's version resource, read natively from the DLL,
  names the product, the archive's version with a build number that
  CHANGES.txt names too, and the licence's copyright.
Prints a line per check and the unpacked folder; given REPORT.xml, writes
the results there as a JUnit report. The end-to-end suite then loads the
plug-in from that folder (MOVARA_RELEASE_DIR).
"""
import html.parser
import os
import re
import shutil
import struct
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


TEXTS = ("INSTALL.txt", "CHANGES.txt", "LICENSE.txt")
UTF8_MARK = b"\xef\xbb\xbf"


def text_problems(folder):
    problems = []
    for name in TEXTS:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue  # Contents says so
        with open(path, "rb") as file:
            data = file.read()
        # Notepad on Windows XP reads a file without a byte order mark in
        # the ANSI code page: UTF-8 text needs the mark to show as written.
        if data.startswith(UTF8_MARK):
            try:
                data.decode("utf-8")
            except UnicodeDecodeError as error:
                problems.append("%s is marked UTF-8 but is not: %s" % (name, error))
        else:
            odd = sorted({byte for byte in data if byte > 0x7E or (byte < 0x20 and byte not in b"\r\n")})
            if odd:
                problems.append("%s holds bytes beyond plain ASCII without a UTF-8 byte order mark: %s"
                                % (name, " ".join("%02X" % b for b in odd[:8])))
        if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
            problems.append("%s has lines that do not end in CR LF" % name)
    return problems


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
    for needed in ("Movara.fmx", "MovaraTry.exe") + TEXTS + ("reference/index.html",):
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


class PageText(html.parser.HTMLParser):
    """What the reference checks read of a page: its style, its formulas
    (every <pre> and <code>), its text blocks with the function entry they
    stand in, its tables' cells and its pictures."""

    BLOCKS = ("p", "li", "td", "th", "pre", "h1", "h2", "h3", "h4", "div", "span", "dd", "dt")

    def __init__(self):
        super().__init__()
        self.style = ""
        self.formulas = []  # (text, in a table)
        self.blocks = []  # [function entry or None, text, links]
        self.tables = []  # each a list of rows, each a list of cells [(text, monospace)]
        self.pictures = []  # (src, width attribute or None)
        self.open_tables = []
        self.section = None
        self.in_style = False
        self.code_depth = 0
        self.formula = None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "style":
            self.in_style = True
        if tag in ("h1", "h2"):
            # A function's entry runs from its heading to the next heading
            # of its rank.
            self.section = attributes.get("id") if (attributes.get("id") or "").startswith("Movara-") else None
        if tag in self.BLOCKS:
            self.blocks.append([self.section, "", []])
        if tag == "a" and self.blocks:
            self.blocks[-1][2].append(attributes.get("href", ""))
        if tag in ("pre", "code"):
            if self.code_depth == 0:
                self.formula = ""
            self.code_depth += 1
        if tag == "table":
            self.open_tables.append([])
        elif tag == "tr" and self.open_tables:
            self.open_tables[-1].append([])
        elif tag in ("td", "th") and self.open_tables and self.open_tables[-1]:
            self.open_tables[-1][-1].append([])
        if tag == "img":
            self.pictures.append((attributes.get("src", ""), attributes.get("width")))

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False
        if tag in ("pre", "code") and self.code_depth:
            self.code_depth -= 1
            if self.code_depth == 0:
                self.formulas.append((self.formula, bool(self.open_tables)))
        if tag == "table" and self.open_tables:
            self.tables.append(self.open_tables.pop())

    def handle_data(self, data):
        if self.in_style:
            self.style += data
            return
        if self.blocks:
            self.blocks[-1][1] += data
        if self.code_depth:
            self.formula += data
        if self.open_tables and self.open_tables[-1] and self.open_tables[-1][-1]:
            self.open_tables[-1][-1][-1].append((data, self.code_depth > 0))


def read_text(path):
    reader = PageText()
    with open(path, encoding="utf-8") as file:
        reader.feed(file.read())
    return reader


def reference_pages(folder):
    reference = os.path.join(folder, "reference")
    if not os.path.isdir(reference):
        return []
    return [(name, read_text(os.path.join(reference, name)))
            for name in sorted(os.listdir(reference)) if name.endswith(".html")]


def snippet(text, at, around=40):
    return re.sub(r"\s+", " ", text[max(at - around, 0):at + around]).strip()


def formula_problems(pages):
    problems = []
    for name, page in pages:
        for formula, _ in page.formulas:
            at = formula.find("::")
            if at >= 0:
                problems.append("%s: a formula names a field with '::', which hosts 5.0 to 6 take for a "
                                "relationship: %s" % (name, snippet(formula, at)))
    return problems


# Where a page may speak of a close box: the window functions' page (the
# host's own windows have one) and the entry of Windows' message box. The
# plug-in's own dialogs have none: their templates carry no system menu.
CLOSE_BOX = re.compile(r"close box", re.I)
CLOSE_BOX_DENIED = re.compile(r"(?:\bno|\bwithout a|\bnot a)\s+$", re.I)


def close_box_problems(pages):
    problems = []
    for name, page in pages:
        if name == "windows.html":
            continue
        for section, text, links in page.blocks:
            if section == "Movara-MessageBox" or any(link.startswith("windows.html") for link in links):
                continue
            for match in CLOSE_BOX.finditer(text):
                if not CLOSE_BOX_DENIED.search(text[:match.start()]):
                    problems.append("%s: a close box that the window lacks, in %s: %s"
                                    % (name, section or "the page's own text", snippet(text, match.start())))
    return problems


# A window 800 pixels wide, as a page lays itself out there: its style's
# font of 90 % of 16 pixels, margins of 2 em either side, and room for a
# scroll bar. Characters are estimated at 0.6 em (the monospaced font's
# own width) and 0.62 em (Verdana's average); what is wider than the room
# makes the page scroll sideways.
WINDOW = 800
FONT = 16 * 0.9
ROOM = WINDOW - 4 * FONT - 17
MONOSPACED, PROPORTIONAL = 0.6 * FONT, 0.62 * FONT
CELL = FONT + 1  # a cell's padding, 0.5 em either side, and its border


def css_rules(style):
    rules = []
    for selectors, body in re.findall(r"([^{}]+)\{([^}]*)\}", style):
        declarations = dict((key.strip().lower(), value.strip().lower())
                            for key, _, value in (part.partition(":") for part in body.split(";")) if value)
        rules.append(([selector.strip() for selector in selectors.split(",")], declarations))
    return rules


def styled(rules, selector, key, pattern):
    return any(selector in selectors and re.match(pattern, declarations.get(key, ""))
               for selectors, declarations in rules)


def words(text):
    return [word for word in re.split(r"\s+", text) if word]


def png_width(path):
    try:
        with open(path, "rb") as file:
            head = file.read(24)
    except OSError:
        return None
    return struct.unpack(">I", head[16:20])[0] if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def width_problems(folder, pages):
    problems = []
    for name, page in pages:
        rules = css_rules(page.style)
        pre_wraps = styled(rules, "pre", "white-space", r"pre-wrap")
        breaks_anywhere = styled(rules, "pre", "word-wrap", r"break-word") and styled(rules, "code", "word-wrap", r"break-word")
        pictures_shrink = styled(rules, "img", "max-width", r"100%")
        wide = []
        for formula, in_table in page.formulas:
            if in_table or breaks_anywhere:
                continue
            runs = words(formula) if pre_wraps else formula.splitlines()
            longest = max(runs, key=len, default="")
            if len(longest) * MONOSPACED > ROOM:
                wide.append("code that does not wrap, %d pixels: %s" % (len(longest) * MONOSPACED, longest[:60]))
        for table in page.tables:
            columns = {}
            for row in table:
                for index, cell in enumerate(row):
                    need = max((len(word) * (MONOSPACED if monospaced else PROPORTIONAL)
                                for text, monospaced in cell for word in words(text)), default=0)
                    columns[index] = max(columns.get(index, 0), need + CELL)
            if sum(columns.values()) > ROOM:
                first = " | ".join("".join(text for text, _ in cell).strip() for cell in table[0]) if table else ""
                wide.append("a table at least %d pixels wide (%s)" % (sum(columns.values()), first[:60]))
        if not pictures_shrink:
            for source, width in page.pictures:
                pixels = int(width) if width and width.isdigit() else png_width(
                    os.path.join(folder, "reference", urllib.parse.unquote(source)))
                if pixels and pixels > ROOM:
                    wide.append("a picture %d pixels wide that the style does not shrink (%s)" % (pixels, source))
        for what in wide:
            problems.append("%s: wider than a window %d pixels wide: %s" % (name, WINDOW, what))
    return problems


class VersionError(Exception):
    pass


def version_resource(path):
    """The version resource of a PE file, read natively: the fixed file
    version as four numbers and the strings of its first string table."""
    with open(path, "rb") as file:
        data = file.read()

    def unpack(layout, at):
        if at < 0 or at + struct.calcsize(layout) > len(data):
            raise VersionError("%s ends before offset 0x%x" % (os.path.basename(path), at))
        return struct.unpack_from(layout, data, at)

    if data[:2] != b"MZ":
        raise VersionError("%s is no PE file" % os.path.basename(path))
    pe = unpack("<I", 0x3C)[0]
    if unpack("<4s", pe)[0] != b"PE\0\0":
        raise VersionError("%s is no PE file" % os.path.basename(path))
    sections, optional_size = unpack("<H", pe + 6)[0], unpack("<H", pe + 20)[0]
    optional = pe + 24
    directories = optional + (96 if unpack("<H", optional)[0] == 0x10B else 112)
    resources = unpack("<I", directories + 2 * 8)[0]  # the resource directory's RVA

    def offset(rva):
        for index in range(sections):
            size, address, raw_size, raw = unpack("<IIII", optional + optional_size + 40 * index + 8)
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise VersionError("no section holds RVA 0x%x" % rva)

    root = offset(resources) if resources else None
    if root is None:
        raise VersionError("the plug-in has no resources")

    def entry(directory, wanted):
        """The entry of a resource directory with the id wanted (None: the
        first), as an offset from the root and whether it is a directory."""
        named, numbered = unpack("<HH", directory + 12)
        for index in range(named + numbered):
            name, target = unpack("<II", directory + 16 + 8 * index)
            if wanted is None or (not name & 0x80000000 and name == wanted):
                return root + (target & 0x7FFFFFFF), bool(target & 0x80000000)
        raise VersionError("the plug-in has no version resource")

    types, _ = entry(root, 16)  # RT_VERSION
    names, _ = entry(types, None)
    language, is_directory = entry(names, None)
    if is_directory:
        raise VersionError("the version resource's tree is deeper than type, name, language")
    rva, size = unpack("<II", language)
    block = data[offset(rva):offset(rva) + size]

    def node(at):
        """A node of the version block: its end, key, value and children's start."""
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = block.find(b"\0\0", at + 6)
        while end >= 0 and (end - at) % 2:
            end = block.find(b"\0\0", end + 1)
        key = block[at + 6:end].decode("utf-16-le")
        value_at = (end + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        return at + length, key, block[value_at:value_at + value_size], (value_at + value_size + 3) & ~3

    end, key, fixed, children = node(0)
    if key != "VS_VERSION_INFO" or len(fixed) < 52 or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
        raise VersionError("the version resource has no fixed file information")
    ms, ls = struct.unpack_from("<II", fixed, 8)
    numbers = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    strings = {}
    at = children
    while at < end:
        after, key, _, inner = node(at)
        if key == "StringFileInfo":
            table_end, _, _, pair = node(inner)
            while pair < table_end:
                pair_end, name, value, _ = node(pair)
                strings[name] = value.decode("utf-16-le").rstrip("\0")
                pair = (pair_end + 3) & ~3
        at = (after + 3) & ~3
    return numbers, strings


def version_problems(folder, top):
    """The version resource against what the archive says of itself."""
    plugin = os.path.join(folder, "Movara.fmx")
    if not os.path.isfile(plugin):
        return []  # Contents says so
    try:
        numbers, strings = version_resource(plugin)
    except (VersionError, struct.error, UnicodeDecodeError) as error:
        return [str(error)]
    problems = []
    version = top.split("-", 1)[-1]  # the archive's folder: Movara-2.0
    build = numbers[3]
    file_version = "%d.%d.%d.%d" % numbers
    wanted = {
        "ProductName": "Movara",
        "ProductVersion": version,
        "FileVersion": file_version,
    }
    if "%d.%d" % numbers[:2] != version or build == 0:
        problems.append("the file version %s is not %s with a build number" % (file_version, version))
    for name, value in sorted(wanted.items()):
        if strings.get(name) != value:
            problems.append("%s is %r, not %r" % (name, strings.get(name), value))
    if not strings.get("FileDescription"):
        problems.append("no FileDescription")
    changes = read_ascii(os.path.join(folder, "CHANGES.txt"))
    if not re.search(r"\b%s, build %d\b" % (re.escape(version), build), changes):
        problems.append("CHANGES.txt names no entry for %s, build %d" % (version, build))
    licence = re.search(r"^Copyright .*$", read_ascii(os.path.join(folder, "LICENSE.txt")), re.M)
    if not licence or strings.get("LegalCopyright") != licence.group(0).strip():
        problems.append("LegalCopyright is %r, not the licence's %r"
                        % (strings.get("LegalCopyright"), licence.group(0).strip() if licence else None))
    return problems


def read_ascii(path):
    try:
        with open(path, encoding="ascii", errors="replace") as file:
            return file.read()
    except OSError:
        return ""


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
        results.append(("Texts", text_problems(folder)))
        problems, pages = link_problems(folder)
        results.append(("Links", problems))
        results.append(("Pictures", picture_problems(folder, docs, pages)))
        texts = reference_pages(folder)
        results.append(("Formulas", formula_problems(texts)))
        results.append(("CloseBox", close_box_problems(texts)))
        results.append(("Width", width_problems(folder, texts)))
        results.append(("Version", version_problems(folder, top)))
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
