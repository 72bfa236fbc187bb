// KVAREN.DLL and KVBREN.DLL as shipped, rendering two jobs at once on two threads, as the
// print spooler does: every job stream holds its own job's owner and fax numbers only.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/fixed_clock.h"
#include "host/print_job.h"
#include "host/recipient_text.h"
#include "host/render_host.h"

namespace {

constexpr int kRounds = 20000;

// A bad text is a non-fatal failure, so the test goes on with whatever the parser left in the
// recipient.
FaxRecipient R(const char* text) {
  FaxRecipient r;
  std::string error;
  EXPECT_TRUE(ParseRecipient(text, &r, &error)) << error;
  return r;
}

JobOptions FaxJob(const char* owner, std::vector<FaxRecipient> recipients) {
  JobOptions o;
  o.host.jobMode = 3;
  o.host.jobOwner = owner;
  o.recipients = std::move(recipients);
  return o;
}

// One job rendered over and over: stages 0 and 1, each round compared with the first.
struct Renderer {
  // Both renderers refer to one loaded add-on, so writable state kept inside the module would be
  // shared by the two threads. The job and the stream belong to each renderer.
  const RenderAddon& addon;
  HostJob job;
  JobStream stream;
  std::string first;
  int mismatches = 0;

  void Round() {
    stream.Clear();
    addon.Raise(job, stream, 0);
    addon.Raise(job, stream, 1);
  }
  // Spinning on the flag holds an early thread back until both exist, so that their rounds
  // overlap. The mismatch count needs no lock: its own thread writes it and the test reads it
  // after the join.
  void Run(const std::atomic<bool>& go) {
    while (!go.load()) std::this_thread::yield();
    for (int i = 0; i < kRounds; ++i) {
      Round();
      if (stream.bytes() != first) ++mismatches;
    }
  }
};

class RenderThreads : public testing::TestWithParam<char> {};

TEST_P(RenderThreads, TwoJobsAtOnceKeepTheirOwnNumbers) {
  RenderAddon addon;
  std::string error;
  ASSERT_TRUE(addon.Load(RenderAddonPath(KV_DELIVERABLES_DIR, GetParam()), &error)) << error;
  const ClockTime t{9, 5, 7};
  // The job comments carry the time, so with a running clock later rounds would differ from the
  // first for that reason alone.
  FixedClock clock(addon.module().module(), t, t);
  ASSERT_TRUE(clock.active());

  const JobOptions a =
      FaxJob("ana", {R("number=5551234;mode=1"),
                     R("number=0800-FLOWERS;kind=1;station=5;print-at-relay=1;dests=A12,B34")});
  const JobOptions b = FaxJob("bruno", {R("number=99887766;mode=2;fcode=77;fcode-password=12")});
  Renderer ra{addon, {}, JobStream(""), {}, 0};
  Renderer rb{addon, {}, JobStream(""), {}, 0};
  ASSERT_TRUE(BuildHostJob(a, addon.table(), &ra.job));
  ASSERT_TRUE(BuildHostJob(b, addon.table(), &rb.job));
  // The reference streams are rendered one after the other, before any thread starts.
  ra.Round();
  ra.first = ra.stream.bytes();
  rb.Round();
  rb.first = rb.stream.bytes();
  // Without these checks, two streams that were equally empty or wrong in every round would still
  // count no mismatch.
  ASSERT_NE(ra.first.find("ACCTUSER=\"@ana\""), std::string::npos) << ra.first;
  ASSERT_NE(ra.first.find("FAXNUM = 5551234{20}{32}\n"), std::string::npos) << ra.first;
  ASSERT_NE(rb.first.find("FAXNUM = 99887766{20}{34}{577}{612}\n"), std::string::npos) << rb.first;

  std::atomic<bool> go{false};
  std::thread ta([&] { ra.Run(go); });
  std::thread tb([&] { rb.Run(go); });
  go = true;
  ta.join();
  tb.join();
  EXPECT_EQ(ra.mismatches, 0) << "of " << kRounds << " headers of the first job";
  EXPECT_EQ(rb.mismatches, 0) << "of " << kRounds << " headers of the second job";
}

INSTANTIATE_TEST_SUITE_P(Variants, RenderThreads, testing::Values('A', 'B'));

}  // namespace
