#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "fakes/resource/UIResourceMgrFakes.h"

namespace {

// Fixed tables: job names by index, heads by style.
class TableNames : public FakeCharacterNameSource {
 public:
  std::string GetJobResName(int j) override {
    if (j == 4) return "마도기어_MEISTER_MADOGEAR1";
    return "job" + std::to_string(j);
  }
  std::string GetBodyPaletteName(int j) override { return "pal" + std::to_string(j); }
  std::string GetShieldBodyName(int j) override { return "sb" + std::to_string(j); }
  std::string GetWeaponBodyName(int job) override { return "wb" + std::to_string(job); }
  std::string GetHumanHeadName(int sex, int style) override {
    return "h" + std::to_string(sex) + "_" + std::to_string(style);
  }
  std::string GetDoramHeadName(int sex, int style) override {
    return "d" + std::to_string(sex) + "_" + std::to_string(style);
  }
  std::string GetAccessoryResName(int id) override { return id == 99 ? "" : "_hat" + std::to_string(id); }
  std::string GetWeaponResName(int w) override { return "_w" + std::to_string(w); }
  std::string GetWeaponClassName(int item) override { return "_class" + std::to_string(item); }
  std::string GetShieldResName(int view) override { return "_shield" + std::to_string(view); }
  int GetItemViewId(int item) override { return item % 100; }
  bool IsShieldShownForJob(int job, int) override { return job != 13; }
  std::string GetImfResName(int j) override { return "imf" + std::to_string(j); }
  std::string GetRobeSprName(int robe) override { return robe == 7 ? "" : "cape" + std::to_string(robe); }
  int GetAlternateJobId(int job) override { return job + 1; }
};

class UIResourceMgrTest : public restest::ResTest {
 protected:
  UIResourceMgrTest() { paths_.SetNameSource(&names_); }
  TableNames names_;
  CUIResourceMgr paths_{resources_};
  CUIResourceMgr* mgr_ = &paths_;
};

TEST_F(UIResourceMgrTest, BodyPaths) {
  EXPECT_EQ(mgr_->GetBodyPath(CUIResourceMgr::kSpr, 7, 1, 0, 0), "인간족\\몸통\\남\\job7_남.spr");
  EXPECT_EQ(mgr_->GetBodyPath(CUIResourceMgr::kAct, 7, 0, 1, 0), "인간족\\몸통\\여\\costume_1\\job7_여_1.act");
  // Costume 2 is no costume; a fourth job never has one.
  EXPECT_EQ(mgr_->GetBodyPath(CUIResourceMgr::kSpr, 7, 1, 2, 0), "인간족\\몸통\\남\\job7_남.spr");
  EXPECT_EQ(mgr_->GetBodyPath(CUIResourceMgr::kSpr, 4252, 1, 1, 0), "인간족\\몸통\\남\\job302_남.spr");
  // Doram jobs (index + 3950) and the mado armour variant.
  EXPECT_EQ(mgr_->GetBodyPath(CUIResourceMgr::kSpr, 4218, 0, 0, 0), "도람족\\몸통\\여\\job268_여.spr");
  EXPECT_EQ(mgr_->GetBodyPath(CUIResourceMgr::kSpr, 4, 1, 0, 2), "인간족\\몸통\\남\\마도아머_MEISTER_MADOGEAR2_남.spr");
  EXPECT_EQ(mgr_->GetBodyPathByIndex(CUIResourceMgr::kSpr, 4218, 9, 1, 1),
            "도람족\\몸통\\남\\costume_1\\job9_남_1.spr");
}

TEST_F(UIResourceMgrTest, PalettePaths) {
  EXPECT_EQ(mgr_->GetBodyPalettePath(7, 1, 1, 0, 0), "몸\\pal7_남_0.pal");  // palettes below 2 become 0
  EXPECT_EQ(mgr_->GetBodyPalettePath(4003, 1, 0, 0, 0), "몸\\pal53_남_1.pal");
  EXPECT_EQ(mgr_->GetBodyPalettePath(7, 0, 3, 1, 0), "몸\\costume_1\\pal7_여_3_1.pal");
  EXPECT_EQ(mgr_->GetBodyPalettePath(4218, 0, 2, 0, 0), "도람족\\body\\pal268_여_2.pal");
  EXPECT_EQ(mgr_->GetBodyPalettePath(4218, 0, 2, 1, 0), "도람족\\body\\costume_1\\pal268_여_2_1.pal");
  EXPECT_EQ(mgr_->GetHeadPalettePath(0, 3, 1, 5), "머리\\머리h1_4_남_5.pal");  // style 0: default of job 3
  EXPECT_EQ(mgr_->GetHeadPalettePath(0, 4218, 0, 2), "도람족\\머리\\머리d0_10_여_2.pal");
  EXPECT_EQ(mgr_->GetHeadPalettePath(77, 1, 0, 0), "머리\\머리h0_13_여_0.pal");
}

TEST_F(UIResourceMgrTest, HeadPaths) {
  int style = 99;
  EXPECT_EQ(mgr_->GetHeadPath(CUIResourceMgr::kSpr, 7, 1, style), "인간족\\머리통\\남\\h1_13_남.spr");
  EXPECT_EQ(style, 13);
  style = 5;
  // Job 500 is built as job 0; so is a negative job.
  EXPECT_EQ(mgr_->GetHeadPath(CUIResourceMgr::kAct, 500, 0, style), "인간족\\머리통\\여\\h0_5_여.act");
  style = 0;
  EXPECT_EQ(mgr_->GetHeadPath(CUIResourceMgr::kAct, 4218, 0, style), "도람족\\머리통\\여\\d0_10_여.act");
  EXPECT_EQ(style, 10);
}

TEST_F(UIResourceMgrTest, HeadgearRobeShieldAndWeaponPaths) {
  EXPECT_EQ(mgr_->GetAccessoryPath(CUIResourceMgr::kSpr, 7, 1, 0), "");
  EXPECT_EQ(mgr_->GetAccessoryPath(CUIResourceMgr::kSpr, 7, 1, 99), "");
  EXPECT_EQ(mgr_->GetAccessoryPath(CUIResourceMgr::kSpr, 7, 1, 5), "악세사리\\남\\남_hat5.spr");
  // A Doram job takes its own file only when it exists.
  EXPECT_EQ(mgr_->GetAccessoryPath(CUIResourceMgr::kSpr, 4218, 1, 5), "악세사리\\남\\남_hat5.spr");
  WriteData("sprite/악세사리/남_doram/남_hat5.spr", {1});
  EXPECT_EQ(mgr_->GetAccessoryPath(CUIResourceMgr::kSpr, 4218, 1, 5), "악세사리\\남_doram\\남_hat5.spr");
  EXPECT_EQ(mgr_->GetAccessorySpritePath(CUIResourceMgr::kAct, 0, "_x"), "sprite\\악세사리\\여\\여_x.act");

  EXPECT_EQ(mgr_->GetRobePath(CUIResourceMgr::kSpr, 7, 1, 0, false), "");
  EXPECT_EQ(mgr_->GetRobePath(CUIResourceMgr::kSpr, 7, 1, 7, false), "");  // empty script name
  EXPECT_EQ(mgr_->GetRobePath(CUIResourceMgr::kSpr, 7, 1, 3, false), "sprite\\로브\\cape3\\남\\job7_남.spr");
  EXPECT_EQ(mgr_->GetRobePath(CUIResourceMgr::kAct, 7, 1, 3, true), "sprite\\로브\\cape3\\남\\job8_남.act");
  WriteData("sprite/로브/cape3/cape3.spr", {1});
  EXPECT_EQ(mgr_->GetRobePath(CUIResourceMgr::kSpr, 7, 1, 3, false), "sprite\\로브\\cape3\\cape3.spr");

  EXPECT_EQ(mgr_->GetShieldPath(CUIResourceMgr::kSpr, 7, 1, 2101), "");  // no such file
  WriteData("sprite/방패/sb7_남_shield1.spr", {1});
  EXPECT_EQ(mgr_->GetShieldPath(CUIResourceMgr::kSpr, 7, 1, 2101), "방패\\sb7_남_shield1.spr");
  WriteData("sprite/방패/sb7_남_2101_방패.spr", {1});
  EXPECT_EQ(mgr_->GetShieldPath(CUIResourceMgr::kSpr, 7, 1, 2101), "방패\\sb7_남_2101_방패.spr");
  EXPECT_EQ(mgr_->GetShieldPath(CUIResourceMgr::kSpr, 13, 1, 2101), "");

  EXPECT_EQ(mgr_->GetWeaponPath(CUIResourceMgr::kSpr, 7, 1, 3, -1), "인간족\\wb7_남_w3.spr");
  EXPECT_EQ(mgr_->GetWeaponPath(CUIResourceMgr::kAct, 7, 0, 3, 1201), "인간족\\wb7_여_class1201.act");
  EXPECT_EQ(mgr_->GetWeaponGlowPath(CUIResourceMgr::kSpr, 7, 1, 3, -1, 0), "인간족\\wb7_남_w3_검광.spr");
  EXPECT_EQ(mgr_->GetWeaponGlowPath(CUIResourceMgr::kSpr, 7, 1, 3, -1, 1), "인간족\\wb7_남_w3_발광.spr");
  EXPECT_EQ(mgr_->GetImfName(4003, 0), "imf53_여.imf");
  EXPECT_EQ(mgr_->GetRaceFolder(4222), "인간족");
}

TEST(UIResourceMgrNames, KoreanWordsAreCp949) {
  // "도람족" in CP949.
  EXPECT_EQ(std::string("도람족"), std::string("\xB5\xB5\xB6\xF7\xC1\xB7"));
  CharacterNameSource* none = nullptr;
  CResMgr resources;
  EXPECT_EQ(CUIResourceMgr(resources).GetNameSource(), none);
}

}  // namespace
