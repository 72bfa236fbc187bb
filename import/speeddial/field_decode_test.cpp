#include "import/speeddial/field_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "import/speeddial/encode_for_test.h"

using speeddial::DecodeFieldText;

TEST(DecodeFieldText, DecodesTheExportsOwnTexts) {
  // Texts as the printer writes them, worked out by hand from the alphabet.
  struct Case {
    const char* encoded;
    const char* plain;
  } cases[] = {
      {"ZGblZmD1", "1:2345"},       // no padding
      {"ZGV6ZmD=", "12:34"},        // one "="
      {"ZGV6ZmD1At==", "12:3456"},  // two "="
      {"Aj==", "7"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFieldText(c.encoded), c.plain) << c.encoded;
}

TEST(DecodeFieldText, RoundTripsEveryLengthAndByte) {
  std::string plain;
  for (int len = 0; len <= 45; ++len) {
    ASSERT_EQ(DecodeFieldText(EncodeFieldText(plain)), plain) << "length " << len;
    plain += static_cast<char>((len * 37 + 11) & 0xFF);
  }
}

TEST(DecodeFieldText, LengthNotAMultipleOfFourGivesNothing) {
  for (const char* bad : {"Z", "ZG", "ZGb", "ZGblZ", "ZGblZmD", "ZGblZmD1A"})
    EXPECT_EQ(DecodeFieldText(bad), "") << bad;
}

TEST(DecodeFieldText, EqualsSignEndsTheOutputAndStrangersCountAsZero) {
  // "=" in the third place: one byte, and nothing after it is read.
  EXPECT_EQ(DecodeFieldText("Aj==ZGbl"), "7");
  EXPECT_EQ(DecodeFieldText("ZGV6ZmD=ZGbl"), "12:34");
  // Outside the alphabet (also "=" in the first two places): value 0.
  EXPECT_EQ(DecodeFieldText("!!!!"), std::string(3, '\0'));
  EXPECT_EQ(DecodeFieldText("==Aj"), std::string("\0\x03\x70", 3));
}

TEST(DecodeFieldText, TextsBeyondTheLongestEncodedFormAreCutFirst) {
  const std::string sixty = EncodeFieldText(std::string(45, 'x'));
  ASSERT_EQ(sixty.size(), 60u);
  EXPECT_EQ(DecodeFieldText(sixty), std::string(45, 'x'));
  // 64 characters are cut to 63, which is no whole number of groups.
  const std::string sixtyFour = EncodeFieldText(std::string(48, 'x'));
  ASSERT_EQ(sixtyFour.size(), 64u);
  EXPECT_EQ(DecodeFieldText(sixtyFour), "");
}
