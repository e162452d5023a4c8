/*
 * Answers what the achievement windows ask by joining two sources reached through the client
 * state: the achievement table, and the player's progress record. Both are looked up again on each
 * call and may be null, so a query made without them gets an empty or zero answer. Title and buff
 * texts come by way of the client state too, the latter from a Lua script function.
 */
#include "client/achievements/ClientAchievementWindows.h"

#include "client/ClientObjects.h"
#include "client/achievements/ClientAchievements.h"
#include "client/contents/ClientContents.h"
#include "contents/achievements/AchievementMgr.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/achievements/UIAchievementWnd.h"

CAchievementMgr* ClientAchievementWindows::Table() const {
  ClientContents* contents = ContentsOf(state_);
  return contents ? contents->Achievements() : nullptr;
}

// Without a table this returns true with an empty map, unlike the other bool queries here, which
// return false.
bool ClientAchievementWindows::TabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab,
                                               int32_t subTab) {
  out.clear();
  CAchievementMgr* table = Table();
  return !table || table->GetTabAchievements(out, tab, subTab);
}

int32_t ClientAchievementWindows::CountAchievements(int32_t tab, int32_t subTab) {
  CAchievementMgr* table = Table();
  return table ? table->CountAchievements(tab, subTab) : 0;
}

// The table picks the achievements of the tab and the progress record decides, id by id, which are
// completed, so both must exist.
int32_t ClientAchievementWindows::CountCompleted(int32_t tab, int32_t subTab) {
  CAchievementMgr* table = Table();
  state::AchievementsRecord* progress = Progress();
  if (!table || !progress) return 0;
  return table->CountCompleted(tab, subTab, [progress](int32_t id) { return progress->IsCompleted(id); });
}

bool ClientAchievementWindows::FindTab(int32_t id, int32_t& tab, int32_t& subTab) {
  CAchievementMgr* table = Table();
  return table && table->FindTab(id, tab, subTab);
}

bool ClientAchievementWindows::HasReward(int32_t id) {
  CAchievementMgr* table = Table();
  return table && table->HasReward(id);
}

bool ClientAchievementWindows::AchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) {
  CAchievementMgr* table = Table();
  return table && table->GetAchievementInfo(id, out);
}

state::AchievementsRecord* ClientAchievementWindows::Progress() {
  ClientContents* contents = ContentsOf(state_);
  return contents ? &contents->Progress() : nullptr;
}

bool ClientAchievementWindows::ToggleTracked(int32_t id) { return ToggleTrackedAchievement(state_, windows_, id); }

std::string ClientAchievementWindows::TitleText(int32_t title) { return TitleString(state_, title); }

std::string ClientAchievementWindows::BuffText(int32_t buff) {
  std::string text;
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  // Asked on every draw: a bridge without the state-icon script answers
  // nothing rather than failing the call.
  if (!scripts || !scripts->HasFunction("GetStateIconDescript")) return {};
  // The signature passes two integers, the buff and a constant 1, and takes one string back into
  // text.
  if (!scripts->Call("GetStateIconDescript", "dd>s", buff, int32_t(1), &text)) return {};
  return text;
}

// The registry gets a raw pointer while the caller gets ownership, so the caller must keep the
// result for as long as the registered windows use it. The client state and window manager must
// already be made, as both are dereferenced here.
std::unique_ptr<ClientWindowFamilyFacts> RegisterAchievementWindowFamily(ServicesRecord& services,
                                                                         WindowsRecord& windows,
                                                                         WindowRegistry& registry) {
  auto facts = std::make_unique<ClientAchievementWindows>(*services.state_, *windows.windowMgr_);
  RegisterAchievementWindows(registry, facts.get());
  return facts;
}
