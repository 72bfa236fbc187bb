// What kvdir's Windows tests share: KVDIR.EXE of the win32 tree run as its own process,
// with its standard output and error captured in files of a folder.
#pragma once

#include <windows.h>

#include <string>

struct KvdirRun {
  DWORD code = 0;
  std::wstring out;  // as a console shows it: decoded from the OEM code page
  std::wstring err;
};

// Runs KVDIR.EXE with the command line `args`; `folder` holds its output files.
KvdirRun RunKvdirExe(const std::wstring& args, const std::wstring& folder);

std::wstring DecodeBytes(const std::string& bytes, UINT codePage);
// The text as it comes back through the OEM code page (letters it lacks become others).
std::wstring ThroughOem(const std::wstring& text);
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
