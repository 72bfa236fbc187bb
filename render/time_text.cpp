/*
 * Formats a time of day; digits are split because SPRINTF cannot pad.
 */
#include "render/time_text.h"

#include "render/sprintf.h"

int FormatTimeText(char* out, const TimeOfDay& t) {
  return SPRINTF(out, kTimeTextSize, "Time %d:%d%d:%d%d", t.hour, t.minute / 10, t.minute % 10,
                 t.second / 10, t.second % 10);
}
