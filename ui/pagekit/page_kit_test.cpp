// The page support layer on real windows: message keys, dispatch to the handler table,
// page data under its property, block access, change, commit and the host's messages.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
// clang-format on

#include "ui/pagekit/page_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testing/iat_hook.h"
#include "ui/pagekit/host_page.h"

namespace {

const wchar_t* QPanel() { return L"QPANEL"; }
// Without a currentHelpIds hook the layer sees a null help table.
const PageKitHooks kHooks = {QPanel, nullptr, nullptr};

std::vector<PageMessage> gSeen;
// Returns 7, which is neither TRUE nor FALSE, so a test can tell the handler's own result from one
// the layer made.
INT_PTR Record(HWND, const PageMessage& m) {
  gSeen.push_back(m);
  return 7;
}
// Drawing an item and erasing the background are left out; the tests use them as messages without
// a handler.
const PageHandlerEntry kHandlers[] = {{kPageInit, Record},
                                      {kPageCommand, Record},
                                      {kPageSetActive, Record},
                                      {kPageApply, Record},
                                      {kPageDestroy, Record}};

// A parent window that records what its page tells it.
std::vector<UINT> gParentMessages;
// Keeps only PSM_CHANGED, so creation and other window traffic does not disturb the comparison.
LRESULT CALLBACK ParentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == PSM_CHANGED) gParentMessages.push_back(msg);
  return DefWindowProcW(w, msg, wp, lp);
}

// The 5 is the number of entries in kHandlers and must follow the table when it changes.
INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
  return PageDispatch(page, msg, wp, lp, kHandlers, 5);
}

// A child dialog from an in-memory template, created with `psp` as its page.
HWND MakePage(HWND parent, PROPSHEETPAGEW* psp) {
  // The three zero words after the template mean no menu, the standard dialog class and no title.
  struct {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tpl = {{WS_CHILD, 0, 0, 0, 0, 100, 50}, 0, 0, 0};
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, parent, PageProc,
                                    reinterpret_cast<LPARAM>(psp));
}

// Gives each test a live child dialog whose host page points to a sheet with two 64-byte records.
// The page is created last, since its initialisation already reads the host page through psp_.
class PageKit : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPageKitHooks(&kHooks);
    // Cleared before the page exists, so that its initialisation is the first message recorded.
    gSeen.clear();
    gParentMessages.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PageKitTestParent";
    // The class stays registered after the first test; later calls fail for that reason, and the
    // result is not checked.
    RegisterClassW(&wc);
    parent_ = CreateWindowW(L"PageKitTestParent", L"", WS_OVERLAPPED, 0, 0, 200, 100, nullptr,
                            nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent_, nullptr);
    edited_.assign(64, 0);
    caller_.assign(64, 0);
    // Both records are 64 bytes, the blocks start at 8, 0 and 32, and no commit has happened yet.
    sheet_ = {edited_.data(), caller_.data(), 64, {8, 0, 32}, 0};
    host_ = {&sheet_, nullptr, HostAnswer};
    psp_.lParam = reinterpret_cast<LPARAM>(&host_);
    page_ = MakePage(parent_, &psp_);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(page_)) DestroyWindow(page_);
    DestroyWindow(parent_);
  }
  static LRESULT HostAnswer(KitHostPage*, HWND, UINT msg, WPARAM wp, LPARAM) {
    // Depends on both message and wParam, so a right answer shows that both arrived: 4591 with
    // wParam 1 gives 4592.
    return static_cast<LRESULT>(msg + wp);
  }

  HWND parent_ = nullptr, page_ = nullptr;
  std::vector<uint8_t> edited_, caller_;
  KitSheet sheet_{};
  KitHostPage host_{};
  PROPSHEETPAGEW psp_{};
};

}  // namespace

TEST(PageKeyOf, WindowMessagesAndSheetNotificationsHaveTheirKeys) {
  const struct {
    UINT message;
    UINT code;  // for WM_NOTIFY
    int key;
  } cases[] = {
      {WM_INITDIALOG, 0, 0},
      {WM_DRAWITEM, 0, 1},
      {WM_MEASUREITEM, 0, 2},
      {WM_COMMAND, 0, 3},
      {WM_PAINT, 0, 4},
      {WM_ERASEBKGND, 0, 5},
      {WM_DESTROY, 0, 11},
      {WM_NOTIFY, static_cast<UINT>(PSN_SETACTIVE), 6},
      {WM_NOTIFY, static_cast<UINT>(PSN_KILLACTIVE), 7},
      {WM_NOTIFY, static_cast<UINT>(PSN_QUERYCANCEL), 7},
      {WM_NOTIFY, static_cast<UINT>(PSN_APPLY), 8},
      {WM_NOTIFY, static_cast<UINT>(PSN_RESET), 10},
      {WM_NOTIFY, static_cast<UINT>(PSN_HELP), -1},
      {WM_TIMER, 0, -1},
  };
  for (const auto& c : cases) {
    // Every case gets a header, but only WM_NOTIFY has its code read.
    NMHDR header{nullptr, 0, c.code};
    EXPECT_EQ(PageKeyOf(c.message, reinterpret_cast<LPARAM>(&header)), c.key) << c.message;
  }
  // A notification without a header has no code to read and gets no key.
  EXPECT_EQ(PageKeyOf(WM_NOTIFY, 0), -1);
}

TEST_F(PageKit, MessagesReachTheirHandlersAndMissingOnesAreLeftAlone) {
  ASSERT_EQ(gSeen.size(), 1u);  // initialisation
  EXPECT_EQ(gSeen[0].key, kPageInit);
  EXPECT_EQ(GetPropW(page_, L"PX_UI_PS"), &host_);

  gSeen.clear();
  // Called directly, because through SendMessageW the dialog manager would return DWLP_MSGRESULT
  // instead of the handler's 7.
  EXPECT_EQ(PageDispatch(page_, WM_COMMAND, MAKEWPARAM(211, BN_CLICKED), 0, kHandlers, 5), 7);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].controlId, 211);
  EXPECT_EQ(gSeen[0].notifyCode, BN_CLICKED);

  gSeen.clear();
  EXPECT_EQ(PageDispatch(page_, WM_ERASEBKGND, 0, 0, kHandlers, 5), FALSE);
  EXPECT_EQ(PageDispatch(page_, WM_DRAWITEM, 0, 0, kHandlers, 5), FALSE);
  EXPECT_TRUE(gSeen.empty());

  // A leftover value of 99 shows that the 0 found below was set by the dispatch.
  SetWindowLongPtrW(page_, DWLP_MSGRESULT, 99);
  NMHDR header{parent_, 0, static_cast<UINT>(PSN_SETACTIVE)};
  EXPECT_EQ(PageDispatch(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), kHandlers, 5), 7);
  EXPECT_EQ(GetWindowLongPtrW(page_, DWLP_MSGRESULT), 0);  // the page accepts activation
}

TEST_F(PageKit, PageDataIsZeroedAttachedOnceAndGivesTheEditedBlocks) {
  PageData* data = CreatePageData(page_, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(GetPropW(page_, L"QPANEL"), nullptr);
  uint32_t area;
  std::memcpy(&area, PageArea(data), 4);
  EXPECT_EQ(area, 0u);
  void* blocks[3];
  ASSERT_TRUE(GetPageBlocks(data, blocks));
  EXPECT_EQ(blocks[0], edited_.data() + 8);
  EXPECT_EQ(blocks[2], edited_.data() + 32);
  // Balances the lock that CreatePageData returned with.
  UnlockPageData(page_);
  EXPECT_EQ(CreatePageData(page_, 4), nullptr);  // one block per page
  EXPECT_NE(LockPageData(page_), nullptr);
  UnlockPageData(page_);
}

TEST_F(PageKit, DestroyRemovesThePageDataAndTheHostsProperty) {
  ASSERT_NE(CreatePageData(page_, 4), nullptr);
  UnlockPageData(page_);
  // Dispatched without destroying the window, so its properties can still be queried; the real
  // WM_DESTROY in TearDown then finds nothing left to free.
  PageDispatch(page_, WM_DESTROY, 0, 0, kHandlers, 5);
  EXPECT_EQ(gSeen.back().key, kPageDestroy);  // the add-on's handler ran first
  EXPECT_EQ(GetPropW(page_, L"QPANEL"), nullptr);
  EXPECT_EQ(GetPropW(page_, L"PX_UI_PS"), nullptr);
}

static HGLOBAL WINAPI NoMemory(UINT, SIZE_T) { return nullptr; }

TEST_F(PageKit, WithoutMemoryThereIsNoPageDataAndNothingAttached) {
  ScopedImportPatch patch(GetModuleHandleW(nullptr), "kernel32.dll", "GlobalAlloc",
                          reinterpret_cast<void*>(&NoMemory));
  // If the patch had not taken hold, the real allocation would succeed and the failure path would
  // stay untested.
  ASSERT_TRUE(patch.active());
  EXPECT_EQ(CreatePageData(page_, 4), nullptr);
  EXPECT_EQ(GetPropW(page_, L"QPANEL"), nullptr);
  EXPECT_EQ(LockPageData(page_), nullptr);
}

TEST_F(PageKit, WithoutTheAddonsHooksThereIsNoPageData) {
  // Without hooks the property name is empty, so both calls return before they look at the window.
  SetPageKitHooks(nullptr);
  EXPECT_EQ(CreatePageData(page_, 4), nullptr);
  EXPECT_EQ(LockPageData(page_), nullptr);
  SetPageKitHooks(&kHooks);
}

TEST_F(PageKit, ChangedTellsTheParentAndCommitCopiesTheEditedRecord) {
  MarkPageChanged(page_);
  // The change is sent, not posted, so the parent has recorded it by now.
  EXPECT_EQ(gParentMessages, std::vector<UINT>{PSM_CHANGED});
  // Byte 8 is the start of the first block and byte 63 the last of the record, so a copy that
  // stops short shows up.
  edited_[8] = 3;
  edited_[63] = 9;
  SetWindowLongPtrW(page_, DWLP_MSGRESULT, 99);
  CommitPage(page_);
  EXPECT_EQ(caller_, edited_);
  EXPECT_EQ(sheet_.commits, 1);
  EXPECT_EQ(GetWindowLongPtrW(page_, DWLP_MSGRESULT), PSNRET_NOERROR);
}

TEST_F(PageKit, TheHostsMessagesGoToItsPageObject) {
  // Goes through the real dialog procedure, so the host's answer has to come back by way of
  // DWLP_MSGRESULT.
  EXPECT_EQ(SendMessageW(page_, kHostMessageA, 1, 0), static_cast<LRESULT>(kHostMessageA + 1));
  EXPECT_EQ(SendMessageW(page_, kHostMessageB, 2, 0), static_cast<LRESULT>(kHostMessageB + 2));
  EXPECT_TRUE(gSeen.size() == 1);  // no handler saw them
}
