// The party invitation box: the question it shows for an invitation and the
// answer each button sends once the box has gone.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UITextViewer.h"
#include "ui/party/UIJoinPartyAcceptWnd.h"

namespace {

using uitest::UiTest;
using Msgs = std::vector<std::array<intptr_t, 3>>;

class PartyWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterPartyWindows(m.Registry());
  }
  UIJoinPartyAcceptWnd* OpenBox(uint32_t partyId, const char* name) {
    // Made by the factory, as the client makes it.
    auto* box = dynamic_cast<UIJoinPartyAcceptWnd*>(m.MakeWindow(UIJoinPartyAcceptWnd::kWindowId));
    if (!box) return nullptr;
    box->SendMsg(nullptr, WindowMsg::ShowRequest, static_cast<intptr_t>(partyId), reinterpret_cast<intptr_t>(name));
    return box;
  }
  Msgs Sent() {
    Msgs out;
    for (const auto& msg : h.Mode().messages) out.push_back({msg.message, msg.a, msg.b});
    h.Mode().messages.clear();
    return out;
  }
};

}  // namespace

TEST_F(PartyWindowsTest, TheBoxAsksForTheInvitingParty) {
  auto* box = OpenBox(2000002, "Crew");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetWidth(), 280);
  EXPECT_EQ(box->PartyId(), 2000002u);
  EXPECT_EQ(box->Question(), "(Crew)" + std::string(box->MsgText(94)));
  ASSERT_NE(box->View(), nullptr);
  ASSERT_FALSE(box->View()->Rows().empty());
  EXPECT_EQ(box->View()->Rows().front().rfind("(Crew)", 0), 0u);
  // A missing name asks with empty brackets rather than reading nothing.
  box->SendMsg(nullptr, WindowMsg::ShowRequest, 7, 0);
  EXPECT_EQ(box->Question().rfind("()", 0), 0u);
}

TEST_F(PartyWindowsTest, EachButtonClosesTheBoxAndAnswersForItsParty) {
  const struct {
    int button;
    Msgs sent;
  } cases[] = {
      {UIJoinPartyAcceptWnd::kOk, {{60, 2000002, 1}}},
      {UIJoinPartyAcceptWnd::kCancel, {{60, 2000002, 0}}},
      {999, {}},  // another control answers nothing and keeps the box
  };
  for (const auto& c : cases) {
    auto* box = OpenBox(2000002, "Crew");
    ASSERT_NE(box, nullptr);
    Sent();
    box->SendMsg(nullptr, WindowMsg::Command, c.button);
    EXPECT_EQ(Sent(), c.sent) << c.button;
    EXPECT_EQ(m.GetWindow(UIJoinPartyAcceptWnd::kWindowId) != nullptr, c.sent.empty()) << c.button;
    if (c.sent.empty()) m.DeleteWindow(UIJoinPartyAcceptWnd::kWindowId);
  }
}
