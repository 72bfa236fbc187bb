// The language module's code as the host uses it: loading, the entry routine, the ordinal
// slots and the module identification record.
#include "langres/lang_module.h"

#include <cstring>
#include <vector>

#include "langres/lang_test_util.h"

using lang_test::Module;

namespace {

using DllInitializeFn = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
using ModuleInfoFn = const char* const*(WINAPI*)();

// The two-step cast turns the untyped address into the caller's pointer type. Nothing checks that
// Fn matches the export's real signature and calling convention, so both must be right at the
// call. An unknown name gives null, so callers assert the result before calling it.
template <class Fn>
Fn Export(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Addresses of every 32-bit value in the module's writable sections that equals `value`.
// The module's only global is the instance handle, so after process attach exactly one
// value there holds the module's handle.
std::vector<HINSTANCE*> WritableSlotsHolding(HMODULE module, HINSTANCE value) {
  // The handle of a module loaded as a DLL is the image's base address, so header and section
  // offsets can be added to it directly. A data-file handle is no such plain address and must not
  // be passed here.
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  std::vector<HINSTANCE*> found;
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    // The instance handle is written at run time, so read-only sections cannot hold it.
    if (!(section->Characteristics & IMAGE_SCN_MEM_WRITE)) continue;
    BYTE* start = base + section->VirtualAddress;
    // The bound counts the whole value, so the last read stays inside the section. With 4-byte
    // handles, a 10-byte section is read at 0 and 4, but not at 8.
    for (DWORD at = 0; at + sizeof(HINSTANCE) <= section->Misc.VirtualSize; at += 4) {
      auto* slot = reinterpret_cast<HINSTANCE*>(start + at);
      if (*slot == value) found.push_back(slot);
    }
  }
  return found;
}

class LangModule : public lang_test::PerVariant {};

}  // namespace

TEST_P(LangModule, LoadsAsADataFileWithItsResourcesReadable) {
  Module data(GetParam(), LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, data.get());
  // The dialog must exist under this exact language; FindResourceExW is given it rather than
  // choosing one by the user's settings.
  EXPECT_NE(nullptr,
            FindResourceExW(data.get(), RT_DIALOG, MAKEINTRESOURCEW(1000), lang_test::kLanguage));
  wchar_t text[64] = {};
  // LoadStringW returns the number of characters copied and 0 for a missing string, so this stops
  // the test before it compares an empty buffer.
  ASSERT_GT(LoadStringW(data.get(), 7045, text, 64), 0);
  EXPECT_STREQ(L"Papel/Saída", text);
}

TEST_P(LangModule, LoadsAsADllAndExportsItsTwoEntriesByNameAndOrdinal) {
  Module dll(GetParam(), 0);
  ASSERT_NE(nullptr, dll.get());
  FARPROC init = GetProcAddress(dll.get(), "DllInitialize");
  FARPROC info = GetProcAddress(dll.get(), "ModuleInfo");
  ASSERT_NE(nullptr, init);
  ASSERT_NE(nullptr, info);
  // Equal addresses show that the name and the ordinal lead to one function, not just that both
  // exist.
  EXPECT_EQ(init, GetProcAddress(dll.get(), MAKEINTRESOURCEA(kOrdinalDllInitialize)));
  EXPECT_EQ(info, GetProcAddress(dll.get(), MAKEINTRESOURCEA(kOrdinalModuleInfo)));
}

TEST_P(LangModule, OrdinalsTwoTo1999FindNoFunction) {
  Module dll(GetParam(), 0);
  ASSERT_NE(nullptr, dll.get());
  int found = 0;
  for (int ordinal = 2; ordinal <= 1999; ++ordinal)
    if (GetProcAddress(dll.get(), MAKEINTRESOURCEA(ordinal))) ++found;
  EXPECT_EQ(0, found);
  // One past the highest ordinal, so the export table ends at ModuleInfo.
  EXPECT_EQ(nullptr, GetProcAddress(dll.get(), MAKEINTRESOURCEA(2001)));
}

TEST_P(LangModule, DllInitializeStoresTheHandleOnProcessAttachOnly) {
  Module dll(GetParam(), 0);
  ASSERT_NE(nullptr, dll.get());
  HINSTANCE self = dll.get();
  auto init = Export<DllInitializeFn>(self, "DllInitialize");
  ASSERT_NE(nullptr, init);

  // The loader's process attach stored the handle: exactly one global holds it.
  std::vector<HINSTANCE*> slots = WritableSlotsHolding(self, self);
  // An assertion, because slots[0] is read next. A second match would also leave it unclear which
  // slot to watch.
  ASSERT_EQ(1u, slots.size());
  HINSTANCE* stored = slots[0];

  // A value that differs from the module's own handle, so that a store for the wrong reason shows
  // up in the slot.
  auto other = reinterpret_cast<HINSTANCE>(0x12340000);
  for (DWORD reason : {DLL_PROCESS_DETACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) {
    EXPECT_EQ(TRUE, init(other, reason, nullptr)) << "reason " << reason;
    EXPECT_EQ(self, *stored) << "reason " << reason;
  }
  // The same slot now has to change, which shows that the three checks above watched the live
  // global.
  EXPECT_EQ(TRUE, init(other, DLL_PROCESS_ATTACH, nullptr));
  EXPECT_EQ(other, *stored);
  // Puts the module's own handle back before the module is unloaded.
  EXPECT_EQ(TRUE, init(self, DLL_PROCESS_ATTACH, nullptr));
  EXPECT_EQ(self, *stored);
}

TEST_P(LangModule, ModuleInfoReturnsTheSameSevenLinesEveryCall) {
  Module dll(GetParam(), 0);
  ASSERT_NE(nullptr, dll.get());
  auto info = Export<ModuleInfoFn>(dll.get(), "ModuleInfo");
  ASSERT_NE(nullptr, info);
  const char* const* first = info();
  ASSERT_NE(nullptr, first);
  // Compares pointers, not texts: each call must return the same array.
  EXPECT_EQ(first, info());
  EXPECT_EQ(first, info());
  EXPECT_STREQ("Module: Printer interface DLL static library", first[0]);
  for (int i = 0; i < kModuleInfoLines; ++i) {
    // Stops at a null line before strlen would read through it.
    ASSERT_NE(nullptr, first[i]) << "line " << i;
    EXPECT_GT(std::strlen(first[i]), 0u) << "line " << i;
  }
  // Index 7 is the null that ends the record, one past the seven lines.
  EXPECT_EQ(nullptr, first[kModuleInfoLines]);
  // The record and its lines are the module's own constant data.
  auto* begin = reinterpret_cast<const BYTE*>(dll.get());
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      begin + reinterpret_cast<const IMAGE_DOS_HEADER*>(begin)->e_lfanew);
  const BYTE* end = begin + nt->OptionalHeader.SizeOfImage;
  for (int i = 0; i < kModuleInfoLines; ++i) {
    auto* line = reinterpret_cast<const BYTE*>(first[i]);
    EXPECT_TRUE(line >= begin && line < end) << "line " << i;
  }
}

LANG_INSTANTIATE(LangModule);
