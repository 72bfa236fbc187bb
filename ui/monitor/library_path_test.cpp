/*
 * Checks which paths a configured value yields and in what order, for full paths, bare names and
 * relative forms.
 */
#include "ui/monitor/library_path.h"

#include <gtest/gtest.h>

using namespace vlo;
using Paths = std::vector<std::string>;

TEST(MonitorLibraryPath, FullPathIsUsedAsItIs) {
  EXPECT_EQ(LibraryCandidates("D:\\Vigilo\\VloApi.dll", "C:\\P\\v.exe", "C:\\WINDOWS\\system32"),
            Paths{"D:\\Vigilo\\VloApi.dll"});
  EXPECT_EQ(LibraryCandidates("\\\\srv\\share\\VloApi.dll", "C:\\P\\v.exe", "C:\\S"),
            Paths{"\\\\srv\\share\\VloApi.dll"});
}

TEST(MonitorLibraryPath, BareNameBesideTheProgramThenSystemDirectory) {
  EXPECT_EQ(
      LibraryCandidates("VloApi.dll", "C:\\Arquivos\\Vigilo\\Vigilo.exe", "C:\\WINDOWS\\system32"),
      (Paths{"C:\\Arquivos\\Vigilo\\VloApi.dll", "C:\\WINDOWS\\system32\\VloApi.dll"}));
  // Separators at the edges: the folder cut from "C:\Vigilo.exe" is "C:", which needs its
  // backslash back, and the one ending "C:\S\" must not be doubled.
  EXPECT_EQ(LibraryCandidates("VloApi.dll", "C:\\Vigilo.exe", "C:\\S\\"),
            (Paths{"C:\\VloApi.dll", "C:\\S\\VloApi.dll"}));
}

TEST(MonitorLibraryPath, NothingThatWouldDependOnTheCurrentDirectory) {
  const char* program = "C:\\P\\v.exe";
  // "C:VloApi.dll" depends on the current directory of drive C and "\VloApi.dll" on the current
  // drive, so neither is a full path.
  for (const char* value : {"", ".", "..", "sub\\VloApi.dll", "..\\VloApi.dll", "C:VloApi.dll",
                            "\\VloApi.dll", "./VloApi.dll"})
    EXPECT_TRUE(LibraryCandidates(value, program, "C:\\S").empty()) << value;
  // A program path that is not a full path gives no folder to look in.
  EXPECT_EQ(LibraryCandidates("VloApi.dll", "v.exe", "C:\\S"), Paths{"C:\\S\\VloApi.dll"});
  // With no usable program folder and no system directory, no candidate is left.
  EXPECT_TRUE(LibraryCandidates("VloApi.dll", "v.exe", "").empty());
}
