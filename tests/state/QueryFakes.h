/*
 * Answers the queries' questions about mode, actors, windows and icons from plain public members
 * that a test fills or changes between calls. The actor lookups ignore gameMode on purpose of the
 * checks: they still return what the maps hold when it is false, so a query that must see nothing
 * outside the game has to ask IsGameModeRunning itself. Calls with an effect leave a trace
 * instead, as a counter or as a list of sent messages.
 */
#pragma once
// A fake of the queries' view of the game mode, world and windows.
#include <map>
#include <set>
#include <string>
#include <memory>
#include <vector>

#include "state/queries/QueryServices.h"
#include "fakes/state/queries/QueryServicesFakes.h"

namespace statetest {

class FakeQueryActor : public state::QueryActorValues {
 public:
  FakeQueryActor() { level = 1; }
};

class FakeQueries : public state::FakeQueryServices {
 public:
  bool IsGameModeRunning() override { return gameMode; }
  state::QueryActor* GetWorldActor(uint32_t id) override {
    auto it = actors.find(id);
    return it == actors.end() ? nullptr : it->second.get();
  }
  state::QueryActor* GetWorldPlayer() override { return player.get(); }
  // The count check comes first because operator[] on the map would insert an empty name for an
  // unknown id.
  std::string GetActorName(uint32_t id) override { return names.count(id) ? names[id] : std::string(); }
  int32_t WorldType19Flag() override { return flag19; }
  int32_t WorldType8Flag() override { return flag8; }
  int32_t GetMapProperty(int32_t mapKey, int32_t property) override {
    auto it = properties.find({mapKey, property});
    return it == properties.end() ? 0 : it->second;
  }
  std::span<const state::ActiveStatusIcon> ActiveStatusIcons() override { return icons; }
  void ClearSkillTreeView() override { ++treeClears; }
  bool SendToWindow(state::QueryWindow window, WindowMsg message) override {
    // A closed window takes no message: the call fails and nothing is recorded, so sent lists
    // delivered messages only.
    if (!open.count(window)) return false;
    sent.push_back({window, MsgNumber(message)});
    return true;
  }

  // Adding an id a second time replaces the actor and leaves earlier references to it dangling.
  FakeQueryActor& AddActor(uint32_t id) {
    auto& slot = actors[id];
    slot = std::make_unique<FakeQueryActor>();
    slot->id = id;
    return *slot;
  }
  void AddIcon(int32_t statusId, uint32_t endTime) {
    state::ActiveStatusIcon icon;
    icon.statusId = statusId;
    icon.endTime = endTime;
    icons.push_back(icon);
  }

  bool gameMode = true;
  std::map<uint32_t, std::unique_ptr<FakeQueryActor>> actors;
  std::unique_ptr<FakeQueryActor> player;
  std::map<uint32_t, std::string> names;
  int32_t flag19 = 0;
  int32_t flag8 = 0;
  std::map<std::pair<int32_t, int32_t>, int32_t> properties;
  std::vector<state::ActiveStatusIcon> icons;
  int treeClears = 0;
  std::set<state::QueryWindow> open;
  std::vector<std::pair<state::QueryWindow, int>> sent;
};

}  // namespace statetest
