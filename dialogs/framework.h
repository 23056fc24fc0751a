// The common road of every template dialog function: the parameter text is
// lent to the dialog as its request, the dialog's procedure composes its
// result into the request, and that result goes back to the host.
//
// Each dialog has its own procedure, an ordinary switch over its messages.
// The conventions all of them keep are the helpers below:
//   WM_INITDIALOG  request = BeginRequest(dialog, lParam); fill the dialog
//                  from RequestFields (captions) and HeldFields (what it
//                  keeps while it fills); set the focus; return FALSE
//   WM_CLOSE       CancelOnClose(dialog)
//   IDCANCEL       EndCancelled(dialog)               -> "#0"
//   a button       EndWithControlTexts(dialog, "#1|", {ids...})
//                  or StartResult / append / EndWithComposedResult for
//                  results of their own making
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "dialogs/textbuffer.h"
#include "host/callblock.h"
#include "host/limits.h"

enum RequestVariant {
  kStandardRequest,  // fewer than kStandardRequestLimit bytes of parameter text
  kLargeRequest,     // fewer than kLargeRequestLimit bytes
};

constexpr bool kConvertResult = true;
constexpr bool kKeepResult = false;

// The request of one call: the parameter text as the host gave it, which
// the procedure reads its fields from, and the result it composes. The
// result grows as needed, so it is never cut for want of room.
class DialogRequest {
 public:
  DialogRequest(RequestVariant variant, const unsigned char* parameter, int32_t size);
  ~DialogRequest();
  DialogRequest(const DialogRequest&) = delete;
  DialogRequest& operator=(const DialogRequest&) = delete;

  // Null when the request block could not be had.
  const char* text() const { return text_; }
  // The parameter text's length up to its terminator.
  int32_t length() const { return length_; }
  TextBuffer& result() { return result_; }
  bool resultReady() const { return resultReady_; }
  void MarkResultReady() { resultReady_ = true; }
  // What the function read from the request before its dialog (see
  // RequestReader), for its procedure; null for a dialog that reads its
  // fields as it fills itself.
  void* reading() const { return reading_; }
  void SetReading(void* reading) { reading_ = reading; }

 private:
  char* text_ = nullptr;
  size_t blockSize_ = 0;
  int32_t length_ = 0;
  TextBuffer result_;
  bool resultReady_ = false;
  void* reading_ = nullptr;
};

// Shows dialog `templateId` with `procedure` and hands its result back:
// "<<FEHLER>>" for a parameter text that is empty or too long for the
// variant (no dialog), "#0" when the dialog was cancelled or could not be
// shown, else the result the procedure composed, converted to Mac Roman
// when `convert` is set.
void RunDialogFunction(HostHandle parameter, HostHandle result, int templateId, DLGPROC procedure,
                       RequestVariant variant, bool convert);

// The same for a function whose template depends on its parameter:
// `chooseTemplate` is asked once the request is made, before the dialog.
typedef int (*TemplateChooser)(HostHandle parameter);
void RunDialogFunction(HostHandle parameter, HostHandle result, TemplateChooser chooseTemplate, DLGPROC procedure,
                       RequestVariant variant, bool convert);

// The same for a function that must read its whole request before a
// dialog may show (Movara-Form, whose parameter may describe no dialog at
// all): `read` reads the request into `reading`, the function's own record
// of it, which lives as long as the call and which the procedure finds on
// its request (DialogRequest::reading). When `read` refuses the request,
// the answer is "<<ERROR>>" and no dialog shows.
typedef bool (*RequestReader)(const DialogRequest& request, void* reading);
void RunDialogFunction(HostHandle parameter, HostHandle result, int templateId, RequestReader read, void* reading,
                       DLGPROC procedure, RequestVariant variant, bool convert);

// The parts of that road for a function that shows a dialog of Windows'
// own rather than a template (Movara-FileDialog), so that it answers as
// every dialog does.
// Whether the parameter handle holds a text a request of `variant` takes,
// and its `size`; when not, "<<FEHLER>>" is answered.
bool ParameterFits(HostHandle parameter, HostHandle result, RequestVariant variant, int32_t* size);
// Whether the request could be made; when not, "<<FEHLER>>" is answered.
bool RequestTaken(const DialogRequest& request, HostHandle result);
// "#0": the user cancelled.
void WriteCancelled(HostHandle result);
// Hands a composed answer back, converted to Mac Roman when `convert` is
// set; "#0" when it ran out of memory half-way.
void WriteComposedAnswer(HostHandle result, TextBuffer* composed, bool convert);

// The window property that carries a dialog's request. An integer atom:
// nothing is registered.
#define RequestProperty MAKEINTATOM(0xA0)

// WM_INITDIALOG, first thing: keeps the request on the dialog and returns it.
DialogRequest* BeginRequest(HWND dialog, LPARAM lParam);
// The request of a running dialog; null once it has ended.
DialogRequest* RequestOf(HWND dialog);

// WM_CLOSE: the close command comes back as IDCANCEL, which ends the dialog.
void CancelOnClose(HWND dialog);
// Ends the dialog without a result: the function answers "#0".
void EndCancelled(HWND dialog);

// Starts the result over with `prefix`; null when the dialog has no request.
TextBuffer* StartResult(HWND dialog, const char* prefix);
// Ends the dialog with the result composed since StartResult.
void EndWithComposedResult(HWND dialog);

// Appends control `id`'s text as GetDlgItemTextA gives it into 250 bytes:
// at most kControlTextMax characters.
bool AppendControlText(TextBuffer* result, HWND dialog, int id);
// Ends with `prefix`, then the texts of `controls` joined with '|'.
void EndWithControlTexts(HWND dialog, const char* prefix, std::initializer_list<int> controls);
// Ends with `text` as it stands.
void EndWithResult(HWND dialog, const char* text);

// Fields of a request used once each, such as captions, read one after the
// other into one buffer of `limit` + 1 bytes, converted from Mac Roman and
// terminated. A field that is missing reads as "", so every control's
// template text is replaced.
class RequestFields {
 public:
  RequestFields(const DialogRequest* request, uint32_t limit);
  // Valid until the next call.
  const char* Field(int16_t field);
  // The length of the field last read.
  int32_t length() const { return length_; }

 private:
  const char* text_;
  uint32_t limit_;
  TextBuffer buffer_;
  int32_t length_ = 0;
};

// One field of a request that a dialog holds on to while it uses it (a
// list's entries, a window's name): its own copy, converted from Mac Roman
// and terminated, with its length. Without the request's text or the
// memory for it, it reads as "".
class HeldField {
 public:
  // The whole field, however long: the limit is the request's own length.
  HeldField(const DialogRequest* request, int16_t field);
  // At most `limit` bytes of it.
  HeldField(const DialogRequest* request, int16_t field, uint32_t limit);

  const char* text() const { return buffer_.c_str(); }
  int32_t length() const { return length_; }

 private:
  TextBuffer buffer_;
  int32_t length_ = 0;
};

// Add the carriage-return separated items of `text` to a combo or list box,
// in text order; empty lines add nothing. Neither clears the control first.
void FillComboFromText(HWND combo, const char* text);
void FillListFromText(HWND list, const char* text);

// Adds every line of the `length` bytes of `text` to a list box, in text
// order, empty lines as empty entries: a text with n carriage returns gives
// n + 1 entries, so there is always at least one. Does not clear the list.
void FillListFromLines(HWND list, const char* text, int32_t length);
