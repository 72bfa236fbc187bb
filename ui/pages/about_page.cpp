// Painting of the pages: the About page shows its picture above its texts; both pages
// record themselves as the current page, which chooses the help id table.
#include "ui/frame/ui_module.h"
#include "ui/pagekit/page_kit.h"
#include "ui/pages/pages_ids.h"
#include "ui/pages/pages_state.h"

namespace {

constexpr int kPictureHalfWidth = 162;
constexpr int kPictureTop = 20;
constexpr int kPictureWidth = 324;
constexpr int kPictureHeight = 188;

// The picture, drawn from its top-left into the picture rectangle (never beyond its own
// size: the rectangle is a little larger than the bitmap).
void DrawPicture(HWND page, HDC dc) {
  HBITMAP picture = LoadBitmapW(UiInstance(), MAKEINTRESOURCEW(IDB_ABOUT));
  if (picture == nullptr) return;
  BITMAP info{};
  GetObjectW(picture, sizeof info, &info);
  RECT client{};
  GetClientRect(page, &client);
  HDC memory = CreateCompatibleDC(dc);
  if (memory != nullptr) {
    HGDIOBJ old = SelectObject(memory, picture);
    const int width = info.bmWidth < kPictureWidth ? info.bmWidth : kPictureWidth;
    const int height = info.bmHeight < kPictureHeight ? info.bmHeight : kPictureHeight;
    BitBlt(dc, client.right / 2 - kPictureHalfWidth, kPictureTop, width, height, memory, 0, 0,
           SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  DeleteObject(picture);
}

}  // namespace

INT_PTR PagePaint(HWND page, const PageMessage&) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  if (GetDlgItem(page, IDC_ABOUT_PRODUCT) != nullptr) {
    DrawPicture(page, dc);
    Pages().currentPageId = IDD_ABOUT_PAGE;
  } else if (GetDlgItem(page, IDC_RESOLUTION_GROUP) != nullptr) {
    Pages().currentPageId = IDD_FAX_OPTIONS_PAGE;
  }
  EndPaint(page, &ps);
  return 0;
}
