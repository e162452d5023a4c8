#pragma once
// The pet windows in the running client: the evolution window and the pet
// information window's evolution menu read the pet evolution tables of the
// content managers, the player's inventory and the pet record.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/pets/PetWindowPorts.h"

class CClientState;
class CPetEvolutionMgr;
class WindowRegistry;
struct ServicesRecord;

// The evolution tables as the pet windows read them; every answer is "none"
// while the game folder has no evolution table.
class ClientPetEvolution : public ui::PetEvolution, public ui::PetEvolutionFacts {
 public:
  explicit ClientPetEvolution(CClientState& state) : state_(state) {}

  // The pet information window's menu.
  bool Targets(int32_t eggItemId, std::vector<int32_t>* targets) override;
  bool IsAutoFeedingPet(int32_t eggItemId) override;
  int32_t EggItemId() override;
  std::string TargetName(int32_t eggId) override;

  // The evolution window.
  bool Materials(int32_t egg, int32_t target, std::vector<ui::EvolutionMaterial>* materials) override;
  std::string PetName(int32_t egg) override;
  std::string PetPicture(int32_t egg) override;
  std::pair<int32_t, int32_t> IdentifiedStack(int32_t itemId) override;
  int32_t PetAccessory() override;

 private:
  const CPetEvolutionMgr* Table() const;
  CClientState& state_;
};

// Whether the egg's pet may feed itself (false without an evolution table).
bool IsAutoFeedingPetEgg(const CClientState& state, int32_t eggItemId);

class ClientPetWindows : public ClientWindowFamilyFacts {
 public:
  explicit ClientPetWindows(CClientState& state) : evolution(state) {}
  ClientPetEvolution evolution;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterPetWindowFamily(ServicesRecord& services, WindowRegistry& registry);
