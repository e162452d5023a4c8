/*
 * Applies achievement news to the progress record held by the client contents, then passes the
 * change on to the windows, the name card and the effect manager that show it. The record is
 * fetched anew on each call, and a call that finds no contents leaves it untouched. Title texts
 * are asked of the scripts at the moment they are needed. The only state kept here between calls
 * is the serial of the completion notice, which lets one notice serve successive completions.
 */
#include "client/achievements/ClientAchievements.h"

#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "contents/achievements/AchievementMgr.h"
#include "effect/core/EffectMgr.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "script/SafeFormat.h"
#include "state/ClientState.h"
#include "ui/achievements/UIAchNoticeBalloon.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/status/UIMenuIconWnd.h"

namespace {

constexpr int kCompletedEffect = 1094;
constexpr int kAchievementIcon = 468;
constexpr int kTrackingFullMessage = 2680;
constexpr uint32_t kTrackingFullColour = 0x64FFFF;

}  // namespace

// The call's success decides the result, not the text: with no bridge, or when the call fails,
// anything already written to the string is dropped and an empty string comes back.
std::string TitleString(CClientState& state, int32_t title) {
  std::string text;
  if (!state.m_luaBridge || !state.m_luaBridge->Call("GetTitleString", "d>s", title, &text)) return {};
  return text;
}

bool ToggleTrackedAchievement(CClientState& state, UIWindowMgr& windows, int32_t id) {
  ClientContents* contents = ContentsOf(state);
  if (!contents) return false;
  const auto describe = [contents](int32_t a) { return contents->Describe(a); };
  // The record decides the outcome and uses describe to look achievements up by id. Only kTracked
  // answers true, so false covers both a list that has just become empty and an entry refused
  // because the list is full.
  switch (contents->Progress().ToggleTrackedAchievement(id, describe)) {
    case state::AchievementsRecord::Toggle::kTracked: return true;
    case state::AchievementsRecord::Toggle::kEmptied:
      windows.DeleteWindow(WindowId::AchievementTracing);
      return false;
    case state::AchievementsRecord::Toggle::kFull:
      windows.ChatLine(MsgStringTable::TextOf(&state.MsgStrings(), kTrackingFullMessage), kTrackingFullColour);
      return false;
  }
  return false;
}

ClientContents* ClientAchievements::Contents() const { return ContentsOf(a_.state); }

void ClientAchievements::SetAchievementSummary(int32_t points, int16_t level, int32_t gaugeValue, int32_t gaugeMax) {
  ClientContents* contents = Contents();
  if (!contents) return;
  state::AchievementsRecord& r = contents->Progress();
  r.points = points;
  r.level = level;
  r.gaugeValue = gaugeValue;
  r.gaugeMax = gaugeMax;
}

bool ClientAchievements::IsAchievementCompleted(int32_t id) {
  ClientContents* contents = Contents();
  return contents && contents->Progress().IsCompleted(id);
}

void ClientAchievements::StoreAchievement(const state::AchievementEntry& entry) {
  if (ClientContents* contents = Contents()) contents->Progress().SetAchievementProgress(entry);
}

// Returns -1 both when the contents or the table is missing and when the table gives no title for
// the achievement; in either case nothing is added and no window is refreshed.
int32_t ClientAchievements::AddAchievementTitle(int32_t id) {
  ClientContents* contents = Contents();
  if (!contents || !contents->Achievements()) return -1;
  const int32_t title = contents->Achievements()->GetTitleReward(id);
  if (title == -1) return -1;
  // A title owned already is not listed twice, but it is still the reward's
  // answer: the equipment window is refreshed and the caller may mark it new.
  CClientState& state = a_.state;
  contents->Progress().AddTitle(title, [&state](int32_t t) { return TitleString(state, t); });
  if (UIWindow* equip = a_.windows.GetWindow(WindowId::Equipment)) equip->SendMsg(nullptr, WindowMsg::Refresh);
  return title;
}

void ClientAchievements::MarkNewTitle(int32_t title) {
  if (ClientContents* contents = Contents()) contents->Progress().AddNewTitle(title);
}

void ClientAchievements::ShowAchievementCompleted(int32_t id) {
  ClientContents* contents = Contents();
  // Without the table the name is empty, but the notice, the effect and the badge still go out.
  const std::string name = contents && contents->Achievements() ? contents->Achievements()->GetName(id) : "";
  const std::string text = FormatDataText(MsgStringTable::TextOf(&a_.state.MsgStrings(), 2681), "s", name.c_str());
  // The notice is found again by its serial: a map change or the manager may
  // have deleted it since, and a later window can sit at its old address.
  auto* notice = dynamic_cast<UIAchNoticeBalloon*>(a_.windows.FindWindowBySerial(noticeSerial_));
  // A notice that still stands at top level is reused with the new text and the current tick;
  // otherwise a new one is made and its serial kept for the next completion.
  if (!notice || !a_.windows.IsTopLevel(notice)) {
    notice = new UIAchNoticeBalloon;
    notice->Create(a_.windows.ScreenWidth(), UIAchNoticeBalloon::kHeight);
    a_.windows.AddWindowAtBottom(notice);
    noticeSerial_ = notice->GetSerial();
  }
  notice->ShowNotice(text, platform::GetTickMs());
  // The getter itself may be unset, so it is tested before it is called, and then its result is
  // tested too.
  if (CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr) {
    const int32_t self = static_cast<int32_t>(a_.state.Character().accountId);
    effects->LaunchEffect(self, kCompletedEffect, 0, 0, 0, 0, -1, false, 0);
  }
  if (UIWindow* menu = a_.windows.GetWindow(WindowId::MenuIcon))
    menu->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, kAchievementIcon, 1);
}

void ClientAchievements::RefreshAchievementWindow(int32_t id) {
  if (UIWindow* window = a_.windows.GetWindow(WindowId::Achievement)) window->SendMsg(nullptr, WindowMsg::Refresh, id);
}

void ClientAchievements::FollowTrackedAchievement(int32_t id) {
  ClientContents* contents = Contents();
  if (!contents) return;
  contents->Progress().RefreshTrackedAchievement(id, [contents](int32_t a) { return contents->Describe(a); });
  // An empty list must stop here, since MakeWindow would bring up a tracking window with nothing
  // to list. While entries remain, the window is made and redrawn even if this id is not among
  // them.
  if (contents->Progress().Tracked().empty()) return;
  if (UIWindow* tracking = a_.windows.MakeWindow(WindowId::AchievementTracing)) tracking->Invalidate();
}

// The record keeps the title's number while the name card takes its text, which is empty when the
// scripts give none. The steps do not depend on each other: without contents the name card and the
// equipment window are still updated.
void ClientAchievements::SetCurrentTitle(int32_t title) {
  if (ClientContents* contents = Contents()) contents->Progress().currentTitle = title;
  if (CGameMode* game = a_.Game())
    game->nameCards.SetTitle(a_.state.Character().accountId, TitleString(a_.state, title));
  if (UIWindow* equip = a_.windows.GetWindow(WindowId::Equipment)) equip->SendMsg(nullptr, WindowMsg::Refresh);
}

void RegisterAchievements(ClientMapHandlers& map) { map.Add<ClientAchievements, AchievementPort>(); }
