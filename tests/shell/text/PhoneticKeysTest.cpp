#include <gtest/gtest.h>

#include <map>

#include "shell/Language.h"
#include "shell/text/PhoneticKeys.h"

namespace {

std::string Big5(const CPhoneticKeys& keys, uint32_t vk) {
  const auto& e = keys.Entry(vk);
  return std::string(e.symbol, 2);
}

TEST(PhoneticKeysTest, KeyTableCountsAndSymbols) {
  CPhoneticKeys keys;
  std::map<int, int> perClass;
  for (uint32_t vk = 0; vk < 256; ++vk) ++perClass[keys.ClassOf(vk)];
  EXPECT_EQ(perClass[0], 21);
  EXPECT_EQ(perClass[1], 3);
  EXPECT_EQ(perClass[2], 13);
  EXPECT_EQ(perClass[3], 4);
  EXPECT_EQ(perClass[4], 256 - 41);
  struct Spot {
    uint32_t vk;
    int keyClass;
    const char* big5;
  };
  const Spot spots[] = {{'1', 0, "\xA3\x74"}, {'C', 0, "\xA3\x7E"}, {'R', 0, "\xA3\xA1"}, {'N', 0, "\xA3\xAA"},
                        {'U', 1, "\xA3\xB8"}, {'M', 1, "\xA3\xBA"}, {'8', 2, "\xA3\xAB"}, {0xBC, 2, "\xA3\xAE"},
                        {0xBA, 2, "\xA3\xB5"}, {0xBF, 2, "\xA3\xB6"}, {0xBD, 2, "\xA3\xB7"}, {'6', 3, "\xA3\xBD"},
                        {'7', 3, "\xA3\xBB"}};
  for (const Spot& s : spots) {
    EXPECT_EQ(keys.ClassOf(s.vk), s.keyClass) << s.vk;
    EXPECT_EQ(Big5(keys, s.vk), s.big5) << s.vk;
  }
  EXPECT_EQ(keys.ClassOf(0x70), 4);   // F1
  EXPECT_EQ(keys.ClassOf(0x1234), 4); // beyond the table
}

TEST(PhoneticKeysTest, TypingASyllable) {
  CLanguageTC tc;
  // ㄅ ㄧ ˇ: three keys; the final cell is empty, so the text is ㄅㄧ.
  for (uint32_t vk : {'1', 'U', '3'}) tc.OnProcessKey(vk);
  EXPECT_EQ(tc.phonetic.keyList, (std::vector<uint8_t>{'1', 'U', '3'}));
  EXPECT_EQ(tc.GetReadingLength(), 3);
  EXPECT_STREQ(tc.GetReadingText(), "\xA3\x74\xA3\xB8");
  EXPECT_EQ(tc.readingText, std::string("\xA3\x74\xA3\xB8\0\0\xA3\xBE", 8));
  // A composition change keeps only the last key, when it is phonetic.
  tc.OnCompositionChanged();
  EXPECT_EQ(tc.phonetic.keyList, (std::vector<uint8_t>{'3'}));
  EXPECT_STREQ(tc.GetReadingText(), "");  // no initial: the text read is empty
  tc.OnEndComposition();
  EXPECT_TRUE(tc.phonetic.keyList.empty());
  EXPECT_EQ(tc.GetReadingLength(), 0);
}

TEST(PhoneticKeysTest, KeysOfOneClassReplaceEachOther) {
  CPhoneticKeys k;
  k.OnProcessKey(8);  // Backspace with no keys: nothing
  EXPECT_TRUE(k.keyList.empty());
  k.OnProcessKey('1');
  k.OnProcessKey('2');  // a second initial replaces the first
  EXPECT_EQ(k.keyList, (std::vector<uint8_t>{'2'}));
  k.OnProcessKey('8');
  k.OnProcessKey('J');
  k.OnProcessKey('I');  // the final moves to the end
  EXPECT_EQ(k.keyList, (std::vector<uint8_t>{'2', 'J', 'I'}));
  EXPECT_EQ(k.BuildReadingText(), std::string("\xA3\x78\xA3\xB9\xA3\xAC\0\0", 8));
  k.OnProcessKey(8);
  EXPECT_EQ(k.keyList, (std::vector<uint8_t>{'2', 'J'}));
  // One key that is not phonetic: no reading.
  CPhoneticKeys f1;
  f1.OnProcessKey(0x70);
  EXPECT_EQ(f1.keyList.size(), 1u);
  EXPECT_EQ(f1.GetReadingLength(), 0);
  f1.OnProcessKey(0x71);  // at most one key that is not phonetic
  EXPECT_EQ(f1.keyList, (std::vector<uint8_t>{0x71}));
  f1.OnCompositionChanged();
  EXPECT_TRUE(f1.keyList.empty());
}

}  // namespace
