// Movara-MessageBox: the system message box with the caller's text, title
// and type. It keeps its own sequence, outside the template dialogs.
#include <windows.h>

#include "dialogs/messagebox_fields.h"
#include "host/fields.h"
#include "host/functions.h"
#include "dialogs/owner.h"

void MessageBoxFunction(HostHandle parameter, HostHandle result) {
  const int32_t size = HostGetHandleSize(parameter);
  MessageBoxFields fields;
  // A parameter text of 250 bytes or more still shows its box, from the
  // first 249 bytes; an empty one shows an empty OK box.
  ReadMessageBoxFields(size > 0 ? *parameter : nullptr, size, &fields);
  // No owner: the box stays apart from the host's windows unless the type
  // asks for task or system modality.
  const int button = ShowPluginMessageBox(nullptr, fields.text, fields.title, fields.type);
  char text[16];
  wsprintfA(text, "#%d", button);
  WriteResultString(result, text);
}
