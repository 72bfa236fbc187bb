// The rule of the confirmation's hour and minute fields: every change is judged against the
// bound (24 or 60) and the last valid value, so the stored time is always a valid time.
#pragma once

#include <string_view>

struct TimeFieldVerdict {
  enum Kind {
    kAccept,            // `value` is the new hour or minute
    kRemoveChar,        // beep and remove the character at `index`
    kRestoreNumber,     // beep and set the field to `value` (the digit went in front of it)
    kRestoreSelectAll,  // beep, select the whole text and replace it with `value`
  };
  Kind kind;
  int index;
  int value;
};

// `text` is the field's text (at most 2 characters read); an empty field counts as 0.
TimeFieldVerdict JudgeTimeField(std::u16string_view text, int bound, int last);
