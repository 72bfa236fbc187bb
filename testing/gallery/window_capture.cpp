#include "testing/gallery/window_capture.h"

#include <cstdint>
#include <vector>

namespace gallery {
namespace {

// A window of another process cannot be asked whether it has painted: it is looked at every
// 400 ms until two looks agree, at most 12 times.
constexpr DWORD kPaintMs = 400;
constexpr int kLooks = 12;

bool WriteBmp(const std::wstring& path, int width, int height, const std::vector<uint8_t>& bits) {
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // bottom-up, as GetDIBits gives it
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = stride * static_cast<uint32_t>(height);
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  const bool ok = WriteFile(h, &file, sizeof file, &n, nullptr) && n == sizeof file &&
                  WriteFile(h, &info, sizeof info, &n, nullptr) && n == sizeof info &&
                  WriteFile(h, bits.data(), info.biSizeImage, &n, nullptr) && n == info.biSizeImage;
  CloseHandle(h);
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

// What the screen shows of the rectangle now, as bottom-up 24-bit rows.
bool ReadScreen(const RECT& r, std::vector<uint8_t>* bits) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  bits->assign(stride * static_cast<uint32_t>(height), 0);
  const bool read =
      copied && GetDIBits(memory, bitmap, 0, height, bits->data(), &info, DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return read;
}

}  // namespace

bool CaptureWindow(HWND window, const std::wstring& bmpPath) {
  if (!IsWindow(window)) return false;
  SetForegroundWindow(window);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_ERASENOW | RDW_UPDATENOW);
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  // The picture is taken once two looks a moment apart agree: on a busy machine a window
  // of another process may still be painting after the first wait.
  std::vector<uint8_t> before, now;
  for (int look = 0; look < kLooks; ++look) {
    Sleep(kPaintMs);
    if (!ReadScreen(r, &now)) return false;
    if (now == before) return WriteBmp(bmpPath, width, height, now);
    before.swap(now);
  }
  return false;
}

}  // namespace gallery
