/*
 * Stands in for everything GameInputPorts asks of the running game, so input code can be driven
 * without a session, windows or a map. Nearly all queries give a fixed zero, false, null or empty
 * optional, and the actions have empty bodies. The class holds no state, so a setter never changes
 * what its matching getter says. Two answers lean the other way: WindowShown and UserDataLoaded
 * are true. The two sprite name lookups hand their input text back, so a test can still tell one
 * item or skill from another.
 */
#pragma once
// The neutral answers of the ports of mode/game/GameModeInputPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/GameModeInputPorts.h"

class FakeGameInputPorts : public GameInputPorts {
 public:
  // Returns 0 and writes neither x nor y, so a caller that reads them anyway sees the values it
  // passed in. Since ChooseShopCell drops its cell, a test that needs a choice to stick overrides
  // both methods.
  int ShopCellChoice(int& x, int& y) const override { (void)x, (void)y; return 0; }
  void ChooseShopCell(int x, int y) override { (void)x, (void)y; }
  MacroReportPicking* MacroReporter() override { return nullptr; }
  bool KeyHeld(InputKey key) const override { (void)key; return false; }
  int32_t Option(InputOption option) const override { (void)option; return 0; }
  uint32_t PlayerAccountId() const override { return 0; }
  bool IsPartyMember(uint32_t accountId) const override { (void)accountId; return false; }
  bool IsAlliedGuild(int32_t guildId) const override { (void)guildId; return false; }
  bool MapHasProperty7() const override { return false; }
  bool MapHasProperty8() const override { return false; }
  bool MapProperty16() const override { return false; }
  uint8_t MyTeam() const override { return 0; }
  uint8_t TeamOf(uint32_t actorId) const override { (void)actorId; return 0; }
  bool IsPlayerTargetSkill(int32_t skill) const override { (void)skill; return false; }
  bool IsShiftTargetSkill(int32_t skill) const override { (void)skill; return false; }
  int32_t Weight() const override { return 0; }
  int32_t MaxWeight() const override { return 0; }
  int32_t InventoryCount(int32_t itemId) const override { (void)itemId; return 0; }
  // An empty optional is not the same as an optional holding an empty string: callers see no text
  // at all for the slot.
  std::optional<std::string> EquippedItemIdText(int32_t slot) const override { (void)slot; return std::nullopt; }
  // The id text doubles as the sprite name whether or not the item is identified: "501" gives
  // "501" in both cases. A test of the identified flag has to override this.
  std::string ItemSpriteName(const std::string& itemIdText, bool identified) const override {
    (void)identified;
    return itemIdText;
  }
  std::string SkillIconSpriteName(const std::string& skillName) const override { return skillName; }
  // The array parameter is really a pointer, so the caller must supply room for four values. All
  // four are written, and nothing is left uninitialised after the call.
  void StatusValues(int32_t out[4]) const override { out[0] = out[1] = out[2] = out[3] = 0; }
  MenuFacts MenuFactsFor(uint32_t accountId, const std::string& name) const override {
    (void)accountId, (void)name;
    return {};
  }
  bool IsReplayPlaying() const override { return false; }
  bool SpecialDisplayMode() const override { return false; }
  int32_t ReplayPlaybackFlag() const override { return 0; }
  bool NpcShopFlag() const override { return false; }
  void NoteWalkClick() override {}
  void ClearEditFocus() override {}
  void FlushRefreshList() override {}
  void SetTargetingMode(bool on) override { (void)on; }
  // Gives false and leaves width and height as they were, even though WindowShown says true for
  // the same id. Code that needs the size of a shown window therefore takes its failure path until
  // a test overrides this.
  bool WindowSize(int id, int& width, int& height) const override { (void)id, (void)width, (void)height; return false; }
  void MoveWindow(int id, int x, int y) override { (void)id, (void)x, (void)y; }
  bool WindowShown(int id) const override { (void)id; return true; }
  bool IsMyHomunculusId(uint32_t id) const override { (void)id; return false; }
  bool IsMyMercenaryId(uint32_t id) const override { (void)id; return false; }
  uint32_t PetId() const override { return 0; }
  std::optional<std::string> NameCard(uint32_t id) const override { (void)id; return std::nullopt; }
  bool IsVending(uint32_t id) const override { (void)id; return false; }
  bool TakeFirstEntry() override { return false; }
  bool UserDataLoaded() const override { return true; }
  int ServiceType() const override { return 0; }
  void ClearMapLists() override {}
  void ClearCompanions() override {}
  void ResetGuild() override {}
  void ClearCastles() override {}
  std::optional<FogRow> FogRowOf(const std::string& mapName) const override { (void)mapName; return std::nullopt; }
  void StartWeather(const std::string& mapName) override { (void)mapName; }
  void SetupSky(const std::string& mapName, CWorld& world) override { (void)mapName, (void)world; }
  void RestartWeather(const std::string& mapName) override { (void)mapName; }
  void ResumeNavigation() override {}
  bool WindowOpenedBefore(int windowId) const override { (void)windowId; return false; }
  void TurnListener(float rotation) override { (void)rotation; }
  std::optional<std::array<int32_t, 4>> PendingMileage() const override { return std::nullopt; }
  std::optional<uint32_t> StoredNameBalloonLayout() const override { return std::nullopt; }
  void StoreNameBalloonLayout(int32_t layout) override { (void)layout; }
  bool TakeTipWindowTurn() override { return false; }
  void ClearHeldSends() override {}
  // Reads 0 for every number, also right after SetInstantVar stored something under it. Code that
  // writes and then reads back needs both overridden over shared storage.
  int64_t InstantVar(int number) const override { (void)number; return 0; }
  void SetInstantVar(int number, int64_t value) override { (void)number, (void)value; }
  int32_t ShortcutSkillAt(int position) const override { (void)position; return 0; }
  void SendPendingRequest() override {}
};
