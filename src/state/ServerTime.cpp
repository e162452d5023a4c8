// Server time, the ping average, start positions and skill levels, the small
// lists of the mini-party windows, friends and shortcut names, the preloaded
// sprites and the navigation scripts.

#include <algorithm>

#include "platform/Clock.h"
#include "resource/File.h"
#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "script/PlayerNameDictionary.h"
#include "script/SafeFormat.h"
#include "script/ScriptHost.h"
#include "state/ClientState.h"
#include "state/DecimalText.h"
#include "state/StartupServices.h"
#include "state/StateNotify.h"

namespace {

// Milliseconds by which the local reckoning may run ahead of the server's tick; exactly 144 is
// still accepted.
constexpr uint32_t kServerTimeSlack = 144;
constexpr int32_t kLateTicksBeforeMove = 4;
constexpr size_t kMaxPingSamples = 3;
constexpr int kModeMsgFriendRemoved = 176;
constexpr uint32_t kFriendNoticeColour = 0xFFFF00;
constexpr const char* kFreeSlot = "nothing";

constexpr const char* kFullSizeSprites[] = {"cursors.act", "cursors.spr", "이팩트\\숫자.act", "이팩트\\숫자.spr"};
constexpr const char* kShadowSprites[] = {"shadow.act", "shadow.spr"};

// Turns a skill id into an index by taking off the first id of its range: mercenary skill 8205
// with first id 8200 goes to index 5. The lower bound is tested before the subtraction, and ids
// past the end are ignored, so the table must have its size beforehand.
void StoreLevel(std::vector<int32_t>& levels, int32_t skillId, int32_t firstId, int32_t level) {
  if (skillId < firstId) return;
  const size_t index = static_cast<size_t>(skillId - firstId);
  if (index < levels.size()) levels[index] = level;
}

void FetchAndLock(CResMgr& resources, const char* name) {
  if (CRes* res = resources.Get(name)) res->Lock();
}

}  // namespace

// Stores the difference of the two clocks, so that the local tick minus the base gives the
// server's time. Unsigned wrap-around does no harm: local 1000 and server 5000 give a base of
// 4294963296, and 1000 minus that is 5000 again.
void CClientState::SetServerTimeBase(uint32_t serverTick) {
  Connection().serverTimeBase = platform::GetTickMs() - serverTick;
  Connection().lateTickCount = 0;
}

void CClientState::SyncServerTime(uint32_t serverTick) {
  const uint32_t now = platform::GetTickMs();
  const uint32_t local = now - Connection().serverTimeBase;
  // Being behind is corrected at once: with local 5000 and serverTick 5100 the base drops by 100
  // and the reckoning jumps to 5100.
  if (local < serverTick) {
    Connection().serverTimeBase = now - serverTick;
    Connection().lateTickCount = 0;
  } else if (local > serverTick + kServerTimeSlack) {
    // Being ahead is corrected in small steps, and not before the fourth late tick in a row, since
    // the other two branches reset the count. With now 10000, base 1000 and serverTick 8800, local
    // is 9000, above 8944; the base becomes 1144 and the reckoning falls to 8856.
    if (++Connection().lateTickCount >= kLateTicksBeforeMove) {
      // 144 ms forward, plus whatever passed during this step.
      Connection().serverTimeBase = platform::GetTickMs() + 72 - (local - 72);
      Connection().lateTickCount = 0;
    }
  } else {
    Connection().lateTickCount = 0;
  }
}

int32_t CClientState::AddPingSample(int32_t milliseconds) {
  // The sample is added before the average is taken, so the divisor is never zero. Three samples
  // are kept: after 30, 40 and 50, a new 80 pushes out the 30 and gives 170 / 3 = 56, rounded
  // down.
  Connection().pingSamples.push_back(milliseconds);
  while (Connection().pingSamples.size() > kMaxPingSamples) Connection().pingSamples.pop_front();
  uint32_t sum = 0;
  for (int32_t sample : Connection().pingSamples) sum += static_cast<uint32_t>(sample);
  Connection().pingAverage = static_cast<int32_t>(sum / static_cast<uint32_t>(Connection().pingSamples.size()));
  return Connection().pingAverage;
}

void CClientState::SetPlayerStartPos(int32_t x, int32_t y, int32_t direction) {
  Map().startX = x;
  Map().startY = y;
  Map().startDir = direction;
}

void CClientState::SetGuildSkillLevel(int32_t skillId, int32_t level) { StoreLevel(Guild().skillLevels, skillId, 10000, level); }
void CClientState::SetHomunSkillLevel(int32_t skillId, int32_t level) { StoreLevel(Companions().homunSkillLevels, skillId, 8000, level); }
void CClientState::SetMercSkillLevel(int32_t skillId, int32_t level) { StoreLevel(Companions().mercSkillLevels, skillId, 8200, level); }

// Appends without looking for an entry of the same member. Lookup, removal and slot changes act on
// the first match, so callers should add a member once.
void CClientState::AddMiniPartyEntry(int32_t memberId, int32_t dockingSlot) {
  Party().miniPartyEntries.push_back(MiniPartyEntry{1, memberId, dockingSlot});
}

void CClientState::RemoveMiniPartyEntry(int32_t memberId) {
  auto it = std::find_if(Party().miniPartyEntries.begin(), Party().miniPartyEntries.end(),
                         [&](const MiniPartyEntry& e) { return e.memberId == memberId; });
  if (it != Party().miniPartyEntries.end()) Party().miniPartyEntries.erase(it);
}

void CClientState::SetMiniPartySlot(int32_t memberId, int32_t dockingSlot) {
  for (MiniPartyEntry& entry : Party().miniPartyEntries) {
    if (entry.memberId != memberId) continue;
    entry.dockingValue = dockingSlot;
    return;
  }
}

void CClientState::SetFriendName(uint32_t charId, std::string_view name) {
  auto it = std::find_if(Party().friends.begin(), Party().friends.end(), [&](const MemberInfo& m) { return m.charId == charId; });
  if (it != Party().friends.end()) {
    // An empty name means that the friend is to be removed. The message is sent before the erase
    // because its ids are read from the entry.
    if (name.empty()) {
      ports_.Game().SendModeMessage(kModeMsgFriendRemoved, static_cast<intptr_t>(it->accountId),
                                    static_cast<intptr_t>(it->charId));
      Party().friends.erase(it);
    } else {
      it->charName.assign(name);
    }
  }
  // Runs in every case, even when no friend has this character id.
  RefreshMessengerWindow();
}

// Both ids must match. Returns 1 when the friend was found, whether or not a notice is shown, and
// 0 otherwise; the messenger window is not refreshed from here.
int CClientState::SetFriendOffline(uint32_t accountId, uint32_t charId, int32_t offline) {
  auto it = std::find_if(Party().friends.begin(), Party().friends.end(),
                         [&](const MemberInfo& m) { return m.accountId == accountId && m.charId == charId; });
  if (it == Party().friends.end()) return 0;
  it->offline = offline;
  if (Party().friendLoginNotice == 1) {
    if (it->charName.empty() && ports_.Game().IsGameModeRunning()) {
      // The looked-up name is stored in the friend's entry, so later notices need no new lookup.
      // Without a dictionary the notice goes out with the empty name.
      if (CPlayerNameDictionary* names = ports_.Scripts().NameDictionary()) it->charName = names->GetName(charId);
    }
    const std::string text = FormatDataText(msgStrings_.Text(offline ? 1042 : 1041), "s", it->charName.c_str());
    ports_.Windows().SendMsg(state::kChatLine, text, kFriendNoticeColour, 0);
  }
  return 1;
}

void CClientState::SetShortcutSlotName(std::string_view name, int slot) {
  // Four pages of nine slots: page 6 counts as page 2 and covers slots 18 to 26. A name is freed
  // within this page alone and may stay on another.
  const size_t first = static_cast<size_t>(Skills().shortcutPage % 4) * 9;
  for (size_t i = first; i < first + 9 && i < Skills().shortcutSlotNames.size(); ++i)
    if (Skills().shortcutSlotNames[i] == name) Skills().shortcutSlotNames[i] = kFreeSlot;
  // The check comes after the freeing loop, so a slot of -1 takes the name off the page without
  // placing it anywhere.
  if (slot < 0 || static_cast<size_t>(slot) >= Skills().shortcutSlotNames.size()) return;
  Skills().shortcutSlotNames[static_cast<size_t>(slot)] = name.empty() ? std::string(kFreeSlot) : std::string(name);
}

void CClientState::ShowPendingIdMessage(int32_t id, std::string_view text) {
  if (text.empty() || !m_idSet.count(id)) return;
  // The window gets a plain char pointer, which needs the terminating zero that a string_view does
  // not promise. The copy lives until this method returns, so the pointer must not be kept.
  const std::string copy(text);
  // When the window does not take the message, the id stays in m_idSet and a later call can try
  // again.
  if (!ports_.Windows().SendToWindow(state::StateWindow::NewChat, WindowMsg::WhisperNotice,
                                     reinterpret_cast<intptr_t>(copy.c_str())))
    return;
  ports_.Windows().SendMsg(state::kChatPassText, copy, 0, 0);
  m_idSet.erase(id);
}

void CClientState::PreloadCommonSprites() {
  if (!resources_) return;
  for (const char* name : kShadowSprites) FetchAndLock(*resources_, name);
  // The reduction is switched off while the full-size sprites load and is put back afterwards. The
  // shadow sprites are fetched before that, under the setting in force.
  const SpriteReduction reduction = resources_->GetSpriteReduction();
  resources_->SetSpriteReduction({});
  for (const char* name : kFullSizeSprites) FetchAndLock(*resources_, name);
  resources_->SetSpriteReduction(reduction);
}

void CClientState::LoadNavigationScripts() {
  CLuaBridge* scripts = m_luaBridge.get();
  if (!scripts) return;
  static const char* const kSuffix = "_krVyk";
  // The function file must load first; if it fails, nothing else is tried. The results of the data
  // files are not checked, and LoadNaviData runs after all of them.
  if (!scripts->LoadFile(std::string("Lua Files\\Navigation\\Navi_f") + kSuffix, true, false)) return;
  for (const char* name : {"Lua Files\\Navigation\\Navi_Map", "Lua Files\\Navigation\\Navi_Npc",
                           "Lua Files\\Navigation\\Navi_Mob", "Lua Files\\Navigation\\Navi_Link",
                           "Lua Files\\Navigation\\Navi_LinkDistance", "Lua Files\\Navigation\\Navi_NpcDistance",
                           "Lua Files\\Navigation\\Navi_Scroll", "Lua Files\\Navigation\\navi_picknpc"})
    scripts->LoadFile(std::string(name) + kSuffix, true, false);
  ports_.Startup().LoadNaviData(*scripts);
}
