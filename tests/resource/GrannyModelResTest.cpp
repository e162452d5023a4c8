#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "resource/GrannyModelRes.h"
#include "resource/ResMgr.h"

namespace {

using GrannyTest = restest::ResTest;

// The format cannot be read here: every request answers null, and each name
// is reported once, with one message of its own.
TEST_F(GrannyTest, ARequestReportsOnceAndReturnsNull) {
  WriteData("model/3dmob/guard_7.gr2", std::vector<uint8_t>(64, 0x47));
  CResMgr& mgr = resources_;
  EXPECT_EQ(mgr.Get("guard_7.gr2"), nullptr);
  EXPECT_EQ(mgr.Get("Guard_7.gr2"), nullptr);
  EXPECT_EQ(mgr.Get("model\\3dmob\\guard_7.gr2"), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"3D models of this kind are not supported on this platform"});
  // Another name, present or not, is reported once as well.
  EXPECT_EQ(mgr.Get("other_1.gr2"), nullptr);
  EXPECT_EQ(mgr.Get("other_1.gr2"), nullptr);
  EXPECT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(mgr.GetCachedCount(), 0u);

  // Start-up's motion load fails quietly and start-up goes on.
  C3dGrannyMotionLib motions;
  EXPECT_FALSE(motions.LoadMotionModel("model\\3dmob\\guildflag90_1.gr2", 5, 0));
  EXPECT_EQ(boxes_.Count(), 2u);
}

}  // namespace
