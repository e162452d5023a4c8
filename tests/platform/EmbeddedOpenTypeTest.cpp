// Embedded-OpenType files made by a Debian tool (mkeot wraps a TrueType font),
// and MicroType Express data that libeot cannot decompress. No tool in Debian
// writes MicroType Express, so a compressed file is only tried broken here: it
// must be refused with a reason, the program going on.
#include <gtest/gtest.h>

#include "MediaFixtures.h"
#include "TempDir.h"
#include "platform/text/FontEmbedded.h"

using namespace platform;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> MakeEot(const testsupport::TempDir& dir) {
  int status = testsupport::RunCommand(std::string("mkeot ") + kFont + " > '" + dir.Join("f.eot") + "' 2>/dev/null");
  EXPECT_EQ(status, 0) << "mkeot (eot-utils, installed by scripts/install-deps.sh)";
  return dir.ReadFile("f.eot");
}

}  // namespace

TEST(EmbeddedOpenType, FileMadeByMkeotLoads) {
  testsupport::TempDir dir;
  std::vector<uint8_t> eot = MakeEot(dir);
  ASSERT_FALSE(eot.empty());
  auto header = ReadEotHeader(eot.data(), eot.size());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->flags & kEotFlagCompressed, 0u);
  uint32_t ref = 0;
  EXPECT_EQ(LoadEmbeddedOpenType(eot.data(), eot.size(), "MkeotFace", &ref), kEmbedOk);
  EXPECT_NE(ref, 0u);
  EXPECT_TRUE(DeleteEmbeddedFont(ref));
}

TEST(EmbeddedOpenType, DamagedMicroTypeExpressIsRefusedNotACrash) {
  testsupport::TempDir dir;
  std::vector<uint8_t> eot = MakeEot(dir);
  ASSERT_GT(eot.size(), 16u);
  eot[12] |= kEotFlagCompressed;  // the plain font read as MicroType Express: libeot faults on it
  std::string error;
  EXPECT_FALSE(DecompressMicroTypeExpress(eot.data(), eot.size(), &error));
  EXPECT_NE(error.find("MicroType Express data"), std::string::npos) << error;
  uint32_t ref = 7;
  EXPECT_EQ(LoadEmbeddedOpenType(eot.data(), eot.size(), "BrokenFace", &ref), kEmbedDecompressFailed);
  EXPECT_EQ(ref, 0u);
  // Cut short: the header check refuses it before libeot sees it.
  EXPECT_FALSE(DecompressMicroTypeExpress(eot.data(), 40, &error));
}
