// Screenshot sharing in the whole client on Mesa against the local server:
// on the map, in the posting window the window manager makes, its area
// button opens the dark capture layer, a drag with the mouse picks an area, and the picture
// saved under the user's "ScreenShot" folder is a JPEG of the area's size
// that shows the game as it was drawn (not darkened by the layer), previewed
// in the window that comes back. Then the whole road of the post, against
// the local stand-in web service on port 3000 (of a loopback address of the
// test's own): the connect box opens the service's sign-in in an in-game
// browser (a WebKitGTK page window on an X server of the test program's own),
// the social network's page lets the account in and sends the browser back
// to the service's success address, which the client stops before it loads,
// ticks the box and closes the browser; the send posts the comment and the
// picture with the account's id and token, and the chat says message 3240.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "3dlib/Renderer.h"
#include "LocalServerRun.h"
#include "SampleWorld.h"
#include "TempDir.h"
#include "FakeWebService.h"
#include "VirtualDisplay.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "resource/BitmapRes.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/sns/UIConnectSnsWnds.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunEnv;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using localrun::SampleWorld;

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
// The mean brightness of the rows from firstRow down.
double Brightness(const CBitmapRes& picture, int firstRow = 0) {
  double sum = 0;
  const size_t first = static_cast<size_t>(picture.GetWidth()) * static_cast<size_t>(std::max(firstRow, 0));
  const size_t all = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight();
  const size_t count = all > first ? all - first : 0;
  for (size_t i = first; i < all; ++i) {
    const uint32_t p = picture.GetPixels()[i];
    sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  }
  return count ? sum / (3.0 * count) : 0;
}

// An address's escaped bytes ("%09" and plain characters) as bytes.
std::string Unescaped(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      bytes.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

// The stand-in service on port 3000, which the sign-in's watch needs, of a
// loopback address that no other test of the machine takes.
std::unique_ptr<testsupport::FakeWebService> SignInService() {
  const unsigned pid = static_cast<unsigned>(getpid());
  for (unsigned attempt = 0; attempt < 8; ++attempt) {
    const std::string host = "127." + std::to_string(1 + (pid + attempt * 37) % 250) + "." +
                             std::to_string((pid / 250 + attempt) % 250) + ".3";
    auto web = std::make_unique<testsupport::FakeWebService>(testsupport::FakeWebService::Options{host, 3000, "allow"});
    if (web->Ready()) return web;
  }
  return nullptr;
}

}  // namespace

TEST(ClientSnsRunTest, ADraggedAreaIsSavedAsAJpegOfTheGameAndPreviewed) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  std::filesystem::remove_all(SampleWorld() + "/ScreenShot");
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  ASSERT_TRUE(display.Ready()) << display.Why();
  std::unique_ptr<testsupport::FakeWebService> web = SignInService();
  ASSERT_NE(web, nullptr) << "the stand-in web service did not start";
  LocalServerRunEnv hosted("TIRNAVEL_BROWSER", "hosted");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  bool previewed = false, saidSaved = false, saidPosted = false;
  std::string chatAfterSend;
  int previewWidth = 0;

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.EnterTheMap()) return done(failed);
    if (!person.HasWindow(UINewChatWnd::kWindowId)) return done("no chat window");
    person.Frames(240);  // the map's light has come up
    // The area as the game draws it, before any window covers it.
    person.OnMain([&] {
      CRenderer* renderer = client.GameContext().world.renderer->Renderer();
      return renderer && renderer->SaveScreenShotRect("before.jpg", 100, 100, 400, 300);
    });
    // The chat's "/twitter" does nothing; the window manager makes the window.
    person.OnMain([&] { return client.WindowManager().MakeWindow(UIConnectTwitterWnd::kWindowId) != nullptr; });
    if (!person.HasWindow(UIConnectTwitterWnd::kWindowId)) return done("no posting window");
    person.OnMain([&] {
      return client.WindowManager().GetWindow(UIConnectTwitterWnd::kWindowId)->SendMsg(
          nullptr, WindowMsg::Command, UIConnectTwitterWnd::kAreaCaptureId);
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
                  for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
                    if (line.text == "ScreenShot\\ForSnsscreen000.jpg is Saved.") return true;
                  return false;
                }).value_or(false);

    // The sign-in, against the service of the test.
    auto posting = [&] {
      return dynamic_cast<UIConnectTwitterWnd*>(client.WindowManager().GetWindow(UIConnectTwitterWnd::kWindowId));
    };
    const bool addressSet = person.OnMain([&] {
                              return client.State().m_luaBridge &&
                                     client.State().m_luaBridge->RunChunk("AssistAddr = \"" + web->Address() + "\"",
                                                                          "settings", nullptr);
                            }).value_or(false);
    if (!addressSet) return done("the service address could not be set");
    person.OnMain([&] {
      posting()->ConnectBox()->OnLBtnDown(2, 2);
      return 0;
    });
    if (!person.WaitFor([&] { return posting() && posting()->ConnectBox()->GetState() == 1; }, 60s))
      return done("the sign-in did not end with the box ticked");
    // The post.
    person.OnMain([&] { return posting()->SendMsg(nullptr, WindowMsg::Command, UIConnectTwitterWnd::kSendId); });
    saidPosted = person.WaitFor(
        [&] {
          for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
            if (line.text == client.WindowManager().MsgText(3240)) return true;
          return false;
        },
        30s);
    if (!saidPosted)
      chatAfterSend = person.OnMain([&] {
                              std::string lines;
                              for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
                                lines += line.text + " | ";
                              return lines;
                            }).value_or("");
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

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
  // The layer would have halved the picture's brightness. The ground in the
  // lower half is compared: the windows along the top may still be fading in
  // when the first picture is taken.
  const int ground = shot->GetHeight() / 2;
  EXPECT_NEAR(Brightness(*shot, ground), Brightness(*game, ground), Brightness(*game, ground) * 0.15) << "brightness";

  // The road of the post: the sign-in page with the account, the network's
  // page, its answer; the success address never reached the service (the
  // client stopped it); the upload with its fields, from the signed-in token.
  EXPECT_TRUE(saidPosted) << chatAfterSend;
  std::vector<std::string> paths;
  for (const testsupport::FakeWebService::Post& request : web->Posts()) paths.push_back(request.path);
  const std::vector<std::string> road = {"/twitter/user-auth", "/oauth/authenticate", "/oauth/authenticate",
                                         "/twitter/upload"};
  std::vector<std::string> seen;
  for (const std::string& path : paths)
    if (std::find(road.begin(), road.end(), path) != road.end()) seen.push_back(path);
  EXPECT_EQ(seen, road);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/success"), 0);
  const std::vector<testsupport::FakeWebService::Post> signIn = web->PostsTo("/twitter/user-auth");
  ASSERT_EQ(signIn.size(), 1u);
  EXPECT_EQ(signIn[0].query.rfind("AID=", 0), 0u) << signIn[0].query;
  const std::vector<testsupport::FakeWebService::Post> uploads = web->PostsTo("/twitter/upload");
  ASSERT_EQ(uploads.size(), 1u);
  const testsupport::FakeWebService::Post& upload = uploads[0];
  EXPECT_EQ(upload.Names(), (std::vector<std::string>{"image", "tweet", "AID", "AuthToken", "submit"}));
  EXPECT_EQ(signIn[0].query.substr(4, signIn[0].query.find('&') - 4), upload.Field("AID"));
  // The token of the sign-in, escaped byte by byte, is the upload's token up
  // to its first zero byte (where a text part of a post ends).
  const size_t token = signIn[0].query.find("&AuthToken=");
  ASSERT_NE(token, std::string::npos);
  const std::string signInToken = Unescaped(signIn[0].query.substr(token + 11));
  EXPECT_EQ(signInToken.size(), 16u);
  EXPECT_EQ(signInToken.substr(0, signInToken.find('\0')), upload.Field("AuthToken"));
  EXPECT_EQ(upload.Field("tweet"), "   #Screenshot#Tirnavel");
  std::ifstream saved(shots[0], std::ios::binary);
  const std::string picture((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(upload.Field("image"), picture);
  std::filesystem::remove_all(SampleWorld() + "/ScreenShot");
}
