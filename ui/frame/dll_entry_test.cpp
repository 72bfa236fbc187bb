// The add-on's exports as the host meets them: the entry routine for each reason, the
// add-on table, the module identification record and the help file of both variants.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "common/addon_table.h"
#include "common/fax_records.h"
#include "testing/iat_hook.h"
#include "ui/frame/ui_module.h"
#include "ui/frame/ui_test_host.h"

namespace {
const wchar_t* const kVariants[] = {KV_DELIVERABLES_DIR L"\\KVAUI.DLL",
                                    KV_DELIVERABLES_DIR L"\\KVBUI.DLL"};

using EntryFn = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

// T must match the export's real signature and calling convention, since the cast through void*
// drops every type check.
template <typename T>
T Export(HMODULE m, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// A private copy of the add-on, so that driving its entry routine by hand leaves the
// module the other tests load alone.
std::wstring CopyOfAddon(const wchar_t* name) {
  // The loader treats a file at another path as another module, so the copy has its own statics.
  // Callers pass different names, because a copy that is still loaded cannot be overwritten.
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  // GetTempPathW ends its result with a backslash, so the name is appended directly.
  std::wstring path = std::wstring(dir) + name;
  EXPECT_TRUE(CopyFileW(kVariants[0], path.c_str(), FALSE));
  return path;
}

// RecordDialog has no context argument of its own to report through, so it leaves what it saw in
// these two variables.
HINSTANCE dialogInstance = nullptr;
int dialogTemplate = 0;
// Stands in for DialogBoxParamW through the import table, so the signature must stay identical.
// The template arrives as an integer packed in the name pointer, and the cast unpacks it.
INT_PTR WINAPI RecordDialog(HINSTANCE instance, LPCWSTR name, HWND, DLGPROC, LPARAM) {
  dialogInstance = instance;
  dialogTemplate = static_cast<int>(reinterpret_cast<uintptr_t>(name));
  // RunFaxDialogs stops at a result of 0 or less, so the second dialog is not opened and the
  // recorded template remains the recipient dialog's.
  return 0;  // as if cancelled
}
// A cancelled fax is reported in a message box, which would otherwise hold the test until someone
// closed it.
int WINAPI NoMessageBox(HWND, LPCWSTR, LPCWSTR, UINT) { return IDOK; }

// Runs a fax job's first page and returns the module the recipient dialog was loaded from.
HINSTANCE DialogModuleOfAFaxJob(UiTestHost& host) {
  UiHostOptions fax;
  fax.host.jobMode = 3;
  fax.host.jobOwner = "dono";
  host.NewJob(fax);
  // Cleared for each run, so a job that opens no dialog returns null instead of the previous run's
  // module.
  dialogInstance = nullptr;
  // The cancelled dialog makes the start-page handler return its failure value, -1.
  EXPECT_EQ(host.StartPage(), -1);
  EXPECT_EQ(dialogTemplate, 101);
  return dialogInstance;
}
}  // namespace

TEST(UiAddonEntry, TheLinkersEntryIsDllInitialize) {
  for (const wchar_t* path : kVariants) {
    HMODULE m = LoadLibraryW(path);
    ASSERT_NE(m, nullptr);
    // A module handle is the image's base address, where the DOS header lies; e_lfanew leads from
    // there to the NT headers. The entry point is stored relative to the base, so the base is
    // added before comparing.
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(m);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(reinterpret_cast<BYTE*>(m) + dos->e_lfanew);
    void* entry = reinterpret_cast<BYTE*>(m) + nt->OptionalHeader.AddressOfEntryPoint;
    EXPECT_EQ(entry, reinterpret_cast<void*>(Export<EntryFn>(m, "DllInitialize")));
    FreeLibrary(m);
  }
}

TEST(UiAddonEntry, ProcessAttachRecordsTheModuleAndThreadEventsLeaveIt) {
  const std::wstring path = CopyOfAddon(L"KVUI_ENTRY1.DLL");
  UiTestHost host(path.c_str());
  ASSERT_NE(host.module(), nullptr);
  // Both patches have to be active before the first job, or a real dialog would open and wait for
  // input.
  ScopedImportPatch dialogs(host.module(), "user32.dll", "DialogBoxParamW",
                            reinterpret_cast<void*>(&RecordDialog));
  ScopedImportPatch boxes(host.module(), "user32.dll", "MessageBoxW",
                          reinterpret_cast<void*>(&NoMessageBox));
  ASSERT_TRUE(dialogs.active() && boxes.active());
  auto entry = Export<EntryFn>(host.module(), "DllInitialize");

  EXPECT_EQ(DialogModuleOfAFaxJob(host), host.module());  // recorded when the loader attached
  // The test program's own module serves as a value that differs from the add-on, so a changed
  // record can be seen.
  const HINSTANCE other = GetModuleHandleW(nullptr);
  EXPECT_EQ(entry(other, DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(DialogModuleOfAFaxJob(host), other);
  EXPECT_EQ(entry(host.module(), DLL_THREAD_ATTACH, nullptr), TRUE);
  EXPECT_EQ(entry(host.module(), DLL_THREAD_DETACH, nullptr), TRUE);
  EXPECT_EQ(DialogModuleOfAFaxJob(host), other);  // thread events record nothing
  // Attaching with the real module again puts the record back before the host goes away.
  EXPECT_EQ(entry(host.module(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(DialogModuleOfAFaxJob(host), host.module());
}

TEST(UiAddonEntry, DetachRunsTheRuntimesOwnDetachAndFailsWithIt) {
  const std::wstring path = CopyOfAddon(L"KVUI_ENTRY0.DLL");
  HMODULE m = LoadLibraryW(path.c_str());
  ASSERT_NE(m, nullptr);
  auto entry = Export<EntryFn>(m, "DllInitialize");
  // Called by hand while the library is still loaded. FreeLibrary below makes the loader call the
  // entry once more, and the loader ignores the result of a detach.
  EXPECT_EQ(entry(m, DLL_PROCESS_DETACH, nullptr), TRUE);
  // The runtime was attached once: a second detach is refused by it, and so by the entry.
  EXPECT_EQ(entry(m, DLL_PROCESS_DETACH, nullptr), FALSE);
  FreeLibrary(m);
}

TEST(UiAddonExports, AddOnTable) {
  for (const wchar_t* path : kVariants) {
    HMODULE m = LoadLibraryW(path);
    ASSERT_NE(m, nullptr);
    auto get = Export<const AddOnTableLayout*(WINAPI*)()>(m, "GetFuncTable");
    ASSERT_NE(get, nullptr);
    const AddOnTableLayout& t = *get();
    // Written as literals so that a changed record size fails here: slot 4 is sizeof(FaxDS), 172,
    // and slot 6 is sizeof(FaxSS), 11816.
    const uintptr_t head[] = {1235, 88, 1, 1388, 172, 0, 11816};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t.slot[i], head[i]) << i;
    ASSERT_NE(t.slot[kSlotBlock1Default], 0u);
    ASSERT_NE(t.slot[kSlotBlock3Default], 0u);
    // The defaults in the library and those linked into the test lie at different addresses, so
    // their bytes are compared, not the pointers.
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const void*>(t.slot[kSlotBlock1Default]),
                             &DefaultFaxDS, sizeof(FaxDS)));
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const void*>(t.slot[kSlotBlock3Default]),
                             &DefaultFaxSS, sizeof(FaxSS)));
    for (int i = 0; i < kAddonTableSlots; ++i) {
      // Slots 0 to 7 and the second default record were checked above; of the rest, just the two
      // callbacks may be nonzero.
      if (i < 8 || i == kSlotBlock3Default) continue;
      const bool filled = i == kSlotPageCallback || i == kSlotDocEvent;
      EXPECT_EQ(t.slot[i] != 0, filled) << "slot " << i;
    }
    // The allocation base of an address inside a loaded image is its module handle, which shows
    // that the handler belongs to this library.
    MEMORY_BASIC_INFORMATION where = {};
    VirtualQuery(reinterpret_cast<void*>(t.slot[kSlotDocEvent]), &where, sizeof where);
    EXPECT_EQ(where.AllocationBase, reinterpret_cast<void*>(m));
    FreeLibrary(m);
  }
}

TEST(UiAddonExports, ModuleInfoNamesTheModuleAndVersion) {
  const char* const names[] = {"KVAUI.DLL", "KVBUI.DLL"};
  for (int v = 0; v < 2; ++v) {
    HMODULE m = LoadLibraryW(kVariants[v]);
    ASSERT_NE(m, nullptr);
    auto info = Export<const char* const*(WINAPI*)()>(m, "ModuleInfo");
    ASSERT_NE(info, nullptr);
    const char* const* lines = info();
    ASSERT_NE(lines, nullptr);
    // The limit of 8 ends the scan even if the terminator is absent, and the check on n below then
    // fails.
    int n = 0;
    while (n < 8 && lines[n] != nullptr) ++n;
    ASSERT_GE(n, 2);
    EXPECT_LT(n, 8) << "the list ends with a null pointer";
    EXPECT_NE(std::string(lines[0]).find(names[v]), std::string::npos) << lines[0];
    EXPECT_NE(std::string(lines[1]).find("Version"), std::string::npos) << lines[1];
    FreeLibrary(m);
  }
}

TEST(UiAddonResources, HelpFileAndImportProgramOfBothVariants) {
  const wchar_t* const help[] = {L"KVA.HLP", L"KVB.HLP"};
  const wchar_t* const import[] = {L"KVAIMP.EXE", L"KVBIMP.EXE"};
  for (int v = 0; v < 2; ++v) {
    HMODULE m = LoadLibraryW(kVariants[v]);
    ASSERT_NE(m, nullptr);
    wchar_t text[64] = {};
    LoadStringW(m, 700, text, 64);
    EXPECT_STREQ(text, help[v]);
    LoadStringW(m, 3059, text, 64);
    EXPECT_STREQ(text, import[v]);
    // GetHelpFilePath takes no module argument, so the test records one first. It is cleared again
    // before FreeLibrary, leaving no handle to an unloaded module.
    SetUiInstance(m);
    std::wstring want = kVariants[v];
    // Keeps the folder with its final backslash and swaps the file name, so KVAUI.DLL becomes
    // KVA.HLP in the same folder.
    want = want.substr(0, want.rfind(L'\\') + 1) + help[v];
    std::wstring got = GetHelpFilePath();
    for (auto& c : got) c = towupper(c);
    // The configured folder may be written with forward slashes or in another case, so both paths
    // are normalised before the comparison.
    for (auto& c : want) c = c == L'/' ? L'\\' : towupper(c);
    EXPECT_EQ(got, want);
    SetUiInstance(nullptr);
    FreeLibrary(m);
  }
}

TEST(UiAddonResources, CancelledFaxMessageTexts) {
  HMODULE m = LoadLibraryW(kVariants[0]);
  ASSERT_NE(m, nullptr);
  // Starts zeroed, so a string that fails to load compares as empty.
  wchar_t text[128] = {};
  LoadStringW(m, 3100, text, 128);
  EXPECT_STREQ(text, L"O seu Trabalho de Fax foi cancelado!");
  LoadStringW(m, 3101, text, 128);
  EXPECT_STREQ(text, L"Cancelar Trabalho de Fax");
  FreeLibrary(m);
}

TEST(UiAddonResources, VersionInformationNamesEachVariantsFile) {
  const wchar_t* const files[] = {L"KVAUI.DLL", L"KVBUI.DLL"};
  for (int v = 0; v < 2; ++v) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kVariants[v], &ignored);
    ASSERT_GT(size, 0u);
    // The string serves as a byte buffer. VerQueryValueW returns a pointer into it, so it must
    // outlive name.
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(kVariants[v], 0, size, block.data()));
    wchar_t* name = nullptr;
    UINT length = 0;
    // The path selects a single language and code page block; a resource filed under another key
    // fails the query.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041604E4\\OriginalFilename",
                               reinterpret_cast<void**>(&name), &length));
    EXPECT_STREQ(name, files[v]);
  }
}
