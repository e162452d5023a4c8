#include "platform/text/FontAnswers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/text/Font.h"

namespace platform {
namespace {

using testsupport::ScopedEnv;
using testsupport::TempDir;

FontAnswers SomeAnswers() {
  FontAnswers answers;
  answers.setting = "fontconfig 1\nLANG=C\n";
  answers.watched.push_back(WatchedPath{"/etc/fonts/fonts.conf", true, 2049, 1234, 2890, 1700000000123456789,
                                        1700000000987654321});
  answers.watched.push_back(WatchedPath{"/root/.fonts.conf", false, 0, 0, 0, 0, 0});
  answers.families["dejavu sans"] = {
      KeptFace{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, 400, false, "DejaVu Sans", 0x1FFu},
      KeptFace{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, 700, false, "DejaVu Sans", 0x1FFu}};
  answers.families["no such face"] = {};
  answers.families["noto sans cjk kr"] = {KeptFace{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1, 400,
                                                   true, "Noto Sans CJK KR", 0x7u}};
  answers.byCharacter[{0xAC00, "ko"}] = "NanumGothic";
  answers.byCharacter[{0x10FFFF, "en"}] = std::nullopt;
  return answers;
}

bool SameAnswers(const FontAnswers& a, const FontAnswers& b) {
  if (a.setting != b.setting || a.watched != b.watched || a.byCharacter != b.byCharacter ||
      a.families.size() != b.families.size())
    return false;
  for (const auto& [key, faces] : a.families) {
    auto it = b.families.find(key);
    if (it == b.families.end() || it->second.size() != faces.size()) return false;
    for (size_t i = 0; i < faces.size(); ++i) {
      const KeptFace &x = faces[i], &y = it->second[i];
      if (x.path != y.path || x.index != y.index || x.weight != y.weight || x.italic != y.italic ||
          x.family != y.family || x.covers != y.covers)
        return false;
    }
  }
  return true;
}

TEST(FontAnswersFile, AnswersComeBackAsTheyWereKept) {
  const FontAnswers answers = SomeAnswers();
  const std::vector<uint8_t> bytes = EncodeFontAnswers(answers);
  auto back = DecodeFontAnswers(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameAnswers(answers, *back));
  // Nothing kept at all reads back as nothing.
  const std::vector<uint8_t> empty = EncodeFontAnswers(FontAnswers{});
  auto none = DecodeFontAnswers(empty.data(), empty.size());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->families.empty() && none->watched.empty() && none->byCharacter.empty());
}

// Every cut of a file, and files that are whole but say what no kept answers
// can, read as no answers.
TEST(FontAnswersFile, DamagedOrForeignBytesAreNoAnswers) {
  const std::vector<uint8_t> whole = EncodeFontAnswers(SomeAnswers());
  for (size_t size = 0; size < whole.size(); ++size)
    EXPECT_FALSE(DecodeFontAnswers(whole.data(), size)) << "cut at " << size;
  EXPECT_FALSE(DecodeFontAnswers(nullptr, 0));

  struct Case {
    const char* what;
    std::function<void(FontAnswers&)> change;
  };
  const std::string longText(kMaxFontAnswerText + 1, 'x');
  const Case cases[] = {
      {"a path longer than any", [&](FontAnswers& a) { a.watched[0].path = longText; }},
      {"an empty watched path", [](FontAnswers& a) { a.watched[1].path.clear(); }},
      {"a face without a file", [](FontAnswers& a) { a.families["dejavu sans"][0].path.clear(); }},
      {"a face index below 0", [](FontAnswers& a) { a.families["dejavu sans"][1].index = -1; }},
      {"a character past Unicode", [](FontAnswers& a) { a.byCharacter[{0x110000, "en"}] = "X"; }},
      {"too many watched paths", [](FontAnswers& a) { a.watched.resize(kMaxWatchedPaths + 1, a.watched[0]); }},
  };
  for (const Case& c : cases) {
    FontAnswers answers = SomeAnswers();
    c.change(answers);
    const std::vector<uint8_t> bytes = EncodeFontAnswers(answers);
    EXPECT_FALSE(DecodeFontAnswers(bytes.data(), bytes.size())) << c.what;
  }

  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = whole;
    bytes[at] = value;
    return bytes;
  };
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> bytes = {
      {"another magic", changed(0, 'X')},
      {"another layout", changed(4, 2)},
      {"a byte after the end", [&] {
         std::vector<uint8_t> b = whole;
         b.push_back(0);
         return b;
       }()},
      {"a flag neither 0 nor 1", [&] {
         // The first watched path's "exists" flag follows its text.
         const size_t settingEnd = 8 + 4 + SomeAnswers().setting.size();
         return changed(settingEnd + 4 + 4 + SomeAnswers().watched[0].path.size(), 2);
       }()},
  };
  for (const auto& [what, b] : bytes) EXPECT_FALSE(DecodeFontAnswers(b.data(), b.size())) << what;
  std::vector<uint8_t> oversized(kMaxFontAnswerBytes + 1, 0);
  std::copy(whole.begin(), whole.end(), oversized.begin());
  EXPECT_FALSE(DecodeFontAnswers(oversized.data(), oversized.size()));
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Answers hold while the setting is the same and each watched path is as it
// was; any change to one of them, a path that comes or goes among them, lets
// them go.
TEST(FontAnswersHoldTest, AnyChangeToTheSettingOrAWatchedPathLetsThemGo) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> change;
    bool holds;
  };
  const Case cases[] = {
      {"nothing changed", [](const TempDir&) {}, true},
      {"the file written anew, longer", [](const TempDir& d) { Write(d.Join("fonts.conf"), "<fontconfig/>  "); },
       false},
      {"the file's time set back",
       [](const TempDir& d) {
         struct timespec times[2] = {{1000, 0}, {1000, 0}};
         ::utimensat(AT_FDCWD, d.Join("fonts.conf").c_str(), times, 0);
       },
       false},
      {"a file added to a watched folder", [](const TempDir& d) { Write(d.Join("conf.d/99-mine.conf"), "x"); }, false},
      {"a missing path made", [](const TempDir& d) { Write(d.Join("user.conf"), "x"); }, false},
      {"a watched file removed", [](const TempDir& d) { ::unlink(d.Join("fonts.conf").c_str()); }, false},
      {"the file replaced by another", [](const TempDir& d) {
         Write(d.Join("other.conf"), "<fontconfig/>");
         ::rename(d.Join("other.conf").c_str(), d.Join("fonts.conf").c_str());
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    Write(dir.Join("fonts.conf"), "<fontconfig/>");
    dir.MakeDir("conf.d");
    FontAnswers answers;
    answers.setting = "the setting";
    for (const char* name : {"fonts.conf", "conf.d", "user.conf"}) answers.watched.push_back(WatchPath(dir.Join(name)));
    EXPECT_TRUE(answers.watched[0].exists && answers.watched[1].exists && !answers.watched[2].exists);
    // File times come from a coarse clock: a change made at once could carry
    // the time the path was watched at.
    usleep(20000);
    c.change(dir);
    EXPECT_EQ(FontAnswersHold(answers, "the setting"), c.holds);
    EXPECT_FALSE(FontAnswersHold(answers, "another setting"));
  }
  // With nothing watched, nothing tells a change: such answers never hold.
  FontAnswers unwatched;
  unwatched.setting = "s";
  EXPECT_FALSE(FontAnswersHold(unwatched, "s"));
}

// The setting names what fontconfig reads of the environment.
TEST(FontAnswersHoldTest, TheSettingFollowsTheEnvironmentFontconfigReads) {
  const std::string before = CurrentFontSetting("21401");
  EXPECT_NE(CurrentFontSetting("21500"), before);
  for (const char* name : {"FONTCONFIG_FILE", "HOME", "XDG_CONFIG_HOME", "LANG", "LC_ALL"}) {
    ScopedEnv env(name, "/somewhere/else");
    EXPECT_NE(CurrentFontSetting("21401"), before) << name;
  }
  EXPECT_EQ(CurrentFontSetting("21401"), before);
}

// The kept answers in use: each start runs in a process of its own (the font
// library is one per process), all of them under a configuration file of the
// test's that includes the system's.
class KeptFontAnswers : public ::testing::Test {
 protected:
  // A death test's process runs the test again from its start: the folder is
  // the first process's, handed on in the environment.
  static constexpr const char* kFolderVariable = "TIRNAVEL_FONT_ANSWERS_TEST_FOLDER";

  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (const char* shared = std::getenv(kFolderVariable)) {
      folder_ = shared;
    } else {
      own_ = std::make_unique<TempDir>();
      folder_ = own_->Path();
      ::setenv(kFolderVariable, folder_.c_str(), 1);
      own_->MakeDir("user");
      WriteConfiguration("");
    }
    config_ = std::make_unique<ScopedEnv>("FONTCONFIG_FILE", folder_ + "/fonts.conf");
  }
  void TearDown() override {
    config_.reset();
    if (own_) ::unsetenv(kFolderVariable);
  }

  void WriteConfiguration(const std::string& comment) {
    Write(folder_ + "/fonts.conf",
          "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>"
          "<!--" + comment + "--><include>/etc/fonts/fonts.conf</include></fontconfig>\n");
  }
  // Beside the configuration file's folder, which is watched.
  std::string File() const { return folder_ + "/user/fontanswers.cache"; }
  std::optional<FontAnswers> Read() const {
    std::ifstream in(File(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodeFontAnswers(bytes.data(), bytes.size());
  }
  // Points the kept face of DejaVu Sans at another file: a start that takes
  // the kept answers draws with it.
  void EditKeptFace() {
    auto answers = Read();
    ASSERT_TRUE(answers);
    auto it = answers->families.find("dejavu sans");
    ASSERT_NE(it, answers->families.end());
    ASSERT_FALSE(it->second.empty());
    for (KeptFace& face : it->second) face.path = kMono;
    const std::vector<uint8_t> bytes = EncodeFontAnswers(*answers);
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A start: the answers taken (or the configuration read), DejaVu Sans asked
  // for and its file said, the answers kept.
  void Start() {
    PrepareFonts(File());
    FontRequest request;
    request.family = "DejaVu Sans";
    request.height = 12;
    request.charset = kAnsiCharset;
    auto font = CreateFont(request);
    std::fprintf(stderr, "face %s\n", font ? font->GetFaceSource().c_str() : "none");
    std::exit(KeepFontAnswers() ? 0 : 1);
  }

  static constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

  std::string folder_;
  std::unique_ptr<TempDir> own_;
  std::unique_ptr<ScopedEnv> config_;
};

TEST_F(KeptFontAnswers, AStartUnderTheSameConfigurationAnswersFromThemAndAnyChangeReadsItAgain) {
  const std::string sans = std::string("face ") + kSans;
  const std::string mono = std::string("face ") + kMono;
  // What lies between the starts is done by the first process only: each
  // start's process runs the test again up to its own start.
  const bool first = own_ != nullptr;
  // No answers yet: the configuration is read, and what it said is kept.
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), sans);
  if (first) {
    auto kept = Read();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->families.count("dejavu sans"));
    EXPECT_FALSE(kept->watched.empty());
    // The same configuration: the kept answers are taken as they stand.
    EditKeptFace();
  }
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), mono);
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), mono);
  {
    // Another language in the environment: read again, and kept for it.
    ScopedEnv language("LANG", "ko_KR.UTF-8");
    EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), sans);
    if (first) EditKeptFace();
    EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), mono);
  }
  // Answers kept under another environment do not hold in this one.
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), sans);
  if (first) {
    // A configuration file edited.
    EditKeptFace();
    usleep(20000);
    WriteConfiguration("edited");
  }
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), sans);
  // Damaged answers are said, and replaced by what the configuration says.
  if (first) Write(File(), "TVFA damaged");
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), "the kept font answers .* are damaged.*" + sans);
  if (first) {
    EXPECT_TRUE(Read());
  }
}

// Answers made under an environment too long for the file are not kept: the
// next start would read the file as damaged.
TEST_F(KeptFontAnswers, AnswersTooLongToKeepAreNotKept) {
  ScopedEnv language("LANGUAGE", std::string(kMaxFontAnswerText, 'x'));
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(1), std::string("face ") + kSans);
  if (own_) {
    EXPECT_NE(::access(File().c_str(), F_OK), 0);
  }
}

}  // namespace
}  // namespace platform
