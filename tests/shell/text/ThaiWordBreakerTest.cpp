#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "shell/Language.h"
#include "shell/text/FileSource.h"
#include "shell/text/ThaiClasses.h"
#include "shell/text/ThaiWordBreaker.h"

namespace {

// Code page 874 words.
const std::string kPai = "\xE4\xBB";              // ไป
const std::string kKin = "\xA1\xD4\xB9";          // กิน
const std::string kKhao = "\xA2\xE9\xD2\xC7";     // ข้าว
const std::string kTa = "\xB5\xD2";               // ตา
const std::string kTak = "\xB5\xD2\xA1";          // ตาก
const std::string kKlom = "\xA1\xC5\xC1";         // กลม

class MapFiles : public FileSource {
 public:
  std::optional<std::string> ReadFile(const std::string& name) override {
    ++reads;
    lastName = name;
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> files;
  int reads = 0;
  std::string lastName;
};

std::string LexiconFile(std::initializer_list<std::string> words) {
  CThaiLexicon lex;
  for (const std::string& w : words) lex.AddWord(w);
  lex.Build();
  return lex.Serialize();
}

std::vector<int> Segments(CThaiWordBreaker& breaker, std::string_view text, int mode, size_t outSize = 64) {
  std::vector<uint8_t> out(outSize, 0xEE);
  size_t n = breaker.Break(text, out, mode);
  std::vector<int> lengths;
  for (size_t i = 0; i < n; ++i) lengths.push_back(out[i]);
  if (n < out.size()) {
    EXPECT_EQ(out[n], 0) << "closing 0";
  }
  return lengths;
}

class ThaiWordBreakerTest : public ::testing::Test {
 protected:
  ThaiWordBreakerTest() {
    files.files["..\\ftwrk.lex"] = LexiconFile({kPai, kKin, kKhao, kTa, kTak, kKlom});
    EXPECT_TRUE(breaker.Load());
  }
  MapFiles files;
  CThaiWordBreaker breaker{&files};
};

TEST_F(ThaiWordBreakerTest, LoadsTheLexiconFile) {
  EXPECT_EQ(files.lastName, "..\\ftwrk.lex");
  ASSERT_NE(breaker.Lexicon(), nullptr);
  EXPECT_TRUE(breaker.Lexicon()->IsLoaded());
  EXPECT_EQ(breaker.Lexicon()->wordCount, 6);
  EXPECT_EQ(breaker.classes[0xA1], 0x20001);
}

TEST_F(ThaiWordBreakerTest, LongestMatch) {
  EXPECT_EQ(breaker.LongestMatch(kPai + kKin, 0), 2);
  EXPECT_EQ(breaker.LongestMatch(kPai + kKin, 2), 3);
  EXPECT_EQ(breaker.LongestMatch(kTak + "x", 0), 3);
  EXPECT_EQ(breaker.LongestMatch(std::string("\0", 1), 0), 1000);  // a 0 byte
  EXPECT_EQ(breaker.LongestMatch(kPai, 2), 1000);                   // the end of the text
  EXPECT_EQ(breaker.LongestMatch("\xC5\xC1", 0), 0);                // no word starts here
}

TEST_F(ThaiWordBreakerTest, MustJoinTable) {
  struct Case {
    uint8_t p, n;
    int mode;
    bool join;
  };
  const Case cases[] = {
      {0xA1, 0xE8, 0, true},   // consonant and tone mark
      {0xA1, 0xD2, 0, true},   // consonant and following vowel
      {' ', 0xA1, 0, false},   // after a space
      {0xA1, ' ', 0, true},    // before a space
      {0xDD, 'a', 0, true},
      {0xE0, 0xA1, 0, true},   // leading vowel and consonant
      {0xE0, 0xA1, 4, true},
      {0xA1, 0xA2, 0, false},  // two consonants
      {'(', 'a', 0, true},
      {'a', '(', 0, false},
      {'a', ')', 0, true},
      {'a', '?', 0, true},
      {'!', '1', 0, true},     // punctuation before a digit
      {'a', '!', 0, true},     // before punctuation
      {'a', 'b', 4, true},
      {'a', '!', 4, false},    // one side a separator
      {'!', '?', 4, true},     // both separators
      {'1', 0xA1, 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(breaker.MustJoin(c.p, c.n, c.mode), c.join) << std::hex << int(c.p) << " " << int(c.n) << " " << c.mode;
}

TEST_F(ThaiWordBreakerTest, BreakTable) {
  struct Case {
    std::string text;
    int mode;
    std::vector<int> segments;
  };
  const std::vector<Case> cases = {
      {kPai + kKin + kKhao, 0, {2, 3, 4}},          // ไป|กิน|ข้าว
      {kTak + "\xC5\xC1", 0, {2, 3}},               // ตา|กลม rather than ตาก|ลม
      {kKin + kPai, 0, {3, 2}},                     // a leading vowel starts a segment
      {kPai + "\xE6", 0, {3}},                      // the repetition mark stays with its word
      {kPai + " \xE6", 0, {4}},                     // also after a space
      {"\xA2\xE9", 0, {2}},                         // an unknown syllable keeps its marks
      {kPai + "abc", 0, {2, 3}},
      {"abc def", 0, {4, 3}},                       // spaces belong to the segment before
      {"(abc)", 0, {5}},
      {"a.b", 0, {3}},
      {"a.b", 4, {1, 1, 1}},                        // narrow runs: letters apart from punctuation
      {"ab\r\ncd", 0, {2, 2, 2}},
      {std::string(300, 'x'), 0, {255, 45}},        // a length is one byte
      {kPai + std::string("\0", 1) + kKin, 0, {2}}, // the text ends at a 0 byte
  };
  for (const Case& c : cases) EXPECT_EQ(Segments(breaker, c.text, c.mode), c.segments) << c.text;
}

TEST_F(ThaiWordBreakerTest, OutputRoom) {
  std::string text = kPai + kKin + kKhao;
  EXPECT_EQ(Segments(breaker, text, 0, 2), (std::vector<int>{2}));  // one length and the closing 0
  EXPECT_EQ(Segments(breaker, text, 0, 1), (std::vector<int>{}));
  std::vector<uint8_t> none;
  EXPECT_EQ(breaker.Break(text, none, 0), 0u);
}

TEST(ThaiWordBreakerLoadTest, MissingOrDamagedLexicon) {
  MapFiles files;
  CThaiWordBreaker breaker(&files);
  EXPECT_TRUE(breaker.Load());  // a lexicon object exists even without its file
  EXPECT_FALSE(breaker.Lexicon()->HasData());
  std::vector<uint8_t> out(8);
  EXPECT_EQ(breaker.Break(kPai, out, 0), 0u);
  EXPECT_EQ(files.reads, 2);  // Break tried to load it again
  std::string damaged = LexiconFile({kPai});
  damaged[268] ^= 1;
  files.files["..\\ftwrk.lex"] = damaged;
  EXPECT_EQ(breaker.Break(kPai, out, 0), 0u);
  files.files["..\\ftwrk.lex"] = LexiconFile({kPai});
  EXPECT_EQ(breaker.Break(kPai + kPai, out, 0), 2u);
  CThaiWordBreaker withoutFiles(nullptr);
  EXPECT_TRUE(withoutFiles.Load());
  EXPECT_EQ(withoutFiles.Break(kPai, out, 0), 0u);
}

TEST(ThaiWordBreakerLoadTest, ThaiLanguageObjectLoadsTheLexicon) {
  auto files = std::make_unique<MapFiles>();
  files->files["..\\ftwrk.lex"] = LexiconFile({kPai, kKin});
  MapFiles* raw = files.get();
  CLanguageTH th(std::move(files));
  EXPECT_EQ(th.lexiconLoaded, 1);
  EXPECT_EQ(raw->reads, 1);
  EXPECT_TRUE(th.WordBreaker().Lexicon()->Contains(kKin));
  CLanguageTH without;
  EXPECT_EQ(without.lexiconLoaded, 1);  // the lexicon object exists, without data
  EXPECT_FALSE(without.WordBreaker().Lexicon()->HasData());
}

}  // namespace
