#include "tests/try/run.h"

#include <algorithm>

#include "hostsim/user.h"
#include "hostsim/window_text.h"

namespace {

// How long a program may take to show what a test waits for: a 32-bit one
// spends about a minute starting under the i386 emulator. Only a program
// that hangs meets it; a dialog its steps left up is closed at once.
constexpr DWORD kLongestWait = 240000;
constexpr DWORD kPoll = 20;

// One argument as a console user writes it, read back by the C library:
// in double quotes, a quote inside as \", backslashes before a quote doubled.
std::wstring Quote(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Doubled before the closing quote, which they would otherwise escape.
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

struct Search {
  DWORD process;
  const char* className;
  const std::vector<HWND>* passedOver;  // when set, only visible and enabled
                                        // windows not in it: dialogs to answer
  HWND found;
};

BOOL CALLBACK LookAt(HWND window, LPARAM data) {
  Search* search = reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || WindowClass(window) != search->className) return TRUE;
  if (search->passedOver != nullptr &&
      (!IsWindowVisible(window) || !IsWindowEnabled(window) ||
       std::find(search->passedOver->begin(), search->passedOver->end(), window) != search->passedOver->end())) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

void ReadPipe(HANDLE pipe, std::string* into) {
  DWORD waiting = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
    std::string bytes(waiting, '\0');
    DWORD read = 0;
    if (!ReadFile(pipe, &bytes[0], waiting, &read, nullptr) || read == 0) return;
    for (size_t i = 0; i < read; ++i) {
      if (bytes[i] != '\r') *into += bytes[i];
    }
  }
}

}  // namespace

TryRun::TryRun(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE input = nullptr, output = nullptr, errors = nullptr;
  CreatePipe(&input, &input_, &inherited, 0);
  CreatePipe(&outputPipe_, &output, &inherited, 0);
  CreatePipe(&errorPipe_, &errors, &inherited, 0);
  // The program gets its ends only.
  SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outputPipe_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errorPipe_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  std::wstring commandLine = Quote(program);
  for (const std::wstring& argument : arguments) commandLine += L" " + Quote(argument);
  started_ = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process_) != FALSE;
  if (!started_) problems_.push_back("cannot start the program (error " + std::to_string(GetLastError()) + ")");
  CloseHandle(input);
  CloseHandle(output);
  CloseHandle(errors);
}

TryRun::~TryRun() {
  if (started_ && Running()) TerminateProcess(process_.hProcess, 99);
  if (started_) {
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  if (input_ != nullptr) CloseHandle(input_);
  CloseHandle(outputPipe_);
  CloseHandle(errorPipe_);
}

bool TryRun::Running() { return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

void TryRun::Read() {
  ReadPipe(outputPipe_, &output_);
  ReadPipe(errorPipe_, &errors_);
}

HWND TryRun::Window(const char* className) const {
  Search search = {process_.dwProcessId, className, nullptr, nullptr};
  EnumWindows(LookAt, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND TryRun::UnansweredDialog() const {
  Search search = {process_.dwProcessId, "#32770", &answered_, nullptr};
  EnumWindows(LookAt, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND TryRun::AwaitDialog() {
  const DWORD start = GetTickCount();
  while (Running() && GetTickCount() - start < kLongestWait) {
    Read();
    if (HWND dialog = UnansweredDialog()) return dialog;
    Sleep(kPoll);
  }
  Read();
  problems_.push_back(Running() ? "no dialog showed" : "the program ended before a dialog showed");
  return nullptr;
}

bool TryRun::Answer(HWND dialog, const std::vector<std::string>& steps) {
  bool answered = true;
  for (const std::string& written : steps) {
    UserStep step;
    std::string problem;
    if (!ParseUserStep(written, &step, &problem) || !PerformUserStep(dialog, step, &problem)) {
      problems_.push_back("the dialog \"" + WindowText(dialog) + "\": the step '" + written + "' " + problem);
      answered = false;
      break;
    }
  }
  // Behind the steps in the dialog's queue: when they ended the dialog it
  // is gone, and the close goes nowhere.
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  answered_.push_back(dialog);
  return answered;
}

bool TryRun::AwaitOutput(const std::string& text) {
  const DWORD start = GetTickCount();
  for (;;) {
    const bool running = Running();
    Read();
    if (output_.find(text) != std::string::npos) return true;
    if (!running || GetTickCount() - start >= kLongestWait) break;
    Sleep(kPoll);
  }
  problems_.push_back("the output never held \"" + text + "\"");
  return false;
}

void TryRun::PressEnter() {
  DWORD written = 0;
  WriteFile(input_, "\r\n", 2, &written, nullptr);
}

DWORD TryRun::Finish() {
  CloseHandle(input_);
  input_ = nullptr;
  // A dialog open by now is one a test has seen (the progress window a
  // call left open, say); only one that shows from here on is a call
  // nobody asked for.
  while (HWND open = UnansweredDialog()) answered_.push_back(open);
  const DWORD start = GetTickCount();
  while (Running()) {
    Read();
    if (HWND dialog = UnansweredDialog()) {
      problems_.push_back("a dialog showed that no step answers: \"" + WindowText(dialog) + "\"");
      PostMessageA(dialog, WM_CLOSE, 0, 0);
      answered_.push_back(dialog);
    }
    if (GetTickCount() - start >= kLongestWait) {
      problems_.push_back("the program did not end");
      TerminateProcess(process_.hProcess, 99);
      break;
    }
    Sleep(kPoll);
  }
  WaitForSingleObject(process_.hProcess, INFINITE);
  Read();
  DWORD status = 99;
  if (started_) GetExitCodeProcess(process_.hProcess, &status);
  return status;
}

std::string TryRun::Seen() const {
  std::string seen = "\n--- output:\n" + output_ + "--- errors:\n" + errors_;
  for (const std::string& problem : problems_) seen += "--- " + problem + "\n";
  return seen;
}
