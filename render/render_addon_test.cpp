// KVAREN.DLL and KVBREN.DLL as shipped, driven through the host stand-in: the whole job
// stream of every kind of job, byte for byte, under a fixed clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "common/addon_table.h"
#include "host/fixed_clock.h"
#include "host/print_job.h"
#include "host/recipient_text.h"
#include "host/render_host.h"

namespace {

std::string AddonPath(char variant) { return RenderAddonPath(KV_DELIVERABLES_DIR, variant); }

// Uses EXPECT because a fatal ASSERT cannot return from a function with a result. Bad recipient
// text therefore marks the test as failed, but the job still runs with whatever the parser left in
// `r`.
FaxRecipient R(const char* text) {
  FaxRecipient r;
  std::string error;
  EXPECT_TRUE(ParseRecipient(text, &r, &error)) << error;
  return r;
}

const char kStart[] =
    "@PJL COMMENT - Job started at \"Time 9:05:07\"\r\n"
    "@PJL JOBINFO ACCTUSER=\"@maria\"\r\n";
const char kEnd[] = "@PJL COMMENT - Job ended at \"Time 9:05:07\"\r\n";
// Stages 2 and 3 each write their own end comment.
const std::string kEnds = std::string(kEnd) + kEnd;
// Resolution fine, report on error, header on: the default image's options.
const char kFaxOptions[] =
    "@PJL ORBSND FAXRES = FINE\r\n"
    "@PJL ORBSND TXRPT = ONERROR\r\n"
    "@PJL ORBSND TXHDR = ON\n";

// Puts a fax job together in stream order: start lines, one line per recipient, options, then both
// end comments. There is no place for a quantity line because fax jobs never get one.
std::string Fax(const std::string& numberLines, const char* options = kFaxOptions) {
  return kStart + numberLines + options + kEnds;
}

// `setUp` runs on top of the basic job that Check prepares, so a case names only what differs from
// it.
struct Case {
  const char* what;
  std::function<void(JobOptions&)> setUp;
  std::string want;
};

// The parameter is the variant letter, so every case runs against both DLLs and must give the same
// bytes.
class RenderAddonJob : public testing::TestWithParam<char> {
 protected:
  // A job of stages 0 to 3 with owner "maria" at 9:05:07, changed by `c.setUp`.
  void Check(const Case& c) {
    JobOptions o;
    o.renderPath = AddonPath(GetParam());
    o.host.jobOwner = "maria";
    o.clock = ClockTime{9, 5, 7};
    // Called after the defaults are in place, so a case can override them too, as the empty owner
    // case does.
    c.setUp(o);
    std::string stream, error;
    // A fatal failure here leaves only Check; CheckAll goes on with the next case.
    ASSERT_TRUE(RunPrintJob(o, &stream, &error)) << error;
    EXPECT_EQ(stream, c.want) << c.what;
  }
  void CheckAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) Check(c);
  }
};

const char kLongJobName[] = "Microsoft Word - Relatorio anual de 2026.doc";

}  // namespace

// The held job lines come in a fixed order: user name, job name, hold key for secure print only,
// then the hold keyword, STORE for mode 1 and PROOF for mode 2.
TEST_P(RenderAddonJob, HeldJobs) {
  const std::string held = std::string(kStart) + "@PJL SET USERNAME=\"ana\"\r\n";
  CheckAll({
      {"secure print with a document name",
       [](JobOptions& o) {
         o.host.jobMode = 1;
         // A job name is given as well, to show that a document name takes precedence over it.
         o.jobName = kLongJobName;
         std::strcpy(o.faxDS.userId, "ana");
         std::strcpy(o.faxDS.holdKey, "1234");
         std::strcpy(o.faxDS.documentName, "Contrato.doc");
       },
       held +
           "@PJL SET JOBNAME=\"Contrato.doc\"\r\n"
           "@PJL SET HOLDKEY=\"1234\"\r\n"
           "@PJL SET HOLD=STORE\r\n" +
           kEnds},
      {"secure print without a document name takes 24 characters of the job name",
       [](JobOptions& o) {
         o.host.jobMode = 1;
         o.jobName = kLongJobName;
         std::strcpy(o.faxDS.userId, "ana");
         // The hold key is text, not a number: the leading zeros of "0007" must reach the stream.
         std::strcpy(o.faxDS.holdKey, "0007");
       },
       held +
           "@PJL SET JOBNAME=\"Microsoft Word - Relator\"\r\n"
           "@PJL SET HOLDKEY=\"0007\"\r\n"
           "@PJL SET HOLD=STORE\r\n" +
           kEnds},
      {"a short job name is taken whole",
       [](JobOptions& o) {
         o.host.jobMode = 1;
         o.jobName = "Memo";
         std::strcpy(o.faxDS.userId, "ana");
         std::strcpy(o.faxDS.holdKey, "1");
       },
       held +
           "@PJL SET JOBNAME=\"Memo\"\r\n"
           "@PJL SET HOLDKEY=\"1\"\r\n"
           "@PJL SET HOLD=STORE\r\n" +
           kEnds},
      {"secure print with an empty hold key still writes HOLDKEY",
       [](JobOptions& o) {
         o.host.jobMode = 1;
         o.jobName = "Memo";
         std::strcpy(o.faxDS.userId, "ana");
       },
       held +
           "@PJL SET JOBNAME=\"Memo\"\r\n"
           "@PJL SET HOLDKEY=\"\"\r\n"
           "@PJL SET HOLD=STORE\r\n" +
           kEnds},
      {"sample print: user and job name, no hold key",
       [](JobOptions& o) {
         o.host.jobMode = 2;
         o.jobName = kLongJobName;
         std::strcpy(o.faxDS.userId, "ana");
         // A key is set although none is expected, which proves that the mode leaves the line out
         // and not an empty field.
         std::strcpy(o.faxDS.holdKey, "1234");
       },
       held +
           "@PJL SET JOBNAME=\"Microsoft Word - Relator\"\r\n"
           "@PJL SET HOLD=PROOF\r\n" +
           kEnds},
      {"ordinary print: no mode lines", [](JobOptions& o) { o.host.jobMode = 0; }, kStart + kEnds},
      {"another job mode: no mode lines", [](JobOptions& o) { o.host.jobMode = 7; },
       kStart + kEnds},
  });
}

// The client id line needs both the monitor switch and a non-empty id; the next two cases each
// take one of them away. An empty owner, in contrast, still gets its line, with just the "@"
// between the quotes.
TEST_P(RenderAddonJob, OwnerAndDocumentMonitorId) {
  CheckAll({
      {"monitor on with an id",
       [](JobOptions& o) {
         // The id is written without quotes and follows the owner line. The job mode is left
         // alone, so the line does not depend on a held or fax job.
         o.host.monitorEnabled = 1;
         std::strcpy(o.faxDS.clientJobId, "17.4242");
       },
       kStart + std::string("@PJL JOBINFO JOBCLIENTID = 17.4242\r\n") + kEnds},
      {"monitor on without an id", [](JobOptions& o) { o.host.monitorEnabled = 1; },
       kStart + kEnds},
      {"monitor off with an id", [](JobOptions& o) { std::strcpy(o.faxDS.clientJobId, "17.4242"); },
       kStart + kEnds},
      {"empty owner", [](JobOptions& o) { o.host.jobOwner = ""; },
       "@PJL COMMENT - Job started at \"Time 9:05:07\"\r\n"
       "@PJL JOBINFO ACCTUSER=\"@\"\r\n" +
           kEnds},
  });
}

TEST_P(RenderAddonJob, FaxRecipients) {
  auto fax = [](std::vector<const char*> recipients) {
    // Captures the list by value because the returned function runs after `fax` has returned. The
    // pointers in it refer to string literals, which live as long as the program.
    return [recipients](JobOptions& o) {
      o.host.jobMode = 3;
      for (const char* s : recipients) o.recipients.push_back(R(s));
    };
  };
  // Groups follow the number in this order: relay, {20}, mode, mailbox, F code, F code password.
  // Relay station 5 with printing on and destinations 001, 002, A12 gives {1, 0005, 1, 0001, 0002,
  // 0A12} run together: the station and each destination are padded to four places. Mailbox 200
  // with password 1234 gives {4, 0200, 1234}. A speed dial entry drops all groups, even when a
  // mode and an F code are set. Letters become digits in the number only, so A12 keeps its A.
  CheckAll({
      {"no recipients: no fax lines at all", fax({}), kStart + kEnds},
      {"one recipient", fax({"number=5551234"}), Fax("@PJL ORBSND FAXNUM = 5551234{20}{30}\n")},
      {"three recipients: speed dial, relay, secure send with F code",
       fax({"number=12;speed-dial=1;mode=2;fcode=99",
            "number=0800-FAX;kind=1;station=5;print-at-relay=1;dests=001,002,A12",
            "number=3333-4444;mode=2;kind=4;mailbox=200;mailbox-password=1234;fcode=987;"
            "fcode-password=*#1"}),
       Fax("@PJL ORBSND FAXNUM = '12'\n"
           "@PJL ORBSND FAXNUM = 0800-329{100051000100020A12}{20}{30}\n"
           "@PJL ORBSND FAXNUM = 3333-4444{20}{34}{402001234}{5987}{6*#1}\n")},
      {"relay with one destination, station of one digit",
       fax({"number=1;kind=1;station=7;print-at-relay=0;dests=123"}),
       Fax("@PJL ORBSND FAXNUM = 1{1000700123}{20}{30}\n")},
      {"relay with 20 destinations",
       fax({"number=1;kind=1;station=42;print-at-relay=1;dests=001,002,003,004,005,006,007,"
            "008,009,010,011,012,013,014,015,016,017,018,019,020"}),
       Fax("@PJL ORBSND FAXNUM = 1{1004210001000200030004000500060007000800090010001100120013"
           "0014001500160017001800190020}{20}{30}\n")},
      {"mailbox id padded, with and without password",
       fax({"number=2;kind=4;mailbox=7;mailbox-password=0000", "number=3;kind=4;mailbox=15"}),
       Fax("@PJL ORBSND FAXNUM = 2{20}{30}{400070000}\n"
           "@PJL ORBSND FAXNUM = 3{20}{30}{40015}\n")},
      {"secure send without a mailbox id writes no group",
       fax({"number=3;kind=4;mailbox-password=1111"}), Fax("@PJL ORBSND FAXNUM = 3{20}{30}\n")},
      {"F code and password", fax({"number=4;fcode=12345678901234567890;fcode-password=0*#9"}),
       Fax("@PJL ORBSND FAXNUM = 4{20}{30}{512345678901234567890}{60*#9}\n")},
      {"communication modes 0, 1 and 2",
       fax({"number=5;mode=0", "number=5;mode=1", "number=5;mode=2"}),
       Fax("@PJL ORBSND FAXNUM = 5{20}{30}\n"
           "@PJL ORBSND FAXNUM = 5{20}{32}\n"
           "@PJL ORBSND FAXNUM = 5{20}{34}\n")},
      {"capital letters become keypad digits, small letters pass",
       fax({"number=0800-FLOWERS", "number=0800-flowers", "number=PQRS TUV WXYZ"}),
       Fax("@PJL ORBSND FAXNUM = 0800-3569377{20}{30}\n"
           "@PJL ORBSND FAXNUM = 0800-flowers{20}{30}\n"
           "@PJL ORBSND FAXNUM = 7777 888 9999{20}{30}\n")},
      {"an empty number still writes the groups", fax({"number=;mode=1"}),
       Fax("@PJL ORBSND FAXNUM = {20}{32}\n")},
  });
}

TEST_P(RenderAddonJob, FiftyRecipients) {
  // Every fourth recipient of each kind: ordinary (modes in turn), speed dial, relay send to
  // one destination, secure send; slot i's texts carry i, so a line out of place shows.
  auto four = [](int v) {
    // Works for values of up to four digits; a longer one would make the unsigned subtraction wrap
    // around. The callers pass at most 49.
    const std::string digits = std::to_string(v);
    return std::string(4 - digits.size(), '0') + digits;
  };
  const char* mode[] = {"{30}", "{32}", "{34}"};
  std::vector<std::string> texts;
  std::string want;
  for (int i = 0; i < 50; ++i) {
    // The range 100 to 149 keeps the width constant, so a destination always needs exactly one
    // leading zero.
    const std::string n = std::to_string(100 + i);  // three digits
    std::string line;
    switch (i % 4) {
      case 0:
        // This branch sees i = 0, 4, 8 and so on. As 4 leaves remainder 1 when divided by 3, i % 3
        // runs through 0, 1, 2 here and covers every mode.
        texts.push_back("number=55" + n + ";mode=" + std::to_string(i % 3));
        line = "55" + n + "{20}" + mode[i % 3];
        break;
      case 1:
        texts.push_back("number=" + n + ";speed-dial=1");
        line = "'" + n + "'";
        break;
      case 2:
        texts.push_back("number=66" + n + ";kind=1;station=" + std::to_string(i) + ";dests=" + n);
        // The two zeros are different things: the first is the print-at-relay digit, 0 because the
        // text does not set it, the second pads the destination to four places. For i = 2 the line
        // is 66102{1000200102}{20}{30}.
        line = "66" + n + "{1" + four(i) + "00" + n + "}{20}{30}";
        break;
      default:
        texts.push_back("number=77" + n + ";kind=4;mailbox=" + std::to_string(i));
        // No password is given, so the group ends after the padded mailbox: i = 3 gives {40003}.
        line = "77" + n + "{20}{30}{4" + four(i) + "}";
        break;
    }
    want += "@PJL ORBSND FAXNUM = " + line + "\n";
  }
  // Fifty entries fill the recipient block completely, so this also covers its last slot.
  Check({"fifty recipients of every kind",
         [texts](JobOptions& o) {
           o.host.jobMode = 3;
           for (const std::string& t : texts) o.recipients.push_back(R(t.c_str()));
         },
         Fax(want)});
}

TEST_P(RenderAddonJob, FaxOptionsAndSchedule) {
  // Adds one recipient before the case's own changes, since a fax job without recipients writes no
  // option lines at all.
  auto fax = [](std::function<void(JobOptions&)> more) {
    return [more](JobOptions& o) {
      o.host.jobMode = 3;
      o.recipients.push_back(R("number=9"));
      more(o);
    };
  };
  const std::string number = "@PJL ORBSND FAXNUM = 9{20}{30}\n";
  // The delay line appears only when delaySend is exactly 1, and the header is ON only when
  // txHeader is exactly 1; a 2 in either counts as off. Unlike the time in the start comment, the
  // delay time pads its hour: 9 and 5 give "09:05".
  CheckAll({
      {"send at 9:05",
       fax([](JobOptions& o) { o.delaySend = 1, o.delayHour = 9, o.delayMinute = 5; }),
       Fax(number,
           "@PJL ORBSND FAXRES = FINE\r\n@PJL ORBSND TXRPT = ONERROR\r\n"
           "@PJL ORBSND TXHDR = ON\n@PJL ORBSND DELAYSEND = 09:05\n")},
      {"send at 14:00",
       fax([](JobOptions& o) { o.delaySend = 1, o.delayHour = 14, o.delayMinute = 0; }),
       Fax(number,
           "@PJL ORBSND FAXRES = FINE\r\n@PJL ORBSND TXRPT = ONERROR\r\n"
           "@PJL ORBSND TXHDR = ON\n@PJL ORBSND DELAYSEND = 14:00\n")},
      {"a time without delaySend 1 is not written",
       fax([](JobOptions& o) { o.delaySend = 2, o.delayHour = 14, o.delayMinute = 30; }),
       Fax(number)},
      {"normal, always, no header", fax([](JobOptions& o) {
         // The report value is an index into keywords and not a switch: 0 gives ON, 1 gives
         // ONERROR and 2 gives OFF.
         o.faxDS.resolution = 0, o.faxDS.txReport = 0, o.faxDS.txHeader = 0;
       }),
       Fax(number,
           "@PJL ORBSND FAXRES = NORMAL\r\n@PJL ORBSND TXRPT = ON\r\n"
           "@PJL ORBSND TXHDR = OFF\n")},
      {"superfine, no report",
       fax([](JobOptions& o) { o.faxDS.resolution = 2, o.faxDS.txReport = 2; }),
       Fax(number,
           "@PJL ORBSND FAXRES = SUPERFINE\r\n@PJL ORBSND TXRPT = OFF\r\n"
           "@PJL ORBSND TXHDR = ON\n")},
      {"ultrafine, header value other than 1",
       fax([](JobOptions& o) { o.faxDS.resolution = 3, o.faxDS.txHeader = 2; }),
       Fax(number,
           "@PJL ORBSND FAXRES = ULTRAFINE\r\n@PJL ORBSND TXRPT = ONERROR\r\n"
           "@PJL ORBSND TXHDR = OFF\n")},
  });
}

// The quantity line needs the host's quantity gate to be exactly 1 and a job that is not a fax.
// Beyond that one reason is enough: sample print, the quantity flag, option A with a count above 0
// and one copy, or option B with the side tray and one copy. The flag and sample print accept more
// copies, so three sample copies give QTY=3.
TEST_P(RenderAddonJob, CollatedQuantityRules) {
  struct Rule {
    const char* what;
    // `gate` is the host's quantity setting here, not the callback's seventh argument, which stays
    // at its default in these cases.
    int32_t mode, gate, flag, optionA, countA, optionB, tray, copies;
    bool written;
  };
  // Most of the false rows change a single value of a row that writes the line, so a failure
  // points at the condition that broke. In the ungated sample print and the fax row every other
  // reason holds, to show that none of them outweighs the missing gate or the fax mode.
  const Rule rules[] = {
      {"sample print under the gate", 2, 1, 0, 0, 0, 0, 0, 3, true},
      {"sample print without the gate", 2, 0, 1, 1, 1, 1, 1, 1, false},
      {"quantity flag", 0, 1, 1, 0, 0, 0, 0, 5, true},
      {"quantity flag, gate not 1", 0, 2, 1, 0, 0, 0, 0, 5, false},
      {"option A, count above 0, one copy", 1, 1, 0, 1, 2, 0, 0, 1, true},
      {"option A, count 0", 0, 1, 0, 1, 0, 0, 0, 1, false},
      {"option A, two copies", 0, 1, 0, 1, 2, 0, 0, 2, false},
      {"option B, side tray, one copy", 0, 1, 0, 0, 0, 1, 1, 1, true},
      {"option B, centre tray", 0, 1, 0, 0, 0, 1, 0, 1, false},
      {"option B, side tray, two copies", 0, 1, 0, 0, 0, 1, 1, 2, false},
      {"gate alone", 0, 1, 0, 0, 0, 0, 0, 1, false},
      {"fax never, whatever holds", 3, 1, 1, 1, 1, 1, 1, 1, false},
  };
  for (const Rule& r : rules) {
    std::string mode;
    // User and key stay empty in these cases, yet their lines are still expected, with nothing
    // between the quotes.
    if (r.mode == 1)
      mode =
          "@PJL SET USERNAME=\"\"\r\n@PJL SET JOBNAME=\"Doc\"\r\n"
          "@PJL SET HOLDKEY=\"\"\r\n@PJL SET HOLD=STORE\r\n";
    if (r.mode == 2)
      mode =
          "@PJL SET USERNAME=\"\"\r\n@PJL SET JOBNAME=\"Doc\"\r\n"
          "@PJL SET HOLD=PROOF\r\n";
    if (r.mode == 3) mode = std::string("@PJL ORBSND FAXNUM = 1{20}{30}\n") + kFaxOptions;
    // The line ends in a bare line feed, unlike the held job lines before it, and comes after all
    // mode lines.
    const std::string qty =
        r.written ? "@PJL SET QTY=" + std::to_string(r.copies) + "\n" : std::string();
    Check({r.what,
           [&r](JobOptions& o) {
             // The lambda may hold `r` by reference because Check runs it before returning.
             o.jobName = "Doc";
             o.host.jobMode = r.mode;
             o.host.hostQtyGate = r.gate;
             o.host.hostQtyFlag = r.flag;
             o.host.hostOptionA = r.optionA;
             o.host.hostCountA = r.countA;
             o.host.hostOptionB = r.optionB;
             o.host.outputTray = r.tray;
             o.host.copies = r.copies;
             // Without a recipient the job would write no fax lines and the expected text would
             // not match.
             if (r.mode == 3) o.recipients.push_back(R("number=1"));
           },
           kStart + mode + qty + kEnds});
  }
}

TEST_P(RenderAddonJob, CallsThatWriteNothingOrOnlyTheEnd) {
  // Sets up a job that would write held job lines and a quantity in stage 1, so an empty stream
  // means the call was turned away and not that there was nothing to write. hostQtyGate belongs to
  // the settings; `o.gate` below is argument 7.
  auto secure = [](JobOptions& o) {
    o.host.jobMode = 1;
    o.host.hostQtyGate = 1;
    o.host.hostQtyFlag = 1;
  };
  // The refusals differ in reach. Argument 7 silences only stages 0 and 1, so both end comments
  // remain; a wrong id or a missing entry stops all four stages and leaves the stream empty.
  CheckAll({
      {"argument 7 non-zero: stages 0 and 1 write nothing, 2 and 3 the end",
       [secure](JobOptions& o) { secure(o), o.gate = 1; }, kEnds},
      {"argument 7 negative", [secure](JobOptions& o) { secure(o), o.gate = -5; }, kEnds},
      {"wrong add-on id", [secure](JobOptions& o) { secure(o), o.addonId = 1387; }, ""},
      {"no entry with id 1388", [secure](JobOptions& o) { secure(o), o.noAddonEntry = true; }, ""},
      {"stage 4 and above, negative stages",
       [secure](JobOptions& o) {
         // Replaces the whole list of stages, so none of the four that write is called.
         secure(o), o.stages = {4, 5, 100, -1};
       },
       ""},
      {"stage 3 alone", [secure](JobOptions& o) { secure(o), o.stages = {3}; }, kEnd},
  });
}

INSTANTIATE_TEST_SUITE_P(BothVariants, RenderAddonJob, testing::Values('A', 'B'),
                         [](const testing::TestParamInfo<char>& info) {
                           // Names each instance after its DLL, such as KVAREN, instead of by a
                           // bare index.
                           return std::string("KV") + info.param + "REN";
                         });

// The clock: the graphics engine's query when gdi32 offers it, else the local time.
class RenderAddonClock : public testing::TestWithParam<char> {
 protected:
  // The table has to be added to the job before a stage is raised, or the callback finds no entry
  // with its id and writes nothing. A fatal failure here keeps the test body from running.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(addon_.Load(AddonPath(GetParam()), &error)) << error;
    ASSERT_TRUE(job_.AddAddon(addon_.table()));
  }
  std::string StartComment() {
    // A new stream for every call, so the count of six writes also holds when a test calls this in
    // a loop.
    JobStream stream("Doc");
    addon_.Raise(job_, stream, 0);
    // Start comment, time, its end, owner line start, owner, its end: one call each, each
    // with the constant 1.
    EXPECT_EQ(stream.calls().size(), 6u);
    for (const JobStream::Call& call : stream.calls()) EXPECT_EQ(call.one, 1);
    const std::string all = stream.bytes();
    // The 2 keeps the line end in the result. Without any line end, npos + 2 wraps to 1 and at
    // most one character comes back, which fails the caller's comparison.
    return all.substr(0, all.find("\r\n") + 2);
  }
  // Declared before job_, so the job that was given this add-on's table is destroyed first.
  RenderAddon addon_;
  HostJob job_;
};

TEST_P(RenderAddonClock, TakesTheGraphicsEngineTimeWhenOffered) {
  // The two times differ, so the text alone tells which source was read; the counters then show
  // that the local time was not even asked for.
  FixedClock clock(addon_.module().module(), ClockTime{9, 5, 7}, ClockTime{23, 59, 59});
  ASSERT_TRUE(clock.active());
  EXPECT_EQ(StartComment(), "@PJL COMMENT - Job started at \"Time 9:05:07\"\r\n");
  EXPECT_EQ(clock.engineLookups(), 1);
  EXPECT_EQ(clock.localTimeCalls(), 0);
}

TEST_P(RenderAddonClock, FallsBackToTheLocalTimeWithoutTheEngine) {
  // Covers the padding: the hour is written as it is, minutes and seconds with two digits, so nine
  // seconds past midnight reads 0:00:09.
  const ClockTime times[] = {{14, 0, 0}, {0, 0, 9}, {9, 5, 7}};
  const char* want[] = {"Time 14:00:00", "Time 0:00:09", "Time 9:05:07"};
  for (int i = 0; i < 3; ++i) {
    // Passing nullopt makes the engine query unavailable. Each round has its own clock with its
    // own counters, and every round expects one lookup although the DLL stays loaded, so the
    // add-on must not remember an earlier result.
    FixedClock clock(addon_.module().module(), std::nullopt, times[i]);
    ASSERT_TRUE(clock.active());
    EXPECT_EQ(StartComment(), std::string("@PJL COMMENT - Job started at \"") + want[i] + "\"\r\n");
    EXPECT_EQ(clock.engineLookups(), 1);
    EXPECT_EQ(clock.localTimeCalls(), 1);
  }
}

TEST_P(RenderAddonClock, UnpatchedClockGivesTheTimeOfDay) {
  // Wine's gdi32 has no EngQueryLocalTime, so there the add-on reads the local time; on a
  // system that has it, the engine's local time is the same clock.
  SYSTEMTIME before, after;
  // The add-on's reading is bracketed by one taken before and one after. All three are compared in
  // whole seconds, hence the inclusive bounds below.
  GetLocalTime(&before);
  const std::string comment = StartComment();
  GetLocalTime(&after);
  // Starting at -1 keeps a failed parse from looking like midnight in the failure message.
  int h = -1, m = -1, s = -1;
  ASSERT_EQ(
      std::sscanf(comment.c_str(), "@PJL COMMENT - Job started at \"Time %d:%d:%d\"", &h, &m, &s),
      3)
      << comment;
  // Seconds of the day start again at midnight: with 23 before and 0 after, no value could meet
  // both bounds.
  if (before.wHour > after.wHour) GTEST_SKIP() << "midnight passed during the test";
  // For example 9:05:07 is 32400 + 300 + 7 = 32707.
  const int at = h * 3600 + m * 60 + s;
  EXPECT_GE(at, before.wHour * 3600 + before.wMinute * 60 + before.wSecond) << comment;
  EXPECT_LE(at, after.wHour * 3600 + after.wMinute * 60 + after.wSecond) << comment;
}

INSTANTIATE_TEST_SUITE_P(BothVariants, RenderAddonClock, testing::Values('A', 'B'),
                         [](const testing::TestParamInfo<char>& info) {
                           return std::string("KV") + info.param + "REN";
                         });

TEST(RenderAddonTable, DeclaresTheFaxBlocksAndTheWriteCallbackOnly) {
  for (char variant : {'A', 'B'}) {
    AddonModule m;
    std::string error;
    ASSERT_TRUE(m.Load(AddonPath(variant), &error)) << error;
    // Only the first seven words are listed. 88 is the table's own size, 22 words of 4 bytes; 172
    // and 11816 are the sizes of FaxDS and FaxSS, and the 0 between them says that there is no
    // second block.
    const uint32_t want[22] = {1235, 88, 1, 1388, 172, 0, 11816};
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(m.Slot(slot), want[slot]) << slot;
    // The words are addresses within this process, because the DLL is loaded into it, so the
    // defaults can be read directly.
    const void* ds = reinterpret_cast<const void*>(static_cast<uintptr_t>(m.Slot(7)));
    const void* ss = reinterpret_cast<const void*>(static_cast<uintptr_t>(m.Slot(9)));
    ASSERT_NE(ds, nullptr);
    ASSERT_NE(ss, nullptr);
    // Compares contents and not addresses, since the table points at the image inside the DLL.
    EXPECT_EQ(std::memcmp(ds, &DefaultFaxDS, sizeof(FaxDS)), 0);
    EXPECT_EQ(std::memcmp(ss, &DefaultFaxSS, sizeof(FaxSS)), 0);
    EXPECT_EQ(m.Slot(8), 0u);
    for (int slot = 10; slot < 22; ++slot) {
      // Word 16 is byte 64 of the table, the write callback. It is the only function declared, so
      // every other word from 10 on must be zero.
      if (slot == 16) {
        EXPECT_NE(m.Slot(slot), 0u);
      } else {
        EXPECT_EQ(m.Slot(slot), 0u) << slot;
      }
    }
    // Exactly one export, under its plain name.
    EXPECT_NE(GetProcAddress(m.module(), "GetFuncTable"), nullptr);
    // "GetFuncTable@0" is the decorated stdcall name, with the bytes of arguments after the "@"; a
    // host asking for the plain name would not find it.
    EXPECT_EQ(GetProcAddress(m.module(), "GetFuncTable@0"), nullptr);
  }
}

namespace {
// Pushes nine 32-bit arguments, calls `fn` and returns how far the stack pointer moved over
// the call: 0 when the callee removes its arguments, 36 when it leaves them to the caller.
uint32_t StackLeftOver(const void* fn, const uint32_t (&args)[9]) {
  uint32_t moved;
  // ESI keeps the old stack pointer because a callee must preserve it. The arguments are pushed
  // from args[8] down to args[0], so the first one ends up on top of the stack. After the call the
  // difference is taken, 9 * 4 = 36 bytes if nothing was removed, and ESP is restored either way.
  // The inputs sit in EBX and EDI, which also survive the call and do not depend on the moving
  // stack pointer. This builds only for 32-bit x86.
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "pushl 32(%2)\n\tpushl 28(%2)\n\tpushl 24(%2)\n\tpushl 20(%2)\n\tpushl 16(%2)\n\t"
      "pushl 12(%2)\n\tpushl 8(%2)\n\tpushl 4(%2)\n\tpushl 0(%2)\n\t"
      "call *%1\n\t"
      "movl %%esi, %0\n\t"
      "subl %%esp, %0\n\t"
      "movl %%esi, %%esp\n\t"
      : "=&a"(moved)
      : "b"(fn), "D"(args)
      : "ecx", "edx", "esi", "memory", "cc");
  return moved;
}
// Loses nothing, as pointers are 32 bits wide in the process that the assembly above needs.
uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
}  // namespace

// A call through a typed pointer would let the compiler assume the convention, so the stack is
// measured around a raw call. Leftover arguments would unbalance the stack of a host that expects
// the callee to pop them.
TEST(RenderAddonCallback, RemovesItsNineArgumentsItself) {
  for (char variant : {'A', 'B'}) {
    RenderAddon addon;
    std::string error;
    ASSERT_TRUE(addon.Load(AddonPath(variant), &error)) << error;
    HostJob job;
    ASSERT_TRUE(job.AddAddon(addon.table()));
    JobStream stream("Doc");
    // In the order of the callback's parameters: id 1388, stage 2 and gate 0 in the middle, zeros
    // for the two unused ones. Stage 2 needs only the time to write its text.
    const uint32_t args[9] = {Address(job.context()),
                              Address(stream.context()),
                              Address(job.settings()),
                              0,
                              1388,
                              2,
                              0,
                              Address(job.faxDS()),
                              0};
    // Taken from the table because the DLL does not export the callback by name.
    const void* callback = reinterpret_cast<const void*>(
        static_cast<uintptr_t>(addon.module().Slot(kSlotWriteCallback)));
    EXPECT_EQ(StackLeftOver(callback, args), 0u) << variant;
    // The call arrived: stage 2 wrote its end comment.
    EXPECT_EQ(stream.bytes().rfind("@PJL COMMENT - Job ended at \"Time ", 0), 0u) << variant;
  }
}
