/*
 * Builds directory files as raw bytes, puts them in a temporary folder of the test's own and reads
 * back what the store leaves there. The byte builders feed UseDirectory, which writes the file and
 * then has the store locate the folder and select it. The file helpers reach the disk directly,
 * not through the store's file port, so they show the real state after a run.
 */
#include "ui/directory/directory_test_support.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

std::string Directory(const std::vector<std::string>& records) {
  std::string s = std::string(kTag2000) + "\n";
  for (const std::string& r : records) s += r;
  return s;
}

std::string IndividualBytes(const std::string& name, const std::string& fax,
                            const std::string& company) {
  // The literal is split before each 0 because a hex escape takes every hex digit after it:
  // "\x030" would be one escape, not a separator and a zero.
  return "\x01" + name + "\x03" + fax + "\x03" + company +
         "\x03\x03\x03\x03"
         "0\x03"
         "0\x03\x03"
         "0\x03"
         "0\x03\x03\x03\x03\x03\x04";
}

std::string GroupBytes(const std::string& name, const std::vector<std::string>& memberPairs) {
  std::string s = "\x02" + name + "\x03";
  // Takes name and fax two at a time: {"Ana", "11"} gives Ana, 03, 11, 03. An unpaired last string
  // is dropped.
  for (size_t i = 0; i + 1 < memberPairs.size(); i += 2) {
    s += memberPairs[i] + "\x03" + memberPairs[i + 1] + "\x03";
  }
  return s + "\x04";
}

FaxRecipient Recipient(const char* name, const char* fax) {
  FaxRecipient r = EmptyFaxRecipient();
  std::strncpy(r.name, name, sizeof(r.name) - 1);
  std::strncpy(r.faxNumber, fax, sizeof(r.faxNumber) - 1);
  return r;
}

FaxRecipientInfo Details(const std::u16string& company) {
  FaxRecipientInfo info{};
  std::copy(company.begin(), company.end(), info.company);
  return info;
}

std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

void DirectoryTest::SetUp() {
  char tmpl[] = "/tmp/kv_dir_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
}

void DirectoryTest::TearDown() {
  // Write permission comes back first, since rm cannot empty a folder that a test made read-only.
  std::system(("chmod -R u+w " + dir_ + "; rm -rf " + dir_).c_str());
}

std::u16string DirectoryTest::Path(const std::string& name) const {
  return U16(dir_) + u'\\' + U16(name);
}

// A missing file reads as an empty string, so only Exists tells the two apart.
std::string DirectoryTest::Read(const std::string& name) const {
  std::ifstream in(dir_ + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool DirectoryTest::Exists(const std::string& name) const {
  struct stat st {};
  // stat follows links, so a link whose target is missing counts as absent.
  return ::stat((dir_ + "/" + name).c_str(), &st) == 0;
}

void DirectoryTest::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void DirectoryTest::UseDirectory(const std::string& name, const std::string& bytes) {
  Write(name, bytes);
  RecordingOffer offer;
  ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1);
  store_.SelectDirectoryFile(Path(name));
}

std::vector<std::string> DirectoryTest::Files() const {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir_.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
        names.push_back(e->d_name);
      }
    }
    ::closedir(d);
  }
  // readdir promises no order; sorting lets two listings be compared with ==.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::u16string> DirectoryTest::Listed() {
  MemoryEntryList list;
  EXPECT_EQ(store_.ListDirectoryEntries(list), ListResult::kDone);
  std::vector<std::u16string> out;
  for (const auto& item : list.items) out.push_back(item.display);
  return out;
}

int RecordingOffer::Offer(std::u16string& path, int status) {
  offers.emplace_back(path, status);
  // The offered path is recorded before this overwrites it.
  if (answer == 1) path = convertedPath;
  return answer;
}

bool IsTemporaryName(const std::string& name) {
  if (name.size() < 5) return false;
  const std::string ext = name.substr(name.size() - 4);
  // For "d.TM1" the last character is a digit and the rest of the ending is ".TM", so it matches;
  // a bare ".TMP" is too short.
  const bool numbered = ext[3] >= '0' && ext[3] <= '9';
  return ext == ".TMP" || ext == ".NEW" ||
         (numbered && (ext.substr(0, 3) == ".TM" || ext.substr(0, 3) == ".NE"));
}
