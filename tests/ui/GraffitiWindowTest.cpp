// The Graffiti text box (101): OK hands the skill use with its text to the
// game mode as one typed record; Cancel sends nothing; the text is held to
// 20 bytes.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "shell/SkillTextRequest.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/WindowId.h"
#include "ui/pets/UIGraffiStrboxWnd.h"

namespace {

using uitest::UiTest;

class GraffitiWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterGraffitiWindow(m.Registry());
    // The game mode's side: the record read as the one type both ends share.
    h.Mode().forward = [this](int message, intptr_t a1, intptr_t, intptr_t, intptr_t) -> intptr_t {
      if (message == int(GameModeMsg::UseSkillWithText)) seen.push_back(*reinterpret_cast<const SkillTextRequest*>(a1));
      return 0;
    };
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIGraffiStrboxWnd* Open() {
    auto* w = dynamic_cast<UIGraffiStrboxWnd*>(m.MakeWindow(WindowId::GraffitiStringBox));
    const int32_t record[4] = {220, 101, 102, 0};
    if (w) w->SendMsg(nullptr, WindowMsg::InputSubject, reinterpret_cast<intptr_t>(record));
    return w;
  }
  std::vector<SkillTextRequest> seen;
};

}  // namespace

TEST_F(GraffitiWindowTest, OkHandsTheSkillAndItsTextToTheGameModeAndCancelDoesNot) {
  UIGraffiStrboxWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Field()->maxLength, 20u);
  w->Field()->SetText("Kilroy was here");
  w->SendMsg(nullptr, WindowMsg::Command, UIGraffiStrboxWnd::kOk);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].skillId, 220);
  EXPECT_EQ(seen[0].x, 101);
  EXPECT_EQ(seen[0].y, 102);
  EXPECT_EQ(seen[0].level, 0);
  EXPECT_EQ(seen[0].text, "Kilroy was here");

  UIGraffiStrboxWnd* second = Open();
  ASSERT_NE(second, nullptr);
  second->SendMsg(nullptr, WindowMsg::Command, UIGraffiStrboxWnd::kCancel);
  EXPECT_EQ(seen.size(), 1u);
}
