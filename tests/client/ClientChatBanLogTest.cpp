// Chat bans from the game mode in the composed client: a ban given to the
// picked player is appended to the chat-ban log (and its file) with the
// player's character id and name and the name of the server it was given
// on; lifting a ban removes
// the player's last record from the list (the file keeps it) unless fewer
// minutes are lifted than were given,
// and a box says which of the three outcomes it was; the list window shows
// the bans logged on the server the client is on; the log is read again from
// its file at each reset of the play state.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/chatban/ClientChatBanLog.h"
#include "client/contents/ClientContents.h"
#include "mode/game/GameMode.h"
#include "client/map/ClientMap.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/chatban/ChatBanLog.h"
#include "ui/chatban/UIProhibitListWnd.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Pc.h"
#include "world/view/World.h"

namespace {

constexpr uint32_t kTarget = 150002;

class ClientChatBanLogTest : public roottest::FieldClientTest {
 protected:
  // The text of the message box opened since the last look, or "" (no mode
  // answers the boxes here: they stay open).
  std::string LastBoxText() {
    std::string text;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w); box && seen_.insert(box).second) text = box->DisplayText();
    return text;
  }
  std::set<UIWindow*> seen_;
  intptr_t Msg(CGameMode& game, GameModeMsg message, intptr_t minutes) {
    // Without a running mode type the lift's box answers at once.
    if (message == GameModeMsg::LiftChatBan) client.GetShell().modes.modeType = -1;
    const intptr_t result = game.SendMsg(int(message), minutes, 0, 0, 0);
    client.GetShell().modes.modeType = 1;
    return result;
  }
};

TEST_F(ClientChatBanLogTest, GivenAndLiftedBansKeepTheLog) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  client.State().SetCharName("Giver");
  client.Login().serverName = "Iris";
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kTarget, true, 0, -1));
  auto* target = dynamic_cast<CPc*>(game->World()->GetActor(kTarget));
  ASSERT_NE(target, nullptr);
  target->charId = 777;
  game->nameCards.SetName(kTarget, "Chatty");
  state::ChatBanLog& log = ContentsOf(client.State())->ChatBans();

  game->menuTargetId = kTarget;
  Msg(*game, GameModeMsg::SetChatBan, 60);
  ASSERT_EQ(log.Records().size(), 1u);
  const state::ChatBanRecord& given = log.Records()[0];
  EXPECT_EQ(given.actorId, int32_t(kTarget));
  EXPECT_EQ(given.charId, 777);
  EXPECT_EQ(given.minutes, 60);
  EXPECT_EQ(given.target, "Chatty");
  // The record names the server, not the giver (the list window shows and
  // filters on it).
  EXPECT_EQ(given.server, "Iris");
  EXPECT_NE(given.date, 0u);
  // The list window of the running client shows it under this server's name,
  // and nothing once the client is on another server.
  auto* list = dynamic_cast<UIProhibitListWnd*>(client.WindowManager().MakeWindow(WindowId::ProhibitList));
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, WindowMsg::SetupRecord, kTarget);
  const std::vector<std::string> lines = list->Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "ServerName : Iris");
  // The administrator's menu on that player counts the bans logged here.
  client.ClientInfo().adminAids = {static_cast<int32_t>(client.State().Character().accountId)};
  EXPECT_EQ(game->InputFacts().MenuFactsFor(kTarget, "Chatty").chatBanCount, 1);
  client.Login().serverName = "Rose";
  EXPECT_TRUE(list->Lines().empty());
  EXPECT_EQ(game->InputFacts().MenuFactsFor(kTarget, "Chatty").chatBanCount, 0);
  client.Login().serverName = "Iris";
  client.WindowManager().DeleteWindow(WindowId::ProhibitList);
  // The file holds it: a fresh log reads the same record back.
  state::ChatBanLog reread;
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.Records(), log.Records());

  // A player not in the world gets no record.
  game->menuTargetId = 424242;
  Msg(*game, GameModeMsg::SetChatBan, 10);
  EXPECT_EQ(log.Records().size(), 1u);
  Msg(*game, GameModeMsg::LiftChatBan, 10);
  EXPECT_EQ(LastBoxText(), "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.");

  game->menuTargetId = kTarget;
  Msg(*game, GameModeMsg::LiftChatBan, 30);  // fewer minutes than the ban: kept
  EXPECT_EQ(LastBoxText(), "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다.");
  EXPECT_EQ(log.Records().size(), 1u);
  Msg(*game, GameModeMsg::LiftChatBan, 30000);
  EXPECT_EQ(LastBoxText(), "채팅 로그 삭제 성공");
  EXPECT_TRUE(log.Records().empty());
  // The file keeps the lifted ban: the next start reads it back.
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.Records().size(), 1u);
  EXPECT_EQ(reread.Records()[0].minutes, 60);
  // So does the reset of the play state (the shell's run-state reset), into
  // the log the windows read.
  client.Environment().clientState.ResetRunState();
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].minutes, 60);
}

}  // namespace
