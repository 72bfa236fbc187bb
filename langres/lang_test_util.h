// Shared by the language module's Windows tests: the module of each variant, loaded the way
// the host loads it (as a DLL or as a data file), and the names that differ per variant.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace lang_test {

inline constexpr WORD kLanguage = 1033;

inline std::wstring DllPath(char variant) {
  std::wstring path = L"" KV_DELIVERABLES_DIR "\\KVALNG.DLL";
  path[path.size() - 8] = static_cast<wchar_t>(variant);  // KV?LNG.DLL
  return path;
}

inline std::wstring CorePrefix(char variant) {
  return std::wstring(L"KV") + static_cast<wchar_t>(variant) + L"CORE_";
}

// Owns a loaded module.
class Module {
 public:
  Module(char variant, DWORD flags)
      : handle_(LoadLibraryExW(DllPath(variant).c_str(), nullptr, flags)) {}
  ~Module() {
    if (handle_) FreeLibrary(handle_);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  HMODULE get() const { return handle_; }

 private:
  HMODULE handle_;
};

// Runs a test once per model variant.
class PerVariant : public ::testing::TestWithParam<char> {};

inline std::string VariantName(const ::testing::TestParamInfo<char>& info) {
  return std::string("Variant") + info.param;
}

}  // namespace lang_test

#define LANG_INSTANTIATE(suite) \
  INSTANTIATE_TEST_SUITE_P(Both, suite, ::testing::Values('A', 'B'), lang_test::VariantName)
