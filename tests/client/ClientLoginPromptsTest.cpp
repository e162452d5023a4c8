// The prompts and small panels in the composed client: every window of the
// login prompts, tips, commands, emotions and the slot machine opens as its
// own class through the client's window manager; the collection answer of the
// map server reaches the open slot machine; the command list reads the
// client's own command lists.
#include <gtest/gtest.h>

#include <typeinfo>

#include "FieldMap.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "ui/commands/UICommandListWnd.h"
#include "ui/emotions/UIEmotionWnds.h"
#include "ui/login/UIChangeNameWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/pin/UIPasswordPrompts.h"
#include "ui/pin/UISecondPasswordWnd.h"
#include "ui/slot/UICollectionSystemWnd.h"
#include "ui/tips/UITipOfTheDayWnd.h"
#include "ui/tips/UITipboxWnd.h"

namespace {

class ClientLoginPromptsTest : public roottest::FieldClientTest {};

template <typename W>
bool Is(UIWindow* w) {
  return dynamic_cast<W*>(w) != nullptr;
}

TEST_F(ClientLoginPromptsTest, EveryWindowOpensAsItsClass) {
  UIWindowMgr& m = client.WindowManager();
  const struct {
    int id;
    bool (*is)(UIWindow*);
  } rows[] = {
      {WindowId::Password, &Is<UIPasswordWnd>},
      {WindowId::TipOfTheDay, &Is<UITipOfTheDayWnd>},
      {WindowId::Emotion, &Is<UIEmotionWnd>},
      {WindowId::EmotionList, &Is<UIEmotionListWnd>},
      {WindowId::CommandList, &Is<UICommandListWnd>},
      {WindowId::ChangeName, &Is<UIChangeNameWnd>},
      {WindowId::CollectionSystem, &Is<CUICollectionSystemWnd>},
      {WindowId::Tipbox, &Is<UITipboxWnd>},
      {WindowId::SecondPasswordInput, &Is<UISecondPasswordInputWnd>},
      {WindowId::SecondPasswordEdit, &Is<UISecondPasswordEditWnd>},
  };
  for (const auto& row : rows) {
    UIWindow* w = m.MakeWindow(row.id);
    ASSERT_NE(w, nullptr) << row.id;
    EXPECT_TRUE(row.is(w)) << row.id;
  }
}

TEST_F(ClientLoginPromptsTest, TheCollectionAnswerReachesTheOpenSlotMachine) {
  auto* machine = dynamic_cast<CUICollectionSystemWnd*>(client.WindowManager().MakeWindow(WindowId::CollectionSystem));
  ASSERT_NE(machine, nullptr);
  Deliver({0xB6, 0x08, 0x01});
  EXPECT_EQ(machine->StopFrame(), 7);
  Deliver({0xB6, 0x08, 0x00});
  EXPECT_EQ(machine->StopFrame(), 3);
}

TEST_F(ClientLoginPromptsTest, TheCommandListShowsTheClientsShortList) {
  auto* list = dynamic_cast<UICommandListWnd*>(client.WindowManager().MakeWindow(WindowId::CommandList));
  ASSERT_NE(list, nullptr);
  client.State().m_commandList = {{"/sit", 22}, {"/stand", 21}, {"/where", 9}};
  list->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  EXPECT_EQ(list->HitEntry(10, 40), 2);
  EXPECT_EQ(list->HitEntry(200, 40), -1);
}

}  // namespace
