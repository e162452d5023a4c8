// Status icon images: the script's answer first, then the built-in table by
// band, with the element icons of the jobs that use them.
#include <gtest/gtest.h>

#include <string>

#include "script/LuaBridge.h"
#include "state/queries/StatusIconImages.h"

namespace {

using state::GetStatusIconImage;
using state::StatusIconImage;

TEST(StatusIconImagesTest, TableByBandAndJob) {
  struct Case {
    uint32_t status, band;
    int32_t job;
    std::string image;
  } const cases[] = {
      {762, 0, 0, "effect\\SWORDCLAN.TGA"},
      {762, 1, 0, ""},
      {90, 1, 0, "effect\\프레임런쳐.tga"},
      {90, 1, 4047, "effect\\i_p_FIRE.tga"},
      {92, 2, 4316, "effect\\i_p_WIND.tga"},
      {64, 4, 4240, "effect\\i_p_SAINT.tga"},
      {64, 4, 4245, "effect\\아스페르시오.tga"},
      {248, 1, 4047, "effect\\gogi.tga"},  // inside a range; the job changes only the element rows
      {230, 2, 0, "effect\\글로리아.tga"},
      {723, 4, 0, "effect\\KINGS_GRACE.tga"},
      {650, 3, 0, "effect\\ELDICASTES.TGA"},
      {762, 5, 0, ""},
      {0x10000u + 762, 0, 0, ""},  // ids past 16 bits are not folded onto the table
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatusIconImage(c.status, c.band, c.job), c.image) << c.status << " band " << c.band;
}

TEST(StatusIconImagesTest, TheScriptAnswerComesFirst) {
  script::CLuaBridge bridge;
  bridge.Open();
  const std::string code =
      "function GetEFSTImgFileName(status, band)\n"
      "  if status == 90 and band == 1 then return 'mine.tga' end\n"
      "  if band == 5 then return 'band5.tga' end\n"
      "  return ''\n"
      "end\n";
  ASSERT_TRUE(bridge.LoadBuffer(code.data(), code.size()));
  EXPECT_EQ(GetStatusIconImage(&bridge, 90, 1, 0), "mine.tga");
  EXPECT_EQ(GetStatusIconImage(&bridge, 17, 5, 0), "band5.tga");
  EXPECT_EQ(GetStatusIconImage(&bridge, 762, 0, 0), "effect\\SWORDCLAN.TGA");  // an empty answer
  // Without the function (or without scripts) the table answers.
  script::CLuaBridge empty;
  empty.Open();
  EXPECT_EQ(GetStatusIconImage(&empty, 762, 0, 0), "effect\\SWORDCLAN.TGA");
  EXPECT_EQ(GetStatusIconImage(nullptr, 90, 1, 4047), "effect\\i_p_FIRE.tga");
}

}  // namespace
