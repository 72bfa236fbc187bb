/*
 * Checks the owner text at the edges of its 31 characters and with names missing, each time
 * through a helper that also checks the last byte.
 */
#include "ui/frame/owner_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Owner(const char* user, const char* computer) {
  char owner[kJobOwnerChars + 1];
  BuildJobOwner(user, computer, owner);
  // The buffer starts uninitialised, so this shows that BuildJobOwner itself terminates it even
  // when all 31 characters are used.
  EXPECT_EQ(owner[kJobOwnerChars], '\0');
  return owner;
}
}  // namespace

TEST(JobOwner, NamesByLength) {
  const std::string n30(30, 'u'), n31(31, 'v'), n40(40, 'w');
  struct Case {
    std::string user;
    const char* computer;
    std::string want;
  } cases[] = {
      {"maria", "PC-VENDAS", "maria\\PC-VENDAS"},
      {n30, "PC", n30 + "\\"},         // the backslash fills the field
      {n31, "PC", n31},                // no room for the backslash
      {n40, "PC", n40.substr(0, 31)},  // cut to the field
      {"joao", "COMPUTADOR-DA-CONTABILIDADE-2", "joao\\COMPUTADOR-DA-CONTABILIDAD"},
      {std::string(29, 'x'), "ABC", std::string(29, 'x') + "\\A"},
  };
  for (const Case& c : cases) EXPECT_EQ(Owner(c.user.c_str(), c.computer), c.want) << c.user;
}

TEST(JobOwner, MissingNamesTakeTheSubstitutes) {
  EXPECT_EQ(Owner(nullptr, "PC"), "UnknownUser\\PC");
  EXPECT_EQ(Owner("", "PC"), "UnknownUser\\PC");
  EXPECT_EQ(Owner("ana", nullptr), "ana\\UnknownHost");
  EXPECT_EQ(Owner("", ""), "UnknownUser\\UnknownHost");
  // 25 characters and the backslash leave room for 5, so the substitute is cut like a real name.
  EXPECT_EQ(Owner(std::string(25, 'a').c_str(), ""), std::string(25, 'a') + "\\Unkno");
}
