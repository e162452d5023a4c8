// Small client-state operations used by the packet handlers, the game mode and
// the windows: weight, time texts, delay and rate checks, the hide-players
// switch, the pending request, a few setters and window refreshes.
#include <cctype>
#include <cstdio>

#include "platform/Clock.h"
#include "requests/skills/SkillRequests.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/queries/QueryServices.h"
#include "state/StateHelpers.h"
#include "state/StateNotify.h"

namespace {

constexpr int32_t kRemainingTimeStatus = 1140;
constexpr int32_t kSharedDelaySkill = 577;
constexpr uint32_t kDelayGraceMs = 100;
// The client variable the first step of the charged skill arms (counted up
// by each first step without its second), and the skill whose second step
// the pending request sends.
constexpr int32_t kPendingRequestVar = 2;
constexpr uint16_t kPendingRequestSkill = 2036;
constexpr int kMsgHidePlayersOn = 3852;
constexpr int kMsgHidePlayersOff = 3853;
constexpr uint32_t kChatRed = 255;

}  // namespace

int32_t CClientState::GetWeightPercent() const {
  if (Status().weight <= 0 || Status().weightMax <= 0) return 0;
  return static_cast<int32_t>(int64_t{Status().weight} * 100 / Status().weightMax);
}

std::string GetStatusRemainingText(state::QueryServices& queries) {
  for (const state::ActiveStatusIcon& icon : queries.ActiveStatusIcons()) {
    if (icon.statusId != kRemainingTimeStatus) continue;
    int32_t r = static_cast<int32_t>(icon.endTime - platform::GetTickMs());
    int32_t h = r / 3600000;
    int32_t s = r / 1000 - 3600 * h;
    char text[48];
    std::snprintf(text, sizeof text, "%d:%d:%d", h, s / 60, s % 60);
    return text;
  }
  return "00:00:00";
}

bool CClientState::IsTopLayer(int32_t viewId) const {
  if (!m_luaBridge) return false;
  bool top = false;
  int32_t view = viewId == -1 ? Character().topLayerView : viewId;
  return m_luaBridge->Call("IsTopLayer", "d>b", view, &top) && top;
}

bool CClientState::IsSkillDelayOver(int32_t skillId) const {
  uint32_t now = platform::GetTickMs();
  for (const SkillDelay& delay : Skills().skillDelays) {
    if (delay.skillId != skillId && delay.skillId != kSharedDelaySkill) continue;
    // Still running while the end time less the grace lies ahead of now
    // (compared as a difference, so that the wrap of the clock does not matter).
    return static_cast<int32_t>(delay.endTime - kDelayGraceMs - now) <= 0;
  }
  return true;
}

bool CClientState::TryThrottle(int64_t intervalMs) {
  uint32_t now = platform::GetTickMs();
  // The time since the last pass, as an unsigned difference of the wrapping
  // millisecond clock; the first call always passes.
  if (m_throttleSet && static_cast<int64_t>(static_cast<uint32_t>(now - m_throttleTime)) < intervalMs) return false;
  m_throttleTime = now;
  m_throttleSet = true;
  return true;
}

void CClientState::SetHideOtherPlayers(uint8_t flag) {
  if (flag == Options().hideOtherPlayers) return;
  Options().hideOtherPlayers = flag;
  std::string text = msgStrings_.Text(flag == 1 ? kMsgHidePlayersOn : kMsgHidePlayersOff);
  ports_.Windows().SendMsg(state::kChatLine, text, kChatRed, 0);
}

void CClientState::SendPendingRequest() {
  if (GetInstantVar(kPendingRequestVar) == 0) return;
  m_pendingMark = 0;
  requests::Packet packet = requests::RequestReleaseChargedSkill(kPendingRequestSkill);
  ports_.Network().Send(packet.data(), packet.size());
  SetInstantVar(kPendingRequestVar, 0);
}

void CClientState::SetPairValue(int32_t key, int32_t value) {
  for (auto& pair : Companions().summonList) {
    if (pair.first == key) {
      pair.second = value;
      return;
    }
  }
  Companions().summonList.emplace_back(key, value);
}

void CClientState::SetValueByKind(int32_t value, int32_t kind) {
  if (kind >= 0 && kind < 3) m_kindValues[kind] = value;
}

bool CClientState::ResetCharacterFlags() {
  for (int32_t& flag : m_characterFlags) flag = 1;
  m_characterSelection = -1;
  for (int32_t& value : m_characterValues) value = 0;
  return true;
}

namespace {

ACHIEVEMENT_PROGRESS* FindOrInsert(std::map<int32_t, ACHIEVEMENT_PROGRESS>& records, int32_t key) {
  auto [it, inserted] = records.try_emplace(key);
  if (inserted) {
    it->second = ACHIEVEMENT_PROGRESS{};
    it->second.present = 1;
  }
  return &it->second;
}

}  // namespace

ACHIEVEMENT_PROGRESS* CClientState::GetOrAddKeyedEntry(int32_t key) { return FindOrInsert(Quests().achievements, key); }

ACHIEVEMENT_PROGRESS* CClientState::GetOrAddMapEntry(int32_t key) { return FindOrInsert(Quests().listEntries, key); }

void CClientState::ReturnMailAttachment(int32_t inventoryIndex, int32_t amount) {
  for (ITEM_INSTANCE& attached : Mail().attachments) {
    if (attached.index != inventoryIndex || attached.count == 0) continue;
    int32_t oldCount = attached.count;
    attached.count = amount;
    Items().inventory.Add(attached, false);
    attached.count = oldCount - amount;
    ports_.Windows().SendRefreshToInfoWnds();
    break;
  }
  ports_.Queries().SendToWindow(state::QueryWindow::QydexCompose, WindowMsg::Rebuild);
}

void RefreshSkillWindows(state::QueryServices& q) {
  q.SendToWindow(state::QueryWindow::NewSkillList, WindowMsg::Rebuild);
  q.SendToWindow(state::QueryWindow::ShortCut, WindowMsg::Rebuild);
  q.SendToWindow(state::QueryWindow::QuickSlot, WindowMsg::Rebuild);
}

void RefreshSkillListAndShortcuts(state::QueryServices& q) {
  q.SendToWindow(state::QueryWindow::SkillList, WindowMsg::Rebuild);
  q.SendToWindow(state::QueryWindow::ShortCut, WindowMsg::Rebuild);
}

void RefreshMercenaryAndShortcuts(state::QueryServices& q) {
  q.SendToWindow(state::QueryWindow::MerInfo, WindowMsg::Rebuild);
  q.SendToWindow(state::QueryWindow::ShortCut, WindowMsg::Rebuild);
}

bool HasTextListChanged(std::span<const std::string> saved, std::span<const std::string> current) {
  if (current.empty()) return true;
  for (size_t i = 0; i < 10; ++i) {
    bool inSaved = i < saved.size(), inCurrent = i < current.size();
    if (inSaved != inCurrent) return true;  // one list has a text where the other has none
    if (inSaved && saved[i] != current[i]) return true;
  }
  return false;
}
