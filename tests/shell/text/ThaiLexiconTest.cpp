#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

#include "shell/text/ThaiLexicon.h"

namespace {

// Code page 874 bytes.
const std::string kKoKai = "\xA1";      // ก
const std::string kSaraAa = "\xD2";     // า
const std::string kKhoKhai = "\xA2";    // ข

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

uint32_t Le32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

void PutLe32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

CThaiLexicon Built(std::initializer_list<std::string> words) {
  CThaiLexicon lex;
  for (const std::string& w : words) EXPECT_TRUE(lex.AddWord(w)) << w;
  EXPECT_TRUE(lex.Build());
  return lex;
}

TEST(ThaiLexiconTest, AddWordCountsWordsAndNodes) {
  CThaiLexicon lex;
  EXPECT_TRUE(lex.AddWord(kKoKai + kSaraAa));
  EXPECT_FALSE(lex.AddWord(kKoKai + kSaraAa));  // already present
  EXPECT_FALSE(lex.AddWord(""));
  EXPECT_FALSE(lex.AddWord("a\x05"));  // bytes below 32 are the trie's counts and flags
  EXPECT_TRUE(lex.AddWord(kKoKai));     // a prefix of a word is a word of its own
  EXPECT_EQ(lex.wordCount, 2);
  EXPECT_EQ(lex.nodeCount, 2);
}

TEST(ThaiLexiconTest, PackedLayoutOfAChain) {
  // ก, กา, กาก: one chain of three only children becomes a run.
  CThaiLexicon lex = Built({kKoKai, kKoKai + kSaraAa, kKoKai + kSaraAa + kKoKai});
  EXPECT_EQ(Bytes(lex.data), std::string("\x00\x00\x04\x40\x03\xA1\x02\xD2\x02\xA1\x02", 11));
  EXPECT_TRUE(lex.Contains(kKoKai));
  EXPECT_TRUE(lex.Contains(kKoKai + kSaraAa));
  EXPECT_TRUE(lex.Contains(kKoKai + kSaraAa + kKoKai));
  EXPECT_FALSE(lex.Contains(kSaraAa + kKoKai));
  EXPECT_FALSE(lex.Contains(kKoKai + kSaraAa + kKoKai + kKoKai));
  EXPECT_FALSE(lex.Contains(""));
}

TEST(ThaiLexiconTest, PackedLayoutWithBranches) {
  // ab and ac: "a" has two children, each a leaf.
  CThaiLexicon lex = Built({"ab", "ac"});
  // top list: one record -> body at 4; body: 'a', its list of two records
  // (W = 0) and the end byte; then the two leaves 'b' C0 and 'c' C0.
  EXPECT_EQ(Bytes(lex.data), std::string("\x00\x00\x04\x40"
                                         "a\x00\x00\x0C\x00\x00\x0E\x40"
                                         "b\xC0"
                                         "c\xC0",
                                         16));
  EXPECT_TRUE(lex.Contains("ab"));
  EXPECT_TRUE(lex.Contains("ac"));
  EXPECT_FALSE(lex.Contains("a"));
  EXPECT_FALSE(lex.Contains("ad"));
}

TEST(ThaiLexiconTest, WordsAddedOutOfOrderAreFound) {
  // A word whose first byte sorts before the first word's must still be found
  // (the lists are kept in ascending order, which the lookups rely on).
  CThaiLexicon lex = Built({kKhoKhai, kKoKai, "\xB4"});
  EXPECT_TRUE(lex.Contains(kKoKai));
  EXPECT_TRUE(lex.Contains(kKhoKhai));
  EXPECT_TRUE(lex.Contains("\xB4"));
}

TEST(ThaiLexiconTest, RandomWordSetsRoundTrip) {
  std::mt19937 rng(7);
  const std::string alphabet = "\xA1\xA2\xA4\xD2\xD4\xE0\xE8";
  for (int round = 0; round < 20; ++round) {
    std::set<std::string> words;
    CThaiLexicon lex;
    int n = 1 + static_cast<int>(rng() % 60);
    for (int i = 0; i < n; ++i) {
      std::string w;
      int len = 1 + static_cast<int>(rng() % (round < 10 ? 6 : 40));  // long words make long runs
      for (int j = 0; j < len; ++j) w += alphabet[rng() % alphabet.size()];
      EXPECT_EQ(lex.AddWord(w), words.insert(w).second);
    }
    ASSERT_TRUE(lex.Build());
    CThaiLexicon loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(lex.Serialize()));
    EXPECT_EQ(loaded.wordCount, static_cast<int>(words.size()));
    for (const std::string& w : words) EXPECT_TRUE(loaded.Contains(w));
    for (int i = 0; i < 200; ++i) {
      std::string probe;
      int len = 1 + static_cast<int>(rng() % 8);
      for (int j = 0; j < len; ++j) probe += alphabet[rng() % alphabet.size()];
      EXPECT_EQ(loaded.Contains(probe), words.count(probe) == 1) << round;
    }
  }
}

TEST(ThaiLexiconTest, FileHeaderAndSaveLoad) {
  CThaiLexicon lex = Built({kKoKai, kKoKai + kSaraAa});
  std::string image = lex.Serialize();
  ASSERT_EQ(image.size(), CThaiLexicon::kHeaderSize + lex.data.size());
  EXPECT_EQ(static_cast<uint8_t>(image[256]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(image[257]), 0x02);
  EXPECT_EQ(image[258], 2);
  EXPECT_EQ(Le32(image, 260), 2u);
  EXPECT_EQ(Le32(image, 264), 2u);
  EXPECT_EQ(Le32(image, 268), 2u + 2u * 2u);
  EXPECT_EQ(Le32(image, 272), lex.data.size());
  EXPECT_EQ(image[276], 1);

  char folder[] = "/tmp/tirnavel-lexicon-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/ftwrk.lex";
  ASSERT_TRUE(lex.Save(path));
  ASSERT_TRUE(lex.Save(path));  // saving again replaces the file
  CThaiLexicon loaded;
  ASSERT_TRUE(loaded.LoadFrom(path));
  EXPECT_TRUE(loaded.IsLoaded());
  EXPECT_EQ(loaded.data, lex.data);
  EXPECT_TRUE(loaded.Contains(kKoKai + kSaraAa));
  std::remove(path.c_str());
  EXPECT_FALSE(loaded.LoadFrom(path));  // missing file
  EXPECT_FALSE(loaded.HasData());
  EXPECT_FALSE(loaded.IsLoaded());
  rmdir(folder);
  EXPECT_FALSE(CThaiLexicon().Save(path));  // nothing built
}

TEST(ThaiLexiconTest, DamagedFilesAreRefused) {
  CThaiLexicon lex = Built({kKoKai, kKoKai + kSaraAa});
  const std::string good = lex.Serialize();
  CThaiLexicon r;
  std::string bad = good;
  PutLe32(bad, 268, Le32(good, 268) + 1);  // consistency value
  EXPECT_FALSE(r.LoadFromBytes(bad));
  EXPECT_FALSE(r.HasData());
  EXPECT_FALSE(r.IsLoaded());
  EXPECT_FALSE(r.LoadFromBytes(good.substr(0, good.size() - 1)));  // data cut short
  EXPECT_FALSE(r.LoadFromBytes(good.substr(0, 279)));              // header cut short
  bad = good;
  PutLe32(bad, 272, 0xFFFFFFF0u);  // a negative length
  EXPECT_FALSE(r.LoadFromBytes(bad));
  bad = good;
  PutLe32(bad, 272, 0);
  EXPECT_FALSE(r.LoadFromBytes(bad));
  // The magic and version are not looked at.
  bad = good;
  bad[256] = bad[257] = bad[258] = 0;
  EXPECT_TRUE(r.LoadFromBytes(bad));
  EXPECT_TRUE(r.Contains(kKoKai));
}

TEST(ThaiLexiconTest, DamagedTrieDataNeverReadsOutside) {
  // Records pointing past the data, runs longer than the data, lists without
  // an end byte: every walk stops inside the data.
  const std::vector<std::string> trees = {
      std::string("\x3F\xFF\xFF\x40", 4),             // body offset far away
      std::string("\x00\x00\x04\x40\x1F\xA1", 6),     // run of 31 bytes, one there
      std::string("\x00\x00\x03", 3),                 // list without end byte, body is the record itself
      std::string("\x00\x00\x04\x40\xA1\x00\x00", 7), // child list cut short
      std::string("\x00\x00\x00\x40", 4),             // record pointing at itself
  };
  for (const std::string& tree : trees) {
    CThaiLexicon lex;
    lex.data.assign(tree.begin(), tree.end());
    for (const char* text : {"\xA1\xA1\xA1\xA1", "\xA1", "\x00", "\x01\x02"}) {
      auto r = lex.Walk(text);
      EXPECT_LE(r.consumed, 4);
      lex.Contains(text);
    }
  }
}

}  // namespace
