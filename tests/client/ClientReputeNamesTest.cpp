// The reputation documents in the composed client: their UTF-8 names reach
// the client in the code page of the language chosen at start-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "contents/repute/ReputeMgr.h"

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

}  // namespace
