// The file manager's order of archives and loose files, and the file object.
#include <gtest/gtest.h>

#include <cstring>

#include "FixtureArchive.h"
#include "TempDir.h"
#include "platform/text/CodePage.h"
#include "platform/MessageBox.h"
#include "resource/File.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"

using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

class GameFolder : public ::testing::Test {
 protected:
  GameFolder() : cd_(dir_.Path()) {}

  std::string Load(std::string_view name, bool diskOnly = false) {
    uint32_t size = 0xDEAD;
    uint8_t* b = files_.LoadFile(name, &size, diskOnly);
    if (!b) return "<none>";
    std::string out(reinterpret_cast<char*>(b), size);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b[size + i], 0) << "the image is followed by 8 zero bytes";
    CFileMgr::FreeBuffer(b);
    return out;
  }

  TempDir dir_;
  ScopedCurrentDir cd_;
  CFileMgr files_;
};

fixture::Archive One(std::string name, std::string data) {
  fixture::Archive a;
  a.entries = {{std::move(name), std::move(data)}};
  return a;
}

}  // namespace

TEST_F(GameFolder, LastAddedArchiveWinsAndBrokenEntriesFallThrough) {
  fixture::Archive data;
  data.entries = {{"data\\shared.txt", "from data"}, {"data\\only-data.txt", "data only"},
                  {"data\\broken.txt", "from data"}};
  fixture::Archive event;
  fixture::Entry broken{"data\\broken.txt", "from event"};
  broken.stored = std::string("not deflate");
  event.entries = {{"data\\shared.txt", "from event"}, broken};
  dir_.WriteFile("data.ozm", data.Build());
  dir_.WriteFile("event.ozm", event.Build());
  ASSERT_TRUE(files_.AddPak("data.ozm"));
  ASSERT_TRUE(files_.AddPak("event.ozm"));
  EXPECT_EQ(files_.PakCount(), 2u);

  EXPECT_EQ(Load("DATA\\SHARED.TXT"), "from event");
  EXPECT_EQ(Load("data\\only-data.txt"), "data only");
  EXPECT_EQ(Load("data\\broken.txt"), "from data");  // the front archive's read fails
  EXPECT_EQ(Load("data\\nothing.txt"), "<none>");
}

TEST_F(GameFolder, LooseFilesFirstOrLastAsConfigured) {
  dir_.WriteFile("data.ozm", One("data\\a.txt", "archive").Build());
  dir_.WriteFile("Data/A.TXT", "loose");
  dir_.WriteFile("Data/disk-only.txt", "disk");
  ASSERT_TRUE(files_.AddPak("data.ozm"));

  EXPECT_EQ(Load("data\\a.txt"), "archive");
  EXPECT_EQ(Load("data\\disk-only.txt"), "disk");
  EXPECT_EQ(Load("data\\a.txt", true), "loose");  // diskOnly never looks into archives
  EXPECT_EQ(Load("data\\nope.txt", true), "<none>");
  files_.SetReadFolderFirst(true);
  EXPECT_EQ(Load("data\\a.txt"), "loose");
  files_.SetReadFolderFirst(false);

  EXPECT_TRUE(files_.IsExist("data\\disk-only.txt", false));
  EXPECT_TRUE(files_.IsExist("DATA\\A.TXT", false));
  EXPECT_FALSE(files_.IsExist("data\\nope.txt", false));
  EXPECT_TRUE(files_.IsExist("data", true));  // folders count
  EXPECT_TRUE(files_.IsExist("data\\*.TXT", true));
  EXPECT_FALSE(files_.IsExist("data\\*.bmp", true));
}

TEST_F(GameFolder, MissingBrokenAndEmptyInputs) {
  EXPECT_FALSE(files_.AddPak("missing.ozm"));
  dir_.WriteFile("junk.ozm", "this is not an archive at all, but it is longer than the header is.");
  EXPECT_FALSE(files_.AddPak("junk.ozm"));
  EXPECT_EQ(files_.PakCount(), 2u);  // both stay in the list without entries
  dir_.WriteFile("data/empty.txt", "");
  EXPECT_EQ(Load("data\\empty.txt"), "<none>");  // an empty loose file is a missing one

  dir_.WriteFile("data.ozm", One("data\\zero.txt", "").Build());
  ASSERT_TRUE(files_.AddPak("data.ozm"));
  EXPECT_EQ(Load("data\\zero.txt"), "");  // realSize 0: 8 zero bytes and size 0
  EXPECT_EQ(Load(std::string(252, 'x')), "<none>");

  // Names from data never leave the game folder.
  TempDir outside;
  outside.WriteFile("secret.txt", "secret");
  EXPECT_EQ(Load(outside.Join("secret.txt")), "<none>");
  EXPECT_EQ(Load("..\\" + outside.Join("secret.txt")), "<none>");
  uint32_t size = 0;
  uint8_t* b = files_.LoadFile(outside.Join("secret.txt"), &size, true, platform::NameSource::Internal);
  ASSERT_NE(b, nullptr);
  CFileMgr::FreeBuffer(b);
}

TEST_F(GameFolder, NamesSharingAHashAreToldApartByName) {
  // "0~", "1]", "2<" and "3\x1B" add the same to the hash (c1 * 33 + c2), so
  // each folder's names below share one hash and stand in one run, in name
  // order. The first of a run is read before its name is compared when it is
  // small, after when it is large; a broken first one hides nothing behind it.
  const std::string large(40000, 'L');
  fixture::Entry broken{"b\\1].txt", "broken"};
  broken.stored = std::string("not deflate");
  fixture::Archive a;
  a.entries = {{"s\\2<.txt", "small two"}, {"s\\1].txt", "small one"}, {"l\\1].txt", large},
               {"l\\2<.txt", "after large"}, broken, {"b\\2<.txt", "after broken"}};
  dir_.WriteFile("data.ozm", a.Build());
  ASSERT_TRUE(files_.AddPak("data.ozm"));
  ASSERT_EQ(ResNameHash("s\\1].txt"), ResNameHash("s\\2<.txt"));
  ASSERT_EQ(ResNameHash("s\\0~.txt"), ResNameHash("s\\3\x1B.txt"));
  const struct {
    const char* name;
    std::string expected;
  } kCases[] = {
      {"S\\1].TXT", "small one"},   {"s\\2<.txt", "small two"},   {"s\\0~.txt", "<none>"},
      {"s\\3\x1B.txt", "<none>"},   {"l\\1].txt", large},         {"l\\2<.txt", "after large"},
      {"l\\0~.txt", "<none>"},      {"l\\3\x1B.txt", "<none>"},   {"b\\1].txt", "<none>"},
      {"b\\2<.txt", "after broken"}, {"b\\0~.txt", "<none>"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Load(c.name), c.expected) << c.name;
  // A loose file of a name the run does not hold is still found.
  dir_.WriteFile("s/0~.txt", "loose");
  EXPECT_EQ(Load("s\\0~.txt"), "loose");
}

TEST_F(GameFolder, ASmallEntryReadsAlikeHoweverItIsStored) {
  // Plain and compressed, padded, enciphered, too short for its size, out of
  // the file, at the size up to which a first entry is read before its name
  // is compared and one byte over: each reads as its record says.
  const std::string edge(16 * 1024, 'e');
  const std::string over(16 * 1024 + 1, 'o');
  fixture::Entry plain{"d\\plain.txt", "plain bytes", 0};
  fixture::Entry padded{"d\\padded.txt", "padded bytes", 0};
  padded.storedSize = 13;  // one byte of the next entry's stored bytes
  fixture::Entry shortOne{"d\\short.txt", "short", 0};
  shortOne.realSize = 9;
  fixture::Entry ciphered{"d\\ciphered.txt", "ciphered", 0x03};
  fixture::Entry outside{"d\\outside.txt", "outside"};
  outside.offset = 0x7FFFFF00;
  fixture::Entry unfilled{"d\\unfilled.txt", "x"};
  unfilled.realSize = 16000;
  fixture::Archive a;
  a.entries = {{"d\\packed.txt", "packed bytes"}, plain, padded, shortOne, ciphered, outside, unfilled,
               {"d\\edge.txt", edge}, {"d\\over.txt", over}};
  dir_.WriteFile("data.ozm", a.Build());
  ASSERT_TRUE(files_.AddPak("data.ozm"));
  const struct {
    const char* name;
    std::string expected;
  } kCases[] = {
      {"d\\packed.txt", "packed bytes"}, {"d\\plain.txt", "plain bytes"}, {"d\\padded.txt", "padded bytes"},
      {"d\\short.txt", "<none>"},        {"d\\ciphered.txt", "<none>"},   {"d\\outside.txt", "<none>"},
      {"d\\unfilled.txt", "<none>"},     {"d\\edge.txt", edge},           {"d\\over.txt", over},
  };
  for (const auto& c : kCases) EXPECT_EQ(Load(c.name), c.expected) << c.name;
}

TEST(FileName, NormalizeName) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"sprite\\a.spr", "data\\sprite\\a.spr"},
      {"sprite//a.spr", "data\\sprite/a.spr"},
      {"sprite///a.spr", "data\\sprite/a.spr"},
      {"C:\\temp\\x.txt", "C:\\temp\\x.txt"},
      {"a/b", "data\\a/b"},
      {"", "data\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(CFile::NormalizeName(c.in), c.out) << c.in;
}

TEST_F(GameFolder, FileReadsSeeksAndSkipsWithinTheImage) {
  dir_.WriteFile("data.ozm", One("data\\sprite\\a.spr", "0123456789").Build());
  ASSERT_TRUE(files_.AddPak("data.ozm"));
  CFile f(&files_);
  ASSERT_TRUE(f.Open("sprite\\A.spr", 0));
  EXPECT_EQ(f.GetName(), "data\\sprite\\A.spr");
  EXPECT_EQ(f.GetLength(), 10u);

  char buf[16] = {};
  EXPECT_TRUE(f.Peek(buf, 3));
  EXPECT_EQ(std::string(buf, 3), "012");
  EXPECT_TRUE(f.Read(buf, 4));
  EXPECT_EQ(std::string(buf, 4), "0123");
  EXPECT_FALSE(f.Read(buf, 7));  // one byte more than remains: nothing moves
  EXPECT_EQ(f.GetPosition(), 4u);
  EXPECT_TRUE(f.Read(buf, 6));
  EXPECT_TRUE(f.AtEnd());
  EXPECT_FALSE(f.Read(buf, 1));

  EXPECT_TRUE(f.Seek(static_cast<uint32_t>(-3), 1));
  EXPECT_EQ(f.GetPosition(), 7u);
  EXPECT_TRUE(f.Seek(0, 2));
  EXPECT_EQ(f.GetPosition(), 10u);
  EXPECT_FALSE(f.Seek(1, 2));
  EXPECT_EQ(f.GetPosition(), 10u);
  EXPECT_TRUE(f.Seek(static_cast<uint32_t>(-10), 2));
  EXPECT_EQ(f.GetPosition(), 0u);
  EXPECT_FALSE(f.Seek(static_cast<uint32_t>(-11), 1));  // wraps far past the end: clamped
  EXPECT_EQ(f.GetPosition(), 10u);
  EXPECT_FALSE(f.Seek(0, 3));

  ASSERT_TRUE(f.Seek(2, 0));
  const uint8_t* p = f.Skip(3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "234", 3), 0);
  EXPECT_EQ(f.Skip(6), nullptr);  // only 5 remain
  EXPECT_EQ(f.GetPosition(), 5u);
  EXPECT_NE(f.Skip(5), nullptr);
  EXPECT_TRUE(f.AtEnd());

  // Reopening releases the previous image.
  EXPECT_FALSE(f.Open("sprite\\missing.spr", 0));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.Read(buf, 1));
  EXPECT_FALSE(f.Seek(0, 0));
  EXPECT_EQ(f.Skip(0), nullptr);

  EXPECT_TRUE(CFile::IsExist(&files_, "sprite\\a.spr", false));
  EXPECT_FALSE(CFile::IsExist(&files_, "sprite\\a.spr", true));
}

// Whoever is handed a file manager reads through its archives; without one
// only loose files are seen.
TEST_F(GameFolder, ReadersSeeTheArchivesOfTheManagerTheyAreHanded) {
  dir_.WriteFile("data.ozm", One("data\\sprite\\packed.spr", "packed").Build());
  dir_.WriteFile("data/sprite/loose.spr", "loose");
  ASSERT_TRUE(files_.AddPak("data.ozm"));

  CFile loose;
  EXPECT_FALSE(loose.Open("sprite\\packed.spr", 0));
  ASSERT_TRUE(loose.Open("sprite\\loose.spr", 0));
  EXPECT_EQ(loose.GetLength(), 5u);
  EXPECT_FALSE(CFile::IsExist(nullptr, "sprite\\packed.spr", false));
  EXPECT_TRUE(CFile::IsExist(nullptr, "sprite\\loose.spr", false));

  CResMgr handed(files_);
  EXPECT_EQ(&handed.Files(), &files_);
  EXPECT_TRUE(handed.IsExist("packed.spr"));
  CResMgr own;
  EXPECT_FALSE(own.IsExist("packed.spr"));
  EXPECT_TRUE(own.IsExist("loose.spr"));
}

TEST_F(GameFolder, FileWriteModeAndText) {
  CFile w;
  ASSERT_TRUE(w.Open("SaveData.log", 4097));
  EXPECT_EQ(w.GetLength(), 0u);
  EXPECT_TRUE(w.Write("\xC7\xD1\xB1\xDB\n", 5));  // "한글" in CP949
  EXPECT_EQ(w.GetLength(), 5u);
  w.Close();
  EXPECT_EQ(dir_.ReadFile("SaveData.log").size(), 5u);

  CFile other;
  EXPECT_FALSE(other.Open("x.log", 2));
  EXPECT_FALSE(other.IsOpen());

  platform::RecordingMessageBoxSink boxes;
  CFile bad;
  EXPECT_FALSE(bad.Open("no-such-folder\\x.log", 1));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].text, "no-such-folder\\x.log");

  CFile r;
  ASSERT_TRUE(r.Open("SaveData.log", 0, false));
  std::string text;
  r.ReadText(text);
  EXPECT_EQ(text, reinterpret_cast<const char*>(u8"한글\n"));
}
