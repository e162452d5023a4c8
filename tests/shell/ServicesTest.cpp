#include <gtest/gtest.h>

#include "shell/Services.h"

namespace {

TEST(DefaultServicesTest, StandInManagersExistOnce) {
  ShellServices services;
  EXPECT_TRUE(services.CreateManager(Manager::EffectMgr));
  EXPECT_FALSE(services.CreateManager(Manager::EffectMgr));
  services.DestroyManager(Manager::EffectMgr);
  EXPECT_TRUE(services.CreateManager(Manager::EffectMgr));
  EXPECT_STREQ(ManagerName(Manager::UIRequestJoinPartyMgr), "UIRequestJoinPartyMgr");
  EXPECT_EQ(services.ReplaceUnderscores("a_b\xB0_c"), "a b\xB0_c");  // '_' after a lead byte is a trail byte
}

}  // namespace
