// The general box on the sample world's roads, in the composed client with
// the sample's own message table and edition (an English one: the sample's
// client-info file names the American service): the server list that waited
// too long, a login with an empty field, a lost session, Apply of settings
// that need a restart, a cash purchase and the game settings' other questions
// each show their text (no empty box), in the edition's code page, filled as
// their callers fill them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "SampleWorld.h"
#include "TempDir.h"
#include "client/Client.h"
#include "platform/MessageBox.h"
#include "script/MsgStringTable.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

size_t Conversions(const std::string& text) {
  size_t n = 0;
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2)) ++n;
  return n;
}

TEST(SampleWorldBoxesTest, EveryBoxOnTheSamplesRoadsSaysWhatHappens) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  client.ClientInfo().languageType = 1;  // "america", as the sample's client-info file says
  client.State().MsgStrings().Load(&client.Files());
  UIWindowMgr& windows = client.WindowManager();

  struct Case {
    const char* what;
    int message;
    int kind;
    size_t numbers;      // the callers' integer conversions
    const char* words;   // what the text must say
  } cases[] = {
      {"the server list waited too long", 1, 0, 0, "server"},
      {"a login without an account name", 3029, 0, 1, "account"},
      {"a login without a password", 3030, 0, 1, "password"},
      {"the session was lost", 2, 0, 0, "lost"},
      {"Apply of settings taken at the next start", 3168, 2, 0, "restart"},
      {"Apply of settings taken at once", 3167, 2, 0, "applied"},
      {"Reset of the settings", 3166, 2, 0, "default"},
      {"a cash purchase", 3771, 2, 1, "cash"},
      {"a cash purchase with free cash", 3772, 2, 2, "free cash"},
      {"a cash purchase without enough cash", 1329, 0, 0, "free cash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string format = windows.MsgText(c.message);
    EXPECT_NE(format, "NO MSG");
    EXPECT_NE(format.find(c.words), std::string::npos) << format;
    EXPECT_TRUE(std::all_of(format.begin(), format.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; }))
        << "the sample's English edition reads its texts in its own code page: " << format;
    ASSERT_EQ(Conversions(format), c.numbers) << format;
    for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 1))
      EXPECT_EQ(format.substr(at, 2), "%d") << format;
    char text[512];
    if (c.numbers == 2)
      std::snprintf(text, sizeof text, format.c_str(), 1200, 300);
    else
      std::snprintf(text, sizeof text, format.c_str(), 1500);
    // The box as the window manager makes it for a question or a notice.
    auto box = std::make_unique<UIMessageBox>();
    windows.Adopt(box.get());
    box->Init(text, c.kind, true, 0, "메시지", 280, 120, false, nullptr);
    EXPECT_EQ(box->DisplayText(), text);
    EXPECT_GT(box->Viewer()->RowCount(), 0);
    if (c.numbers > 0) { EXPECT_NE(box->DisplayText().find("1"), std::string::npos); }
  }
}

}  // namespace
