// What Wine 8.0 itself gets wrong, in a bare child process with no plug-in,
// and what the random calls leave out for it. Once Wine no longer crashes
// here, the test fails: give the random calls back what they leave out.
//
// - Wine crashes in its own text shaping (gdi32, positioning a glyph) when
//   an edit control in Tahoma shows "˜" at a line's start or after a digit
//   or a hyphen; no other character of Windows' code page does it. The
//   random calls leave the tilde out of their texts.
// - Wine's item dialog crashes when the user presses Enter on a name of
//   about 240 characters or more in its name entry, typed or proposed (the
//   exact length varies with the dialog). The random calls cancel a file
//   dialog whose name entry may hold a name of more than 200 characters.
#include <windows.h>
#include <shobjidl.h>

#include <string>

#include "tests/wine/harness.h"
#include "tests/wine/wine_itself.h"

namespace {

LONG WINAPI EndWithTheExceptionCode(EXCEPTION_POINTERS* exception) {
  ExitProcess(exception->ExceptionRecord->ExceptionCode);
}

}  // namespace

int ShowTildeInAnEdit() {
  SetUnhandledExceptionFilter(EndWithTheExceptionCode);
  HWND edit = CreateWindowExA(0, "EDIT", "1\x98", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 200, 30, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  UpdateWindow(edit);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  DestroyWindow(edit);
  DeleteObject(font);
  return 0;
}

int TypeLongNameIntoItemDialog(size_t length) {
  SetUnhandledExceptionFilter(EndWithTheExceptionCode);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(__uuidof(FileOpenDialog), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IFileOpenDialog),
                              reinterpret_cast<void**>(&dialog)))) {
    return 2;
  }
  StartUser(Steps({"type 1152=" + std::string(length, 'a'), "key enter"}), WhenStepsRunOut::kCancelQuietly);
  dialog->Show(nullptr);
  FinishUser();
  dialog->Release();
  CoUninitialize();
  return 0;
}

#if defined(_WIN64)
// In the 64-bit suite only: a second 32-bit process costs a minute under
// the i386 emulator, and Wine's 32-bit gdi32 is built from the same source.
TEST(WineItself, CrashesOnATildeInAnEditControl) {
  // The child shows no dialog and waits for nothing: it ends at once.
  DWORD status = 0;
  ASSERT_TRUE(RunChildProcess(ThisProgramQuoted() + " " + kTildeInEditSwitch, 60000, &status))
      << "the child did not start or did not end";
  EXPECT_EQ(status, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION))
      << "Wine showed the tilde without crashing (the child ended with " << status
      << "): let the random calls' texts have it again";
}

TEST(WineItself, CrashesOnALongNameTypedIntoTheItemDialog) {
  DWORD status = 0;
  ASSERT_TRUE(RunChildProcess(ThisProgramQuoted() + " " + kLongNameInItemDialogSwitch + " " +
                                  std::to_string(kItemDialogNameWineCrashesOn),
                              60000, &status))
      << "the child did not start or did not end";
  EXPECT_EQ(status, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION))
      << "Wine took a name of " << kItemDialogNameWineCrashesOn << " characters without crashing (the child ended with "
      << status << "): let the random calls type such names again";
}
#endif
