/*
 * Connects Windows dialog messages to the ModalDialog object that shows the dialog. Run passes the
 * object as the creation parameter, Proc stores it with the window at WM_INITDIALOG, and Handle
 * then calls the virtual hooks. Run blocks until a hook calls End, so the object can live on the
 * caller's stack.
 */
#include "import/app/dialog_framework.h"

int RunApplication(Application& app) { return app.InitInstance(); }

int DeletableListBox::OnKey(UINT vk) {
  if (vk != VK_DELETE) return -1;
  const int selected = static_cast<int>(SendMessageW(list_, LB_GETSELCOUNT, 0, 0));
  if (selected <= 0) return -1;
  // Deleting a line moves only those after it, which have already been visited.
  for (int i = static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)) - 1; i >= 0; --i)
    if (SendMessageW(list_, LB_GETSEL, i, 0) > 0) SendMessageW(list_, LB_DELETESTRING, i, 0);
  return -2;
}

INT_PTR ModalDialog::Run(HWND owner) {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, &Proc,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK ModalDialog::Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(dlg, DWLP_USER, lParam);
    reinterpret_cast<ModalDialog*>(lParam)->hwnd_ = dlg;
  }
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dlg, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet; they
  // get the default handling.
  return self ? self->Handle(msg, wParam, lParam) : FALSE;
}

INT_PTR ModalDialog::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK)
        OnOK();
      else if (id == IDCANCEL)
        OnCancel();
      else
        OnCommand(id, HIWORD(wParam));
      return TRUE;
    }
    case WM_VKEYTOITEM:
      // The dialog's return value is the list box's answer here.
      if (keyList_ && reinterpret_cast<HWND>(lParam) == keyList_->hwnd())
        return keyList_->OnKey(LOWORD(wParam));
      return -1;
    default:
      return FALSE;
  }
}
