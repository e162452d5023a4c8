// The pet evolution tables: the row functions' refusals, recipes growing one
// material at a time, the request's material limit and the auto-feeding list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/evolution/PetEvolutionMgr.h"
#include "platform/MessageBox.h"

namespace {

// Runs rows as main's body; main answers false with every call's text joined
// by '|' so that the one box shows each answer.
std::string RunRows(script::ContentTableFile table, const std::string& calls) {
  platform::RecordingMessageBoxSink boxes;
  table.falsePrefix = "";
  const std::string script = "function main() local out = {} local function c(f, ...) local ok, t = f(...) "
                             "out[#out + 1] = t end " + calls + " return false, table.concat(out, '|') end";
  EXPECT_FALSE(script::LoadContentTableBytes(script, "rows", table));
  return boxes.Count() == 1 ? boxes.Boxes()[0].text : "no box";
}

std::vector<std::pair<int32_t, int32_t>> MaterialsOf(const CPetEvolutionMgr& m, int32_t egg, int32_t target) {
  std::vector<PetEvolutionMaterial> materials{{1, 1}};
  std::vector<std::pair<int32_t, int32_t>> out;
  if (!m.GetRecipeMaterials(egg, target, &materials)) {
    EXPECT_TRUE(materials.empty());
    return out;
  }
  for (const PetEvolutionMaterial& x : materials) out.push_back({x.itemId, x.count});
  return out;
}

TEST(PetEvolutionMgrTest, RecipeRowsAndTheirRefusals) {
  CPetEvolutionMgr m;
  const std::string answers = RunRows(m.Table(), R"(
    c(InsertEvolutionRecipeLGU, 9001, 9499, 501, 3)
    c(InsertEvolutionRecipeLGU, 9001, 9499, 502, 1)
    c(InsertEvolutionRecipeLGU, 9001, 9499, 501, 7)
    c(InsertEvolutionRecipeLGU, 9001, 9002, 601, 2)
    c(InsertEvolutionRecipeLGU, 9000, 9002, 601, 2)
    c(InsertEvolutionRecipeLGU, 9500, 9002, 601, 2)
    c(InsertEvolutionRecipeLGU, 9003, 9500, 601, 2)
    c(InsertEvolutionRecipeLGU, 9004, 9002, 601, 0)
    c(InsertEvolutionRecipeLGU, 9004, 9002, 601, -2)
    c(InsertEvolutionRecipeLGU, 'x', 9002, 601, 1)
    c(InsertEvolutionRecipeLGU, 9004, 9002, 601, {}))");
  EXPECT_EQ(answers,
            "good|good|InsertRecipe : duplicate material ITID|good|"
            "PetEgg Item 9000 not found or not petegg|PetEgg Item 9500 not found or not petegg|"
            "Revolutuion PetEgg Item 9500 not found or not petegg|"
            "Material Item Cnt 0 Error|Material Item Cnt -2 Error|"
            "argment 1st is must number|argment 4th is must number");
  // The second item joined the first target; the duplicate kept its first count.
  EXPECT_EQ(MaterialsOf(m, 9001, 9499), (std::vector<std::pair<int32_t, int32_t>>{{501, 3}, {502, 1}}));
  std::vector<int32_t> targets;
  ASSERT_TRUE(m.GetEvolutionTargets(9001, &targets));
  EXPECT_EQ(targets, (std::vector<int32_t>{9499, 9002}));
  // Refused rows leave no entry behind, not even an empty one for the egg.
  for (int32_t egg : {9000, 9003, 9004}) EXPECT_FALSE(m.GetEvolutionTargets(egg, &targets)) << egg;
  EXPECT_TRUE(targets.empty());
  // An egg with recipes but not for that target, and an unknown egg.
  EXPECT_TRUE(MaterialsOf(m, 9001, 9005).empty());
  EXPECT_TRUE(MaterialsOf(m, 9007, 9499).empty());
}

TEST(PetEvolutionMgrTest, ARecipeStopsAtTheRequestsSixtyThreeMaterials) {
  CPetEvolutionMgr m;
  for (int32_t item = 1; item <= 63; ++item) ASSERT_TRUE(m.AddRecipe(9001, 9002, item, 1).first) << item;
  const auto refused = m.AddRecipe(9001, 9002, 64, 1);
  EXPECT_FALSE(refused.first);
  EXPECT_EQ(refused.second, "too many materials");
  EXPECT_EQ(MaterialsOf(m, 9001, 9002).size(), 63u);
  // Another target of the same egg has its own limit.
  EXPECT_TRUE(m.AddRecipe(9001, 9003, 64, 1).first);
}

TEST(PetEvolutionMgrTest, AutoFeedingListKeepsOneCopyOfEachEgg) {
  CPetEvolutionMgr m;
  const std::string answers = RunRows(m.Table(), R"(
    c(InsertPetAutoFeeding, 9001)
    c(InsertPetAutoFeeding, 9001)
    c(InsertPetAutoFeeding, 9499)
    c(InsertPetAutoFeeding, 9000)
    c(InsertPetAutoFeeding, 'egg'))");
  EXPECT_EQ(answers, "good|good|good|PetEgg Item 9000 not found or not petegg|argment 1st is must number");
  EXPECT_EQ(m.AutoFeedingPets(), (std::vector<int32_t>{9001, 9499}));
  EXPECT_TRUE(m.IsAutoFeedingPet(9499));
  EXPECT_FALSE(m.IsAutoFeedingPet(9000));
}

TEST(PetEvolutionMgrTest, AScriptWhoseMainAnswersTrueLoads) {
  CPetEvolutionMgr m;
  platform::RecordingMessageBoxSink boxes;
  ASSERT_TRUE(script::LoadContentTableBytes(
      "function main() InsertEvolutionRecipeLGU(9010, 9011, 700, 5) InsertPetAutoFeeding(9010) return true, 'good' end",
      "evolution", m.Table()));
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(MaterialsOf(m, 9010, 9011), (std::vector<std::pair<int32_t, int32_t>>{{700, 5}}));
  EXPECT_TRUE(m.IsAutoFeedingPet(9010));
}

}  // namespace
