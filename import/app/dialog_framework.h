// The import program's own small dialog framework: an application object whose start-up
// does the whole run (there is no message loop after it), a modal dialog base class with
// hooks for initialisation, commands, OK and Cancel, and a list box that deletes its
// selected lines on the Delete key.
#pragma once

#include <windows.h>

class Application {
 public:
  virtual ~Application() = default;
  // Does the whole run and returns the exit code; the program ends when it returns.
  virtual int InitInstance() = 0;
};
int RunApplication(Application& app);

// A list box with LBS_WANTKEYBOARDINPUT whose dialog hands it the keys pressed in it.
class DeletableListBox {
 public:
  void Attach(HWND list) { list_ = list; }
  HWND hwnd() const { return list_; }
  // The Delete key with lines selected removes them all (highest index first) and is
  // handled (-2); any other key, or no selection, gets the default handling (-1).
  int OnKey(UINT vk);

 private:
  HWND list_ = nullptr;
};

class ModalDialog {
 public:
  explicit ModalDialog(int templateId) : templateId_(templateId) {}
  virtual ~ModalDialog() = default;
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Shows the dialog from the program's resources and returns what it ended with (-1 when
  // it could not be created).
  INT_PTR Run(HWND owner);

 protected:
  virtual void OnInit() {}
  // A WM_COMMAND other than OK and Cancel; `code` is the notification.
  virtual void OnCommand(int /*id*/, int /*code*/) {}
  virtual void OnOK() { End(IDOK); }
  virtual void OnCancel() { End(IDCANCEL); }
  // Lets the dialog route the keys of one list box to it.
  void HandKeysTo(DeletableListBox* list) { keyList_ = list; }

  void End(INT_PTR result) { EndDialog(hwnd_, result); }
  HWND hwnd() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
  // Brings the dialog to the foreground, as every source dialog does when it is ready.
  void ComeForward() const { SetForegroundWindow(hwnd_); }

 private:
  static INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);

  int templateId_;
  HWND hwnd_ = nullptr;
  DeletableListBox* keyList_ = nullptr;
};
