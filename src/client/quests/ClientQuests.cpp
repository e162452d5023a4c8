#include "client/quests/ClientQuests.h"

#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "state/quests/QuestScripts.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/status/UIMiniMapWnd.h"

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

void ClientQuests::ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) {
  std::vector<ui::QuestMarkIcon> icons;
  for (const NpcQuestMarkIcon& m : marks) icons.push_back({m.kind, m.colour, m.x, m.y});
  if (ClientContents* contents = ContentsOf(a_.state)) contents->QuestMarks() = icons;
  // The game mode's quest NPC marks: the minimap draws their icons and each
  // NPC shows its mark over its head.
  if (CGameMode* game = a_.Game()) {
    std::vector<QuestNpcMark>& npcs = game->overlays.minimap.questNpcs;
    npcs.clear();
    for (const NpcQuestMarkIcon& m : marks)
      npcs.push_back({m.npcId, static_cast<int16_t>(m.x), static_cast<int16_t>(m.y), static_cast<int16_t>(m.kind),
                      static_cast<int16_t>(m.colour)});
  }
  UIWindow* minimap = a_.windows.GetWindow(WindowId::MiniMap);
  if (!minimap) return;
  // The list comes whole after every change: the minimap's marks start over,
  // so one NPC keeps one button however often the list is sent.
  minimap->SendMsg(nullptr, WindowMsg::MapClearQuests);
  for (const ui::QuestMarkIcon& m : icons) minimap->SendMsg(nullptr, WindowMsg::MapQuest, m.first, m.second, m.x, m.y);
}

void RegisterQuests(ClientMapHandlers& map) { map.Add<ClientQuests, QuestPort>(); }
