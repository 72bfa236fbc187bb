// The speed-dial import through the real import program: a starting window of this test
// starts KVAIMP.EXE with a result path, the test drives its dialogs as a user would, and the
// starting window receives the command and the result file.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "import/speeddial/speeddial_ids.h"
#include "testing/uidriver/uidriver.h"

namespace ud = ui_driver;

namespace {

const wchar_t kRunCaption[] = L"Importar Dados do Destinat\u00e1rio do Fax";
const wchar_t kConfirmCaption[] =
    L"Importar Dados do Destinat\u00e1rio do Fax - Confirma\u00e7\u00e3o";
const wchar_t kFileCaption[] = L"Importar Arquivo EWS-CSV da Discagem R\u00e1pida";
const wchar_t kSpeedDialSource[] = L"Dados da Discagem R\u00e1pida EWS-CSV";
constexpr int kSourceCombo = 1056;
constexpr int kConfirmRejectedLabel = 1055;
constexpr int kConfirmEvaluated = 1003;
constexpr int kConfirmRejected = 1004;
constexpr int kConfirmValid = 1005;
constexpr int kConfirmHeading = 1002;
constexpr int kConfirmList = 1001;

std::string WindowsPath(std::string p) {
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

const std::string kFixture = WindowsPath(KV_TESTDATA "\\speeddial_export.csv");
const std::string kProgram = WindowsPath(KV_DELIVERABLES_DIR "\\KVAIMP.EXE");

// The window that starts the program, on a thread of its own so that it answers the
// program's calls (enable, foreground) while the test drives the program's dialogs.
class StartingWindow {
 public:
  explicit StartingWindow(bool withRecipientList) {
    thread_ = std::thread([this, withRecipientList] { Run(withRecipientList); });
    while (hwnd_.load() == nullptr) Sleep(5);
  }
  ~StartingWindow() {
    PostMessageW(hwnd_.load(), WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return hwnd_.load(); }
  // The WM_COMMAND ids the window has received.
  std::vector<int> Commands() {
    std::vector<int> out;
    for (int i = 0; i < commandCount_.load(); ++i) out.push_back(commands_[i]);
    return out;
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<StartingWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_COMMAND && self != nullptr && lp == 0 && self->commandCount_.load() < 8) {
      self->commands_[self->commandCount_.load()] = LOWORD(wp);
      ++self->commandCount_;
      return 0;
    }
    if (msg == WM_CLOSE) {
      DestroyWindow(w);
      return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, msg, wp, lp);
  }

  void Run(bool withRecipientList) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SpeedDialStartingWindow";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"Destinat\u00e1rios de teste",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                             wc.hInstance, nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (withRecipientList)
      CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 5, 5, 100, 100, w,
                      reinterpret_cast<HMENU>(1008), wc.hInstance, nullptr);
    SetForegroundWindow(w);
    hwnd_ = w;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }

  std::thread thread_;
  std::atomic<HWND> hwnd_{nullptr};
  int commands_[8] = {};
  std::atomic<int> commandCount_{0};
};

std::string ResultPath(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string path = std::string(temp) + name;
  DeleteFileA(path.c_str());
  return path;
}

// Starts the program from the starting window's point of view (it is in the foreground).
HANDLE StartProgram(const std::string& resultPath) {
  std::string command = "\"" + kProgram + "\" " + resultPath;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    ADD_FAILURE() << "cannot start " << kProgram;
    return nullptr;
  }
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

void ExpectEnds(HANDLE process) {
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << "the program did not end";
  CloseHandle(process);
}

// Chooses the speed-dial source in dialog 116.
void ChooseSpeedDialSource() {
  HWND source = ud::WaitForWindow(kRunCaption);
  ASSERT_NE(source, nullptr);
  const auto items = ud::ListItems(source, kSourceCombo);
  int index = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == kSpeedDialSource) index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  ud::SelectListItem(source, kSourceCombo, index);
  ud::Click(source, IDOK);
}

void Pick(HWND dlg, const wchar_t* number) {
  const auto items = ud::ListItems(dlg, IDC_SD_AVAILABLE);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == number) return ud::SelectListItem(dlg, IDC_SD_AVAILABLE, static_cast<int>(i));
  ADD_FAILURE() << "no speed-dial number " << std::string(number, number + wcslen(number));
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
}

void Put(std::vector<unsigned char>& b, size_t at, const std::string& text) {
  std::memcpy(b.data() + at, text.data(), text.size());
}
void PutInt(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

bool WaitForCommand(StartingWindow& w, int command) {
  return ud::WaitUntil(
      [&] {
        const auto c = w.Commands();
        return !c.empty() && c.back() == command;
      },
      10000, "the command from the import program");
}

}  // namespace

TEST(SpeedDialProgram, ExportPickedConfirmedAndWrittenAsRecords) {
  StartingWindow starter(true);
  const std::string result = ResultPath("speeddial_result.bin");
  HANDLE program = StartProgram(result);
  ChooseSpeedDialSource();
  ud::AnswerFileDialog(kFileCaption, Wide(kFixture));

  const std::wstring caption =
      L"Importa\u00e7\u00e3o CSV da Discagem R\u00e1pida - " + Wide(kFixture);
  HWND dlg = ud::WaitForWindow(caption.c_str());
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(ud::ListItems(dlg, IDC_SD_AVAILABLE),
            (std::vector<std::wstring>{L"1", L"11", L"2", L"20", L"21", L"3"}));
  // The same number twice is added once, without a word.
  Pick(dlg, L"11");
  ud::Click(dlg, IDC_SD_ADD);
  ud::Click(dlg, IDC_SD_ADD);
  ud::ExpectNoMessageBox();
  Pick(dlg, L"3");
  ud::Click(dlg, IDC_SD_ADD);
  Pick(dlg, L"2");
  ud::Click(dlg, IDC_SD_ADD);
  // Same name and number under another speed-dial number: replace the one of "3".
  Pick(dlg, L"21");
  ud::Click(dlg, IDC_SD_ADD);
  auto box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Importa\u00e7\u00e3o CSV da Discagem R\u00e1pida");
  EXPECT_EQ(box.text,
            L"Nome: Filial Rio\nN\u00fam. Fax: 212233-4455\n\nO destinat\u00e1rio j\u00e1 existe "
            L"na sele\u00e7\u00e3o atual.\nDeseja substitu\u00ed-lo?");
  ud::Answer(box, IDYES);
  EXPECT_EQ(ud::ListItems(dlg, IDC_SD_SELECTED),
            (std::vector<std::wstring>{L"11\tJos\u00e9 Ara\u00fajo <319876-5432>",
                                       L"2\tSilva, Ana (Vendas) <08005551234>",
                                       L"21\tFilial Rio <212233-4455>"}));
  // Details of "2": the texts as they stand in the file.
  Pick(dlg, L"2");
  ud::Click(dlg, IDC_SD_DETAILS);
  HWND detail = ud::WaitForWindow(L"N\u00fam. Discagem R\u00e1pida 2");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(ud::GetText(detail, IDC_SD_NAME), L"Silva, Ana (Vendas)");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_FAXNUMBER), L"08005551234");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_COMMMODE), L"3");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_SECURE), L"ZGV6ZmD1At==");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_RELAY), L"");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_FCODE), L"");
  ud::Click(detail, IDOK);
  ud::WaitUntil([&] { return !IsWindow(detail); }, 5000, "the detail dialog closed");
  ud::Click(dlg, IDOK);

  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(ud::GetText(confirm, kConfirmHeading), L"3 entradas de fax ser\u00e3o importadas:");
  EXPECT_EQ(
      ud::ListItems(confirm, kConfirmList),
      (std::vector<std::wstring>{L"Jos\u00e9 Ara\u00fajo\t319876-5432",
                                 L"Silva, Ana (Vendas)\t08005551234", L"Filial Rio\t212233-4455"}));
  EXPECT_EQ(ud::GetText(confirm, kConfirmRejectedLabel), L"Rejeitado no banco de dados:");
  EXPECT_EQ(ud::GetText(confirm, kConfirmEvaluated), L"3");
  EXPECT_EQ(ud::GetText(confirm, kConfirmRejected), L"3");
  EXPECT_EQ(ud::GetText(confirm, kConfirmValid), L"3");
  ud::Click(confirm, IDOK);
  ExpectEnds(program);
  EXPECT_TRUE(WaitForCommand(starter, 1028));

  // José (record 3 of the file: secure send of a 2-character password, relay 12/001/002,
  // F code), Ana (secure send), Filial Rio of "21" (mode 4, nothing else).
  std::vector<unsigned char> expected(4 + 3 * 236, 0);
  PutInt(expected, 0, 3);
  const size_t jose = 4, ana = 4 + 236, rio = 4 + 2 * 236;
  Put(expected, jose, "Jos\xE9 Ara\xFAjo");
  Put(expected, jose + 31, "319876-5432");
  PutInt(expected, jose + 64, 1);
  Put(expected, jose + 68, "1");  // relay usable, secure send not
  Put(expected, jose + 69, "7");
  Put(expected, jose + 73, "12");
  Put(expected, jose + 80, "12");
  Put(expected, jose + 83, "0");
  PutInt(expected, jose + 84, 2);
  Put(expected, jose + 88, "001002");
  Put(expected, jose + 192, "1234");
  Put(expected, jose + 213, "*#99");
  Put(expected, ana, "Silva, Ana (Vendas)");
  Put(expected, ana + 31, "08005551234");
  PutInt(expected, ana + 64, 1);
  Put(expected, ana + 68, "4");
  Put(expected, ana + 69, "12");
  Put(expected, ana + 73, "3456");
  Put(expected, ana + 83, "0");
  Put(expected, rio, "Filial Rio");
  Put(expected, rio + 31, "212233-4455");
  PutInt(expected, rio + 64, 2);
  Put(expected, rio + 68, "0");
  Put(expected, rio + 83, "0");
  const std::vector<unsigned char> written = ReadBytes(result);
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], expected[i]) << "byte " << i;
  DeleteFileA(result.c_str());
}

TEST(SpeedDialProgram, CancelledFileChoiceWarnsAndStillPostsTheCommand) {
  StartingWindow starter(false);
  const std::string result = ResultPath("speeddial_cancelled.bin");
  HANDLE program = StartProgram(result);
  ChooseSpeedDialSource();
  ud::CancelFileDialog(kFileCaption);
  auto box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, kRunCaption);
  EXPECT_EQ(box.text, L"Nenhuma entrada a ser importada.");
  ud::Answer(box, IDOK);
  ExpectEnds(program);
  EXPECT_TRUE(WaitForCommand(starter, 1028));
  EXPECT_EQ(GetFileAttributesA(result.c_str()), INVALID_FILE_ATTRIBUTES);
}
