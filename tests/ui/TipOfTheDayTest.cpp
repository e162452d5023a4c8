// The tip of the day (window 38): a random first tip, next and back wrapping
// at both ends, the heading line before the tip's lines, and the start-up box
// that writes the stored flag at once.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "platform/SettingsStore.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/tips/UITipOfTheDayWnd.h"

namespace uitest {
namespace {

class TestTipFacts : public ui::TipFacts {
 public:
  const std::vector<std::vector<std::string>>& TipsOfTheDay() override { return tips; }
  bool ShowAtStartup() override { return show; }
  void SetShowAtStartup(bool value) override { show = value; }
  int Rand() override { return 32767; }
  std::vector<std::vector<std::string>> tips{{"first"}, {"second", "two lines"}, {"third"}};
  bool show = true;
};

class TipOfTheDayTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterTipOfTheDayWindow(m.Registry(), &facts);
    store = std::make_unique<platform::SettingsStore>(dir.Join("settings.json"));
    h.State().SetSettings(store.get());
  }
  void TearDown() override { h.State().SetSettings(nullptr); }
  int32_t Stored() {
    CRegistryKey key(*store);
    int32_t v = -1;
    if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey()) || !key.QueryValue("SHOWTIPSATSTARTUP", REG_DWORD, &v, 4))
      return -1;
    return v;
  }
  testsupport::TempDir dir;
  std::unique_ptr<platform::SettingsStore> store;
  TestTipFacts facts;
};

TEST_F(TipOfTheDayTest, StepsWrapAtBothEnds) {
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Index(), 32767 % 3);  // 1
  const struct {
    int control, index;
  } steps[] = {{213, 2}, {213, 0}, {241, 2}, {241, 1}, {0, 0}};
  for (const auto& s : steps) {
    if (s.control)
      w->SendMsg(nullptr, WindowMsg::Command, s.control);
    else
      w->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter steps back
    EXPECT_EQ(w->Index(), s.index) << s.control;
  }
}

TEST_F(TipOfTheDayTest, TheStartBoxWritesTheStoredFlagAtOnce) {
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, 208, 0);
  EXPECT_FALSE(facts.show);
  EXPECT_EQ(Stored(), 0);
  w->SendMsg(nullptr, WindowMsg::Command, 208, 1);
  EXPECT_TRUE(facts.show);
  EXPECT_EQ(Stored(), 1);
}

TEST_F(TipOfTheDayTest, AnEmptyListLeavesTheButtonsWithoutEffect) {
  facts.tips.clear();
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  w->SendMsg(nullptr, WindowMsg::Command, 241);
  EXPECT_EQ(w->Index(), 0);
}

}  // namespace
}  // namespace uitest
