/*
 * Gathers what the status windows show from the client state, the running game mode and the town
 * table. The game mode is asked for on each call and may be null, as may its world and map, so the
 * map and player queries fall back to 0, false or empty. The registration at the end builds the
 * data object, gives the window classes a raw pointer to it and returns its owner, which must
 * therefore outlive those windows.
 */
#include "client/status/ClientStatusWindows.h"

#include <cstdio>
#include <cstdlib>

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "resource/AttrRes.h"
#include "script/TownInfo.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/status/StatusWindows.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

// Cuts at the first dot, not the last: "town.rsw" gives "town", but "a.b.rsw" gives "a".
std::string Stem(const std::string& name) {
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string ClientStatusWindowData::JobName(int32_t job) { return state_.GetJobName(job, state_.GetSex()); }
// The caps follow the displayed job, so they can change along with it.
int32_t ClientStatusWindowData::MaxBaseLevel() { return state_.GetMaxBaseLevel(state_.GetDisplayJob()); }
int32_t ClientStatusWindowData::MaxJobLevel() { return state_.GetMaxJobLevel(state_.GetDisplayJob()); }

bool ClientStatusWindowData::PlayerDead() {
  const CGameMode* game = game_();
  // The player counts as dead while the game mode blocks requests.
  return game && game->requestsBlocked != 0;
}

int32_t ClientStatusWindowData::GuildId() { return state_.Guild().guildId; }

std::string ClientStatusWindowData::GuildName() { return state_.Guild().name; }

std::string ClientStatusWindowData::WindowKeyText(int windowId) {
  // Window 4099 has no key text, whatever the scripts would say.
  if (windowId == 4099 || !keyText_) return {};
  std::string text;
  // Text that the callback wrote is thrown away when it answers false.
  return keyText_(windowId, &text) ? text : std::string();
}

int ClientStatusWindowData::MapWidth() {
  const CGameMode* game = game_();
  const CWorld* world = game ? game->World() : nullptr;
  // The size comes from the map's attribute data; 0 stands for no map, so a caller has to test it
  // before dividing by it.
  return world && world->attr ? world->attr->Width() : 0;
}

int ClientStatusWindowData::MapHeight() {
  const CGameMode* game = game_();
  const CWorld* world = game ? game->World() : nullptr;
  return world && world->attr ? world->attr->Height() : 0;
}

std::string ClientStatusWindowData::MapName() {
  const CGameMode* game = game_();
  return game ? Stem(game->GetMapName()) : std::string();
}

std::string ClientStatusWindowData::MapDisplayName() { return state_.GetCurrentMapDisplayName(); }

void ClientStatusWindowData::PlayerCell(int* x, int* y) {
  *x = *y = 0;
  const CGameMode* game = game_();
  const CWorld* world = game ? game->World() : nullptr;
  // Both outputs were set to 0 above, so they are defined even without a player. The pointers
  // themselves are not checked.
  if (world && world->player) *x = world->player->cellX, *y = world->player->cellY;
}

ui::PlayerHeadArt ClientStatusWindowData::PlayerHead() {
  ui::PlayerHeadArt head;
  head.action = state_.GetMyHeadActPath();
  // Palette 0 leaves the path empty, which marks a head without a palette of its own.
  if (state_.Character().headPalette != 0) head.palette = state_.GetMyHeadPalettePath();
  head.sprite = state_.GetMyHeadSprPath();
  return head;
}

std::vector<ui::QuestMarkIcon> ClientStatusWindowData::QuestMarks() {
  std::vector<ui::QuestMarkIcon> marks;
  const CGameMode* game = game_();
  if (!game) return marks;
  // Entries with icon 0 are skipped, and the ids are narrowed to 16 bits.
  for (const QuestNpcMark& m : game->overlays.minimap.questNpcs)
    if (m.icon != 0) marks.push_back({static_cast<uint16_t>(m.effect), static_cast<uint16_t>(m.icon), m.x, m.y});
  return marks;
}

std::vector<ui::TownMark> ClientStatusWindowData::TownMarks(const std::string& mapName) {
  std::vector<ui::TownMark> marks;
  const CTownInfoMgr* towns = towns_ ? towns_() : nullptr;
  if (!towns) return marks;
  // The table is read by index until the first entry with an empty icon, at most 1000 entries;
  // whatever follows a gap is not seen. The name is expected without its extension, as MapName
  // gives it: "town" is looked up as "town.rsw".
  for (int i = 0; i < 1000; ++i) {
    const TOWN_INFO info = towns->GetTownInfo(mapName + ".rsw", i);
    if (info.icon.empty()) break;
    marks.push_back({info.kind, info.name, info.x, info.y, info.icon});
  }
  return marks;
}

ui::ItemParams ClientStatusWindowData::ItemDescription(const std::string& itemId) {
  // Text that does not begin with a number converts to 0, so the lookup is then made for item 0.
  const ITEM_DESC& desc = state_.m_itemTables.Desc(std::atoi(itemId.c_str()));
  ui::ItemParams params;
  // Attack and defence are filled only when the description has exactly two parameters; a reader
  // has to check twoValues first.
  params.twoValues = desc.params.size() == 2;
  if (params.twoValues) params.attack = desc.params[0], params.defence = desc.params[1];
  params.location = desc.slotMask;
  return params;
}

std::vector<ui::WornItem> ClientStatusWindowData::WornItems() {
  std::vector<ui::WornItem> worn;
  const EquipArray& slots = state_.Items().equipSlots;
  // Only the first eight slots are looked at, fewer if the array is shorter, and a slot counts as
  // worn when its count is exactly 1.
  for (size_t slot = 0; slot < 8 && slot < slots.size(); ++slot)
    if (slots[slot].count == 1)
      worn.push_back({std::to_string(slots[slot].GetItemId()), static_cast<uint32_t>(slots[slot].location)});
  return worn;
}

bool ClientStatusWindowData::MenuBarOpen() { return state_.Status().menuBarOpen != 0; }
void ClientStatusWindowData::SetMenuBarOpen(bool open) { state_.Status().menuBarOpen = open ? 1 : 0; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterStatusWindows(RunRecord& run, ServicesRecord& services,
                                                               WindowsRecord& windows, WindowRegistry& registry) {
  // The manager's pointer is copied into the key-text callback, so the window manager must be made
  // before this runs and must outlive the data.
  UIWindowMgr* manager = windows.windowMgr_.get();
  auto data = std::make_unique<ClientStatusWindowData>(
      *services.state_, std::cref(run.runningGame_),
      [&windows]() -> CTownInfoMgr* { return windows.managers_ ? windows.managers_->TownInfo() : nullptr; },
      [manager](int id, std::string* text) {
        // The hook is tested at each call, so it may be set after the registration.
        return manager->behaviorOfWindow && manager->behaviorOfWindow(id, text);
      });
  // The classes keep no ownership. Moving the unique_ptr below does not move the object, so the
  // pointer given here stays valid.
  RegisterStatusWindowClasses(registry, data.get());
  return std::make_unique<ClientStatusWindows>(std::move(data));
}
