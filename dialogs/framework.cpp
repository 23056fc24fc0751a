#include "dialogs/framework.h"

#include <cstring>

#include "dialogs/lines.h"
#include "dialogs/owner.h"
#include "host/charset.h"
#include "host/fields.h"

namespace {

// How a function prepares its dialog beyond the request: a template chosen
// from the parameter, or the request read whole before anything shows.
struct DialogPreparation {
  TemplateChooser chooseTemplate = nullptr;
  RequestReader read = nullptr;
  void* reading = nullptr;
};

void RunDialog(HostHandle parameter, HostHandle result, int templateId, const DialogPreparation& preparation,
               DLGPROC procedure, RequestVariant variant, bool convert) {
  int32_t size = 0;
  if (!ParameterFits(parameter, result, variant, &size)) return;
  DialogRequest request(variant, *parameter, size);
  if (!RequestTaken(request, result)) return;
  if (preparation.read != nullptr) {
    if (!preparation.read(request, preparation.reading)) {
      WriteResultString(result, kErrorMarker);
      return;
    }
    request.SetReading(preparation.reading);
  }
  // Only a dialog that will show disables the host.
  DialogOwnerScope owner;
  if (preparation.chooseTemplate != nullptr) templateId = preparation.chooseTemplate(parameter);
  const INT_PTR ended =
      DialogBoxParamA(static_cast<HINSTANCE>(gCurrentBlock->instance), MAKEINTRESOURCEA(templateId), owner.window(),
                      procedure, reinterpret_cast<LPARAM>(&request));
  // -1: the dialog could not be made, so nobody answered.
  if (ended == 0 || ended == -1 || !request.resultReady()) {
    WriteCancelled(result);
    return;
  }
  WriteComposedAnswer(result, &request.result(), convert);
}

// A list or combo box about to take every line of a text: room for all of
// them at once, and no drawing until the last is in. Otherwise a list box
// grows its storage a few items at a time and sets its scroll bar after
// every item, which makes a long list slow to fill.
class FillingItems {
 public:
  FillingItems(HWND control, UINT storageMessage, const char* text, size_t size) : control_(control) {
    size_t lines = 1;
    for (const char* p = text; p < text + size; ++p) lines += *p == '\r';
    SendMessageA(control_, storageMessage, lines, static_cast<LPARAM>(size + lines));
    SendMessageA(control_, WM_SETREDRAW, FALSE, 0);
  }
  ~FillingItems() { SendMessageA(control_, WM_SETREDRAW, TRUE, 0); }
  FillingItems(const FillingItems&) = delete;
  FillingItems& operator=(const FillingItems&) = delete;

 private:
  HWND control_;
};

// Adds the lines of `length` bytes of `text`, as `Lines` cuts them, to a
// list or combo box with `addMessage`.
template <class Lines>
void FillFromLines(HWND control, UINT addMessage, UINT storageMessage, const char* text, size_t length) {
  TerminatedLines<Lines> lines(text, length);
  FillingItems filling(control, storageMessage, text, length);
  char* line = nullptr;
  size_t lineLength = 0;
  while (lines.Next(&line, &lineLength)) SendMessageA(control, addMessage, 0, reinterpret_cast<LPARAM>(line));
}

}  // namespace

bool ParameterFits(HostHandle parameter, HostHandle result, RequestVariant variant, int32_t* size) {
  *size = HostGetHandleSize(parameter);
  const int32_t limit = variant == kStandardRequest ? kStandardRequestLimit : kLargeRequestLimit;
  // An empty parameter text has no field to show: it is refused like one
  // that is too long, so a script can tell it from every user's answer.
  if (*size < limit && *size > 0 && *parameter != nullptr) return true;
  WriteResultString(result, kTooLongMarker);
  return false;
}

bool RequestTaken(const DialogRequest& request, HostHandle result) {
  if (request.text() != nullptr) return true;
  WriteResultString(result, kTooLongMarker);
  return false;
}

void WriteCancelled(HostHandle result) { WriteResultString(result, kCancelMarker); }

void WriteComposedAnswer(HostHandle result, TextBuffer* composed, bool convert) {
  // A result that ran out of memory half-way is not handed on as if it
  // were whole.
  if (composed->failed()) {
    WriteCancelled(result);
    return;
  }
  int32_t length = static_cast<int32_t>(composed->size());
  if (convert) length = AnsiToMacRoman(composed->data(), length);
  WriteResultText(result, composed->c_str(), length);
}

DialogRequest::DialogRequest(RequestVariant variant, const unsigned char* parameter, int32_t size) {
  if (variant == kStandardRequest) {
    blockSize_ = kStandardRequestLimit;
    text_ = static_cast<char*>(TakeBlock(blockSize_));
    if (text_ == nullptr) return;
    // Up to the first NUL, as a C string copy would.
    const void* nul = std::memchr(parameter, 0, static_cast<size_t>(size));
    const size_t length = nul != nullptr ? static_cast<const unsigned char*>(nul) - parameter : size;
    std::memcpy(text_, parameter, length);
    text_[length] = 0;
  } else {
    blockSize_ = static_cast<size_t>(size) + 1;
    text_ = static_cast<char*>(TakeZeroedBlock(blockSize_));
    if (text_ == nullptr) return;
    std::memcpy(text_, parameter, static_cast<size_t>(size));
  }
  length_ = static_cast<int32_t>(std::strlen(text_));
}

DialogRequest::~DialogRequest() { ReleaseWiped(text_, blockSize_); }

void RunDialogFunction(HostHandle parameter, HostHandle result, int templateId, DLGPROC procedure,
                       RequestVariant variant, bool convert) {
  RunDialog(parameter, result, templateId, DialogPreparation(), procedure, variant, convert);
}

void RunDialogFunction(HostHandle parameter, HostHandle result, TemplateChooser chooseTemplate, DLGPROC procedure,
                       RequestVariant variant, bool convert) {
  DialogPreparation preparation;
  preparation.chooseTemplate = chooseTemplate;
  RunDialog(parameter, result, 0, preparation, procedure, variant, convert);
}

void RunDialogFunction(HostHandle parameter, HostHandle result, int templateId, RequestReader read, void* reading,
                       DLGPROC procedure, RequestVariant variant, bool convert) {
  DialogPreparation preparation;
  preparation.read = read;
  preparation.reading = reading;
  RunDialog(parameter, result, templateId, preparation, procedure, variant, convert);
}

DialogRequest* BeginRequest(HWND dialog, LPARAM lParam) {
  SetPropA(dialog, RequestProperty, reinterpret_cast<HANDLE>(lParam));
  return reinterpret_cast<DialogRequest*>(lParam);
}

DialogRequest* RequestOf(HWND dialog) { return static_cast<DialogRequest*>(GetPropA(dialog, RequestProperty)); }

void CancelOnClose(HWND dialog) {
  // Ending here would skip the cancel path; let IDCANCEL end it.
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

void EndCancelled(HWND dialog) {
  RemovePropA(dialog, RequestProperty);
  EndDialog(dialog, 0);
}

TextBuffer* StartResult(HWND dialog, const char* prefix) {
  // A click queued behind the one that ended the dialog finds no request.
  DialogRequest* request = RequestOf(dialog);
  if (request == nullptr) return nullptr;
  TextBuffer& result = request->result();
  result.Clear();
  result.Append(prefix);
  return &result;
}

void EndWithComposedResult(HWND dialog) {
  if (DialogRequest* request = RequestOf(dialog)) request->MarkResultReady();
  RemovePropA(dialog, RequestProperty);
  EndDialog(dialog, 1);
}

bool AppendControlText(TextBuffer* result, HWND dialog, int id) {
  char text[kControlTextMax + 1] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  CopyUnwipedAsPlanted(text, sizeof text);
  // Measure what arrived: a drop-down list answers with its item's whole
  // length, even when the buffer took only the first 249 characters.
  const bool appended = result->Append(text, strnlen(text, kControlTextMax));
  WipeBytes(text, sizeof text);
  return appended;
}

void EndWithControlTexts(HWND dialog, const char* prefix, std::initializer_list<int> controls) {
  TextBuffer* result = StartResult(dialog, prefix);
  if (result == nullptr) return;
  bool first = true;
  for (int id : controls) {
    if (!first) result->Append("|", 1);
    AppendControlText(result, dialog, id);
    first = false;
  }
  EndWithComposedResult(dialog);
}

void EndWithResult(HWND dialog, const char* text) {
  if (StartResult(dialog, text) != nullptr) EndWithComposedResult(dialog);
}

RequestFields::RequestFields(const DialogRequest* request, uint32_t limit) : text_(request->text()), limit_(limit) {
  buffer_.Reserve(static_cast<size_t>(limit_) + 1);
}

const char* RequestFields::Field(int16_t field) {
  char* buffer = buffer_.data();
  length_ = 0;
  if (buffer == nullptr || text_ == nullptr) return "";
  ReadTextField(text_, field, limit_, buffer, &length_);
  buffer[length_] = 0;
  return buffer;
}

HeldField::HeldField(const DialogRequest* request, int16_t field)
    : HeldField(request, field, static_cast<uint32_t>(request->length())) {}

HeldField::HeldField(const DialogRequest* request, int16_t field, uint32_t limit) {
  const char* text = request->text();
  if (text == nullptr || !buffer_.Reserve(static_cast<size_t>(limit) + 1)) return;
  ReadTextField(text, field, limit, buffer_.data(), &length_);
  buffer_.data()[length_] = 0;
}

void FillComboFromText(HWND combo, const char* text) {
  FillFromLines<NonEmptyLines>(combo, CB_ADDSTRING, CB_INITSTORAGE, text, std::strlen(text));
}

void FillListFromText(HWND list, const char* text) {
  FillFromLines<NonEmptyLines>(list, LB_ADDSTRING, LB_INITSTORAGE, text, std::strlen(text));
}

void FillListFromLines(HWND list, const char* text, int32_t length) {
  if (length < 0) return;
  FillFromLines<AllLines>(list, LB_ADDSTRING, LB_INITSTORAGE, text, static_cast<size_t>(length));
}
