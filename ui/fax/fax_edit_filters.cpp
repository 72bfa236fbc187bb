/*
 * Carries out the verdicts of the edit-field rules on a live control: copies the text, asks for
 * the first refused index and has the text up to there replaced. One character is handled per
 * call.
 */
#include "ui/fax/fax_edit_filters.h"

#include <string>

#include "ui/fax/fax_win32_util.h"

namespace {
bool SystemIsLower(char16_t c) { return IsCharLowerW(static_cast<wchar_t>(c)) != FALSE; }
}  // namespace

int FilterEditText(HWND dlg, int id, const wchar_t* text, wchar_t low, wchar_t high,
                   FilterMode mode) {
  const std::wstring t(text);
  const int i =
      FirstRefusedChar(U(t), static_cast<char16_t>(low), static_cast<char16_t>(high), mode);
  if (i < 0) return 1;
  FaxBeep();
  ReplaceHead(dlg, id, i, t.substr(0, static_cast<size_t>(i)));
  return 0;
}

int FilterFaxNum(HWND dlg, int id, const wchar_t* text) {
  const std::wstring t(text);
  const FaxNumVerdict v = JudgeFaxNumber(U(t), &SystemIsLower);
  if (v.index < 0) return 1;
  const size_t i = static_cast<size_t>(v.index);
  if (v.capitalise) {
    // Unlike the removal below, this head includes the letter: "12a3" gives "12A".
    std::wstring head = t.substr(0, i + 1);
    // CharUpperW converts a single character when it is passed in place of the pointer, and
    // returns it the same way.
    head[i] = static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(
        CharUpperW(reinterpret_cast<wchar_t*>(static_cast<UINT_PTR>(head[i])))));
    ReplaceHead(dlg, id, v.index, head);
    return 1;
  }
  FaxBeep();
  ReplaceHead(dlg, id, v.index, t.substr(0, i));
  return 0;
}
