// The job time text of the start and end comments: "Time 9:05:07" (hour without a leading
// zero, minutes and seconds with two digits).
#pragma once

struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

// Room for the time text of any hour, minute and second the clock could give.
inline constexpr int kTimeTextSize = 64;

// Writes the time text for `t` into `out` (kTimeTextSize bytes or more, never more is
// written); returns its length.
int FormatTimeText(char* out, const TimeOfDay& t);
