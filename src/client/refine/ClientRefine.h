#pragma once
// Refining and grade enchanting in the running client: the answers and
// results of the map server reach the open refining window, and the window
// family reads the held object, starts drags of its target and names items.
#include <functional>
#include <memory>
#include <string>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/refine/RefinePort.h"
#include "ui/refine/RefineWindowPorts.h"

class CClientState;
class CGameMode;
class ClientMapHandlers;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientRefine : public RefinePort {
 public:
  explicit ClientRefine(ClientMapAccess& access) : a_(access) {}
  void SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) override;
  void StartRefineAttempt(int resultState) override;
  void SetGradeInfo(const state::GradeOffer& offer) override;
  void OpenSynthesisBox(uint32_t boxItemId) override;
  void SetSynthesisBusy(bool busy) override;
  void ShowSynthesisNotice(std::string_view text) override;
  void OpenUpgradeBox(uint32_t boxItemId) override;
  void SetUpgradeBusy(bool busy) override;

 private:
  ClientMapAccess& a_;
};

class ClientRefineWindows : public RefineWindowData, public ClientWindowFamilyFacts {
 public:
  ClientRefineWindows(std::function<CGameMode*()> game, std::function<std::string(int32_t)> descName,
                      std::function<CClientState*()> state = {})
      : game_(std::move(game)), descName_(std::move(descName)), state_(std::move(state)) {}
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override;
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) override;
  void BeginDragCount(int32_t kind, const ITEM_INSTANCE& item, int32_t count) override;
  std::string DescName(uint32_t itemId) override;
  int32_t HeldCount(intptr_t object) override;
  // The box item's entry of the scripts' table "tblRezaveDdukddakBox": the
  // ingredients its "set_resource_item_list" adds, the refine bounds, the
  // count needed and the source text (every value 0 without the table).
  RezaveRecipe SynthesisRecipe(int32_t boxItemId) override;
  // The box item's entry of the scripts' table "tblRezaveUpgradeBox".
  RezaveUpgradeRecipe UpgradeRecipe(int32_t boxItemId) override;

 private:
  std::function<CGameMode*()> game_;
  std::function<std::string(int32_t)> descName_;
  std::function<CClientState*()> state_;
  bool saidRecipe_ = false, saidUpgrade_ = false;
};

// Registers the feature in the client (its row in ClientFeatures) and its
// window family (its row in ClientWindowFamilies).
void RegisterRefine(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterRefineWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, WindowRegistry& registry);
