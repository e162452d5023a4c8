#include "client/quests/ClientQuests.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "state/quests/QuestScripts.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

state::QuestBook& ClientQuests::Book() { return a_.state.Quests().book; }

void ClientQuests::LoadQuest(uint32_t quest, const state::QuestInfo& info) {
  state::LoadOngoingQuest(a_.state.m_luaBridge.get(), Book(), quest, info);
}

void ClientQuests::RefreshQuestWindows() {
  if (UIWindow* tracker = a_.windows.GetWindow(WindowId::QuestDisplay)) tracker->Invalidate();
  if (UIWindow* window = a_.windows.GetWindow(WindowId::RenewQuest)) window->SendMsg(nullptr, WindowMsg::Rebuild, 1);
}

void ClientQuests::RedrawQuestProgress() {
  if (UIWindow* tracker = a_.windows.GetWindow(WindowId::QuestDisplay)) tracker->Invalidate();
  if (UIWindow* window = a_.windows.GetWindow(WindowId::RenewQuest))
    window->SendMsg(nullptr, WindowMsg::QuestRowSelected, 0, 1);
}

void ClientQuests::ShowQuestBalloon(const std::vector<std::string>& lines) {
  if (CGameMode* game = a_.Game()) game->ShowQuestBalloon(lines);
}

std::string ClientQuests::MapDisplayName(std::string_view rswName) {
  return a_.state.GetMapDisplayName(std::string(rswName));
}

// Sex 99 is neither list: the neutral job name.
std::string ClientQuests::TargetJobName(int job) { return a_.state.GetJobName(job, 99); }

bool ClientQuests::SetQuestMark(const NpcQuestMarkIcon& mark) {
  CGameMode* game = a_.Game();
  return game && game->overlays.minimap.SetQuestNpc({mark.npcId, static_cast<int16_t>(mark.x),
                                                      static_cast<int16_t>(mark.y), static_cast<int16_t>(mark.kind),
                                                      static_cast<int16_t>(mark.colour)});
}

std::vector<NpcQuestMarkIcon> ClientQuests::QuestMarks() {
  std::vector<NpcQuestMarkIcon> marks;
  CGameMode* game = a_.Game();
  if (!game) return marks;
  // The record keeps both numbers in 16 bits; the packet's are unsigned.
  for (const QuestNpcMark& m : game->overlays.minimap.questNpcs)
    marks.push_back({static_cast<uint16_t>(m.effect), static_cast<uint16_t>(m.icon), m.x, m.y, m.npcId});
  return marks;
}

void ClientQuests::ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) {
  UIWindow* minimap = a_.windows.GetWindow(WindowId::MiniMap);
  if (!minimap) return;
  // The list comes whole after every change: the minimap's marks start over,
  // so one NPC keeps one button however often the list is sent, and a mark
  // taken away or without a colour leaves no button behind.
  minimap->SendMsg(nullptr, WindowMsg::MapClearQuests);
  for (const NpcQuestMarkIcon& m : marks) minimap->SendMsg(nullptr, WindowMsg::MapQuest, m.kind, m.colour, m.x, m.y);
}

void RegisterQuests(ClientMapHandlers& map) { map.Add<ClientQuests, QuestPort>(); }
