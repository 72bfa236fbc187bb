#include "testing/iat_hook.h"

#include <gtest/gtest.h>

// The test program patches its own import of GetTickCount: the call through the import
// table reaches the replacement until the patch is undone.
namespace {
DWORD WINAPI FixedTicks() { return 4242; }
}  // namespace

TEST(ImportHook, ReplacesAndRestoresAnImport) {
  HMODULE self = GetModuleHandleW(nullptr);
  {
    ScopedImportPatch patch(self, "kernel32.dll", "GetTickCount",
                            reinterpret_cast<void*>(&FixedTicks));
    ASSERT_TRUE(patch.active());
    EXPECT_EQ(GetTickCount(), 4242u);
  }
  EXPECT_NE(GetTickCount(), 4242u);
}

TEST(ImportHook, UnknownImportIsNotPatched) {
  HMODULE self = GetModuleHandleW(nullptr);
  EXPECT_EQ(PatchImport(self, "kernel32.dll", "NoSuchFunctionAnywhere", nullptr), nullptr);
  EXPECT_EQ(PatchImport(self, "nosuch.dll", "GetTickCount", nullptr), nullptr);
}
