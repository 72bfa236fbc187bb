// Saves what the display shows of one window (of any process) as a 24-bit BMP file, the way a
// screenshot of that window would look.
#pragma once

#include <windows.h>

#include <string>

namespace gallery {

// Waits briefly for the window to finish painting, then copies its rectangle from the screen.
// False when the window is gone or the file cannot be written.
bool CaptureWindow(HWND window, const std::wstring& bmpPath);

}  // namespace gallery
