// The reputation documents: fields by type, duplicate and broken records,
// visibility, listing by group and search, maxima kept at 0 or more.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contents/repute/ReputeMgr.h"
#include "platform/MessageBox.h"

namespace {

using json = nlohmann::json;

// BSON has only documents at its top level, so doc must be a JSON object; to_bson throws for an
// array or a bare value.
std::vector<uint8_t> Bson(const json& doc) { return json::to_bson(doc); }

// The numbers are 64 bits wide so that a test can hand in a maximum that does not fit the record's
// 32 bits. visible is the text stored under "Invisible", for example "VISIBLE_TRUE" for a record
// that is listed.
json Info(const char* name, int64_t positive, int64_t negative, const char* visible) {
  return {{"Name", name}, {"MaxPoint_Positive", positive}, {"MaxPoint_Negative", negative}, {"Invisible", visible}};
}

TEST(ReputeMgrTest, DocumentsFillTheTablesAndGroupsListTheVisibleOnes) {
  CReputeMgr m;
  const json infos = {{"reputeInfo",
                       {{"1", Info("Town", 1000, 500, "VISIBLE_TRUE")},
                        {"2", Info("Hidden", 10, 10, "VISIBLE_FALSE")},
                        {"3", Info("Earned", 10, 10, "WHEN_EARNED")},
                        {"4", Info("Odd", -5, 0x1'0000'0007, "VISIBLE_TRUE")}}}};
  std::string error;
  ASSERT_TRUE(m.LoadReputeInfoBytes(Bson(infos), nullptr, &error)) << error;
  // 99 has no info record and is passed over without failing the load. Of "Towns" only 1 is listed
  // at first: 2 is hidden and 3 has no points yet.
  const json groups = {{"ReputeGroup",
                        {{"10", {{"ID", "A"}, {"Name", "Towns"}, {"ReputeList", {1, 2, 3, 99}}}},
                         {"20", {{"ID", "B"}, {"Name", "Others"}, {"ReputeList", {4, 1}}}}}}};
  ASSERT_TRUE(m.LoadReputeGroupBytes(Bson(groups), nullptr, &error)) << error;
  EXPECT_EQ(m.GetGroupNames(), (std::vector<std::string>{"Towns", "Others"}));
  EXPECT_EQ(m.GetAllReputes().size(), 3u);  // Town, Odd, Town again
  m.SetPoint(3, 4);                          // "Earned" is listed once it has points
  EXPECT_EQ(m.GetGroupReputes("Towns").size(), 2u);
  // An empty text matches each listed record once: Town, Earned and Odd, with Town not repeated
  // for its second group.
  EXPECT_EQ(m.Search("").size(), 3u);
  EXPECT_EQ(m.Search("arn").size(), 1u);
  EXPECT_EQ(m.Repute(4)->maxPositive, 0);   // below 0: 0
  EXPECT_EQ(m.Repute(4)->maxNegative, 7);   // the low 32 bits
  m.SetPoint(77, 1);                         // no record: nothing
  // Reading both documents does not end the loading; it is over after the calls with 0 and then 1,
  // and the second one answers true.
  EXPECT_TRUE(m.Loading());
  EXPECT_FALSE(m.SetComplete(0));
  EXPECT_TRUE(m.SetComplete(1));
  EXPECT_FALSE(m.Loading());
}

TEST(ReputeMgrTest, BrokenDocumentsLeaveTheTablesAsTheyWere) {
  CReputeMgr m;
  // One good record goes in first, so that a refused document has something it could spoil. The
  // error pointer may be null.
  ASSERT_TRUE(m.LoadReputeInfoBytes(Bson({{"reputeInfo", {{"1", Info("Town", 1, 1, "VISIBLE_TRUE")}}}}), nullptr,
                                    nullptr));
  // Keys count as numbers, not as text: "2" and "+2" are both 2, "7" and "007" both 7. 4294967296
  // is 2^32, one more than 32 bits hold. No case uses key 1, so a record let in by mistake would
  // raise the count.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"no root key", Bson({{"other", 1}})},
      {"a field of another type", Bson({{"reputeInfo", {{"2", {{"Name", 5}}}}}})},
      {"a duplicate key", Bson({{"reputeInfo", {{"2", Info("a", 1, 1, "VISIBLE_TRUE")},
                                                {"+2", Info("b", 1, 1, "VISIBLE_TRUE")}}}})},
      {"keys 7 and 007", Bson({{"reputeInfo", {{"7", Info("a", 1, 1, "VISIBLE_TRUE")},
                                                {"007", Info("b", 1, 1, "VISIBLE_TRUE")}}}})},
      {"a key without digits", Bson({{"reputeInfo", {{"town", Info("a", 1, 1, "VISIBLE_TRUE")}}}})},
      {"a key past 32 bits", Bson({{"reputeInfo", {{"4294967296", Info("a", 1, 1, "VISIBLE_TRUE")}}}})},
      {"not a document", {1, 2, 3}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(m.LoadReputeInfoBytes(c.bytes, nullptr, &error)) << c.what;
    EXPECT_EQ(m.Count(), 1u) << c.what;
    ASSERT_NE(m.Repute(1), nullptr) << c.what;
  }
  // A list with a text in it is refused as a whole.
  EXPECT_FALSE(m.LoadReputeGroupBytes(
      Bson({{"ReputeGroup", {{"1", {{"ID", "A"}, {"Name", "G"}, {"ReputeList", {1, "x"}}}}}}}), nullptr, nullptr));
  // The group's ID and Name were good, yet nothing of it is kept.
  EXPECT_TRUE(m.GetGroupNames().empty());
}

TEST(ReputeMgrTest, AMissingFileShowsTheLoadBox) {
  platform::RecordingMessageBoxSink boxes;
  CReputeMgr m;
  EXPECT_FALSE(m.LoadReputeInfoData([](const std::string&, std::vector<uint8_t>&) { return false; }, nullptr));
  // The test stops here without a box, since the next line reads the first one.
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Failed : LoadReputeInfoData");
}

}  // namespace
