/*
 * Drives a font cache through GetFont and checks both the handles it returns and the requests it
 * passes down. Most tests set the answers of a RecordingBackend first, ask for fonts, then read
 * the backend's vectors to see which families were looked up, which files were added and what was
 * requested. Fonts still come from the platform, so the glyph and metric checks depend on the
 * faces installed. The backend is declared before the cache because the cache calls it again while
 * being destroyed. The script test runs on a cache without a recorder.
 */
#include "3dlib/text/FontCache.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace {

// In C++20 a u8 literal is made of char8_t and does not convert to std::string. The cast keeps its
// UTF-8 bytes, the form in which the family names are compared.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Passes through to the platform's fonts, records what the cache asks, and can
// pretend that faces are not installed and that font files exist.
class RecordingBackend : public FontBackend {
 public:
  // The question is recorded before the missing check, so a name that is refused still counts in
  // installedQueries.
  bool IsFamilyInstalled(const std::string& family, int charset) override {
    installedQueries.push_back({family, charset});
    if (missing.count(family)) return false;
    return platform_.IsFamilyInstalled(family, charset);
  }
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest& request) override {
    requests.push_back(request);
    return platform_.CreateFont(request);
  }
  // Never reaches the platform. The name is recorded whatever the answer, so added lists attempts
  // and not successes; a count of 0 means the file could not be added.
  int AddPrivateFontFile(const std::string& name) override {
    added.push_back(name);
    return privateFileCount;
  }
  void RemovePrivateFontFile(const std::string& name) override { removed.push_back(name); }
  // The family returned here is what the cache requests for a private face, and CreateFont then
  // passes that name to the real platform.
  std::optional<std::string> GetFontFileFamilyName(const std::string& name) override {
    familyQueries.push_back(name);
    return privateFamily;
  }
  bool FolderExists(const std::string& name) override {
    folderQueries.push_back(name);
    return fontFolder;
  }

  std::set<std::string> missing;
  std::vector<std::pair<std::string, int>> installedQueries;
  std::vector<platform::FontRequest> requests;
  std::vector<std::string> added, removed, familyQueries, folderQueries;
  // Both answers are read when a face is asked for, so a test sets them before its first GetFont.
  // By default the folder exists but its private file cannot be added.
  int privateFileCount = 0;
  bool fontFolder = true;
  std::string privateFamily = "DejaVu Sans";

 private:
  PlatformFontBackend platform_;
};

TEST(FontCacheKeys, OneFontPerFiveValues) {
  RecordingBackend backend;
  FontCache cache(&backend);
  FontHandle a = cache.GetFont(0, 12, 129, false, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache.GetFont(0, 12, 129, false, false), a);
  FontHandle italic = cache.GetFont(0, 12, 129, false, true);
  EXPECT_NE(italic, a);
  EXPECT_NE(cache.GetFont(0, 12, 129, true, false), a);
  EXPECT_NE(cache.GetFont(0, 13, 129, false, false), a);
  EXPECT_NE(cache.GetFont(0, 12, 0, false, false), a);
  EXPECT_EQ(cache.GetFont(0, 12, 129, false, true), italic);
  // Seven calls have been made, two of them repeats (the plain and the italic font), which leaves
  // five entries and five requests.
  EXPECT_EQ(cache.GetEntries().size(), 5u);
  EXPECT_EQ(backend.requests.size(), 5u);
  // Ordered by face, height and character set.
  cache.GetFont(1, 9, 0, false, false);
  // Face 1 has the smallest height, 9, yet must come after the face 0 entries, which shows that
  // the face is compared first.
  const auto& entries = cache.GetEntries();
  for (size_t i = 1; i < entries.size(); ++i) {
    auto key = [](const FontEntry& e) { return std::tie(e.face, e.height, e.charset); };
    // Equal neighbours are allowed: the plain, bold and italic fonts share face 0, height 12 and
    // character set 129, and the key leaves the style out.
    EXPECT_LE(key(entries[i - 1]), key(entries[i]));
  }
}

TEST(FontCacheKeys, SystemFacesAreOneBitWithTheGdiHeight) {
  RecordingBackend backend;
  FontCache cache(&backend);
  FontHandle font = cache.GetFont(0, 12, 129, true, false);
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(backend.requests.size(), 1u);
  const platform::FontRequest& r = backend.requests[0];
  EXPECT_EQ(r.family, U8(u8"굴림"));
  EXPECT_EQ(r.height, 12);  // positive: cell height
  EXPECT_EQ(r.weight, platform::kFontWeightBold);
  EXPECT_EQ(r.charset, 129);
  EXPECT_FALSE(r.antialias);
  // A positive request height covers the whole cell, so the metrics must give back the 12 that was
  // asked for.
  EXPECT_EQ(font->GetMetrics().height, 12);
  EXPECT_TRUE(font->HasGlyph(0xD55C));
}

TEST(FontCacheFaces, MissingFirstNameTriesTheSecondThenTheDefaultFace) {
  RecordingBackend backend;
  backend.missing = {U8(u8"굴림")};
  FontCache cache(&backend);
  ASSERT_NE(cache.GetFont(0, 12, 129, false, false), nullptr);
  // One lookup for each of the face's two names, the second made only because the first was
  // refused.
  ASSERT_EQ(backend.installedQueries.size(), 2u);
  EXPECT_EQ(backend.installedQueries[0], std::make_pair(U8(u8"굴림"), 129));
  EXPECT_EQ(backend.installedQueries[1], std::make_pair(std::string("Gulim"), 129));
  EXPECT_EQ(backend.requests.back().family, "Gulim");

  // The next call uses height 14 because height 12 is already cached with Gulim and would return
  // that font without asking the backend again.
  backend.missing = {U8(u8"굴림"), "Gulim"};
  FontHandle fallback = cache.GetFont(0, 14, 129, false, false);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(backend.requests.back().family, "");
  EXPECT_TRUE(fallback->HasGlyph(0xAC00)) << fallback->GetFaceFamily();
}

// The expected names are UTF-8, so they match only if each face's name was converted from its own
// code page.
TEST(FontCacheFaces, NamesAreReadInTheCodePageOfTheirFace) {
  RecordingBackend backend;
  FontCache cache(&backend);
  cache.GetFont(2, 12, 128, false, false);
  cache.GetFont(3, 12, 134, false, false);
  cache.GetFont(4, 12, 136, false, false);
  std::vector<std::string> asked;
  for (auto& [name, charset] : backend.installedQueries) asked.push_back(name);
  EXPECT_EQ(asked[0], U8(u8"ＭＳ Ｐゴシック"));
  // Only the first lookup has a fixed place. A first name that is not installed adds a lookup of
  // the second, so the later names are searched for instead of indexed.
  EXPECT_NE(std::find(asked.begin(), asked.end(), U8(u8"宋体")), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), U8(u8"細明體")), asked.end());
}

TEST(FontCacheFaces, EmbeddedFacesIgnoreTheAskedSizeAndStyle) {
  RecordingBackend backend;
  FontCache cache(&backend);
  FontHandle small = cache.GetFont(20, 12, 129, false, false);
  FontHandle large = cache.GetFont(20, 20, 129, true, true);
  ASSERT_NE(small, nullptr);
  // The key is made of the values asked for, not those used, so two entries exist although their
  // requests are identical.
  EXPECT_NE(small, large);
  EXPECT_EQ(cache.GetEntries().size(), 2u);
  ASSERT_EQ(backend.requests.size(), 2u);
  for (const platform::FontRequest& r : backend.requests) {
    EXPECT_EQ(r.family, "RixSquirrel_10.eot");
    // Negative heights are em heights. Both 12 and 20 end up as -13 because the face brings its
    // own size.
    EXPECT_EQ(r.height, -13);
    EXPECT_EQ(r.weight, platform::kFontWeightNormal);
    EXPECT_FALSE(r.italic);
    EXPECT_EQ(r.charset, platform::kDefaultCharset);
  }
  EXPECT_EQ(small->GetMetrics().emPixels, large->GetMetrics().emPixels);
  cache.GetFont(28, 12, 129, false, false);
  EXPECT_EQ(backend.requests.back().family, "RixJJangu_10.eot");
  // Not loaded: the face falls back to the default face, which has Hangul.
  EXPECT_TRUE(small->HasGlyph(0xAC00)) << small->GetFaceFamily();
}

TEST(FontCacheFaces, PrivateFaceAddsItsFileOncePerEntryAndRemovesItAtTheEnd) {
  RecordingBackend backend;
  backend.privateFileCount = 1;
  {
    FontCache cache(&backend);
    // Bold selects the SCDream6 file and regular the SCDream4 file, while italic has no file of
    // its own and is passed on in the request.
    ASSERT_NE(cache.GetFont(29, 15, 129, true, false), nullptr);
    ASSERT_NE(cache.GetFont(29, 12, 129, false, true), nullptr);
    // A repeat of the call before it: it must find the entry and not add the file a third time.
    cache.GetFont(29, 12, 129, false, true);
    EXPECT_EQ(backend.added, (std::vector<std::string>{"system\\font\\SCDream6.otf", "system\\font\\SCDream4.otf"}));
    ASSERT_EQ(backend.requests.size(), 2u);
    EXPECT_EQ(backend.requests[0].family, "DejaVu Sans");
    EXPECT_EQ(backend.requests[0].height, -15);  // em height
    EXPECT_EQ(backend.requests[0].weight, platform::kFontWeightBold);
    EXPECT_TRUE(backend.requests[1].italic);
    // Entries are sorted by height, so index 0 is the 12 high italic font, although the 15 high
    // one was asked for first.
    EXPECT_EQ(cache.GetEntries()[0].privateCount, 1);
    EXPECT_TRUE(backend.removed.empty());
  }
  // The removals come from the cache's destructor, one for each file added. The backend lives
  // outside the inner scope so that they can still be read.
  EXPECT_EQ(backend.removed.size(), 2u);
}

TEST(FontCacheFaces, PrivateFaceWithoutItsFileAndUnnamedFacesGetTheDefaultFace) {
  RecordingBackend backend;
  backend.privateFileCount = 0;
  {
    FontCache cache(&backend);
    testing::internal::CaptureStderr();
    FontHandle font = cache.GetFont(29, 12, 129, false, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(backend.requests.back().family, "");
    EXPECT_EQ(backend.requests.back().height, 12);
    // A new height makes a new entry, so the file fails a second time; this is the call that could
    // repeat the message.
    cache.GetFont(29, 14, 129, false, false);
    const std::string said = testing::internal::GetCapturedStderr();
    // The missing file is said once.
    const std::string line = "fonts: the font file system\\font\\SCDream4.otf could not be added; a system face draws its text\n";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    // The first and the last match are at the same place only if the line occurs once.
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    EXPECT_TRUE(font->HasGlyph(0xAC00));
    cache.GetFont(15, 12, 0, false, false);
    EXPECT_EQ(backend.requests.back().family, "");
    cache.GetFont(-3, 12, 0, false, false);
    cache.GetFont(99, 12, 0, false, false);
    // Two heights of face 29 plus faces 15, -3 and 99. Out-of-range faces keep their own keys;
    // clamped to one face, -3 and 99 would share an entry and leave four requests.
    EXPECT_EQ(backend.requests.size(), 5u);
  }
  // Nothing was added, so nothing may be removed when the cache goes.
  EXPECT_TRUE(backend.removed.empty());
}

// The font folder's absence is said once, with its whole path, when the
// first face whose file it holds is asked for (however many of them, and how
// often, follow); the private face's file is not looked for then, nor said
// missing. Faces that need no file never look for the folder.
TEST(FontCacheFaces, AMissingFontFolderIsSaidOnceByItsPath) {
  const std::string folderLine =
      "fonts: the font folder " + platform::CurrentDirectory() + "/System/Font is missing; system faces draw the text of its fonts\n";
  const std::string fileLine = "fonts: the font file system\\font\\SCDream4.otf could not be added";
  const struct {
    const char* what;
    bool folder;
    std::vector<int> faces;
    size_t folderLines, fileLines, folderQueries;
  } cases[] = {
      {"no folder, its faces asked for", false, {29, 20, 29, 21, 28, 29}, 1, 0, 1},
      {"no folder, system faces only", false, {0, 1, 5, 0}, 0, 0, 0},
      {"the folder without the private file", true, {29, 20, 29}, 0, 1, 1},
  };
  // Each case has its own cache, since what has already been said is expected to start afresh with
  // it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBackend backend;
    backend.fontFolder = c.folder;
    FontCache cache(&backend);
    testing::internal::CaptureStderr();
    for (int face : c.faces) {
      // With the 14 high font below, each face makes three entries, so the messages get several
      // chances to repeat within a case.
      for (bool bold : {false, true}) EXPECT_NE(cache.GetFont(face, 12, 129, bold, false), nullptr);
      cache.GetFont(face, 14, 129, false, false);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& line) {
      size_t n = 0;
      for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(folderLine), c.folderLines) << said;
    EXPECT_EQ(count(fileLine), c.fileLines) << said;
    // This vector constructor makes folderQueries copies of the name, so a count of 0 expects no
    // lookup at all.
    EXPECT_EQ(backend.folderQueries, std::vector<std::string>(c.folderQueries, "System\\Font"));
    if (!c.folder) {
      EXPECT_TRUE(backend.added.empty());
    }
  }
  // The platform's answer: the folder in the current one, its name matched
  // whatever its letters' case.
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  PlatformFontBackend platformFonts;
  EXPECT_FALSE(platformFonts.FolderExists("System\\Font"));
  dir.MakeDir("system");
  dir.MakeDir("system/font");
  // The folders were made in lower case and with a forward slash, so the match must ignore case
  // and accept the backslash.
  EXPECT_TRUE(platformFonts.FolderExists("System\\Font"));
}

// The face of each edition, asked for as its text is drawn (its face index with
// the character set the index pairs with), has every character of a line of its
// script itself: nothing is drawn as the missing-glyph box (glyph 0), and no
// other face has to stand in.
TEST(FontCacheFaces, EveryEditionsFaceDrawsItsScript) {
  struct Case {
    int face;
    const char16_t* line;
  };
  const Case cases[] = {
      {0, u"한국어 문장입니다"},        {2, u"日本語のテキストです"},   {3, u"简体中文的文字"},
      {4, u"繁體中文的文字"},           {5, u"ภาษาไทยสวัสดีครับ"},      {11, u"اللغة العربية"},
      {9, u"Русский текст"},            {10, u"Tiếng Việt"},            {6, u"Türkçe ğüşıöç"},
  };
  FontCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    FontHandle font = cache.GetFont(c.face, 12, FontCharsetOfFace(c.face), false, false);
    ASSERT_NE(font, nullptr);
    std::u16string_view line = c.line;
    // Every character in these lines fits in one UTF-16 unit, so each unit can be looked up as a
    // code point. Spaces are skipped because they need no visible glyph.
    for (char16_t ch : line)
      EXPECT_TRUE(ch == u' ' || font->HasGlyph(ch))
          << "U+" << std::hex << unsigned(ch) << " is not in " << font->GetFaceFamily();
    std::vector<uint32_t> pixels(200 * 20, 0xFFFFFF);
    platform::PixelTarget target{pixels.data(), 200, 20, 200};
    EXPECT_GT(font->Draw(target, 0, 0, line, 0), 0);
    // The buffer starts white and the text colour is 0, so only fully black pixels count. This
    // catches a face that reports a glyph but draws next to nothing.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0u), 20) << font->GetFaceFamily();
  }
}

TEST(FontCacheFaces, CharsetTable) {
  // Only twelve values are given; the language sets the rest to 0, so faces 12 to 23 are expected
  // to return 0.
  const int expected[24] = {129, 0, 128, 134, 136, 222, 162, 0, 0, 204, 163, 178};
  for (int face = 0; face < 24; ++face) EXPECT_EQ(FontCharsetOfFace(face), expected[face]) << face;
  EXPECT_EQ(FontCharsetOfFace(24), 0);
  EXPECT_EQ(FontCharsetOfFace(-1), 0);
}

}  // namespace
