/*
 * Collects pet evolution recipes and the list of pets that can feed themselves, both filled by
 * functions the data script calls. Table checks the arguments and hands them to AddRecipe or
 * AddAutoFeedingPet, whose stored data the query methods then read. A recipe grows one material
 * per script call and is found by the pair of source egg and target egg.
 */
#include "contents/evolution/PetEvolutionMgr.h"

#include <algorithm>
#include <cstdio>

#include "state/queries/IdPredicates.h"

namespace {

// The format must hold exactly one %d, since one int is passed. Text beyond 95 characters is cut.
std::string Format(const char* format, int32_t value) {
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

}  // namespace

std::unique_ptr<CPetEvolutionMgr> CPetEvolutionMgr::LoadNew(CFileMgr* files) {
  auto manager = std::make_unique<CPetEvolutionMgr>();
  if (!manager->LoadScriptTable(files)) return nullptr;
  return manager;
}

bool CPetEvolutionMgr::LoadScriptTable(CFileMgr* files) { return script::LoadContentTable(files, Table()); }

// Adds one material to the recipe from egg to target, starting the recipe when the pair is new.
// After (1, 2, 50, 3) and (1, 2, 51, 1), the recipe from 1 to 2 holds two materials; a further (1,
// 2, 50, 9) is refused and the count for item 50 stays 3. Ids and counts are not checked here, so
// that is up to the caller.
std::pair<bool, std::string> CPetEvolutionMgr::AddRecipe(int32_t egg, int32_t target, int32_t itemId, int32_t count) {
  // An egg seen for the first time gets an empty list here, which the branch for a new target
  // fills at once, so no egg is left without targets.
  std::vector<PetEvolutionTarget>& targets = recipes_[egg];
  auto found = std::find_if(targets.begin(), targets.end(),
                            [target](const PetEvolutionTarget& t) { return t.targetEgg == target; });
  if (found == targets.end()) {
    targets.push_back({target, {{itemId, count}}});
    return {true, "good"};
  }
  for (const PetEvolutionMaterial& m : found->materials)
    if (m.itemId == itemId) return {false, "duplicate material ITID"};
  // Duplicates are tested first, so repeating an item in a full recipe reports the duplicate and
  // not the limit.
  if (found->materials.size() >= kMaxMaterials) return {false, "too many materials"};
  found->materials.push_back({itemId, count});
  return {true, "good"};
}

std::pair<bool, std::string> CPetEvolutionMgr::AddAutoFeedingPet(int32_t egg) {
  // A repeated egg is kept once and still counts as success.
  if (!IsAutoFeedingPet(egg)) autoFeeding_.push_back(egg);
  return {true, "good"};
}

bool CPetEvolutionMgr::IsAutoFeedingPet(int32_t egg) const {
  return std::find(autoFeeding_.begin(), autoFeeding_.end(), egg) != autoFeeding_.end();
}

bool CPetEvolutionMgr::GetEvolutionTargets(int32_t egg, std::vector<int32_t>* targets) const {
  // Cleared before the lookup, so an unknown egg leaves the caller with an empty list and not with
  // old contents. Targets come out in the order they were first added.
  targets->clear();
  const auto found = recipes_.find(egg);
  if (found == recipes_.end()) return false;
  for (const PetEvolutionTarget& t : found->second) targets->push_back(t.targetEgg);
  return true;
}

bool CPetEvolutionMgr::GetRecipeMaterials(int32_t egg, int32_t target,
                                          std::vector<PetEvolutionMaterial>* materials) const {
  // Emptied first as well; false means that either the egg or its pairing with the target is
  // unknown.
  materials->clear();
  const auto found = recipes_.find(egg);
  if (found == recipes_.end()) return false;
  for (const PetEvolutionTarget& t : found->second) {
    if (t.targetEgg != target) continue;
    *materials = t.materials;
    return true;
  }
  return false;
}

script::ContentTableFile CPetEvolutionMgr::Table() {
  using script::ContentArgs;
  using script::ContentReply;
  script::ContentTableFile table;
  table.caption = "CPetEvolutionMgr";
  table.files = {kFileName};
  table.functions.push_back({"InsertEvolutionRecipeLGU", 4, [this](const ContentArgs& a) {
    static const char* const kNotNumber[] = {"argment 1st is must number", "argment 2nd is must number",
                                             "argment 3th is must number", "argment 4th is must number"};
    // Script arguments count from 1 and the message array from 0, hence i - 1.
    for (int i = 1; i <= 4; ++i)
      if (!a.IsNumber(i)) return ContentReply::Refuse(kNotNumber[i - 1]);
    const int32_t egg = a.Int(1), target = a.Int(2), item = a.Int(3), count = a.Int(4);
    // Both ids must be pet eggs before AddRecipe runs, because it would store whatever it is
    // given.
    if (!IsPetEggId(egg)) return ContentReply::Refuse(Format("PetEgg Item %d not found or not petegg", egg));
    if (!IsPetEggId(target))
      return ContentReply::Refuse(Format("Revolutuion PetEgg Item %d not found or not petegg", target));
    if (count <= 0) return ContentReply::Refuse(Format("Material Item Cnt %d Error", count));
    auto [ok, text] = AddRecipe(egg, target, item, count);
    if (!ok) return ContentReply::Refuse("InsertRecipe : " + text);
    return ContentReply::Good();
  }});
  table.functions.push_back({"InsertPetAutoFeeding", 1, [this](const ContentArgs& a) {
    if (!a.IsNumber(1)) return ContentReply::Refuse("argment 1st is must number");
    const int32_t egg = a.Int(1);
    if (!IsPetEggId(egg)) return ContentReply::Refuse(Format("PetEgg Item %d not found or not petegg", egg));
    // The result can be ignored, as AddAutoFeedingPet has no failing path.
    AddAutoFeedingPet(egg);
    return ContentReply::Good();
  }});
  return table;
}
