// The reputation documents in the composed client: their UTF-8 names reach
// the client in the code page of the language chosen at start-up; the window
// pages the manager's records and closing it clears the marks of its page.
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

// Seventeen reputations take three pages of eight in the window a notice
// opens (640 x 450); the page is held to the last, and closing the
// window clears the new marks of the page on screen only.
TEST_F(ClientReputeNamesTest, TheWindowPagesTheRecordsAndClosingClearsThePagesMarks) {
  json list = json::object(), members = json::array();
  for (int id = 1; id <= 17; ++id, members.push_back(id - 1))
    list[std::to_string(id)] = {{"Name", "R" + std::to_string(id)}, {"MaxPoint_Positive", 10},
                                {"MaxPoint_Negative", 10}, {"Invisible", "VISIBLE_TRUE"}};
  dir_.WriteFile("ContentData/Repute/ReputeInfoData.bson", json::to_bson(json{{"reputeInfo", list}}));
  dir_.WriteFile("ContentData/Repute/ReputeGroupData.bson",
                 json::to_bson(json{{"ReputeGroup", {{"5", {{"ID", "A"}, {"Name", "Coast"}, {"ReputeList", members}}}}}}));
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  const auto notice = [](uint8_t id) {
    std::vector<uint8_t> packet(18, 0);
    packet[0] = 0x8E, packet[1] = 0x0B, packet[10] = id;
    return packet;
  };
  // 0x0B8D: the player's points of all seventeen, in one last part.
  std::vector<uint8_t> points = {0x8D, 0x0B, 0, 0, 1};
  for (uint8_t id = 1; id <= 17; ++id) {
    const uint8_t entry[16] = {id, 0, 0, 0, 0, 0, 0, 0, uint8_t(id * 10), 0, 0, 0, 0, 0, 0, 0};
    points.insert(points.end(), entry, entry + 16);
  }
  points[2] = uint8_t(points.size()), points[3] = uint8_t(points.size() >> 8);
  Deliver(points);
  Deliver(notice(1));
  auto* window = dynamic_cast<UIReputeWnd*>(windows.GetWindow(WindowId::Repute));
  ASSERT_NE(window, nullptr);
  Deliver(notice(9));
  EXPECT_EQ(window->GetWidth(), 640);
  EXPECT_EQ(window->GetHeight(), 450);
  EXPECT_EQ(window->ShownCount(), 17u);
  EXPECT_EQ(window->PageCount(), 3);
  EXPECT_EQ(window->Page(), 1);
  EXPECT_TRUE(window->PreviousButton()->IsDisabled());
  EXPECT_FALSE(window->NextButton()->IsDisabled());
  window->SetPage(9);
  EXPECT_EQ(window->Page(), 3);
  EXPECT_TRUE(window->NextButton()->IsDisabled());
  window->SetPage(1);
  window->HandleMsg(nullptr, WindowMsg::Command, 196);
  EXPECT_EQ(windows.GetWindow(WindowId::Repute), nullptr);
  EXPECT_FALSE(contents->Reputations().Repute(1)->isNew) << "on the page closed";
  EXPECT_TRUE(contents->Reputations().Repute(9)->isNew) << "on another page";
}

}  // namespace
