// Skins in a temporary game folder: listing folders and zip archives,
// unpacking a zipped skin once (a hostile archive's escaping entries and
// links refused), removing the temporary folder without following links, and
// the colour chip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "platform/ByteWriter.h"
#include "ui/manager/SkinMgr.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

// Bit by bit, this computes the CRC-32 that zip headers carry. The expression 0u - (crc & 1u) is
// all ones when the low bit is set and zero otherwise, so the polynomial is mixed in without a
// branch. Empty data gives 0: the start value is simply inverted.
uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A zip archive of stored entries, written field by field. mode: the Unix
// file mode kept in the entry's external attributes.
struct ZipEntry {
  std::string name, data;
  uint32_t mode = 0100644;
};

// Local headers and data go to out while the matching directory records gather in central, which
// is appended once all the entries are written. With no entries the result is just the 22-byte end
// record, still a valid empty archive.
std::vector<uint8_t> StoredZip(const std::vector<ZipEntry>& entries) {
  std::vector<uint8_t> out, central;
  platform::ByteWriter w(out), c(central);
  for (const ZipEntry& e : entries) {
    // Taken before the entry's first byte is written, because the directory record must point at
    // the start of the local header.
    const uint32_t offset = uint32_t(out.size());
    const uint32_t crc = Crc32(e.data);
    w.U32(0x04034b50);
    for (uint16_t v : {20, 0, 0, 0, 0x21}) w.U16(v);
    w.U32(crc);
    // A stored entry has the same compressed and uncompressed size, so the value is written twice.
    w.U32(uint32_t(e.data.size()));
    w.U32(uint32_t(e.data.size()));
    w.U16(uint16_t(e.name.size()));
    w.U16(0);
    w.Bytes(e.name.data(), e.name.size());
    w.Bytes(e.data.data(), e.data.size());
    c.U32(0x02014b50);
    // The high byte 3 names Unix as the creating system, which tells a reader to look for a file
    // mode in the external attributes.
    for (uint16_t v : {0x0314, 20, 0, 0, 0, 0x21}) c.U16(v);
    c.U32(crc);
    c.U32(uint32_t(e.data.size()));
    c.U32(uint32_t(e.data.size()));
    for (uint16_t v : {uint16_t(e.name.size()), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0)}) c.U16(v);
    // The mode sits in the upper 16 bits: 0100644 is 0x81A4 and becomes 0x81A40000.
    c.U32(e.mode << 16);
    c.U32(offset);
    c.Bytes(e.name.data(), e.name.size());
  }
  const uint32_t centralOffset = uint32_t(out.size());
  w.Bytes(central.data(), central.size());
  w.U32(0x06054b50);
  for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(entries.size()), uint16_t(entries.size())}) w.U16(v);
  w.U32(uint32_t(central.size()));
  w.U32(centralOffset);
  w.U16(0);
  return out;
}

class SkinTest : public ::testing::Test {
 protected:
  TempDir root;  // holds the game folder and what lies outside it
  // Must stay declared after root, since members are initialised in declaration order and this one
  // calls root.Join.
  std::string game = root.Join("game");
  void SetUp() override { root.MakeDir("game/skin"); }
};

TEST_F(SkinTest, FoldersAndZipArchivesAreListedInFolderOrder) {
  root.MakeDir("game/skin/Blue");
  root.WriteFile("game/skin/RED.ZIP", StoredZip({}));
  root.WriteFile("game/skin/notes.txt", "x");
  root.WriteFile("game/skin/noext", "x");
  ScopedCurrentDir cwd(game);
  CSkinMgr skins;
  EXPECT_EQ(skins.GetCurSkinName(), "<Basic Skin>");
  // Set before the scan, so that CurrentIndex below can find the name among the listed skins.
  skins.curSkinName = "RED";
  skins.ScanSkins();
  ASSERT_EQ(skins.SkinCount(), 2u);
  EXPECT_EQ(skins.GetSkinName(0), "Blue");
  EXPECT_EQ(skins.GetSkinPath(0), "..\\..\\skin\\Blue\\");
  EXPECT_EQ(skins.GetSkinName(1), "RED");
  EXPECT_EQ(skins.GetSkinPath(1), "..\\..\\_tmpskin_\\RED\\");
  EXPECT_TRUE(skins.IsZipSkin(1));
  EXPECT_EQ(skins.CurrentIndex(), 1);
  EXPECT_EQ(skins.GetSkinName(-1), "<Basic Skin>");

  int unloads = 0;
  skins.unloadBitmaps = [&] { ++unloads; };
  // Index 1 is already current after the scan, so only the change to 0 is expected to unload the
  // bitmaps.
  skins.SetCurSkin(1);
  skins.SetCurSkin(0);
  EXPECT_EQ(unloads, 1);
}

TEST_F(SkinTest, AZipSkinIsUnpackedOnceWithoutItsEscapingEntries) {
  // Counted from _tmpskin_/Red, both "../../escaped.txt" and the backslash entry would land in the
  // game folder. "link2/inner.txt" is harmless and must be unpacked, although its name begins like
  // the refused link.
  root.WriteFile("game/skin/Red.zip",
                 StoredZip({{"colorchip.bmp", "chip"},
                            {"basic_interface/btn.bmp", "button"},
                            {"../../escaped.txt", "no"},
                            {"/absolute.txt", "no"},
                            {"sub\\..\\..\\..\\back.txt", "no"},
                            {"link", "/etc", 0120777},
                            {"link2/inner.txt", "no"}}));
  ScopedCurrentDir cwd(game);
  {
    // The inner scope destroys the manager while cwd is still in force, so its clean-up runs on
    // the relative path and can be checked after the brace.
    CSkinMgr skins;
    skins.curSkinName = "Red";
    skins.ScanSkins();
    // With false the lookup only asks: an archive not yet unpacked gives an empty folder and
    // nothing is created.
    EXPECT_EQ(skins.SkinFolderForLookup(false), "");
    EXPECT_FALSE(fs::exists("_tmpskin_"));
    EXPECT_EQ(skins.SkinFolderForLookup(true), "..\\..\\_tmpskin_\\Red\\");
    EXPECT_TRUE(skins.IsUnpacked(0));
    EXPECT_EQ(root.ReadFile("game/_tmpskin_/Red/colorchip.bmp"), std::vector<uint8_t>({'c', 'h', 'i', 'p'}));
    EXPECT_TRUE(fs::exists("_tmpskin_/Red/basic_interface/btn.bmp"));
    // Both checks are needed: exists follows a link and would miss a dangling one, while
    // is_symlink would miss a plain file written under that name.
    EXPECT_FALSE(fs::is_symlink("_tmpskin_/Red/link"));
    EXPECT_FALSE(fs::exists("_tmpskin_/Red/link"));
    // The walk starts above the game folder, so an entry that climbed out of it is found too.
    for (const auto& entry : fs::recursive_directory_iterator(root.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".txt") == std::string::npos ||
                    entry.path().string().find("_tmpskin_/Red/link2") != std::string::npos,
                true)
          << entry.path();
    // A second lookup does not unpack again.
    fs::remove("_tmpskin_/Red/colorchip.bmp");
    // The file deleted just before would reappear if this call unpacked the archive again.
    skins.SkinFolderForLookup(true);
    EXPECT_FALSE(fs::exists("_tmpskin_/Red/colorchip.bmp"));
  }
  EXPECT_FALSE(fs::exists("_tmpskin_")) << "removed with the manager";

  // A target folder left from before is used as it is and not marked.
  fs::create_directories("_tmpskin_/Red");
  CSkinMgr again;
  again.curSkinName = "Red";
  again.ScanSkins();
  again.SkinFolderForLookup(true);
  EXPECT_FALSE(again.IsUnpacked(0));
  EXPECT_FALSE(fs::exists("_tmpskin_/Red/colorchip.bmp"));
}

TEST_F(SkinTest, RemovingTheTemporaryFolderDoesNotFollowLinks) {
  root.WriteFile("outside/keep.txt", "keep");
  root.MakeDir("game/_tmpskin_/Old");
  // A recursive delete that went through this link would take keep.txt with it.
  fs::create_directory_symlink(root.Join("outside"), root.Join("game/_tmpskin_/Old/out"));
  ScopedCurrentDir cwd(game);
  CSkinMgr skins;
  skins.RemoveTempSkinFolder();
  EXPECT_FALSE(fs::exists("_tmpskin_"));
  EXPECT_TRUE(fs::exists(root.Join("outside/keep.txt")));
}

TEST_F(SkinTest, ColourChipReadsRedOutsideTheChip) {
  uiharness::HarnessResources resources;
  // Every pixel but (2, 2) is black, so the red expected below cannot have come from the bitmap.
  resources.bitmaps["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      8, 8, [](int x, int y) { return x == 2 && y == 2 ? 0xFF102030u : 0xFF000000u; });
  CSkinMgr skins(&resources);
  int r = 0, g = 0, b = 0;
  skins.GetColorChip(2, 2, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0x10, 0x20, 0x30}));
  // The chip is 8 wide, so x = 30 lies outside although y = 6 is inside; one bad coordinate is
  // enough.
  skins.GetColorChip(30, 6, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 0, 0}));
}

}  // namespace
