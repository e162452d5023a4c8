/*
 * Answers the pet windows' questions about evolution from the content tables, the inventory and
 * the pet record, and registers those windows. One ClientPetEvolution serves both the information
 * window's menu and the evolution window. It keeps nothing but a reference to the client state and
 * looks the table up again for each question, so a table that appears or goes later is noticed at
 * once.
 */
#include "client/pets/ClientPetWindows.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "contents/evolution/PetEvolutionMgr.h"
#include "script/ItemInstance.h"
#include "state/ClientState.h"
#include "state/companions/PetQueries.h"
#include "ui/pets/UIGraffiStrboxWnd.h"
#include "ui/pets/UIMonsterDisplayWnd.h"
#include "ui/pets/UIPetEvolutionWnd.h"
#include "ui/pets/UIPetTamingDeceiveWnd.h"

const CPetEvolutionMgr* ClientPetEvolution::Table() const {
  const ClientContents* contents = ContentsOf(state_);
  return contents ? contents->PetEvolution() : nullptr;
}

bool IsAutoFeedingPetEgg(const CClientState& state, int32_t eggItemId) {
  const ClientContents* contents = ContentsOf(state);
  const CPetEvolutionMgr* table = contents ? contents->PetEvolution() : nullptr;
  return table && table->IsAutoFeedingPet(eggItemId);
}

bool ClientPetEvolution::Targets(int32_t eggItemId, std::vector<int32_t>* targets) {
  const CPetEvolutionMgr* table = Table();
  if (!table) {
    // Emptied here so that a menu filled for an earlier egg does not keep its rows when there is
    // no table.
    targets->clear();
    return false;
  }
  return table->GetEvolutionTargets(eggItemId, targets);
}

bool ClientPetEvolution::IsAutoFeedingPet(int32_t eggItemId) { return IsAutoFeedingPetEgg(state_, eggItemId); }

int32_t ClientPetEvolution::EggItemId() {
  const int32_t index = state_.Companions().pet.eggIndex;
  // A negative index means that no egg is in use; the answer is then item id 0 and the inventory
  // is not asked.
  if (index < 0) return 0;
  return state_.Items().inventory.Get(index).GetItemId();
}

// A menu row names the target by its pet text, or by its class's name when
// the scripts give the class no text.
std::string ClientPetEvolution::TargetName(int32_t eggId) {
  std::string name = PetName(eggId);
  if (!name.empty()) return name;
  const int32_t pet = companions::PetJobByEgg(state_, eggId);
  return pet == -1 ? std::string() : state_.GetJobName(pet, 0);
}

bool ClientPetEvolution::Materials(int32_t egg, int32_t target, std::vector<ui::EvolutionMaterial>* materials) {
  // Cleared before the first test, so a missing table or recipe leaves an empty list beside the
  // false.
  materials->clear();
  const CPetEvolutionMgr* table = Table();
  std::vector<PetEvolutionMaterial> recipe;
  if (!table || !table->GetRecipeMaterials(egg, target, &recipe)) return false;
  for (const PetEvolutionMaterial& m : recipe) materials->push_back({m.itemId, m.count});
  return true;
}

// A pet by its egg: the pet that hatches from it (the scripts' table), its
// name text and its picture.
std::string ClientPetEvolution::PetName(int32_t egg) {
  const int32_t pet = companions::PetJobByEgg(state_, egg);
  if (pet == -1) return {};
  return companions::PetString(state_, pet).value_or(std::string());
}

std::string ClientPetEvolution::PetPicture(int32_t egg) {
  const int32_t pet = companions::PetJobByEgg(state_, egg);
  return pet == -1 ? std::string() : companions::PetIllustName(state_, pet);
}

std::pair<int32_t, int32_t> ClientPetEvolution::IdentifiedStack(int32_t itemId) {
  const ITEM_INSTANCE stack = state_.Items().inventory.FindById(itemId, true);
  // The stack counts only if it carries the id asked for; otherwise the answer is index -1 with
  // count 0.
  if (stack.GetItemId() != itemId) return {-1, 0};
  return {stack.index, stack.count};
}

int32_t ClientPetEvolution::PetAccessory() { return state_.Companions().pet.accessory; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterPetWindowFamily(ServicesRecord& services, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientPetWindows>(*services.state_);
  // The windows get a pointer into the facts object. Returning the unique_ptr does not move that
  // object, but the caller must keep it while the windows can still ask.
  RegisterPetWindows(registry, &facts->evolution);
  RegisterPetTamingWindow(registry);
  RegisterGraffitiWindow(registry);
  RegisterMonsterDisplayWindow(registry);
  return facts;
}
