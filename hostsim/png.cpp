// Writing a window's pixels to a PNG file: the capture through GDI and the
// encoding. The one file that builds the encoder, with the warning it needs
// silenced (cmake/windows.cmake).
#include <windows.h>

#include <string>
#include <vector>

#include "hostsim/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_SIMD
#include <stb_image_write.h>

namespace {

// The window's own device context, a memory one beside it and a 32-bit
// top-down bitmap selected into that: the GDI objects of one picture,
// given back together on every way out.
class WindowCapture {
 public:
  WindowCapture(HWND window, int width, int height) : window_(window) {
    source_ = GetWindowDC(window);
    memory_ = CreateCompatibleDC(source_);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_ != nullptr) old_ = SelectObject(memory_, bitmap_);
  }
  ~WindowCapture() {
    if (bitmap_ != nullptr) {
      SelectObject(memory_, old_);
      DeleteObject(bitmap_);
    }
    if (memory_ != nullptr) DeleteDC(memory_);
    if (source_ != nullptr) ReleaseDC(window_, source_);
  }
  WindowCapture(const WindowCapture&) = delete;
  WindowCapture& operator=(const WindowCapture&) = delete;

  // Blue, green, red and one unused byte per pixel; null when the bitmap
  // could not be made.
  const unsigned char* Copy(int width, int height) {
    if (bitmap_ == nullptr) return nullptr;
    BitBlt(memory_, 0, 0, width, height, source_, 0, 0, SRCCOPY);
    GdiFlush();
    return static_cast<const unsigned char*>(bits_);
  }

  // Lays another window's own pixels over the picture, `x` and `y` pixels
  // from its top-left corner.
  void Lay(HWND window, int x, int y) {
    RECT rect;
    if (bitmap_ == nullptr || !GetWindowRect(window, &rect)) return;
    HDC source = GetWindowDC(window);
    BitBlt(memory_, x, y, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, SRCCOPY);
    ReleaseDC(window, source);
    GdiFlush();
  }

 private:
  HWND window_;
  HDC source_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

bool SaveWindowPng(HWND window, const std::string& path, HWND over) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;

  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  {
    WindowCapture capture(window, width, height);
    const unsigned char* bgrx = capture.Copy(width, height);
    if (bgrx == nullptr) return false;
    // Each window's own pixels, not the screen's: those reach the display
    // a moment later, and a picture taken from it may miss them.
    RECT place;
    if (over != nullptr && GetWindowRect(over, &place)) capture.Lay(over, place.left - rect.left, place.top - rect.top);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
      rgb[i * 3 + 0] = bgrx[i * 4 + 2];
      rgb[i * 3 + 1] = bgrx[i * 4 + 1];
      rgb[i * 3 + 2] = bgrx[i * 4 + 0];
    }
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
