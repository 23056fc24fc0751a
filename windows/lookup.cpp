#include "windows/lookup.h"

#include "windows/own_windows.h"

namespace {

// What GetClassNameA or RealGetWindowClassA read into `className`, against `name`.
bool ClassIs(const char* className, int length, const char* name) {
  return length > 0 && lstrcmpiA(className, name) == 0;
}

bool HasHostFrameClass(HWND window) {
  char className[16] = "";
  return ClassIs(className, GetClassNameA(window, className, sizeof className), "FMPRO5APP");
}

// A host may make its MDI client from a class of its own built on the
// system's: RealGetWindowClassA names the system class beneath, where
// Windows knows it. The plain class name is the second sign.
bool IsMdiClient(HWND window) {
  if (window == nullptr) return false;
  char className[16] = "";
  if (ClassIs(className, static_cast<int>(RealGetWindowClassA(window, className, sizeof className)), "MDIClient")) {
    return true;
  }
  return ClassIs(className, GetClassNameA(window, className, sizeof className), "MDIClient");
}

// Looked for only when the active window is none of the host's: a frame is
// of the host's class, or carries an MDI client as its first child. A
// window of the host's thread that is no frame (a palette, a dialog) or one
// of the plug-in's has neither.
bool IsVisibleHostFrame(HWND window) {
  return IsWindowVisible(window) && (HasHostFrameClass(window) || IsMdiClient(GetWindow(window, GW_CHILD)));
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

FrameWindows FindHostFrame() {
  FrameWindows found;
  // The active window is a top-level one by nature. While a script runs it
  // is the host's frame: taken with no look at its class or its client's,
  // which a host may name as it likes. A window that something owns (a
  // palette, a dialog of the host's own) is no frame, controls or not.
  HWND active = GetActiveWindow();
  if (active != nullptr && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId() &&
      GetWindow(active, GW_OWNER) == nullptr && !IsPluginWindow(active)) {
    found.firstChild = GetWindow(active, GW_CHILD);
    if (found.firstChild != nullptr) {
      found.frame = active;
      return found;
    }
  }
  found.frame = FirstThreadWindow(IsVisibleHostFrame);
  found.firstChild = found.frame != nullptr ? GetWindow(found.frame, GW_CHILD) : nullptr;
  return found;
}

DocumentSearchResult SearchDocumentWindows(const char* text, size_t length) {
  DocumentSearchResult search;
  HWND client = FindHostFrame().firstChild;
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
    if (mainFrame == MainFrame::kHostFrame) {
      const FrameWindows host = FindHostFrame();
      target.window = host.frame;
      target.firstChild = host.firstChild;
    } else {
      target.window = FirstThreadWindow(HasHostFrameClass);
    }
    target.found = target.window != nullptr;
    return target;
  }
  const DocumentSearchResult search = SearchDocumentWindows(name, length > 0 ? static_cast<size_t>(length) : 0);
  target.found = search.kind != DocumentSearchResult::NoDocumentArea;
  if (ActingRuleHolds(search)) target.window = search.window;
  return target;
}
