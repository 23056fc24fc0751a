// The form a chosen path reaches the host in, per code page: the part of
// Movara-FileDialog that decides it, with the short-path call stood in
// for, so that the table covers what Wine's disks never show (no short
// names, as on volumes where 8.3 names are switched off) and code pages
// other than the suite's own (UTF-8, double-byte).
#include <windows.h>

#include <string>

#include "dialogs/ansi_path.h"
#include "tests/wine/harness.h"

namespace {

// The short forms the stand-in knows: none for a path not listed.
struct ShortForm {
  const wchar_t* path;
  const wchar_t* shortPath;
};
const ShortForm* gShortForms = nullptr;
size_t gShortFormCount = 0;

DWORD WINAPI StandInShortPath(LPCWSTR path, LPWSTR shortPath, DWORD characters) {
  for (size_t i = 0; i < gShortFormCount; ++i) {
    if (lstrcmpW(gShortForms[i].path, path) != 0) continue;
    const DWORD length = static_cast<DWORD>(lstrlenW(gShortForms[i].shortPath));
    if (characters <= length) return length + 1;
    lstrcpyW(shortPath, gShortForms[i].shortPath);
    return length;
  }
  return 0;
}

TEST(FileDialogPaths, TheFormTheHostGetsPerCodePage) {
  const ShortForm shortForms[] = {
      {L"C:\\\u0141\u00F3d\u017A\\Plan.txt", L"C:\\LDZ~1\\Plan.txt"},
      {L"C:\\\u0141\u00F3d\u017A\\", L"C:\\LDZ~1\\"},
      {L"C:\\\u30C7\u30FC\u30BF\\\u0141\u00F3d\u017A.txt", L"C:\\\u30C7\u30FC\u30BF\\LDZ~1.TXT"},
  };
  gShortForms = shortForms;
  gShortFormCount = sizeof shortForms / sizeof shortForms[0];
  const struct {
    const char* what;
    UINT codePage;
    const wchar_t* path;
    bool shortForms;  // false: the disk keeps no short names
    PathForm form;
    std::string ansi;  // what is appended, in the code page
  } cases[] = {
      {"Western, as it stands", 1252, L"C:\\Dokumente\\Gr\u00FC\u00DFe.doc", true, PathForm::kWritten,
       "C:\\Dokumente\\Gr\xFC\xDF" "e.doc"},
      {"Western, a Polish file: its short form", 1252, L"C:\\\u0141\u00F3d\u017A\\Plan.txt", true, PathForm::kWritten,
       "C:\\LDZ~1\\Plan.txt"},
      {"Western, a Polish file without short names: refused, never 'L' for the look-alike", 1252,
       L"C:\\\u0141\u00F3d\u017A\\Plan.txt", false, PathForm::kNotWritable, ""},
      {"Western, a new file in a Polish folder: the folder's short form", 1252, L"C:\\\u0141\u00F3d\u017A\\Neu.txt",
       true, PathForm::kWritten, "C:\\LDZ~1\\Neu.txt"},
      {"Western, a new Polish name: refused", 1252, L"C:\\Dokumente\\\u0141\u00F3d\u017A.txt", true,
       PathForm::kNotWritable, ""},
      {"UTF-8, plain", 65001, L"C:\\Dokumente\\Brief.txt", false, PathForm::kWritten, "C:\\Dokumente\\Brief.txt"},
      {"UTF-8, Polish as it stands", 65001, L"C:\\\u0141\u00F3d\u017A\\Plan.txt", false, PathForm::kWritten,
       "C:\\\xC5\x81\xC3\xB3" "d\xC5\xBA\\Plan.txt"},
      {"UTF-8, a broken surrogate: refused", 65001, L"C:\\a\xD800.txt", false, PathForm::kNotWritable, ""},
      {"Japanese, as it stands", 932, L"C:\\\u30C7\u30FC\u30BF\\\u8868.txt", false, PathForm::kWritten,
       "C:\\\x83\x66\x81\x5B\x83\x5E\\\x95\x5C.txt"},
      {"Japanese, a Polish name: its short form, the folder in Japanese", 932,
       L"C:\\\u30C7\u30FC\u30BF\\\u0141\u00F3d\u017A.txt", true, PathForm::kWritten,
       "C:\\\x83\x66\x81\x5B\x83\x5E\\LDZ~1.TXT"},
      {"Japanese, a Polish name without short names: refused", 932,
       L"C:\\\u30C7\u30FC\u30BF\\\u0141\u00F3d\u017A.txt", false, PathForm::kNotWritable, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextBuffer ansi;
    ansi.Append("#1|");
    gShortFormCount = c.shortForms ? sizeof shortForms / sizeof shortForms[0] : 0;
    const PathForm form = AppendAnsiPath(c.path, c.codePage, StandInShortPath, &ansi);
    EXPECT_EQ(static_cast<int>(c.form), static_cast<int>(form));
    EXPECT_EQ(Shown("#1|" + c.ansi), Shown(std::string(ansi.c_str(), ansi.size())));
  }
  gShortForms = nullptr;
  gShortFormCount = 0;
}

}  // namespace
