// The job time text of the start and end comments: "Time 9:05:07" (hour without a leading
// zero, minutes and seconds with two digits).
#pragma once

struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

// Writes the time text for `t` into `out`; returns its length.
int FormatTimeText(char* out, const TimeOfDay& t);
