#include "windows/lookup.h"

#include "progress/progress.h"

namespace {

bool OnCallingThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

// The host's frame carries its MDI client as first child. A window of the
// plug-in's own (the progress window) or another of the host's thread (a
// palette, a dialog) has none there, so it is never taken for the frame.
bool IsHostFrame(HWND window) {
  if (window == nullptr || !OnCallingThread(window)) return false;
  HWND client = GetWindow(window, GW_CHILD);
  char className[16] = "";
  return client != nullptr && GetClassNameA(client, className, sizeof className) > 0 &&
         lstrcmpiA(className, "MDIClient") == 0;
}

bool IsVisibleHostFrame(HWND window) { return IsWindowVisible(window) && IsHostFrame(window); }

bool HasHostFrameClass(HWND window) {
  char className[16] = "";
  return GetClassNameA(window, className, sizeof className) > 0 && lstrcmpiA(className, "FMPRO5APP") == 0;
}

struct ThreadWindowSearch {
  bool (*fits)(HWND window);
  HWND found;
};

BOOL CALLBACK TakeFirstThatFits(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ThreadWindowSearch*>(context);
  if (!search->fits(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The calling thread's top-level windows in Z order, front first: those of
// another process, a second copy of the host above ours say, stay out.
HWND FirstThreadWindow(bool (*fits)(HWND window)) {
  ThreadWindowSearch search = {fits, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), TakeFirstThatFits, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

HWND FindHostFrame() {
  HWND active = GetActiveWindow();
  if (IsHostFrame(active)) return active;
  return FirstThreadWindow(IsVisibleHostFrame);
}

DocumentSearchResult SearchDocumentWindows(const char* text, size_t length) {
  DocumentSearchResult search;
  HWND frame = FindHostFrame();
  if (frame == nullptr) return search;
  HWND client = GetWindow(frame, GW_CHILD);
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
    target.window = mainFrame == MainFrame::kHostFrame ? FindHostFrame() : FirstThreadWindow(HasHostFrameClass);
    target.found = target.window != nullptr;
    return target;
  }
  const DocumentSearchResult search = SearchDocumentWindows(name, length > 0 ? static_cast<size_t>(length) : 0);
  target.found = search.kind != DocumentSearchResult::NoDocumentArea;
  if (ActingRuleHolds(search)) target.window = search.window;
  return target;
}

HWND DialogOwner() {
  HWND owner = GetActiveWindow();
  // Owned by the host's frame, the dialog keeps the host disabled while it
  // waits, and comes and goes with it.
  if (owner == nullptr || owner == ProgressWindow()) owner = FindHostFrame();
  // Windows hides what a minimised window owns: a question owned by the
  // host minimised in the task bar would wait unseen, and the script with
  // it. Without an owner it shows on its own and the host stays as the user
  // (or the script) left it.
  if (owner != nullptr && IsIconic(owner)) owner = nullptr;
  return owner;
}
