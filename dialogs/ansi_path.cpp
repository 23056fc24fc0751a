/*
 * Turns a wide path into the text of a code page by trying three forms in turn: the path as it
 * stands, its short form, then its folder's short form joined to the file name as it stands.
 * AppendExact accepts a conversion only when converting it back gives the same wide characters.
 * kNotWritable moves on to the next form, while kNoMemory ends the attempt at once.
 */
#include "dialogs/ansi_path.h"

#include "dialogs/wide_text.h"

namespace {

// Converting back and comparing is the one test of a lossy conversion that
// every code page allows: under UTF-8 (65001) Windows refuses both
// WC_NO_BEST_FIT_CHARS and the flag that reports a default character.
PathForm AppendExact(const WCHAR* wide, int length, UINT codePage, TextBuffer* ansi) {
  // An empty span appends nothing and still counts as written.
  if (length == 0) return PathForm::kWritten;
  const int size = WideCharToMultiByte(codePage, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return PathForm::kNotWritable;
  TextBuffer converted;
  WideText back;
  if (!converted.Reserve(static_cast<size_t>(size) + 1) || !back.Take(static_cast<size_t>(length))) {
    return PathForm::kNoMemory;
  }
  WideCharToMultiByte(codePage, 0, wide, length, converted.data(), size, nullptr, nullptr);
  // A different length coming back, or any character differing below, means the code page replaced
  // something.
  if (MultiByteToWideChar(codePage, 0, converted.data(), size, back.text(), length) != length) {
    return PathForm::kNotWritable;
  }
  for (int i = 0; i < length; ++i) {
    if (back.text()[i] != wide[i]) return PathForm::kNotWritable;
  }
  return ansi->Append(converted.data(), static_cast<size_t>(size)) ? PathForm::kWritten : PathForm::kNoMemory;
}

PathForm AppendShortForm(const WCHAR* path, UINT codePage, ShortPathCall shortPath, TextBuffer* ansi) {
  const DWORD needed = shortPath(path, nullptr, 0);
  if (needed == 0) return PathForm::kNotWritable;
  WideText shortText;
  if (!shortText.Take(needed)) return PathForm::kNoMemory;
  const DWORD length = shortPath(path, shortText.text(), shortText.characters());
  // The first call's size includes the terminator, so a successful second call returns fewer
  // characters; 0 or no fewer counts as not writable.
  if (length == 0 || length >= needed) return PathForm::kNotWritable;
  return AppendExact(shortText.text(), static_cast<int>(length), codePage, ansi);
}

// As it stands, or its short form.
PathForm AppendWhole(const WCHAR* path, int length, UINT codePage, ShortPathCall shortPath, TextBuffer* ansi) {
  const PathForm asItStands = AppendExact(path, length, codePage, ansi);
  if (asItStands != PathForm::kNotWritable) return asItStands;
  return AppendShortForm(path, codePage, shortPath, ansi);
}

}  // namespace

PathForm AppendAnsiPath(const WCHAR* path, UINT codePage, ShortPathCall shortPath, TextBuffer* ansi) {
  const int length = lstrlenW(path);
  const PathForm whole = AppendWhole(path, length, codePage, shortPath, ansi);
  if (whole != PathForm::kNotWritable) return whole;
  int slash = length;
  while (slash > 0 && path[slash - 1] != L'\\') --slash;
  // With no backslash, or one at the very end, there is no file name left to keep as it stands.
  if (slash == 0 || slash == length) return PathForm::kNotWritable;
  // The folder on its own, terminated, for the short-path call.
  WideText folder;
  if (!folder.Take(static_cast<size_t>(slash) + 1)) return PathForm::kNoMemory;
  CopyMemory(folder.text(), path, static_cast<size_t>(slash) * sizeof(WCHAR));
  // Both parts are built apart so that ansi receives nothing unless folder and name both convert.
  TextBuffer both;
  PathForm form = AppendWhole(folder.text(), slash, codePage, shortPath, &both);
  if (form == PathForm::kWritten) form = AppendExact(path + slash, length - slash, codePage, &both);
  if (form != PathForm::kWritten) return form;
  return ansi->Append(both.c_str(), both.size()) ? PathForm::kWritten : PathForm::kNoMemory;
}

PathForm AppendAnsiPath(const WCHAR* path, TextBuffer* ansi) {
  return AppendAnsiPath(path, CP_ACP, GetShortPathNameW, ansi);
}
