#include <gtest/gtest.h>

#include <string>

#include "platform/SafeFileName.h"

using platform::IsSafeFileName;
using platform::MakeSafeFileName;
using platform::SafePathInFolder;

TEST(SafeFileName, TypedTextsBecomePlainNames) {
  struct Case {
    std::string text, name;
  } cases[] = {
      {"boss fight", "boss fight"},
      {"../../etc/passwd", "__.__etc_passwd"},
      {"..\\..\\windows", "__.__windows"},
      {"C:\\x", "C__x"},
      {".hidden", "hidden"},
      {" . .x", "x"},
      {"a..b", "a._b"},
      {"name.", "name"},
      {"tab\there\nline", "tab_here_line"},
      {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
      {"...", "_"},
      {". .", ""},
      {"", ""},
      {std::string("a\0b", 3), "a_b"},
      {"\xB0\xA1\xB0\xA2", "\xB0\xA1\xB0\xA2"},  // double-byte characters stay
      {"\xB0/", "__"},                          // a lead byte cannot take a separator along
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeSafeFileName(c.text), c.name) << c.text;
    if (!c.name.empty()) {
      EXPECT_TRUE(IsSafeFileName(c.name)) << c.name;
    }
  }
  EXPECT_FALSE(IsSafeFileName("../x"));
  EXPECT_FALSE(IsSafeFileName(""));
}

TEST(SafeFileName, LengthIsBoundedAtAWholeCharacter) {
  EXPECT_EQ(MakeSafeFileName(std::string(300, 'a')).size(), platform::kSafeFileNameMax);
  // Five double-byte characters cut to 5 bytes keep two of them.
  EXPECT_EQ(MakeSafeFileName("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1", 5), "\xB0\xA1\xB0\xA1");
  // A cut that leaves a trailing dot drops it too.
  EXPECT_EQ(MakeSafeFileName("abcd.efg", 5), "abcd");
}

TEST(SafeFileName, PathStaysInItsFolder) {
  EXPECT_EQ(SafePathInFolder("Replay", "../../x", ".rrf"), "Replay/__.__x.rrf");
  EXPECT_EQ(SafePathInFolder("Replay/", "run", ".rrf"), "Replay/run.rrf");
  EXPECT_EQ(SafePathInFolder("Replay", "..", ".rrf"), "Replay/_.rrf");
  EXPECT_EQ(SafePathInFolder("Replay", " . ", ".rrf"), "");
}
