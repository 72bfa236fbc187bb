#include "common/library_path.h"

#include <gtest/gtest.h>

using kvpath::SystemLibraryPath;

TEST(SystemLibraryPath, FullPathsAndBareNamesInTheSystemDirectory) {
  const struct {
    const char* value;
    const char* system;
    const char* expected;
  } cases[] = {
      {"C:\\Arquivos\\Comum\\wab32.dll", "C:\\WINDOWS\\system32", "C:\\Arquivos\\Comum\\wab32.dll"},
      {"d:/wab/wab32.dll", "C:\\WINDOWS\\system32", "d:/wab/wab32.dll"},
      {"\\\\srv\\share\\wab32.dll", "C:\\S", "\\\\srv\\share\\wab32.dll"},
      {"WAB32.DLL", "C:\\WINDOWS\\system32", "C:\\WINDOWS\\system32\\WAB32.DLL"},
      {"MAPI32.DLL", "C:\\S\\", "C:\\S\\MAPI32.DLL"},
      // Refused: each of these would be looked up from the current directory or PATH.
      {"", "C:\\S", ""},
      {".", "C:\\S", ""},
      {"..", "C:\\S", ""},
      {"sub\\WAB32.DLL", "C:\\S", ""},
      {"..\\WAB32.DLL", "C:\\S", ""},
      {".\\WAB32.DLL", "C:\\S", ""},
      {"C:WAB32.DLL", "C:\\S", ""},
      {"\\WAB32.DLL", "C:\\S", ""},
      {"\\\\\\WAB32.DLL", "C:\\S", ""},
      // Without a system directory a bare name has nowhere to be looked for.
      {"WAB32.DLL", "", ""},
      {"WAB32.DLL", "system32", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemLibraryPath(c.value, c.system), c.expected) << c.value << " in " << c.system;
}
