#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "resource/ResMgr.h"
#include "resource/RmaRes.h"

namespace {

using RmaTest = restest::ResTest;

TEST_F(RmaTest, ActionsModelsAndDisplaySettings) {
  CRmaRes rma;
  rma.LoadFromText(
      "// settings of a test character\n"
      "#action 0 1 1 1\n"
      "#rsxname first.rsx\n"
      "\n"
      "#rsxname second.rsx   // the second model\n"
      "#action 3 5 6 7\r\n"
      "#action 1 8 9 10\n"
      "#action 2 1 2 3 10 20 30\n"
      "#interiorzoom 1.5\n"
      "#interioroffsetx -12\n"
      "#interioroffsety 34\n"
      "#interiorframes 4 9\n"
      "#shadowzoom 0.75\n"
      "#rsxnameX third.rsx\n");
  EXPECT_TRUE(BoxTexts().empty());
  // "#rsxname" is compared over its own length, so "#rsxnameX" counts too.
  EXPECT_EQ(rma.modelNames, (std::vector<std::string>{"first.rsx", "second.rsx", "third.rsx"}));
  ASSERT_EQ(rma.actions.size(), 4u);
  EXPECT_EQ(rma.modelOfAction, (std::vector<int32_t>{-1, 1, 1, 1}));
  EXPECT_EQ(rma.actions[2].value2, 1);
  EXPECT_EQ(rma.actions[2].value3, 2);
  EXPECT_EQ(rma.actions[2].value4, 3);
  EXPECT_EQ(rma.actions[2].extra, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(rma.actions[3].value3, 6);
  EXPECT_TRUE(rma.actions[3].extra.empty());
  EXPECT_EQ(rma.interiorZoom, 1.5f);
  EXPECT_EQ(rma.interiorOffsetX, -12);
  EXPECT_EQ(rma.interiorOffsetY, 34);
  EXPECT_EQ(rma.interiorFrames[0], 4);
  EXPECT_EQ(rma.interiorFrames[1], 9);
  EXPECT_EQ(rma.shadowZoom, 0.75f);
}

TEST_F(RmaTest, AFirstActionNumberMakesTheEntriesBelowIt) {
  CRmaRes rma;
  rma.LoadFromText("#action 3 1 2 3\n");
  ASSERT_EQ(rma.actions.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rma.actions[i].value3, -1);
    EXPECT_EQ(rma.actions[i].value4, -1);
    EXPECT_EQ(rma.actions[i].value2, 4);
    EXPECT_EQ(rma.modelOfAction[i], 0);
  }
  EXPECT_EQ(rma.modelOfAction[3], -1);
}

TEST_F(RmaTest, BadLinesReportAndGoOn) {
  CRmaRes rma;
  rma.LoadFromText(
      "#INTERIORZOOM 2\n"       // keywords are case-sensitive
      "#action 1 1 2 3 4 5\n"
      "#action 1 7 8 9\n"       // duplicate: reported, last line wins
      "#action 2 5\n"           // too few tokens: the tokenizer reports, values 0
      "#action -1 1 2 3\n"      // negative number
      "#action 99999999 1 2 3\n"  // beyond the action limit
      "#interiorzoom\n");
  ASSERT_EQ(rma.actions.size(), 3u);
  EXPECT_EQ(rma.actions[1].value2, 7);
  EXPECT_EQ(rma.actions[1].value3, 8);
  EXPECT_EQ(rma.actions[1].extra, (std::vector<int32_t>{4, 5}));  // no extras on the second line
  EXPECT_EQ(rma.actions[2].value2, 5);
  EXPECT_EQ(rma.actions[2].value3, 0);
  EXPECT_EQ(rma.actions[2].value4, 0);
  EXPECT_EQ(rma.interiorZoom, 0.0f);
  const std::vector<std::string> boxes = BoxTexts();
  const std::string tokenizer = "Error in CTokenizer :: operator []";
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "Syntax Error in Rma",
                       "중복되는 액션이 있음",
                       tokenizer, "#action", "2", "5",  // token 3
                       tokenizer, "#action", "2", "5",  // token 4
                       "Syntax Error in Rma",
                       "Syntax Error in Rma",
                       tokenizer, "#interiorzoom",
                   }));
}

TEST_F(RmaTest, LoadsThroughTheResourceManagerAndAMissingFileIsEmpty) {
  WriteData("model/char/walker.rma", std::vector<uint8_t>{'#', 'r', 's', 'x', 'n', 'a', 'm', 'e', ' ', 'a', '\0',
                                                          '\n', '#', 'x'});
  CResMgr& mgr = resources_;
  auto* rma = mgr.GetAs<CRmaRes>("char\\walker.rma");
  ASSERT_NE(rma, nullptr);
  // The text ends at its first NUL byte.
  EXPECT_EQ(rma->modelNames, std::vector<std::string>{"a"});
  auto* missing = mgr.GetAs<CRmaRes>("none.rma");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->actions.empty());
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
