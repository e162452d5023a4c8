// The archive writer: fresh copies, in-place updates, free-space reuse and the
// start-up update. Results are read back by the tests' own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "FixtureArchive.h"
#include "TempDir.h"
#include "resource/FileMgr.h"
#include "resource/VPakWriter.h"
#include "fakes/resource/VPakWriterFakes.h"

using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// Keeps zero bytes, because the string is built from the iterator range and not from a C string;
// archive bytes contain many of them.
std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Maps each entry name to its unpacked data. The map drops table order, and a repeated name would
// keep only its last record, so tests that care about order or offsets use ReadArchive directly.
std::map<std::string, std::string> Contents(const std::string& file) {
  std::map<std::string, std::string> out;
  for (const fixture::ReadBack& r : fixture::ReadArchive(file)) out[r.name] = r.data;
  return out;
}

// Keeps the (done, total) pairs in call order, so a test can check the whole sequence or only the
// last step.
class RecordingNotifier : public myVPack::FakeCNotifyer {
 public:
  void OnProgress(uint32_t done, uint32_t total) override { calls.emplace_back(done, total); }
  std::vector<std::pair<uint32_t, uint32_t>> calls;
};

}  // namespace

TEST(VPakSave, WritesSortedEntriesBackToBackAndSkipsNamesWithoutDot) {
  TempDir dir;
  fixture::Archive a;
  // The third value is the flags field: 0 stores the bytes as they are, without deflate. The
  // mixed-case name also shows that Save writes lowered names.
  fixture::Entry plain{"Data\\Plain.TXT", "plain bytes", 0};
  a.entries = {{"data\\zeta.txt", std::string(500, 'z')}, plain, {"data\\folder", ""},
               {"data\\\xB0\xA1.bmp", "korean"}, {"data\\alpha.spr", "alpha"}};
  dir.WriteFile("in.ozm", a.Build());
  CMemMapFile file;
  ASSERT_TRUE(file.Open(dir.Join("in.ozm")));
  CVPak pak;
  ASSERT_TRUE(pak.Open(&file));

  RecordingNotifier progress;
  ASSERT_TRUE(pak.Save(dir.Join("out.ozm"), &progress));
  std::string out = AsString(dir.ReadFile("out.ozm"));
  std::vector<fixture::ReadBack> back = fixture::ReadArchive(out);
  // Five entries went in; data\folder has no dot and is left out, so four remain.
  ASSERT_EQ(back.size(), 4u);
  // Ascending byte order of the (lowered) names; 0xB0 sorts after ASCII.
  EXPECT_EQ(back[0].name, "data\\alpha.spr");
  EXPECT_EQ(back[1].name, "data\\plain.txt");
  EXPECT_EQ(back[2].name, "data\\zeta.txt");
  EXPECT_EQ(back[3].name, "data\\\xB0\xA1.bmp");
  // A plain entry is copied as plain: Save does not compress it on the way.
  EXPECT_EQ(back[1].flags, 0);
  EXPECT_EQ(back[1].data, "plain bytes");
  EXPECT_EQ(back[2].data, std::string(500, 'z'));
  EXPECT_EQ(back[3].data, "korean");
  // No gaps: the entries stand back to back from position 46, the table right after them.
  EXPECT_EQ(back[0].offset, 0u);
  for (size_t i = 1; i < back.size(); ++i) EXPECT_EQ(back[i].offset, back[i - 1].offset + back[i - 1].storedSize);
  // The header field at byte 30 holds the table's position. Like the entry offsets it counts from
  // the end of the 46-byte header, so it equals the last entry's offset plus its stored size.
  EXPECT_EQ(fixture::Get32(out, 30), back[3].offset + back[3].storedSize);
  ASSERT_FALSE(progress.calls.empty());
  EXPECT_EQ(progress.calls.back().first, progress.calls.back().second);

  // Saving over a longer file replaces it whole: no tail of the old file stays.
  dir.WriteFile("long.ozm", std::string(100000, 'L'));
  // A null notifier is allowed. The result must equal the first output byte for byte, so Save has
  // to be deterministic for the same input.
  ASSERT_TRUE(pak.Save(dir.Join("long.ozm"), nullptr));
  EXPECT_EQ(AsString(dir.ReadFile("long.ozm")), out);
}

TEST(VPakSave, EncipheredEntriesAreRefused) {
  TempDir dir;
  fixture::Archive a;
  // Flag 2 is set on top of the compressed flag 1. Such an archive still opens, and it is Save
  // that must fail, even though the other entry could be copied.
  a.entries = {{"data\\a.txt", "a"}, {"data\\secret.txt", "s", 1 | 2}};
  dir.WriteFile("in.ozm", a.Build());
  CMemMapFile file;
  ASSERT_TRUE(file.Open(dir.Join("in.ozm")));
  CVPak pak;
  ASSERT_TRUE(pak.Open(&file));
  EXPECT_FALSE(pak.Save(dir.Join("out.ozm"), nullptr));
}

TEST(VPakUpdate, AllocateTakesTheBestFit) {
  TempDir dir;
  fixture::Archive a;
  a.entries = {{"data\\a.txt", std::string(100, 'a'), 0}, {"data\\b.txt", std::string(40, 'b'), 0},
               {"data\\c.txt", std::string(70, 'c'), 0}, {"data\\d.txt", "d", 0}};
  // Unlisted entries keep their bytes in the file but get no table record. The layout is a at 46
  // to 145, b at 146 to 185, c at 186 to 255 and d at 256, so the free space is 100 + 70 = 170
  // bytes.
  a.entries[0].listed = false;  // gaps of 100 bytes at 46 and 70 bytes at 186
  a.entries[2].listed = false;
  dir.WriteFile("t.ozm", a.Build());
  myVPack::CVPakUpdate update;
  ASSERT_TRUE(update.OpenTarget(dir.Join("t.ozm")));
  update.BuildFreeList();
  EXPECT_EQ(update.GetFreeTotal(), 170u);
  const uint32_t fileSize = update.Target().GetSize();
  // Allocate returns a position in the file, header included: 46 + 100 + 40 = 186. A first-fit
  // search would have given 46 instead. The calls below depend on this order, since each one
  // changes the free list.
  EXPECT_EQ(update.Allocate(70), 46u + 140);  // exact fit: the block goes
  EXPECT_EQ(update.Allocate(60), 46u);        // the 100-byte block, 40 bytes left at 106
  EXPECT_EQ(update.GetFreeTotal(), 40u);
  EXPECT_EQ(update.Allocate(40), 106u);
  EXPECT_EQ(update.Allocate(1000000), fileSize);  // nothing large enough: the end of the file
  EXPECT_EQ(update.GetFreeTotal(), 0u);
}

TEST(VPakUpdate, CopiesEntriesFromSourcesReusesSpaceAndKeepsTheRest) {
  TempDir dir;
  fixture::Archive target;
  target.entries = {{"data\\keep.txt", "kept"}, {"data\\old.txt", std::string(400, 'o')},
                    {"data\\replace.txt", "old version"}, {"data\\nodot", "no dot entry", 0}};
  fixture::Archive source;
  source.entries = {{"data\\replace.txt", "new version"}, {"data\\new.bmp", std::string(50, 'n')},
                    {"data\\skipped", "no dot"}};
  dir.WriteFile("target.ozm", target.Build());
  dir.WriteFile("source.ozm", source.Build());
  const size_t before = dir.ReadFile("target.ozm").size();

  CMemMapFile sourceFile;
  ASSERT_TRUE(sourceFile.Open(dir.Join("source.ozm")));
  CVPak sourcePak;
  ASSERT_TRUE(sourcePak.Open(&sourceFile));

  myVPack::CVPakUpdate update;
  ASSERT_TRUE(update.OpenTarget(dir.Join("target.ozm")));
  update.AddDeletedName("data\\old.txt");
  update.AddSource(&sourcePak);
  RecordingNotifier progress;
  ASSERT_TRUE(update.Update(&progress));
  // Two steps, one for each entry copied: replace.txt and new.bmp. The source entry without a dot
  // is not counted, and neither is the deletion.
  EXPECT_EQ(progress.calls, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {2, 2}}));
  update.Reset();

  std::string after = AsString(dir.ReadFile("target.ozm"));
  auto contents = Contents(after);
  // The dot rule applies to entries coming from a source: data\skipped does not arrive, while
  // data\nodot, already in the target, survives the update.
  EXPECT_EQ(contents, (std::map<std::string, std::string>{{"data\\keep.txt", "kept"},
                                                         {"data\\replace.txt", "new version"},
                                                         {"data\\new.bmp", std::string(50, 'n')},
                                                         {"data\\nodot", "no dot entry"}}));
  // The new entries went into the deleted entry's space; only the table grew the file.
  for (const fixture::ReadBack& r : fixture::ReadArchive(after))
    if (r.name == "data\\new.bmp") {
      // The offset counts from the end of the header, so 46 is added before it is compared with a
      // file size.
      EXPECT_LT(r.offset + 46u, before);
    }
  EXPECT_LT(after.size(), before + 200);

  // The program's reader agrees.
  CMemMapFile check;
  ASSERT_TRUE(check.Open(dir.Join("target.ozm")));
  CVPak pak;
  ASSERT_TRUE(pak.Open(&check));
  EXPECT_EQ(pak.Count(), 4u);
}

TEST(VPakUpdate, NothingToDoLeavesTheFileAloneAndAddedEntriesLand) {
  TempDir dir;
  fixture::Archive target;
  target.entries = {{"data\\a.txt", "aaa"}};
  std::string original = target.Build();
  dir.WriteFile("t.ozm", original);
  {
    // The inner scope destroys this updater before the file is compared and opened again below. An
    // update without changes counts as success and must not rewrite even the table.
    myVPack::CVPakUpdate update;
    ASSERT_TRUE(update.OpenTarget(dir.Join("t.ozm")));
    EXPECT_TRUE(update.Update(nullptr));
  }
  EXPECT_EQ(AsString(dir.ReadFile("t.ozm")), original);

  myVPack::CVPakUpdate update;
  ASSERT_TRUE(update.OpenTarget(dir.Join("t.ozm")));
  std::vector<uint8_t> packed;
  const std::string text = "added entry";
  ASSERT_TRUE(vpak_codec::Compress(reinterpret_cast<const uint8_t*>(text.data()), text.size(), packed));
  VPAK_ENTRY e;
  // Set lowers the name, which is why the entry is read back as data\added.txt.
  e.key.Set("Data\\Added.TXT");
  // Stored and packed size are equal, so there is no padding after the stream. No offset is filled
  // in: finding a place for the entry is the updater's work.
  e.packedSize = e.storedSize = static_cast<uint32_t>(packed.size());
  e.realSize = static_cast<uint32_t>(text.size());
  e.flags = kVPakCompressed;
  // The packed buffer outlives the Update call, so the test holds whether or not AddEntry copies
  // the bytes.
  ASSERT_TRUE(update.AddEntry(e, packed.data()));
  ASSERT_TRUE(update.Update(nullptr));
  EXPECT_EQ(Contents(AsString(dir.ReadFile("t.ozm"))),
            (std::map<std::string, std::string>{{"data\\a.txt", "aaa"}, {"data\\added.txt", text}}));
}

TEST(VPakUpdate, TargetsThatAreNotArchives) {
  TempDir dir;
  // Six bytes cannot hold the 46-byte header. After the failed open, Update must also fail and
  // leave the file as it was.
  dir.WriteFile("short.ozm", "Veroda");
  myVPack::CVPakUpdate update;
  EXPECT_FALSE(update.OpenTarget(dir.Join("short.ozm")));
  EXPECT_FALSE(update.Update(nullptr));
  EXPECT_EQ(AsString(dir.ReadFile("short.ozm")), "Veroda");
}

TEST(StartupUpdate, MakesNoArchiveAndLeavesExistingOneAlone) {
  TempDir dir;
  // The start-up update takes no directory, so the working directory is moved into the temporary
  // one; the relative System paths below resolve there too.
  ScopedCurrentDir cd(dir.Path());
  dir.WriteFile("System/CheckAttendance_Alpha.lub", "x");
  dir.WriteFile("System/CheckAttendance_Beta.lub", "x");
  RunStartupArchiveUpdate("Alpha");
  EXPECT_FALSE(std::filesystem::exists(dir.Join("data.ozm"))) << "no empty archive is made";
  // Only the file whose name ends in the given argument is removed; the one for Beta stays.
  EXPECT_FALSE(platform::FileExists("System/CheckAttendance_Alpha.lub"));
  EXPECT_TRUE(platform::FileExists("System/CheckAttendance_Beta.lub"));

  fixture::Archive a;
  a.entries = {{"data\\a.txt", "a"}};
  std::string bytes = a.Build();
  // The upper-case name checks that the archive is found whatever its case. On a case-sensitive
  // file system an exact search for data.ozm would miss it.
  dir.WriteFile("DATA.OZM", bytes);
  RunStartupArchiveUpdate();
  EXPECT_EQ(AsString(dir.ReadFile("DATA.OZM")), bytes);
  EXPECT_FALSE(std::filesystem::exists(dir.Join("data.ozm")));  // the existing file was found, none made
}
