#include "dialogs/framework.h"

#include <cstring>
#include <memory>

#include "dialogs/lines.h"
#include "host/charset.h"
#include "host/fields.h"

namespace {

const char kTooLong[] = "<<FEHLER>>";
const char kCancelled[] = "#0";

constexpr int32_t kStandardLimit = 250;
constexpr int32_t kLargeLimit = 32000;

struct GlobalFreer {
  void operator()(char* block) const { GlobalFree(block); }
};
struct HeapFreer {
  void operator()(char* block) const { HeapFree(GetProcessHeap(), 0, block); }
};
typedef std::unique_ptr<char, HeapFreer> HeapText;

HeapText NewHeapText(size_t size, DWORD flags) {
  return HeapText(static_cast<char*>(HeapAlloc(GetProcessHeap(), flags, size)));
}

// The request block of one call, freed the way its variant was allocated.
class DialogRequest {
 public:
  DialogRequest(RequestVariant variant, const unsigned char* parameter, int32_t size, int32_t longestAnswer) {
    // The answer can be longer than the parameter text that came in.
    const size_t answerSize = static_cast<size_t>(longestAnswer) + 1;
    if (variant == kStandardRequest) {
      const size_t capacity = answerSize > kStandardLimit ? answerSize : kStandardLimit;
      global_.reset(static_cast<char*>(GlobalAlloc(GMEM_FIXED, capacity)));
      text_ = global_.get();
      if (text_ == nullptr) return;
      // Up to the first NUL, as a C string copy would.
      const void* nul = std::memchr(parameter, 0, static_cast<size_t>(size));
      const size_t length = nul != nullptr ? static_cast<const unsigned char*>(nul) - parameter : size;
      std::memcpy(text_, parameter, length);
      text_[length] = 0;
    } else {
      const size_t textSize = static_cast<size_t>(size) + 1;
      heap_ = NewHeapText(answerSize > textSize ? answerSize : textSize, HEAP_ZERO_MEMORY);
      text_ = heap_.get();
      if (text_ != nullptr) std::memcpy(text_, parameter, static_cast<size_t>(size));
    }
  }
  char* text() const { return text_; }

 private:
  std::unique_ptr<char, GlobalFreer> global_;
  HeapText heap_;
  char* text_ = nullptr;
};

void EndRequest(HWND dialog, INT_PTR value) {
  RemovePropA(dialog, RequestProperty);
  EndDialog(dialog, value);
}

// The prefix, then each returned control's text, joined with '|'. The
// request holds form.LongestAnswer() + 1 bytes (RunDialogFunction).
void ComposeAnswer(const DialogForm& form, HWND dialog, const char* prefix, char* request) {
  size_t length = std::strlen(prefix);
  std::memcpy(request, prefix, length + 1);
  for (size_t i = 0; i < form.returnedCount; ++i) {
    if (i > 0) request[length++] = '|';
    char text[kControlTextMax + 1] = "";
    // Measure what arrived: a drop-down list answers with its item's whole
    // length, even when the buffer took only the first 249 characters.
    GetDlgItemTextA(dialog, form.returnedControls[i], text, sizeof text);
    const size_t copied = strnlen(text, kControlTextMax);
    std::memcpy(request + length, text, copied);
    length += copied;
    request[length] = 0;
  }
}

int FillFromText(HWND control, UINT addMessage, const char* text) {
  // CB_ADDSTRING wants terminated items: cut a copy of the text at its
  // carriage returns.
  const size_t size = std::strlen(text) + 1;
  HeapText copy = NewHeapText(size, 0);
  if (copy == nullptr) return 1;
  std::memcpy(copy.get(), text, size);
  const char* cursor = copy.get();
  size_t length = 0;
  while (const char* line = NextLine(&cursor, &length)) {
    char* end = copy.get() + (line - copy.get() + length);
    const bool more = *end != 0;
    *end = 0;
    SendMessageA(control, addMessage, 0, reinterpret_cast<LPARAM>(line));
    if (more) cursor = end + 1;
  }
  return 1;
}

}  // namespace

void RunDialogFunction(HostHandle parameter, HostHandle result, int templateId, DLGPROC procedure,
                       RequestVariant variant, bool convert, int32_t longestAnswer) {
  const int32_t size = HostGetHandleSize(parameter);
  const int32_t limit = variant == kStandardRequest ? kStandardLimit : kLargeLimit;
  // An empty parameter text has no field to show: it is refused like one
  // that is too long, so a script can tell it from every user's answer.
  if (size >= limit || size <= 0 || *parameter == nullptr) {
    WriteResultString(result, kTooLong);
    return;
  }
  HWND owner = GetActiveWindow();
  DialogRequest request(variant, *parameter, size, longestAnswer);
  if (request.text() == nullptr) {
    WriteResultString(result, kTooLong);
    return;
  }
  const INT_PTR ended =
      DialogBoxParamA(static_cast<HINSTANCE>(gCurrentBlock->instance), MAKEINTRESOURCEA(templateId), owner,
                      procedure, reinterpret_cast<LPARAM>(request.text()));
  // -1: the dialog could not be made. The request then still holds the
  // parameter text, which is no answer of the user's.
  if (ended == 0 || ended == -1) {
    WriteResultString(result, kCancelled);
    return;
  }
  char* answer = request.text();
  int32_t length = static_cast<int32_t>(std::strlen(answer));
  if (convert) length = AnsiToMacRoman(answer, length);
  WriteResultText(result, answer, length);
}

INT_PTR FollowDialogConventions(const DialogForm& form, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetPropA(dialog, RequestProperty, reinterpret_cast<HANDLE>(lParam));
      form.show(dialog, reinterpret_cast<const char*>(lParam));
      break;
    case WM_CLOSE:
      // Ending here would skip the cancel path; let IDCANCEL end it.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      break;
    case WM_COMMAND:
      if (wParam == IDCANCEL) {
        EndRequest(dialog, 0);
        break;
      }
      for (size_t i = 0; i < form.answerCount; ++i) {
        if (wParam != form.answers[i].command) continue;
        char* request = static_cast<char*>(GetPropA(dialog, RequestProperty));
        if (request == nullptr) break;
        ComposeAnswer(form, dialog, form.answers[i].prefix, request);
        EndRequest(dialog, 1);
        break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

RequestFields::RequestFields(const char* request, uint32_t limit)
    : request_(request), limit_(limit), buffer_(small_) {
  if (limit_ >= sizeof small_) {
    buffer_ = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<size_t>(limit_) + 1));
    if (buffer_ == nullptr) {
      buffer_ = small_;
      limit_ = sizeof small_ - 1;
    }
  }
}

RequestFields::~RequestFields() {
  if (buffer_ != small_) HeapFree(GetProcessHeap(), 0, buffer_);
}

const char* RequestFields::Field(int16_t field) {
  int32_t length = 0;
  ReadTextField(request_, field, limit_, buffer_, &length);
  buffer_[length] = 0;
  return buffer_;
}

int FillComboFromText(HWND combo, const char* text) { return FillFromText(combo, CB_ADDSTRING, text); }
int FillListFromText(HWND list, const char* text) { return FillFromText(list, LB_ADDSTRING, text); }
