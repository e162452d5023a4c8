// Screenshot sharing in the whole client on Mesa against the local server:
// on the map "/twitter" opens the posting window, its area button opens the
// dark capture layer, a drag with the mouse picks an area, and the picture
// saved under the user's "ScreenShot" folder is a JPEG of the area's size
// that shows the game as it was drawn (not darkened by the layer), previewed
// in the window that comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/Renderer.h"
#include "LocalServerRun.h"
#include "SampleWorld.h"
#include "TempDir.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "resource/BitmapRes.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/sns/UIConnectSnsWnds.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using localrun::SampleWorld;
using platform::VK_RETURN;

std::vector<std::string> Files(const std::string& folder, const std::string& stem) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().filename().string().rfind(stem, 0) == 0) found.push_back(it->path().string());
  return found;
}

std::shared_ptr<CBitmapRes> ReadJpeg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto picture = std::make_shared<CBitmapRes>();
  if (bytes.empty() || !picture->LoadFromBuffer("shot.jpg", bytes.data(), bytes.size(), false)) return nullptr;
  return picture;
}

// The mean of red, green and blue over the picture.
double Brightness(const CBitmapRes& picture) {
  double sum = 0;
  const size_t count = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = picture.GetPixels()[i];
    sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  }
  return count ? sum / (3.0 * count) : 0;
}

}  // namespace

TEST(ClientSnsRunTest, ADraggedAreaIsSavedAsAJpegOfTheGameAndPreviewed) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  std::filesystem::remove_all(SampleWorld() + "/ScreenShot");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  bool previewed = false, saidSaved = false;
  int previewWidth = 0;

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    auto onMap = [&] { return person.Game() && person.Game()->World() && person.Game()->World()->player; };
    if (!person.WaitFor(onMap)) return done("the map was not entered");
    if (!person.HasWindow(UINewChatWnd::kWindowId)) return done("no chat window");
    person.Frames(10);
    // The area as the game draws it, before any window covers it.
    person.OnMain([&] {
      CRenderer* renderer = client.GameContext().world.renderer->Renderer();
      return renderer && renderer->SaveScreenShotRect("before.jpg", 100, 100, 400, 300);
    });
    if (!person.OnMain([&] { return client.WindowManager().chatInput == 1; }).value_or(false)) person.Press(VK_RETURN);
    person.Type("/twitter");
    person.Press(VK_RETURN);
    if (!person.HasWindow(UIConnectTwitterWnd::kWindowId)) return done("no posting window");
    person.OnMain([&] {
      return client.WindowManager().GetWindow(UIConnectTwitterWnd::kWindowId)->SendMsg(
          nullptr, 6, UIConnectTwitterWnd::kAreaCaptureId);
    });
    if (!person.HasWindow(UIControlRectWnd::kWindowId)) return done("no capture layer");
    const platform::Window& window = *person.MainWindow();
    platform::PushScriptedMouse(window, 100, 100, 0, false);
    person.Frames(3);
    platform::PushScriptedMouse(window, 100, 100, 1, true);
    person.Frames(3);
    platform::PushScriptedMouse(window, 250, 200, 0, false);
    person.Frames(3);
    platform::PushScriptedMouse(window, 400, 300, 1, false);
    auto shownAgain = [&] {
      auto* posting = dynamic_cast<UIConnectTwitterWnd*>(client.WindowManager().GetWindow(UIConnectTwitterWnd::kWindowId));
      return posting && posting->IsShown() && !posting->CapturePending();
    };
    if (!person.WaitFor(shownAgain, 5s)) return done("the posting window did not come back");
    person.Frames(3);
    previewed = person.OnMain([&] {
                  auto* posting =
                      dynamic_cast<UIConnectTwitterWnd*>(client.WindowManager().GetWindow(UIConnectTwitterWnd::kWindowId));
                  previewWidth = posting->PreviewWidth();
                  return posting->Picture() != nullptr && !posting->ImagePath().empty();
                }).value_or(false);
    saidSaved = person.OnMain([&] {
                  for (const UIWindowMgr::ChatLine& line : client.WindowManager().RecentChatLines())
                    if (line.text == "ScreenShot\\ForSnsscreen000.jpg is Saved.") return true;
                  return false;
                }).value_or(false);
    done("");
  });

  char program[] = "tirnavel", edition[] = "1tov1", account[] = "/account:localserver.xml";
  char* argv[] = {program, edition, account, nullptr};
  const int code = client.Run(3, argv);
  personThread.join();

  EXPECT_EQ(code, 0);
  ASSERT_EQ(note, "");
  EXPECT_TRUE(saidSaved);
  EXPECT_TRUE(previewed);
  EXPECT_EQ(previewWidth, 300);
  const std::vector<std::string> shots = Files(dir.Path(), "ForSnsscreen");
  ASSERT_EQ(shots.size(), 1u);
  std::shared_ptr<CBitmapRes> shot = ReadJpeg(shots[0]);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetWidth(), 300);  // 300 is 25 steps of 12
  EXPECT_EQ(shot->GetHeight(), 200);
  const std::vector<std::string> before = Files(dir.Path(), "before");
  ASSERT_EQ(before.size(), 1u);
  std::shared_ptr<CBitmapRes> game = ReadJpeg(before[0]);
  ASSERT_NE(game, nullptr);
  // The layer would have halved the picture's brightness.
  EXPECT_NEAR(Brightness(*shot), Brightness(*game), Brightness(*game) * 0.15) << "brightness";
  std::filesystem::remove_all(SampleWorld() + "/ScreenShot");
}
