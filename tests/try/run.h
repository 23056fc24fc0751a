// MovaraTry.exe run as a person runs it from a console, watched and
// answered from outside its process: its output read from pipes, Enter
// written to its standard input, and its dialogs answered with the scripted
// user's steps, posted to them as a person's keys and clicks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TryRun {
 public:
  // Starts `program` with these arguments, each quoted as a console user
  // quotes it.
  TryRun(const std::wstring& program, const std::vector<std::wstring>& arguments);
  ~TryRun();
  TryRun(const TryRun&) = delete;
  TryRun& operator=(const TryRun&) = delete;

  // Waits until a dialog of the program shows, visible and enabled: its
  // window, or null when the program ended first.
  HWND AwaitDialog();
  // Carries out the steps ("press 1005", "type 22011=Jörg"; hostsim/steps.h)
  // on the dialog, then closes it, as the scripted user gives up on a
  // dialog its steps left up: a step that missed shows as a cancelled call
  // in the output at once. False, with the step's problem added to
  // Problems(), when a step found nothing to act on.
  bool Answer(HWND dialog, const std::vector<std::string>& steps);
  // Waits until the output holds `text`; false when the program ended first.
  bool AwaitOutput(const std::string& text);
  // A top-level window of the program's of the class, or null.
  HWND Window(const char* className) const;
  // Presses Enter at its console.
  void PressEnter();
  // Waits for the program to end, its standard input closed; a dialog that
  // shows from now on is a call nobody asked for: it is closed, and named
  // in Problems(). Returns the exit status.
  DWORD Finish();

  // Standard output and standard error as the program wrote them (UTF-8),
  // without carriage returns.
  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  // Everything seen, for a failure message.
  std::string Seen() const;

 private:
  bool Running();
  void Read();
  // A dialog of the program a person could answer, not answered yet.
  HWND UnansweredDialog() const;

  PROCESS_INFORMATION process_ = {};
  HANDLE input_ = nullptr;
  HANDLE outputPipe_ = nullptr;
  HANDLE errorPipe_ = nullptr;
  std::string output_;
  std::string errors_;
  std::vector<std::string> problems_;
  std::vector<HWND> answered_;
  bool started_ = false;
};
