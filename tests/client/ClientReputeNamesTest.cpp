// The reputation documents in the composed client: their UTF-8 names reach
// the client in the code page of the language chosen at start-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "contents/repute/ReputeMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/reputation/UIReputeWnd.h"

namespace {

using json = nlohmann::json;

class ClientReputeNamesTest : public roottest::FieldClientTest {};

TEST_F(ClientReputeNamesTest, NamesTakeTheCodePageOfTheLanguage) {
  const json info = {{"reputeInfo",
                      {{"1", {{"Name", "Caf\xC3\xA9"}, {"MaxPoint_Positive", 10}, {"MaxPoint_Negative", 10},
                              {"Invisible", "VISIBLE_TRUE"}}}}}};
  const json groups = {{"ReputeGroup", {{"5", {{"ID", "A"}, {"Name", "\xC3\x89lan"}, {"ReputeList", {1}}}}}}};
  dir_.WriteFile("ContentData/Repute/ReputeInfoData.bson", json::to_bson(info));
  dir_.WriteFile("ContentData/Repute/ReputeGroupData.bson", json::to_bson(groups));
  client.ClientInfo().codePage = 1252;
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  const ReputeInfo* town = contents->Reputations().Repute(1);
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->name, "Caf\xE9");
  EXPECT_EQ(contents->Reputations().GetGroupNames(), (std::vector<std::string>{"\xC9lan"}));
}

// A notice opens the reputation window on the reputation's group (group 0:
// every group) and marks the reputation new.
TEST_F(ClientReputeNamesTest, ANoticeOpensTheWindowOnItsGroup) {
  const json info = {{"reputeInfo",
                      {{"1", {{"Name", "Town"}, {"MaxPoint_Positive", 10}, {"MaxPoint_Negative", 10},
                              {"Invisible", "VISIBLE_TRUE"}}},
                       {"2", {{"Name", "Port"}, {"MaxPoint_Positive", 10}, {"MaxPoint_Negative", 10},
                              {"Invisible", "VISIBLE_TRUE"}}}}}};
  const json groups = {{"ReputeGroup", {{"5", {{"ID", "A"}, {"Name", "Coast"}, {"ReputeList", {1, 2}}}}}}};
  dir_.WriteFile("ContentData/Repute/ReputeInfoData.bson", json::to_bson(info));
  dir_.WriteFile("ContentData/Repute/ReputeGroupData.bson", json::to_bson(groups));
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  const auto notice = [](uint8_t group, uint8_t id) {
    std::vector<uint8_t> packet(18, 0);
    packet[0] = 0x8E, packet[1] = 0x0B, packet[2] = group, packet[10] = id;
    return packet;
  };
  Deliver(notice(5, 1));
  auto* window = dynamic_cast<UIReputeWnd*>(client.WindowManager().GetWindow(WindowId::Repute));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->GroupView());
  EXPECT_TRUE(contents->Reputations().Repute(1)->isNew);
  Deliver(notice(0, 2));
  EXPECT_FALSE(window->GroupView()) << "group 0 is the view of every group";
  EXPECT_TRUE(contents->Reputations().Repute(2)->isNew);
}

}  // namespace
