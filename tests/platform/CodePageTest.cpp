#include <gtest/gtest.h>

#include "platform/text/CodePage.h"

using namespace platform;

TEST(CodePage, NarrowLiteralsAreCompiledToCp949) {
  std::string gulim = "굴림";
  ASSERT_EQ(gulim.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(gulim[0]), 0xB1);
  EXPECT_EQ(static_cast<uint8_t>(gulim[1]), 0xBC);
  EXPECT_EQ(static_cast<uint8_t>(gulim[2]), 0xB8);
  EXPECT_EQ(static_cast<uint8_t>(gulim[3]), 0xB2);
}

TEST(CodePage, ConvertsBetweenCodePagesAndUnicode) {
  std::string cp949 = "\xB1\xBC\xB8\xB2";  // 굴림
  std::string utf8 = reinterpret_cast<const char*>(u8"굴림");
  EXPECT_EQ(CodePageToUtf8(cp949, 949), utf8);
  EXPECT_EQ(Utf8ToCodePage(utf8, 949), cp949);
  EXPECT_EQ(MultiByteToUtf16(949, cp949), u"굴림");
  EXPECT_EQ(Utf16ToMultiByte(949, u"굴림"), cp949);
  // A syllable outside KS X 1001 that only the extended code page has.
  EXPECT_EQ(MultiByteToUtf16(949, "\x81\x41"), u"\uAC02");
  EXPECT_EQ(Utf16ToMultiByte(932, u"\u3042"), "\x82\xA0");  // Japanese hiragana a
  EXPECT_EQ(Utf16ToMultiByte(874, u"\u0E01"), "\xA1");      // Thai ko kai
  EXPECT_EQ(ConvertCodePage("plain", 949, 1252), "plain");
}

TEST(CodePage, InvalidInputIsReplacedLikeTheSystemDoes) {
  bool ok = true;
  // A lead byte without its trail byte at the end.
  std::u16string wide = MultiByteToUtf16(949, "ab\xB1", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(wide, u"ab\uFFFD");
  EXPECT_FALSE(MultiByteToUtf16Strict(949, "ab\xB1").has_value());

  std::string narrow = Utf16ToMultiByte(949, u"a\u0E01b", &ok);  // Thai is not in CP949
  EXPECT_FALSE(ok);
  EXPECT_EQ(narrow, "a?b");
  EXPECT_FALSE(Utf16ToMultiByteStrict(949, u"a\u0E01b").has_value());
  // A surrogate pair becomes one replacement character.
  EXPECT_EQ(Utf16ToMultiByte(949, u"x\U0001F600y"), "x?y");
}

TEST(CodePage, UnknownCodePagesFailCleanly) {
  bool ok = true;
  EXPECT_TRUE(MultiByteToUtf16(12345, "abc", &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(IconvNameOfCodePage(12345), nullptr);
  EXPECT_STREQ(IconvNameOfCodePage(949), "CP949");
}

TEST(CodePage, ActiveCodePageDefaultsToKorean) {
  EXPECT_EQ(GetActiveCodePage(), 949);
  SetActiveCodePage(1252);
  EXPECT_EQ(GetActiveCodePage(), 1252);
  SetActiveCodePage(949);
}
