#pragma once
// What the shortcut bar and the quick slots read of the running client: the
// client state's slots, delays and inventory, the scripts' skill names,
// icons and level choice, the hot-key texts, and the running game mode's held
// object, drags and skill use (at the target kind of the skill's record).
#include <functional>
#include <memory>
#include <string>

#include "client/skills/SkillScript.h"
#include "client/windows/ClientWindowFamilies.h"
#include "ui/skills/ShortcutWindowPorts.h"

class CClientState;
class CGameMode;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientShortcutData : public ui::ShortcutData, public ClientWindowFamilyFacts {
 public:
  // clock: the time the delays' wipes go by (the replay's clock while a
  // replay plays back).
  ClientShortcutData(CClientState& state, std::function<CGameMode*()> game, std::function<uint32_t()> clock)
      : state_(state), game_(std::move(game)), clock_(std::move(clock)) {}
  state::SkillsRecord& Skills() override;
  int32_t InstantVar(int n) override;
  void SetInstantVar(int n, int32_t value) override;
  uint32_t Now() override;
  ui::ShortcutSkill Skill(int32_t skillId, int32_t level) override;
  bool LevelChosen(int32_t skillId) override;
  ITEM_INSTANCE InventoryItem(int32_t index) override;
  ITEM_INSTANCE FindItemById(int32_t itemId) override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  bool ReadHeld(intptr_t object, ui::ShortcutHeld* out) override;
  void BeginDragSkill(int32_t kind, int32_t skillId, const std::string& resourceName, int32_t level,
                      int32_t slot) override;
  void BeginDragItem(int32_t kind, const ITEM_INSTANCE& item) override;
  void UseSkill(int32_t skillId, int32_t level) override;
  std::string HotKeyText(int group, int index) override;
  void SendPendingRequest() override;
  std::string MsgString(int number) override;

 private:
  SkillScript script_;  // the skill scripts, missing functions reported once
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<uint32_t()> clock_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterShortcutWindows(RunRecord& run, ServicesRecord& services,
                                                                 WindowRegistry& registry);
