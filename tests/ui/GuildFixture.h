#pragma once
// The guild window tests' fixture: a guild record and player facts of their
// own behind the guild window's port, the guild window's classes registered
// in the harness's window manager, and helpers that open and close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIComboBox.h"
#include "ui/guild/UIGuildWindows.h"
#include "ui/npc/UISystemWnds.h"
#include "ui/manager/WindowParts.h"
#include "fakes/ui/guild/GuildWindowPortsFakes.h"

namespace guildtest {

class FakeGuildData : public ui::FakeGuildWindowData {
 public:
  state::GuildRecord& Guild() override { return guild; }
  uint32_t PlayerCharId() override { return charId; }
  uint32_t PlayerAccountId() override { return accountId; }
  std::string PlayerName() override { return name; }
  bool IsPartyLeader() override { return partyLeader; }
  bool IsInParty(const std::string& member) override { return party.count(member) != 0; }
  std::string JobName(int32_t job, int32_t sex) override {
    (void)sex;
    auto it = jobNames.find(job);
    return it == jobNames.end() ? "Job" + std::to_string(job) : it->second;
  }
  ui::GuildHeadArt HeadArt(int32_t job, int32_t sex, int32_t style, int32_t palette) override {
    (void)sex; (void)palette;
    if (headless.count(job)) return {};
    return {"head" + std::to_string(style) + ".act", "head" + std::to_string(style) + ".spr", ""};
  }
  std::optional<std::string> KnownName(uint32_t id) override {
    auto it = knownNames.find(id);
    if (it == knownNames.end()) return std::nullopt;
    return it->second;
  }
  bool NamesFromDictionary() override { return dictionary; }
  bool OnlineFirst() override { return onlineFirst; }
  void SetOnlineFirst(bool on) override { onlineFirst = on; }
  uint32_t Now() override { return now; }
  ui::GuildExtraData* Extra() override { return extra; }

  state::GuildRecord guild;
  ui::GuildExtraData* extra = nullptr;
  uint32_t charId = 150001, accountId = 2000001;
  std::string name = "Player";
  bool partyLeader = false, dictionary = false, onlineFirst = false;
  std::set<std::string> party;
  std::set<int32_t> headless;  // jobs whose head art names no picture
  std::map<int32_t, std::string> jobNames;
  std::map<uint32_t, std::string> knownNames;
  uint32_t now = 1000;
};

// A page that only says its tab.
class ProbePage : public ui::guild::GuildTabPage {
 public:
  explicit ProbePage(int tab) : tab_(tab) {}
  int TabIndex() const override { return tab_; }

 private:
  int tab_;
};

class GuildTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterGuildWindows(m.Registry(), &data);
    RegisterComboBoxWindows(m.Registry());
    m.Registry().RegisterClass("UIMenuWnd", [](int) -> UIWindow* { return new UIMenuWnd(); });
  }
  void TearDown() override {
    m.DeleteWindow(WindowId::Menu);
    m.DeleteWindow(WindowId::Guild);
    h.Frame();
  }
  // Probe pages for the tabs 1 to 6 (as their window classes).
  void RegisterProbeTabs() {
    static const char* const kClasses[] = {"UIGuildMemberManageWnd", "UIGuildPositionManageWnd",
                                           "UIGuildSkillWnd",        "UIGuildBanishedMemberWnd",
                                           "UIGuildNoticeWnd",       "UIGuildTotalInfoWnd"};
    for (int tab = 1; tab <= 6; ++tab)
      m.Registry().RegisterClass(kClasses[tab - 1], [this, tab](int) -> UIWindow* {
        return new UIGuildWnd(data, std::make_unique<ProbePage>(tab));
      });
  }
  UIGuildWnd* OpenGuild() { return dynamic_cast<UIGuildWnd*>(m.MakeWindow(WindowId::Guild)); }
  void CloseGuild() {
    m.DeleteWindow(WindowId::Guild);
    h.Frame();
  }
  // The open tab window (null when the guild window is closed).
  UIGuildWnd* OpenFrame() { return dynamic_cast<UIGuildWnd*>(m.GetOpenGuildWnd()); }
  // The page of the open tab window as its class.
  template <typename Page>
  Page* OpenPage() {
    UIGuildWnd* frame = OpenFrame();
    return frame ? dynamic_cast<Page*>(&frame->Page()) : nullptr;
  }
  int OpenGuildWindowCount() {
    return int(std::count_if(m.Windows().begin(), m.Windows().end(),
                             [](UIWindow* w) { return dynamic_cast<UIGuildWnd*>(w) != nullptr; }));
  }
  int ModeMessageCount(intptr_t message) {
    const auto numbers = ModeMessageNumbers();
    return int(std::count(numbers.begin(), numbers.end(), message));
  }
  void ClearModeMessages() { h.Mode().messages.clear(); }
  // The a1 values of the game-mode messages of a number, in order.
  std::vector<intptr_t> ModeMessageValues(intptr_t message) {
    std::vector<intptr_t> out;
    for (const auto& sent : h.Mode().messages)
      if (sent.message == message) out.push_back(sent.a);
    return out;
  }

  FakeGuildData data;
};

}  // namespace guildtest
