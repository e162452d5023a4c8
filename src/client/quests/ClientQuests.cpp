#include "client/quests/ClientQuests.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "state/quests/QuestScripts.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// The quest window's messages: rebuild the ongoing lists (23), new kill
// counts (171).
constexpr int kQuestWindowRebuild = 23, kQuestWindowCounts = 171;

}  // namespace

state::QuestBook& ClientQuests::Book() { return a_.state.Quests().book; }

void ClientQuests::LoadQuest(uint32_t quest, const state::QuestInfo& info) {
  state::LoadOngoingQuest(a_.state.m_luaBridge.get(), Book(), quest, info);
}

void ClientQuests::RefreshQuestWindows() {
  if (UIWindow* tracker = a_.windows.GetWindow(WindowId::QuestDisplay)) tracker->Invalidate();
  if (UIWindow* window = a_.windows.GetWindow(WindowId::RenewQuest)) window->SendMsg(nullptr, kQuestWindowRebuild, 1);
}

void ClientQuests::RedrawQuestProgress() {
  if (UIWindow* tracker = a_.windows.GetWindow(WindowId::QuestDisplay)) tracker->Invalidate();
  if (UIWindow* window = a_.windows.GetWindow(WindowId::RenewQuest)) window->SendMsg(nullptr, kQuestWindowCounts, 0, 1);
}

void ClientQuests::ShowQuestBalloon(const std::vector<std::string>& lines) {
  if (CGameMode* game = a_.Game()) game->ShowQuestBalloon(lines);
}

std::string ClientQuests::MapDisplayName(std::string_view rswName) {
  return a_.state.GetMapDisplayName(std::string(rswName));
}

void RegisterQuests(ClientMapHandlers& map) {
  map.Add<ClientQuests, QuestPort>();
  map.StandsIn("quest mark", "quests");  // the minimap's NPC quest marks
}
