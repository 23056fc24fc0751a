// movara-host: loads the plug-in into a host-like frame and evaluates calls.
//
//   movara-host [options] call NAME PARAMETER
//   movara-host [options] run FILE...
//   movara-host [options] plugins
//
// "plugins" prints the plug-in list as the host's Plug-Ins tab shows it
// (name, description and feature string from the plug-in's string table),
// then opens that tab (Edit > Preferences > Application), where the plug-in
// is ticked off and on and its Configure button clicked.
//
// Options: --plugin PATH, --host 5.0|6.0 (the host played, which the
// plug-in knows by the interface version passed at Init: 14 for 5.0, the
// default, 17 for 6.0), --names until-missing|32 (how the host reads the
// plug-in's function names: every name until the first missing one, the
// default, or 32 at most; a function it does not list cannot be called,
// hostsim/plugin.h), --gallery DIR (where "snap" steps save pictures),
// --doc TITLE (open a document window; repeatable), --frame-class NAME (the
// frame's window class, "FMPRO5APP" unless given), --no-pump (the host
// serves no messages between calls, only the plug-in's Idle call: a host
// that looks only for its own abort key while a script runs), and the
// user's answers to the dialogs of a "call": each a step of the scripted
// user written as an option, "--press 1005", "--key esc", "--close". The
// steps are listed at the top of hostsim/steps.h, and the usage text names
// them all. The same steps follow "=>" in a run file, separated by ';' and
// written without the dashes.
//
// Given answers are all a dialog gets: when they leave it up, the user
// cancels it and the call counts as failed. With no answers given, a person
// at the display answers.
//
// A run file holds one call per line, "Movara-Name(parameter)", optionally
// followed by "=> step; step" with the user's answers; "#" starts a comment
// line. Lines starting with "@" set the scene, or (the last two) say how
// the next call is taken:
//   @doc TITLE                  open a document window in front
//   @scrolled-doc MAX H V TITLE the same, its scroll bars ranging 0..MAX at H and V
//   @close-docs                 close every document window
//   @cursor X Y                 put the pointer at a point of the screen
//   @no-active-window           leave the host without an active window (the
//                               host otherwise makes its frame active before
//                               every call, as while a script runs)
//   @other-program-in-front     the user switches to another program (a window
//                               of another thread); the host's thread is left
//                               without an active window
//   @second-host-above          a second copy of the host (a frame of class
//                               "FMPRO5APP" on another thread) placed above ours
//   @click-progress             the user clicks the progress window the plug-in
//                               left open: it becomes the active window
//   @user-in-window STEP        the user takes one step (hostsim/steps.h) in the
//                               window the plug-in left open in front of the
//                               frame, between two calls: "click 2" on the
//                               progress window's stop button
//   @minimize-frame             the user minimises the frame (its minimise box)
//   @activate-frame             make the frame the active window again (the
//                               other program and second host hidden)
//   @reset-frame                put the frame back as it started (place, size,
//                               caption, menus, status bar)
//   @snap-frame FILE.png        save a picture of the whole frame (into --gallery)
//   @snap-window FILE.png       save a picture of the host's window in front of
//                               the frame: one the plug-in left open, such as
//                               its progress window
//   @repeat N [MS]              evaluate the next call N times, serving the
//                               host's queue MS milliseconds after each, as a
//                               script's loop with a pause would
//   @expect-failure             the next call is meant to fail (a name the
//                               plug-in lacks, answers that miss): it fails the
//                               run only if it succeeds
// Between two calls the host serves its message loop and gives the plug-in
// an Idle call, so a window the plug-in keeps open stays painted and alive.
//
// Several run files run one after another in this one process, each from the
// scene the first started with: the frame as it was made and active, with the
// documents of --doc.
//
// The exit status is 0 when every call went as expected, 1 when one did not,
// 2 for a command line it cannot read.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/frame.h"
#include "hostsim/other_program.h"
#include "hostsim/plugin.h"
#include "hostsim/plugins_tab.h"
#include "hostsim/png.h"
#include "hostsim/text.h"
#include "hostsim/turn.h"
#include "hostsim/user.h"
#include "hostsim/watched_calls.h"

namespace {

std::vector<std::string> gDocuments;  // of --doc, opened again for every run file
// While a script runs the host keeps its frame active; "@no-active-window"
// suspends that until "@activate-frame".
bool gKeepFrameActive = true;

int Usage() {
  std::string stepOptions;
  for (const std::string& step : UserStepSyntax()) stepOptions += " --" + step;
  std::fprintf(stderr,
               "usage: movara-host [options] [answers] call NAME PARAMETER\n"
               "       movara-host [options] run FILE...\n"
               "       movara-host [options] [answers] plugins\n"
               "options: --plugin PATH, --host 5.0|6.0, --names until-missing|32, --gallery DIR, --frame-class NAME,\n"
               "         --doc TITLE, --no-pump\n"
               "answers:%s\n",
               stepOptions.c_str());
  return 2;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// One call: its result as shown to a person, and what went wrong.
struct Evaluation {
  bool known = false;  // whether the plug-in has a function of that name
  std::string shown;
  std::vector<std::string> missedSteps;
  bool failed() const { return !known || !missedSteps.empty(); }
};

Evaluation Evaluate(const std::string& name, const std::string& written, const std::vector<UserStep>& steps) {
  Evaluation evaluation;
  const int id = FunctionIdByName(name);
  if (id < 0) return evaluation;
  evaluation.known = true;
  if (gKeepFrameActive) ActivateHostFrame();
  const WhenStepsRunOut whenDone = steps.empty() ? WhenStepsRunOut::kWaitForPerson : WhenStepsRunOut::kCancel;
  UserCall call = CallWithUser(static_cast<uint32_t>(id), ParameterBytes(written), steps, std::string(), whenDone);
  evaluation.shown = call.outcome.touched ? EscapeBytes(call.outcome.result) : std::string("(no result)");
  evaluation.missedSteps = std::move(call.user.missedSteps);
  return evaluation;
}

// Tells what went wrong in a call on `out`; `where` leads each line. A run
// file's failures go to standard output, in order with its results.
void ReportFailure(FILE* out, const std::string& where, const std::string& name, const Evaluation& evaluation,
                   bool expected) {
  const char* suffix = expected ? " (as expected)" : "";
  if (!evaluation.known) {
    std::fprintf(out, "movara-host: %sthe plug-in has no function named '%s'%s\n", where.c_str(), name.c_str(),
                 suffix);
  }
  for (const std::string& line : evaluation.missedSteps) {
    std::fprintf(out, "movara-host: %s%s: %s%s\n", where.c_str(), name.c_str(), line.c_str(), suffix);
  }
  std::fflush(out);
}

// The answers after "=>": steps separated by ';'.
bool ParseSteps(const std::string& text, std::vector<UserStep>* steps, std::string* error) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = Trim(text.substr(start, end - start));
    if (!part.empty()) {
      UserStep step;
      if (!ParseUserStep(part, &step, error)) return false;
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
  } else if (verb == "@other-program-in-front") {
    gKeepFrameActive = false;
    ShowOtherProgram(OtherWindow::kPlain, Front::kSwitchedTo);
  } else if (verb == "@second-host-above") {
    ShowOtherProgram(OtherWindow::kHostFrame, Front::kPlacedAbove);
  } else if (verb == "@click-progress") {
    HWND progress = WindowInFrontOfFrame();
    if (progress == nullptr) return false;
    gKeepFrameActive = false;
    ActivateWindow(progress);
  } else if (verb == "@user-in-window") {
    HWND window = WindowInFrontOfFrame();
    UserStep step;
    std::string problem;
    if (window == nullptr || !ParseUserStep(rest, &step, &problem) || !PerformUserStep(window, step, &problem)) {
      return false;
    }
  } else if (verb == "@minimize-frame") {
    gKeepFrameActive = false;
    SendMessageA(HostFrame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (verb == "@activate-frame") {
    gKeepFrameActive = true;
    HideOtherProgram();
    ActivateHostFrame();
  } else if (verb == "@reset-frame") {
    ResetHostFrame();
    ActivateHostFrame();
  } else if (verb == "@snap-frame" && !rest.empty()) {
    // Painted first, so that the picture shows the frame as the call left it.
    RedrawWindow(HostFrame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!SaveWindowPng(HostFrame(), PicturePath(rest))) return false;
  } else if (verb == "@snap-window" && !rest.empty()) {
    HWND front = WindowInFrontOfFrame();
    if (front == nullptr) return false;
    RedrawWindow(front, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!SaveWindowPng(front, PicturePath(rest))) return false;
  } else {
    return false;
  }
  PumpMessages();
  return true;
}

// The scene every run starts from: the frame as it was made, active, with
// the documents of the command line.
void StartScene() {
  HideOtherProgram();
  CloseAllDocuments();
  ResetHostFrame();
  gKeepFrameActive = true;
  for (const std::string& title : gDocuments) OpenDocument(ParameterBytes(title));
  ActivateHostFrame();
}

// What the "@" lines before a call say about that call alone: the next call
// that runs starts afresh.
struct CallDirectives {
  int times = 1;       // "@repeat N": how often the call runs
  DWORD pause = 0;     // "@repeat N MS": the host's queue served that long after each
  bool expectFailure = false;  // "@expect-failure"
};

// One directive line into `next`; false for a line that is no directive
// (a scene line, then) and, with `malformed` set, for one that misreads.
bool ReadDirective(const std::string& line, CallDirectives* next, bool* malformed) {
  *malformed = false;
  if (line == "@expect-failure") {
    next->expectFailure = true;
    return true;
  }
  if (line.compare(0, 8, "@repeat ") != 0 && line != "@repeat") return false;
  int times = 0, pause = 0;
  if (std::sscanf(line.c_str() + 7, "%d %d", &times, &pause) < 1 || times < 1 || pause < 0) {
    *malformed = true;
    return true;
  }
  next->times = times;
  next->pause = static_cast<DWORD>(pause);
  return true;
}

// A call line: "Movara-Name(parameter)", optionally "=> step; step".
struct CallLine {
  std::string name;
  std::string written;  // the parameter as written, UTF-8
  std::vector<UserStep> steps;
};

// Reads a call line; false with what went wrong in `error`.
bool ParseCallLine(const std::string& line, CallLine* call, std::string* error) {
  // The parameter runs to the last ')' before an optional "=>"; an "=>"
  // with no ')' before it belongs to the parameter.
  const size_t open = line.find('(');
  size_t arrow = line.rfind("=>");
  size_t close = arrow == std::string::npos ? std::string::npos : line.rfind(')', arrow);
  if (close == std::string::npos || close < open) {
    arrow = std::string::npos;
    close = line.rfind(')');
  }
  if (open == std::string::npos || close == std::string::npos || close < open) {
    *error = "expected Movara-Name(parameter) [=> answers]";
    return false;
  }
  if (arrow != std::string::npos && !ParseSteps(line.substr(arrow + 2), &call->steps, error)) return false;
  call->name = line.substr(0, open);
  call->written = line.substr(open + 1, close - open - 1);
  return true;
}

// Evaluates a call as its directives say, printing each result; answers
// the number of evaluations that did not go as expected.
int RunCall(const CallLine& call, const CallDirectives& directives, const std::string& where) {
  int failures = 0;
  for (int time = 0; time < directives.times; ++time) {
    const Evaluation evaluation = Evaluate(call.name, call.written, call.steps);
    if (evaluation.known) {
      std::printf("%s(%s) -> %s\n", call.name.c_str(), call.written.c_str(), evaluation.shown.c_str());
      std::fflush(stdout);
    }
    ReportFailure(stdout, where, call.name, evaluation, directives.expectFailure);
    if (evaluation.failed() != directives.expectFailure) {
      if (directives.expectFailure) {
        std::printf("movara-host: %s%s was meant to fail\n", where.c_str(), call.name.c_str());
      }
      ++failures;
    }
    if (directives.pause > 0) ServeBetweenCalls(directives.pause);
  }
  return failures;
}

// Runs the calls of one file; answers the number of lines that failed.
int RunFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "movara-host: cannot read %s\n", path);
    return 1;
  }
  int failures = 0;
  int lineNumber = 0;
  CallDirectives next;
  std::string line;
  while (std::getline(file, line)) {
    ++lineNumber;
    const std::string where = std::string(path) + ":" + std::to_string(lineNumber) + ": ";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed[0] == '@') {
      bool malformed = false;
      const bool directive = ReadDirective(trimmed, &next, &malformed);
      if (malformed || (!directive && !SetScene(trimmed))) {
        std::printf("movara-host: %scannot read the scene line '%s'\n", where.c_str(), trimmed.c_str());
        ++failures;
      }
      continue;
    }
    CallLine call;
    std::string error;
    if (!ParseCallLine(trimmed, &call, &error)) {
      std::printf("movara-host: %s%s\n", where.c_str(), error.c_str());
      ++failures;
      continue;
    }
    failures += RunCall(call, next, where);
    next = CallDirectives();
  }
  return failures;
}

// The plug-in list, printed, then the Plug-Ins tab with the user's
// answers (with none, a person answers); 1 when an answer missed.
int ShowPlugins(const std::vector<UserStep>& steps) {
  std::printf("Plug-ins of FileMaker Pro %s (interface version %d):\n", PlayedHostNow().name,
              PlayedHostNow().interfaceVersion);
  for (const std::string& line : PluginListLines(ReadPluginListing())) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  ActivateHostFrame();
  StartUser(steps, steps.empty() ? WhenStepsRunOut::kWaitForPerson : WhenStepsRunOut::kCancel);
  ShowPluginsTab();
  const UserRecord user = FinishUser();
  ReportFailure(stderr, std::string(), "the Plug-Ins tab", Evaluation{true, "", user.missedSteps}, false);
  return user.missedSteps.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* plugin = nullptr;
  FrameOptions frame;
  std::vector<UserStep> steps;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    const StepVerb step = LookUpStepVerb(option.substr(2));
    if (option == "--plugin" && hasValue) {
      plugin = argv[++i];
    } else if (option == "--host" && hasValue) {
      if (!PlayHost(argv[++i])) return Usage();
    } else if (option == "--names" && hasValue) {
      const std::string reading = argv[++i];
      if (reading == "until-missing") {
        ReadNamesAs(NameReading::kUntilMissing);
      } else if (reading == "32") {
        ReadNamesAs(NameReading::kAtMost32);
      } else {
        return Usage();
      }
    } else if (option == "--gallery" && hasValue) {
      SetPictureFolder(argv[++i]);
    } else if (option == "--frame-class" && hasValue) {
      frame.className = argv[++i];
    } else if (option == "--doc" && hasValue) {
      gDocuments.push_back(argv[++i]);
    } else if (option == "--no-pump") {
      ServeQueueBetweenCalls(false);
    } else if (step == StepVerb::kBare || (step == StepVerb::kWithArgument && hasValue)) {
      UserStep parsed;
      std::string error;
      const std::string written = step == StepVerb::kBare ? option.substr(2) : option.substr(2) + " " + argv[++i];
      if (!ParseUserStep(written, &parsed, &error)) {
        std::fprintf(stderr, "movara-host: %s\n", error.c_str());
        return 2;
      }
      steps.push_back(parsed);
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  const std::string command = argv[i];
  if (!((command == "call" && i + 2 < argc) || (command == "run" && i + 1 < argc) || command == "plugins")) {
    return Usage();
  }

  // The main job starts the 32-bit host while the 64-bit one runs its tours.
  AwaitTurn();
  std::string error;
  if (!LoadPlugin(plugin, &error)) {
    std::fprintf(stderr, "movara-host: %s\n", error.c_str());
    return 1;
  }
  CreateHostFrame(frame);
  for (const std::string& title : gDocuments) OpenDocument(ParameterBytes(title));
  PumpMessages();
  if (!SwitchPluginOn()) {
    std::fprintf(stderr, "movara-host: the plug-in refused the host's interface version\n");
    return 1;
  }

  int status = 0;
  if (command == "call") {
    const Evaluation evaluation = Evaluate(argv[i + 1], argv[i + 2], steps);
    if (evaluation.known) std::printf("%s\n", evaluation.shown.c_str());
    std::fflush(stdout);
    ReportFailure(stderr, std::string(), argv[i + 1], evaluation, false);
    status = evaluation.failed() ? 1 : 0;
  } else if (command == "plugins") {
    status = ShowPlugins(steps);
  } else {
    int failures = 0;
    const int files = argc - (i + 1);
    for (int file = i + 1; file < argc; ++file) {
      if (files > 1) {
        std::printf("== %s\n", argv[file]);
        std::fflush(stdout);
      }
      if (file > i + 1) StartScene();
      failures += RunFile(argv[file]);
    }
    status = failures == 0 ? 0 : 1;
  }
  if (PluginIsOn()) SwitchPluginOff();
  std::fflush(stdout);
  // The frame is left to process exit: tearing it down under the i386
  // emulator has killed the process.
  ExitProcess(static_cast<UINT>(status));
}
