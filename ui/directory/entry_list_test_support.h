// An entry list for fuzz targets and tests with large files: beside the items it keeps a
// set of the strings folded to one letter case, so Contains takes constant time (a list
// box, and MemoryEntryList, search their items one by one). It takes as equal what
// SameTextIgnoringCase takes as equal.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ui/directory/directory_store.h"

class FoldedEntryList : public EntryList {
 public:
  int Count() override { return static_cast<int>(items.size()); }
  bool Contains(std::u16string_view display) override { return folded_.count(Fold(display)) != 0; }
  void Add(std::u16string_view display, int kind) override {
    items.push_back({std::u16string(display), kind});
    folded_.insert(Fold(display));
  }
  void Clear() override {
    items.clear();
    folded_.clear();
  }
  std::vector<MemoryEntryList::Item> items;

 private:
  static std::u16string Fold(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
      if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        c = static_cast<char16_t>(c - 32);
      }
    }
    return out;
  }
  std::unordered_set<std::u16string> folded_;
};
