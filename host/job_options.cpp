/*
 * Turns command-line arguments into a JobOptions by looking each name up in one table, whose
 * entries pair the name with a function that checks and stores the value. ParsePrintOption splits
 * the argument, finds the entry, calls its function and puts the option name before an error
 * message; ParsePrintOptions repeats this over a whole list. Options take effect in the order
 * given, so a later one overwrites an earlier one, while recipients accumulate. After an error,
 * the options already taken stay stored.
 */
#include "host/job_options.h"

#include <string_view>

#include "host/recipient_text.h"
#include "host/text_fields.h"

namespace {

// One option: its name and how its value is stored.
struct Option {
  const char* name;
  // When false, apply receives an empty value and the "--name=value" form is refused.
  bool takesValue;
  // Returns false with the reason in `error`, without the option's name, which ParsePrintOption
  // adds. It is a plain function pointer, so a lambda used here cannot capture anything.
  bool (*apply)(JobOptions* o, std::string_view value, std::string* error);
};

// Checks that the text is a number but sets no range, so fields stored through it accept negative
// values too.
bool Int(int32_t* field, std::string_view value, std::string* error) {
  if (ParseInt32(value, field)) return true;
  *error = "'" + std::string(value) + "' is not a number";
  return false;
}

// N comes from the field's declared array size, so the length limit follows the record's layout
// without being repeated in the table.
template <size_t N>
bool Text(char (&field)[N], std::string_view value, std::string* error) {
  if (SetField(field, value)) return true;
  *error = TooLong("value", N);
  return false;
}

// The size is counted in chars, so an accented letter that takes two bytes in UTF-8 counts twice.
// A value that is too long leaves the field as it was.
bool Bounded(std::string* field, std::string_view value, size_t max, std::string* error) {
  if (value.size() > max) {
    *error = "too long (at most " + std::to_string(max) + " characters)";
    return false;
  }
  *field = value;
  return true;
}

bool JobMode(JobOptions* o, std::string_view v, std::string* error) {
  // The comma expression stores the mode and then yields true as the return value.
  if (v == "print") return o->host.jobMode = 0, true;
  if (v == "secure") return o->host.jobMode = 1, true;
  if (v == "sample") return o->host.jobMode = 2, true;
  if (v == "fax") return o->host.jobMode = 3, true;
  // Numbers outside 0 to 3 are accepted as well. On failure Int's message is replaced by one that
  // lists the names.
  if (Int(&o->host.jobMode, v, error)) return true;
  *error = "'" + std::string(v) + "' is not a job mode (print, secure, sample, fax or a number)";
  return false;
}

// "H:M" or "H:M:S" with numbers in range.
bool TimeOfDay(std::string_view text, bool withSeconds, int32_t out[3], std::string* error) {
  std::string_view v = text;
  // The form without seconds never reaches this element in the loop, so it is set here.
  out[2] = 0;
  const int parts = withSeconds ? 3 : 2;
  const int32_t limits[3] = {23, 59, 59};
  for (int k = 0; k < parts; ++k) {
    const size_t colon = v.find(':');
    const bool last = k == parts - 1;
    // A colon must follow every part except the last. For "9:05" the first pass finds the colon
    // and stores 9, then the second sees "05" without a colon and stores 5; "9" alone fails on the
    // first pass. With no colon, substr(0, npos) takes the whole rest.
    if (last != (colon == std::string_view::npos) || !ParseInt32(v.substr(0, colon), &out[k]) ||
        out[k] < 0 || out[k] > limits[k]) {
      *error = "'" + std::string(text) + "' is not a time " + (withSeconds ? "H:MM:SS" : "H:MM");
      return false;
    }
    if (!last) v = v.substr(colon + 1);
  }
  return true;
}

bool Delay(JobOptions* o, std::string_view v, std::string* error) {
  // TimeOfDay may fill some elements before it fails, so the parts go to a local array and reach
  // the options after the whole text has passed.
  int32_t t[3];
  if (!TimeOfDay(v, false, t, error)) return false;
  // A delay time also turns delayed sending on; a later --delay-send can still change that.
  o->delaySend = 1;
  o->delayHour = t[0];
  o->delayMinute = t[1];
  return true;
}

bool Clock(JobOptions* o, std::string_view v, std::string* error) {
  int32_t t[3];
  if (!TimeOfDay(v, true, t, error)) return false;
  o->clock = ClockTime{t[0], t[1], t[2]};
  return true;
}

bool AddRecipients(JobOptions* o, std::vector<FaxRecipient> more, std::string* error) {
  // The total is checked before anything is inserted, so a group is added whole or not at all:
  // with 48 present, a file of 3 would make 51 and adds none.
  if (o->recipients.size() + more.size() > static_cast<size_t>(kMaxRecipients)) {
    *error = "at most 50 recipients";
    return false;
  }
  o->recipients.insert(o->recipients.end(), more.begin(), more.end());
  return true;
}

bool Recipient(JobOptions* o, std::string_view v, std::string* error) {
  FaxRecipient r;
  return ParseRecipient(v, &r, error) && AddRecipients(o, {r}, error);
}

bool RecipientFile(JobOptions* o, std::string_view v, std::string* error) {
  std::vector<FaxRecipient> read;
  // The file is read into a local list first, so an error on a later line leaves the job's
  // recipients unchanged.
  return ReadRecipientFile(std::string(v), &read, error) && AddRecipients(o, read, error);
}

bool Stages(JobOptions* o, std::string_view v, std::string* error) {
  std::vector<int32_t> stages;
  // Takes one number per pass: "1,4" stores 1, leaves "4", then stores 4 and ends. Order and
  // repeats are kept, and an empty value gives an empty list.
  while (!v.empty()) {
    const size_t comma = v.find(',');
    int32_t s;
    if (!ParseInt32(v.substr(0, comma), &s)) {
      *error = "'" + std::string(v.substr(0, comma)) + "' is not a stage number";
      return false;
    }
    stages.push_back(s);
    v = comma == std::string_view::npos ? std::string_view() : v.substr(comma + 1);
  }
  // Replaces the default list 0, 1, 2, 3 instead of adding to it.
  o->stages = stages;
  return true;
}

bool Variant(JobOptions* o, std::string_view v, std::string* error) {
  if (v == "A" || v == "a" || v == "B" || v == "b") {
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case: 'b' is 0x62 and becomes
    // 0x42, 'B'. The test above makes sure v[0] exists.
    o->variant = static_cast<char>(v[0] & ~0x20);
    return true;
  }
  *error = "'" + std::string(v) + "' is not a model variant (A or B)";
  return false;
}

// `field` may be a path such as host.copies, since it is pasted after `o->`.
#define KV_INT(field) \
  [](JobOptions* o, std::string_view v, std::string* e) { return Int(&o->field, v, e); }
#define KV_TEXT(field) \
  [](JobOptions* o, std::string_view v, std::string* e) { return Text(o->field, v, e); }

// Names are compared whole, so "--delay" does not catch "--delay-send", nor "--recipient"
// "--recipients". A new option needs an entry here and a line in PrintOptionsHelp, which is
// written by hand.
const Option kOptions[] = {
    {"--variant", true, Variant},
    {"--addon-dir", true,
     [](JobOptions* o, std::string_view v, std::string*) { return o->addonDir = v, true; }},
    {"--render", true,
     [](JobOptions* o, std::string_view v, std::string*) { return o->renderPath = v, true; }},
    {"--out", true,
     [](JobOptions* o, std::string_view v, std::string*) { return o->outPath = v, true; }},
    {"--job-name", true,
     [](JobOptions* o, std::string_view v, std::string* e) {
       return Bounded(&o->jobName, v, kMaxHostJobName, e);
     }},
    {"--job-mode", true, JobMode},
    {"--monitor", true, KV_INT(host.monitorEnabled)},
    {"--copies", true, KV_INT(host.copies)},
    {"--qty-flag", true, KV_INT(host.hostQtyFlag)},
    {"--count-a", true, KV_INT(host.hostCountA)},
    {"--output-tray", true, KV_INT(host.outputTray)},
    {"--qty-gate", true, KV_INT(host.hostQtyGate)},
    {"--option-b", true, KV_INT(host.hostOptionB)},
    {"--g4-offered", true, KV_INT(host.g4Offered)},
    {"--option-a", true, KV_INT(host.hostOptionA)},
    {"--fax-installed", true, KV_INT(host.faxInstalled)},
    {"--owner", true,
     [](JobOptions* o, std::string_view v, std::string* e) {
       return Bounded(&o->host.jobOwner, v, 31, e);
     }},
    {"--speed-dial-999", true, KV_INT(host.speedDial999)},
    {"--bypass", true, KV_INT(host.hostBypass)},
    {"--fax-job-type", true, KV_INT(faxDS.faxJobType)},
    {"--resolution", true, KV_INT(faxDS.resolution)},
    {"--tx-report", true, KV_INT(faxDS.txReport)},
    {"--tx-header", true, KV_INT(faxDS.txHeader)},
    {"--client-job-id", true, KV_TEXT(faxDS.clientJobId)},
    {"--user-id", true, KV_TEXT(faxDS.userId)},
    {"--hold-key", true, KV_TEXT(faxDS.holdKey)},
    {"--document-name", true, KV_TEXT(faxDS.documentName)},
    {"--delay", true, Delay},
    {"--delay-send", true, KV_INT(delaySend)},
    {"--delay-hour", true, KV_INT(delayHour)},
    {"--delay-minute", true, KV_INT(delayMinute)},
    {"--recipient", true, Recipient},
    {"--recipients", true, RecipientFile},
    {"--addon-id", true, KV_INT(addonId)},
    {"--arg7", true, KV_INT(gate)},
    {"--stages", true, Stages},
    {"--no-addon-entry", false,
     [](JobOptions* o, std::string_view, std::string*) { return o->noAddonEntry = true, true; }},
    {"--clock", true, Clock},
};

#undef KV_INT
#undef KV_TEXT

}  // namespace

OptionResult ParsePrintOption(const std::vector<std::string>& args, size_t* i, JobOptions* options,
                              std::string* error) {
  const std::string_view arg = args[*i];
  // The first '=' ends the name, so "--recipient=number=1" gives the value "number=1".
  const size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  for (const Option& opt : kOptions) {
    if (name != opt.name) continue;
    std::string_view value;
    // Kept apart from *i, which moves on success alone; after an error the caller's index still
    // points at the option.
    size_t next = *i + 1;
    if (!opt.takesValue) {
      if (equals != std::string_view::npos) {
        *error = std::string(name) + " takes no value";
        return OptionResult::kError;
      }
    } else if (equals != std::string_view::npos) {
      // May be empty: "--hold-key=" passes an empty text, which differs from a missing value.
      value = arg.substr(equals + 1);
    } else if (next < args.size()) {
      // The next argument is taken as it stands, even with a leading dash. That lets "--arg7 -1"
      // work, but "--copies --variant" makes "--variant" the value.
      value = args[next++];
    } else {
      *error = std::string(name) + " needs a value";
      return OptionResult::kError;
    }
    std::string why;
    if (!opt.apply(options, value, &why)) {
      *error = std::string(name) + ": " + why;
      return OptionResult::kError;
    }
    *i = next;
    return OptionResult::kTaken;
  }
  return OptionResult::kNotMine;
}

bool ParsePrintOptions(const std::vector<std::string>& args, JobOptions* options,
                       std::string* error) {
  // The loop has no step of its own: ParsePrintOption moves i past what it takes, and the other
  // two results return.
  for (size_t i = 0; i < args.size();) {
    const OptionResult r = ParsePrintOption(args, &i, options, error);
    if (r == OptionResult::kError) return false;
    if (r == OptionResult::kNotMine) {
      *error = "unknown option '" + args[i] + "'";
      return false;
    }
  }
  return true;
}

const char* PrintOptionsHelp() {
  return R"(  add-on:     --variant A|B  --addon-dir DIR  --render PATH (instead of DIR\KV<v>REN.DLL)
  output:     --out FILE (default: standard output, bytes as written)
  job:        --job-name TEXT (host job name, up to 255)  --job-mode print|secure|sample|fax|N
  settings:   --monitor N  --copies N  --qty-flag N  --count-a N  --output-tray N
  device:     --qty-gate N  --option-b N  --g4-offered N  --option-a N  --fax-installed N
              --owner TEXT (up to 31)  --speed-dial-999 N
  pass-thru:  --bypass N
  FaxDS:      --fax-job-type N  --resolution N  --tx-report N  --tx-header N
              --client-job-id TEXT  --user-id TEXT  --hold-key TEXT  --document-name TEXT
  schedule:   --delay H:MM (sets delay-send 1)  --delay-send N  --delay-hour N  --delay-minute N
  recipients: --recipient RECIPIENT (repeatable)  --recipients FILE (one RECIPIENT a line, # comments)
              RECIPIENT: key=value;... with keys name number mode kind mailbox mailbox-password
              station print-at-relay dests(=001,002,...) speed-dial fcode fcode-password
  callback:   --addon-id N  --arg7 N  --stages 0,1,2,3  --no-addon-entry  --clock H:MM:SS
)";
}
