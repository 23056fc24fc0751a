#include <windows.h>

#include "host/fields.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

void VersionHandler(HostHandle, HostHandle result) { Version(result); }

// Indexed by function id; ids without a row have no handler.
struct FunctionTable {
  FunctionHandler handlers[kFunctionCount];
};

constexpr FunctionTable MakeFunctionTable() {
  FunctionTable table = {};
#define MOVARA_FUNCTION(id, name, handler, needs) table.handlers[id] = handler;
#include "host/function_list.inc"
#undef MOVARA_FUNCTION
  return table;
}

// An id beyond the table stops the build here.
constexpr FunctionTable kFunctions = MakeFunctionTable();
static_assert(IDS_FUNCTION_NAMES == kFunctionNameBase, "the string table names function N at the base + N");

}  // namespace

void DispatchFunction(uint32_t id, HostHandle parameter, HostHandle result) {
  if (id < kFunctionCount && kFunctions.handlers[id] != nullptr) kFunctions.handlers[id](parameter, result);
}

void Version(HostHandle result) {
  // Loaded once: the resources never change while the module is loaded,
  // and a script may ask for the version in a loop.
  static char text[64];
  static int length = 0;
  if (length == 0) length = LoadStringA(static_cast<HINSTANCE>(gCurrentBlock->instance), IDS_VERSION, text, sizeof text);
  WriteResultText(result, text, length);
}
