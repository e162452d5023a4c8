#pragma once
// The pet evolution tables, read once from "system\PetEvolutionCln_vyk.lub":
// which pet egg may evolve into which other egg and the items (with counts)
// that costs, and the eggs whose pets may feed themselves. Pets are named by
// the item id of their egg throughout.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/ContentScript.h"

class CFileMgr;

struct PetEvolutionMaterial {
  int32_t itemId = 0;
  int32_t count = 0;  // at least 1
};

struct PetEvolutionTarget {
  int32_t targetEgg = 0;
  std::vector<PetEvolutionMaterial> materials;  // in the order added, each item once
};

class CPetEvolutionMgr {
 public:
  static constexpr const char* kFileName = "system\\PetEvolutionCln_vyk.lub";
  // The evolution request carries an index and a count per material in at
  // most 260 bytes: a recipe never grows past this many materials.
  static constexpr size_t kMaxMaterials = 63;

  CPetEvolutionMgr() = default;
  virtual ~CPetEvolutionMgr() = default;

  static std::unique_ptr<CPetEvolutionMgr> LoadNew(CFileMgr* files);
  bool LoadScriptTable(CFileMgr* files);
  script::ContentTableFile Table();

  // One material of one evolution; (false, reason) for a material the target
  // has already or one past the request's limit.
  std::pair<bool, std::string> AddRecipe(int32_t egg, int32_t target, int32_t itemId, int32_t count);
  std::pair<bool, std::string> AddAutoFeedingPet(int32_t egg);
  bool IsAutoFeedingPet(int32_t egg) const;

  // The target eggs of an egg in the order first named; false when it has none.
  bool GetEvolutionTargets(int32_t egg, std::vector<int32_t>* targets) const;
  // The materials of one evolution in order; false when the egg or target has none.
  bool GetRecipeMaterials(int32_t egg, int32_t target, std::vector<PetEvolutionMaterial>* materials) const;

  const std::vector<int32_t>& AutoFeedingPets() const { return autoFeeding_; }

 private:
  std::map<int32_t, std::vector<PetEvolutionTarget>> recipes_;
  std::vector<int32_t> autoFeeding_;
};
