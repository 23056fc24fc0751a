// The common road of every template dialog function: the parameter text is
// lent to the dialog as its request, the dialog's procedure overwrites the
// request with its answer, and that answer goes back to the host.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "host/callblock.h"

enum RequestVariant {
  kStandardRequest,  // up to 249 bytes of parameter text
  kLargeRequest,     // up to 31999 bytes
};

constexpr bool kConvertResult = true;
constexpr bool kKeepResult = false;

// GetDlgItemTextA reads every returned control into 250 bytes: at most 249
// characters of each reach the answer.
constexpr int32_t kControlTextMax = 249;

// The longest answer a dialog composes: its longest prefix, then `texts`
// control texts joined with '|'. The request is sized from this, so an
// answer is never cut and never written past its block.
constexpr int32_t LongestAnswer(int32_t prefixLength, int32_t texts) {
  return prefixLength + texts * kControlTextMax + (texts > 0 ? texts - 1 : 0);
}

// Shows the dialog `templateId` with `procedure` and hands its answer back:
// "<<FEHLER>>" for a parameter text that is empty or too long for the
// variant (no dialog), "#0" when the dialog was cancelled or could not be
// shown, else the request text as the procedure left it, converted to
// Mac Roman when `convert` is set.
void RunDialogFunction(HostHandle parameter, HostHandle result, int templateId, DLGPROC procedure,
                       RequestVariant variant, bool convert, int32_t longestAnswer);

// The window property that carries a dialog's request text. An integer atom:
// nothing is registered.
#define RequestProperty MAKEINTATOM(0xA0)

// What a dialog function adds to the shared conventions.
struct DialogAnswer {
  WPARAM command;      // the whole wParam of WM_COMMAND: only clicks match
  const char* prefix;  // "#1|", "#2|", or an info box's "#1".."#3"
};

struct DialogForm {
  // Fills the dialog from its request and sets the focus.
  void (*show)(HWND dialog, const char* request);
  const DialogAnswer* answers;
  size_t answerCount;
  const int* returnedControls;  // their texts follow the prefix, joined with '|'
  size_t returnedCount;
  constexpr int32_t LongestAnswer() const;
};

constexpr int32_t LongestPrefix(const DialogAnswer* answers, size_t count) {
  int32_t longest = 0;
  for (size_t i = 0; i < count; ++i) {
    int32_t length = 0;
    while (answers[i].prefix[length] != 0) ++length;
    if (length > longest) longest = length;
  }
  return longest;
}

constexpr int32_t DialogForm::LongestAnswer() const {
  return ::LongestAnswer(LongestPrefix(answers, answerCount), static_cast<int32_t>(returnedCount));
}

// The procedure body every dialog function shares: the request property is
// set first at WM_INITDIALOG, WM_CLOSE comes back as IDCANCEL, IDCANCEL ends
// with 0, an answer command composes the answer and ends with 1. Every
// message answers FALSE, so the focus that `show` set stays.
INT_PTR FollowDialogConventions(const DialogForm& form, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Fields of a request text, read one after the other into one buffer of
// `limit` + 1 bytes, converted from Mac Roman and terminated. A field that
// is missing reads as "", so every control's template text is replaced.
class RequestFields {
 public:
  RequestFields(const char* request, uint32_t limit);
  ~RequestFields();
  RequestFields(const RequestFields&) = delete;
  RequestFields& operator=(const RequestFields&) = delete;
  // Valid until the next call.
  const char* Field(int16_t field);

 private:
  const char* request_;
  uint32_t limit_;
  char* buffer_;
  char small_[251];
};

// Add the carriage-return separated items of `text` to a combo or list box,
// in text order; empty lines add nothing. Neither clears the control first.
int FillComboFromText(HWND combo, const char* text);
int FillListFromText(HWND list, const char* text);
