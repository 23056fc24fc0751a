#include "progress/commands.h"

#include <climits>
#include <cstring>

unsigned ProgressCommands(const char* command) {
  unsigned found = 0;
  if (std::strstr(command, "SETSTEP") != nullptr) {
    found |= kProgressSetStep;
  } else if (std::strstr(command, "STEP") != nullptr) {
    found |= kProgressStep;
  }
  if (std::strstr(command, "SETPOS") != nullptr) found |= kProgressSetPos;
  if (std::strstr(command, "SETRANGE") != nullptr) found |= kProgressSetRange;
  if (std::strstr(command, "NEW") != nullptr) found |= kProgressNew;
  if (std::strstr(command, "DEL") != nullptr) found |= kProgressDel;
  if (std::strstr(command, "TEXT") != nullptr) found |= kProgressText;
  if (std::strstr(command, "STOPPED") != nullptr) found |= kProgressStopped;
  return found;
}

ProgressRange RangeFromBounds(int32_t a, int32_t b) {
  if (BoundsInOrder(a, b)) return {a, b};
  return {b, a};
}

uint32_t PackRange(ProgressRange range) {
  return (static_cast<uint32_t>(range.lower) & 0xFFFFu) | ((static_cast<uint32_t>(range.upper) & 0xFFFFu) << 16);
}

bool StepOver(ProgressRange range, int32_t count, int32_t* step) {
  if (count == 0) return false;
  // In 64 bits: a range read back from the bar may span more than an int.
  const long long span = static_cast<long long>(range.upper) - range.lower;
  long long value = span / count;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  *step = static_cast<int32_t>(value);
  return true;
}

StopButtonLayout LayOutStopButton(ProgressEdges bar, int32_t clientBottom, int32_t width, int32_t height) {
  const int32_t margin = clientBottom - bar.bottom;
  // The margin under the bar stays where it was; the button takes the old
  // bottom edge for its top.
  return {{bar.right - width, clientBottom, bar.right, clientBottom + height}, height + margin};
}
