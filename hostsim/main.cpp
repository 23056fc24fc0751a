// movara-host: loads the plug-in into a host-like frame and evaluates calls.
//
//   movara-host [options] call NAME PARAMETER
//   movara-host [options] run FILE
//
// Options: --plugin PATH, --gallery DIR (where "snap" steps save pictures),
// --doc TITLE (open a document window; repeatable), --frame-class NAME (the
// frame's window class, "FMPRO5APP" unless given), and the user's answers
// to the dialogs of a "call": --press ID, --key KEY, --type ID=TEXT,
// --set ID=TEXT, --choose ID=INDEX, --close, --snap FILE.
//
// A run file holds one call per line, "Movara-Name(parameter)", optionally
// followed by "=> step; step" with the user's answers; "#" starts a comment
// line. Lines starting with "@" set the scene:
//   @doc TITLE                  open a document window in front
//   @scrolled-doc MAX H V TITLE the same, its scroll bars ranging 0..MAX at H and V
//   @close-docs                 close every document window
//   @cursor X Y                 put the pointer at a point of the screen
//   @no-active-window           leave the host without an active window (the
//                               host otherwise makes its frame active before
//                               every call, as while a script runs)
//   @activate-frame             make the frame the active window again
//   @reset-frame                put the frame back as it started (place, size,
//                               caption, menus, status bar)
//   @snap-frame FILE.png        save a picture of the whole frame (into --gallery)
//   @snap-window FILE.png       save a picture of the host's window in front of
//                               the frame: one the plug-in left open, such as
//                               its progress window
//   @repeat N [MS]              evaluate the next call N times, serving the
//                               host's queue MS milliseconds after each, as a
//                               script's loop with a pause would
//
// Between two calls the host serves its message loop and gives the plug-in
// an Idle call, so a window the plug-in keeps open stays painted and alive.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/frame.h"
#include "hostsim/plugin.h"
#include "hostsim/text.h"
#include "hostsim/user.h"

namespace {

std::string gGallery = ".";
// While a script runs the host keeps its frame active; "@no-active-window"
// suspends that until "@activate-frame".
bool gKeepFrameActive = true;
// "@repeat": how often the next call runs, and the pause after each.
int gRepeat = 1;
DWORD gRepeatPause = 0;

// A picture's path: bare file names go into the gallery.
std::string InGallery(const std::string& file) {
  return file.find_first_of("\\/") == std::string::npos ? gGallery + "/" + file : file;
}

int Usage() {
  std::fprintf(stderr,
               "usage: movara-host [--plugin PATH] [--gallery DIR] [--frame-class NAME] [--doc TITLE] [answers]\n"
               "                   call NAME PARAMETER\n"
               "       movara-host [--plugin PATH] [--gallery DIR] [--frame-class NAME] [--doc TITLE] run FILE\n"
               "answers: --press ID --key esc|enter|tab|ctrl+enter --type ID=TEXT --set ID=TEXT\n"
               "         --choose ID=INDEX --close --snap FILE\n");
  return 2;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Evaluates one call; prints an error and returns false for an unknown name.
bool Evaluate(const std::string& name, const std::string& written, std::vector<UserStep> steps,
              std::string* shown) {
  const int id = FunctionIdByName(name);
  if (id < 0) {
    std::fprintf(stderr, "movara-host: the plug-in has no function named '%s'\n", name.c_str());
    return false;
  }
  for (UserStep& step : steps) {
    if (step.kind == UserStep::kSnap) step.text = InGallery(step.text);
    // Written in UTF-8; the dialog gets the characters a keyboard would give.
    if (step.kind == UserStep::kType || step.kind == UserStep::kSetText) step.text = TypedBytes(step.text);
  }
  if (gKeepFrameActive) ActivateHostFrame();
  const FunctionOutcome outcome = CallAnswered(static_cast<uint32_t>(id), ParameterBytes(written), steps).outcome;
  *shown = outcome.touched ? EscapeBytes(outcome.result) : std::string("(no result)");
  return true;
}

bool ParseSteps(const std::string& text, std::vector<UserStep>* steps) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = Trim(text.substr(start, end - start));
    if (!part.empty()) {
      UserStep step;
      std::string error;
      if (!ParseUserStep(part, &step, &error)) {
        std::fprintf(stderr, "movara-host: %s\n", error.c_str());
        return false;
      }
      steps->push_back(step);
    }
    start = end + 1;
  }
  return true;
}

// The topmost visible window of the host's thread that is not its frame.
HWND WindowInFrontOfFrame() {
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window != HostFrame() && IsWindowVisible(window) &&
        GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
      return window;
    }
  }
  return nullptr;
}

// One "@" line of a run file.
bool SetScene(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
  if (verb == "@doc" && !rest.empty()) {
    OpenDocument(ParameterBytes(rest));
  } else if (verb == "@scrolled-doc") {
    int scrollMax = 0, h = 0, v = 0, titleAt = 0;
    if (std::sscanf(rest.c_str(), "%d %d %d %n", &scrollMax, &h, &v, &titleAt) < 3 || titleAt == 0) return false;
    OpenDocument(ParameterBytes(rest.substr(titleAt)), scrollMax, h, v);
  } else if (verb == "@close-docs") {
    CloseAllDocuments();
  } else if (verb == "@cursor") {
    int x = 0, y = 0;
    if (std::sscanf(rest.c_str(), "%d %d", &x, &y) != 2) return false;
    SetCursorPos(x, y);
  } else if (verb == "@no-active-window") {
    gKeepFrameActive = false;
    ActivateWindow(nullptr);
  } else if (verb == "@activate-frame") {
    gKeepFrameActive = true;
    ActivateHostFrame();
  } else if (verb == "@reset-frame") {
    ResetHostFrame();
    ActivateHostFrame();
  } else if (verb == "@snap-frame" && !rest.empty()) {
    // Painted first, so that the picture shows the frame as the call left it.
    RedrawWindow(HostFrame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!SaveWindowPng(HostFrame(), InGallery(rest))) return false;
  } else if (verb == "@snap-window" && !rest.empty()) {
    HWND front = WindowInFrontOfFrame();
    if (front == nullptr) return false;
    RedrawWindow(front, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!SaveWindowPng(front, InGallery(rest))) return false;
  } else if (verb == "@repeat") {
    int times = 0, pause = 0;
    if (std::sscanf(rest.c_str(), "%d %d", &times, &pause) < 1 || times < 1 || pause < 0) return false;
    gRepeat = times;
    gRepeatPause = static_cast<DWORD>(pause);
  } else {
    return false;
  }
  PumpMessages();
  return true;
}

int RunFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "movara-host: cannot read %s\n", path);
    return 1;
  }
  int failures = 0;
  int lineNumber = 0;
  std::string line;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed[0] == '@') {
      if (!SetScene(trimmed)) {
        std::fprintf(stderr, "movara-host: %s:%d: cannot read the scene line '%s'\n", path, lineNumber,
                     trimmed.c_str());
        ++failures;
      }
      continue;
    }
    // The parameter runs to the last ')' before an optional "=>"; an "=>"
    // with no ')' before it belongs to the parameter.
    const size_t open = trimmed.find('(');
    size_t answers = trimmed.rfind("=>");
    size_t close = answers == std::string::npos ? std::string::npos : trimmed.rfind(')', answers);
    if (close == std::string::npos || close < open) {
      answers = std::string::npos;
      close = trimmed.rfind(')');
    }
    std::vector<UserStep> steps;
    if (open == std::string::npos || close == std::string::npos || close < open ||
        (answers != std::string::npos && !ParseSteps(trimmed.substr(answers + 2), &steps))) {
      std::fprintf(stderr, "movara-host: %s:%d: expected Movara-Name(parameter) [=> answers]\n", path, lineNumber);
      ++failures;
      continue;
    }
    const std::string name = trimmed.substr(0, open);
    const std::string written = trimmed.substr(open + 1, close - open - 1);
    const int times = gRepeat;
    const DWORD pause = gRepeatPause;
    gRepeat = 1;
    gRepeatPause = 0;
    for (int time = 0; time < times; ++time) {
      std::string shown;
      if (!Evaluate(name, written, steps, &shown)) {
        ++failures;
        break;
      }
      std::printf("%s(%s) -> %s\n", name.c_str(), written.c_str(), shown.c_str());
      std::fflush(stdout);
      if (pause > 0) ServeBetweenCalls(pause);
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* plugin = nullptr;
  FrameOptions frame;
  std::vector<std::string> documents;
  std::vector<UserStep> steps;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--plugin" && hasValue) {
      plugin = argv[++i];
    } else if (option == "--gallery" && hasValue) {
      gGallery = argv[++i];
    } else if (option == "--frame-class" && hasValue) {
      frame.className = argv[++i];
    } else if (option == "--doc" && hasValue) {
      documents.push_back(argv[++i]);
    } else if (option == "--close") {
      { UserStep step; step.kind = UserStep::kClose; steps.push_back(step); }
    } else if ((option == "--press" || option == "--key" || option == "--type" || option == "--set" ||
                option == "--choose" || option == "--snap") &&
               hasValue) {
      UserStep step;
      std::string error;
      if (!ParseUserStep(option.substr(2) + " " + argv[++i], &step, &error)) {
        std::fprintf(stderr, "movara-host: %s\n", error.c_str());
        return 2;
      }
      steps.push_back(step);
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  const std::string command = argv[i];
  if (!((command == "call" && i + 2 < argc) || (command == "run" && i + 1 < argc))) return Usage();

  std::string error;
  if (!LoadPlugin(plugin, &error)) {
    std::fprintf(stderr, "movara-host: %s\n", error.c_str());
    return 1;
  }
  CreateHostFrame(frame);
  for (const std::string& title : documents) OpenDocument(ParameterBytes(title));
  PumpMessages();
  if (CallInit(50) != 4) {
    std::fprintf(stderr, "movara-host: the plug-in refused the host's interface version\n");
    return 1;
  }

  int status = 0;
  if (command == "call") {
    std::string shown;
    if (Evaluate(argv[i + 1], argv[i + 2], steps, &shown)) {
      std::printf("%s\n", shown.c_str());
    } else {
      status = 1;
    }
  } else {
    status = RunFile(argv[i + 1]);
  }
  CallKind(kCallShutdown);
  std::fflush(stdout);
  // The frame is left to process exit: tearing it down under the i386
  // emulator has killed the process.
  ExitProcess(static_cast<UINT>(status));
}
