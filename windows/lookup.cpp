#include "windows/lookup.h"

DocumentSearchResult SearchDocumentWindows(const char* text, size_t length) {
  DocumentSearchResult search;
  HWND active = GetActiveWindow();
  if (active == nullptr) return search;
  // The host's frame has its MDI client as first child; nothing else is
  // checked about it.
  HWND client = GetWindow(active, GW_CHILD);
  if (client == nullptr) return search;
  // GW_CHILD and GW_HWNDNEXT walk the Z order: the active document first.
  for (HWND candidate = GetWindow(client, GW_CHILD); candidate != nullptr;
       candidate = GetWindow(candidate, GW_HWNDNEXT)) {
    char title[kTitleBufferSize];
    const int titleLength = GetWindowTextA(candidate, title, sizeof title);
    search.window = candidate;
    if (TitleContains(title, titleLength > 0 ? static_cast<size_t>(titleLength) : 0, text, length)) {
      search.kind = DocumentSearchResult::Matched;
      search.titleLength = titleLength;
      return search;
    }
    search.kind = DocumentSearchResult::NotFound;
  }
  return search;
}

HWND FindHostDocumentWindow(const char* text, size_t length) {
  return SearchDocumentWindows(text, length).window;
}

bool ActingRuleHolds(const DocumentSearchResult& search) {
  return search.kind == DocumentSearchResult::Matched && search.titleLength > 0;
}

HWND FindDocumentToActOn(const char* name, size_t length) {
  const DocumentSearchResult search = SearchDocumentWindows(name, length);
  return ActingRuleHolds(search) ? search.window : nullptr;
}

WindowTarget FindNamedTarget(const char* name, int32_t length, MainFrame mainFrame) {
  WindowTarget target;
  if (IsMainFrameKeyword(name, length)) {
    target.window = mainFrame == MainFrame::kActiveWindow ? GetActiveWindow() : FindWindowA("FMPRO5APP", nullptr);
    target.found = target.window != nullptr;
    return target;
  }
  const DocumentSearchResult search = SearchDocumentWindows(name, length > 0 ? static_cast<size_t>(length) : 0);
  target.found = search.kind != DocumentSearchResult::NoDocumentArea;
  if (ActingRuleHolds(search)) target.window = search.window;
  return target;
}
