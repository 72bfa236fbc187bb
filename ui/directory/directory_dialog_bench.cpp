// How long the fax directory dialog of the shipped add-on (KVAUI.DLL) takes to open on
// directories of 1,000, 10,000 and 100,000 entries in no particular order: the time from
// creating template 106 until its list holds every entry, beside a floor measured in the
// same run (the same strings added to an unsorted list box with redrawing off, whose own
// growth shows what the list box itself costs), and the time of one type-ahead search on
// the filled list. Each figure is the best of five runs. Prints the ratios; exits with 1 when
// 10 times the entries cost more than 12 times the time, or 100,000 entries take 5 s.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/directory/directory_dialog_ids.h"
#include "ui/directory/directory_record.h"

namespace {

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

std::wstring WindowsFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  GetWindowsDirectoryW(dir, MAX_PATH);
  std::wstring path = dir;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + name;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
  return ok && n == bytes.size();
}

// `count` individuals in a shuffled order with a group after every hundred; `displays`
// gets their display strings in file order.
std::string Generate(int count, std::vector<std::wstring>* displays) {
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  uint32_t seed = 12345;
  for (int i = count - 1; i > 0; --i) {
    seed = seed * 1103515245u + 12345u;
    std::swap(order[static_cast<size_t>(i)], order[(seed >> 8) % static_cast<uint32_t>(i + 1)]);
  }
  std::string data = std::string(kTag2000) + "\n";
  char name[32], fax[32];
  for (int k = 0; k < count; ++k) {
    const int i = order[static_cast<size_t>(k)];
    std::snprintf(name, sizeof name, "%s %06d", (i % 3 == 0) ? "pessoa" : "Pessoa", i);
    std::snprintf(fax, sizeof fax, "%d", 30000000 + i);
    data += std::string("\x01") + name + "\x03" + fax +
            "\x03Empresa Ltda\x03\x03\x03\x03"
            "0\x03"
            "0\x03\x03"
            "0\x03"
            "0\x03\x03\x03\x03\x03\x04";
    displays->push_back(std::wstring(name, name + std::strlen(name)) + L" <" +
                        std::wstring(fax, fax + std::strlen(fax)) + L">");
    if ((k + 1) % 100 == 0) {
      const std::string group = "Grupo " + std::to_string(k / 100);
      data += "\x02" + group + "\x03" + name + "\x03" + fax + "\x03\x04";
      displays->push_back(L"[" + std::wstring(group.begin(), group.end()) + L"]");
    }
  }
  return data;
}

double Floor(const std::vector<std::wstring>& displays) {
  HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | LBS_HASSTRINGS, 0, 0, 100, 100,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  const double start = Now();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (const std::wstring& d : displays) {
    const LRESULT i = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(i), 1);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  const double took = Now() - start;
  DestroyWindow(list);
  return took;
}

struct Opening {
  double fill = 0;       // creating the dialog until its list is full
  double typeAhead = 0;  // one search typed into 606
  bool complete = false;
};

Opening Open(HMODULE ui, DLGPROC proc, size_t expected) {
  Opening o;
  const double start = Now();
  HWND dlg = CreateDialogParamW(ui, MAKEINTRESOURCEW(IDD_DIRECTORY_BROWSE), nullptr, proc, 0);
  if (dlg == nullptr) return o;
  o.fill = Now() - start;
  o.complete =
      static_cast<size_t>(SendDlgItemMessageW(dlg, IDC_DIR_ENTRIES, LB_GETCOUNT, 0, 0)) == expected;
  // The list's own order: each string not after the next one by the list's comparison.
  HWND list = GetDlgItem(dlg, IDC_DIR_ENTRIES);
  const LCID locale = static_cast<LCID>(SendMessageW(list, LB_GETLOCALE, 0, 0));
  wchar_t before[128] = {}, after[128] = {};
  for (size_t i = 0; o.complete && i < expected; ++i) {
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(after));
    if (i > 0 &&
        CompareStringW(locale, NORM_IGNORECASE, before, -1, after, -1) == CSTR_GREATER_THAN) {
      o.complete = false;
    }
    std::memcpy(before, after, sizeof before);
  }
  const double typed = Now();
  SetDlgItemTextW(dlg, IDC_DIR_TYPE_AHEAD, L"pessoa 0999");  // toward the end of the list
  o.typeAhead = Now() - typed;
  DestroyWindow(dlg);
  return o;
}

}  // namespace

int main() {
  HMODULE ui = LoadLibraryW(L"" KV_DELIVERABLES_DIR L"\\KVAUI.DLL");
  if (ui == nullptr) {
    std::printf("KVAUI.DLL did not load\n");
    return 2;
  }
  const auto proc =
      reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(ui, "PhonebookDlgProc")));
  const std::wstring path = WindowsFile(L"KVBENCH.RFD");
  std::string remembered(path.begin(), path.end());
  WriteFileBytes(WindowsFile(L"RFD.INI"), remembered + "\n");

  std::printf("%9s %10s %10s %9s %9s %13s %14s\n", "entries", "open ms", "floor ms", "x floor",
              "x prev", "floor x prev", "type-ahead ms");
  double previous = 0, previousFloor = 0;
  bool ok = true;
  for (int count : {1000, 10000, 100000}) {
    std::vector<std::wstring> displays;
    if (!WriteFileBytes(path, Generate(count, &displays))) return 2;
    double best = 1e9, floor = 1e9, typeAhead = 1e9;
    for (int run = 0; run < 5; ++run) {
      const Opening o = Open(ui, proc, displays.size());
      if (!o.complete) {
        std::printf("the list of %d entries is incomplete or out of order\n", count);
        return 2;
      }
      best = std::min(best, o.fill);
      typeAhead = std::min(typeAhead, o.typeAhead);
      floor = std::min(floor, Floor(displays));
    }
    const double growth = previous > 0 ? best / previous : 0;
    const double floorGrowth = previousFloor > 0 ? floor / previousFloor : 0;
    std::printf("%9d %10.1f %10.1f %9.2f %9.2f %13.2f %14.2f\n", count, best * 1000, floor * 1000,
                best / floor, growth, floorGrowth, typeAhead * 1000);
    previousFloor = floor;
    if (previous > 0 && growth > 12) ok = false;
    if (count == 100000 && best > 5.0) ok = false;
    previous = best;
  }
  DeleteFileW(path.c_str());
  DeleteFileW(WindowsFile(L"RFD.INI").c_str());
  std::printf(ok ? "within the targets (12x per 10x entries, 100,000 in 5 s)\n"
                 : "OUTSIDE the targets (12x per 10x entries, 100,000 in 5 s)\n");
  return ok ? 0 : 1;
}
