#pragma once
// What the status windows read of the running client: job names and level
// caps, the running game mode's map (size, names, the player's cell, the dead
// flag), the town-information marks, the hot-key texts of the scripts, the
// memo folder, the menu bar's open flag and the guild's name and id of the
// client state, and the item descriptions of the parameter strip.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/status/StatusWindowPorts.h"

class CClientState;
class CGameMode;
class CTownInfoMgr;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientStatusWindowData : public ui::StatusWindowData {
 public:
  ClientStatusWindowData(CClientState& state, std::function<CGameMode*()> game,
                         std::function<CTownInfoMgr*()> towns, std::function<bool(int, std::string*)> keyText)
      : state_(state), game_(std::move(game)), towns_(std::move(towns)), keyText_(std::move(keyText)) {}

  std::string JobName(int32_t job) override;
  int32_t MaxBaseLevel() override;
  int32_t MaxJobLevel() override;
  bool PlayerDead() override;
  int32_t GuildId() override;
  std::string GuildName() override;
  std::string WindowKeyText(int windowId) override;
  int MapWidth() override;
  int MapHeight() override;
  std::string MapName() override;
  std::string MapDisplayName() override;
  void PlayerCell(int* x, int* y) override;
  std::vector<ui::TownMark> TownMarks(const std::string& mapName) override;
  std::vector<ui::QuestMarkIcon> QuestMarks() override;
  ui::PlayerHeadArt PlayerHead() override;
  ui::ItemParams ItemDescription(const std::string& itemId) override;
  std::vector<ui::WornItem> WornItems() override;
  bool MenuBarOpen() override;
  void SetMenuBarOpen(bool open) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<CTownInfoMgr*()> towns_;
  std::function<bool(int, std::string*)> keyText_;
 public:
  // The minimap's memos are kept in the folder "Memo" beside the program.
  std::string MemoFolder() override { return "Memo"; }
};

struct ClientStatusWindows : ClientWindowFamilyFacts {
  explicit ClientStatusWindows(std::unique_ptr<ClientStatusWindowData> data) : data(std::move(data)) {}
  std::unique_ptr<ClientStatusWindowData> data;
};

// The row of the status windows in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterStatusWindows(RunRecord& run, ServicesRecord& services,
                                                               WindowsRecord& windows, WindowRegistry& registry);
