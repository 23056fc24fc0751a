// Where a pop-up list lays itself over one of the host's document windows,
// like a drop-down: the fields X, Y, W and H a script gives, the corner they
// lead to, and the place and size of every piece of the pop-up. The dialog
// procedures only place their windows with the result. Needs no Windows
// header.
#pragma once

#include <cstdint>

struct PopupPlacement {
  // All four fields given. Only then is the pop-up moved; otherwise it
  // keeps its template's place and size.
  bool present = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The four fields as a script writes them, read the way atoi reads numbers.
// A field counts as given when its text is not empty, whatever it reads as:
// "0", and "abc" (which reads as 0), are given.
PopupPlacement PlacementFromFields(const char* x, const char* y, const char* width, const char* height);

struct PopupCorner {
  int32_t left;
  int32_t top;
};

// The pop-up's top-left corner in screen pixels: X to the right of and Y
// below the point that lies `frame` + 2 pixels inside the target's left
// edge and `frame` + 2 + `caption` pixels below its top edge, that is just
// inside the document's sizing frame and under its caption. The document's
// frame is as thick both ways, so one measure serves for both offsets.
PopupCorner PopupCornerFrom(int32_t targetLeft, int32_t targetTop, int32_t frame, int32_t caption,
                            const PopupPlacement& placement);

// The two kinds of pop-up: a list alone (Listbox2, Listbox3), and a check
// list above two buttons side by side (Checkbox2).
enum class PopupKind { kList, kCheckList };

// The document window the pop-up lies over, as measured when it was found:
// its outer top-left corner on the screen, and the thickness of a sizing
// frame and the height of a caption.
struct PopupTarget {
  bool found = false;  // no document window: the pop-up is not moved
  int32_t left = 0;
  int32_t top = 0;
  int32_t frame = 0;
  int32_t caption = 0;
};

// A rectangle by its edges, as a RECT holds one.
struct PopupEdges {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// A place and a size, as SetWindowPos takes them.
struct PopupBox {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

struct PopupLayout {
  // Where the check list is made, in the pop-up's client coordinates,
  // moved or not: W pixels wide and H less a button's height high, its
  // top-left border pixel hidden outside the client area. A list pop-up's
  // list comes with its template.
  PopupEdges listAtStart = {};
  // A target and all four fields: the pop-up is moved over the target and
  // its pieces are placed as below. Otherwise the pop-up, its buttons and
  // its list keep their places.
  bool overTarget = false;
  PopupBox popup = {};   // on the screen
  PopupBox list = {};    // client coordinates; the list keeps its place, only its size changes
  PopupBox first = {};   // check list only: the first button, the right half of the strip below the list
  PopupBox second = {};  // and the second, the left half
};

// The layout of a pop-up of `kind` for the placement fields over `target`.
// `buttonHeight` is a button's outer height as the dialog manager made it
// from the template (check lists only). Sums past the range of window
// coordinates stop at its end.
PopupLayout LayOutPopup(PopupKind kind, const PopupPlacement& placement, const PopupTarget& target,
                        int32_t buttonHeight);
