// Test support for the directory core: a fresh folder with a store on the native ports
// (through the fault-injecting file port), file helpers and entry builders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ports_fault.h"
#include "common/ports_native.h"
#include "ui/directory/directory_store.h"

// Bytes of a version-2000 file: the tag, a line feed, then the records.
std::string Directory(const std::vector<std::string>& records);
// An individual record with the given name and fax number and default settings.
std::string IndividualBytes(const std::string& name, const std::string& fax,
                            const std::string& company = "");
std::string GroupBytes(const std::string& name, const std::vector<std::string>& memberPairs);

FaxRecipient Recipient(const char* name, const char* fax);
FaxRecipientInfo Details(const std::u16string& company = u"");
std::u16string U16(const std::string& ascii);

class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::u16string Path(const std::string& name) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  // Locates the directory in the test folder and makes `name` current with `bytes`.
  void UseDirectory(const std::string& name, const std::string& bytes);
  // Names of the files in the test folder, sorted.
  std::vector<std::string> Files() const;
  std::vector<std::u16string> Listed();

  std::string dir_;
  NativeFilePort native_;
  FaultyFilePort files_{native_};
  Cp1252CodePage cp_;
  DirectoryStore store_{files_, cp_};
};

// Answers conversion offers as told and records them, with what the user is told about
// the default file.
class RecordingOffer : public ConversionOffer {
 public:
  int Offer(std::u16string& path, int status) override;
  void DefaultMovedAside(const std::u16string& path, const std::u16string& backup) override {
    moved.emplace_back(path, backup);
  }
  void DefaultLeftAlone(const std::u16string& path, int code) override {
    leftAlone.emplace_back(path, code);
  }
  int answer = 0;
  std::u16string convertedPath;  // the path given back on 1
  std::vector<std::pair<std::u16string, int>> offers;
  std::vector<std::pair<std::u16string, std::u16string>> moved;
  std::vector<std::pair<std::u16string, int>> leftAlone;
};

// True for the name of a temporary file of the store (X.TMP, X.TM1..., Y.NEW, Y.NE1...).
bool IsTemporaryName(const std::string& name);
