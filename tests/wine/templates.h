// A dialog template as the suite expects to see it on screen, and the one
// check that a shown window is exactly its template.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "hostsim/user.h"

// Template texts never show: the dialog replaces them at start.
struct TemplateControl {
  int id;
  const char* className;
  DWORD style;  // as the template gives it, WS_CHILD | WS_VISIBLE included
  int x, y, cx, cy;
};

struct DialogTemplate {
  const char* function;
  DWORD style;
  int cx, cy;
  std::vector<TemplateControl> controls;  // in tab order
  // What the function is called with to show this template; empty for the
  // table's own standard parameter.
  std::string parameter = "";
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

std::string Hex(DWORD value);

// The window as shown must be its template: nothing added, nothing lost.
void ExpectTemplate(const DialogTemplate& expected, const DialogSnapshot& dialog);
