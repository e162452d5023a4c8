// The modes' mouse cursor and screenshot.
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "3dlib/CursorDraw.h"
#include "3dlib/Overlay.h"
#include "3dlib/Renderer.h"
#include "3dlib/RenderObjects.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "platform/text/CodePage.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"
#include "shell/TimeStamp.h"

namespace {

// Ticks of 24 ms per motion of a cursor action.
int CursorSpeed(int action) {
  // The result divides the tick count, so a larger value means a slower cursor: 10 holds a motion
  // for 240 ms, the default 4 for 96 ms. It must stay above zero.
  switch (action) {
    case 5: return 20;
    case 7: return 10;
    case 9: return 1;
    case 10: return 6;
    case 11: return 3;
    case 13: return 2;
    default: return 4;
  }
}

}  // namespace

// The motion follows from the time since cursorStart, not from the number of calls, so the
// animation keeps its pace at any frame rate. Without render objects or art the frame is still
// worked out and sent to the window manager.
void CMode::DrawCursor() {
  RenderObjects* objects = Context().env.render.Objects();
  CRenderer* renderer = objects ? objects->Renderer() : nullptr;
  CResMgr* art = objects ? objects->textures.Images() : nullptr;
  auto* act = art ? art->GetAs<CActRes>("cursors.act") : nullptr;
  auto* spr = art ? art->GetAs<CSprRes>("cursors.spr") : nullptr;
  CMouse& mouse = Context().mouse;
  uint32_t now = platform::GetTickMs();
  // Unsigned subtraction gives the right elapsed time even after the millisecond counter wraps.
  // 1000 ms make 41 ticks.
  int ticks = static_cast<int>((now - cursorStart) / 24);
  int speed = CursorSpeed(cursorAction);
  // Runs through the action and then holds its last motion: with 5 motions and n = 7 the remainder
  // 2 is replaced by 4. Without the action file the count is 1, which keeps the frame at 0.
  auto playOnce = [&](int action) {
    int count = act ? act->GetMotionCount(static_cast<uint32_t>(action)) : 1;
    int n = ticks / speed;
    cursorFrame = n % count;
    if (n >= count) cursorFrame = count - 1;
  };
  if (cursorAction == 1) {
    playOnce(1);
  } else if (cursorAction == 2 || cursorAction == 9) {
    // While the button is up the start time is moved along, so the next press begins at motion 0.
    if (mouse.GetLButton() != CMouse::kUp) {
      playOnce(cursorAction);
    } else {
      cursorStart = now;
      cursorFrame = 0;
    }
  } else {
    // The remaining actions loop: 30 ticks at speed 4 make step 7, which is motion 1 of 3.
    int count = act ? act->GetMotionCount(static_cast<uint32_t>(cursorAction)) : 1;
    cursorFrame = (ticks / speed) % count;
  }
  Context().env.windows.SendWindowMgrMsg(16, cursorFrame, 0);
  float x = static_cast<float>(mouse.GetX()) + cursorOffsetX;
  float y = static_cast<float>(mouse.GetY()) + cursorOffsetY;
  // The casts through int drop the fraction, so that the cursor sits on whole pixels (100.7
  // becomes 100).
  FuncDrawActMotion(renderer, static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)), act,
                    spr, cursorAction, cursorFrame, 1.0f, 0, 0xFAFFFFFFu, 0x205);
}

// The stamp is drawn into the back buffer before the picture is taken, so it becomes part of the
// saved image.
void CMode::SaveScreenShot() {
  if (!screenshotRequested) return;
  static const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::tm now{};
  LocalTime32(platform::GetTime32(), &now);
  RenderObjects* objects = Context().env.render.Objects();
  char stamp[128] = {};
  // The double remainder keeps the index within 0 to 6 even for a negative weekday: -1 gives 6.
  const char* day = kDays[(now.tm_wday % 7 + 7) % 7];
  if (Context().env.clientInfo.languageType != 0) {
    // For language type 0 the stamp needs a nonzero player id. Otherwise it stays empty and no
    // text is drawn.
    std::snprintf(stamp, sizeof(stamp), "%d/%02d/%02d/%s  %02d: %02d: %02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, day, now.tm_hour, now.tm_min, now.tm_sec);
  } else if (uint32_t id = objects ? objects->screenshots.PlayerId() : 0; id != 0) {
    std::snprintf(stamp, sizeof(stamp), "%d/%02d/%02d/%s  %02d: %02d: %02d     %s", now.tm_year + 1900,
                  now.tm_mon + 1, now.tm_mday, day, now.tm_hour, now.tm_min, now.tm_sec, PlayerIdLetters(id).c_str());
  }
  RenderSystem* system = objects ? &objects->system : nullptr;
  // White text with a one-pixel black outline in the top-left corner.
  if (stamp[0]) {
    DrawScreenText(system, 16, 5, stamp, 0x000000);
    DrawScreenText(system, 16, 3, stamp, 0x000000);
    DrawScreenText(system, 15, 4, stamp, 0x000000);
    DrawScreenText(system, 17, 4, stamp, 0x000000);
    // The white copy has to come last, because it overlaps the four black ones around (16, 4).
    DrawScreenText(system, 16, 4, stamp, 0xFFFFFF);
  }
  // Cleared before the steps that can fail, so one request makes one attempt and is not repeated
  // on the next call.
  screenshotRequested = false;
  // "ScreenShot" under the game folder (the start folder), named relative to
  // it so that the picture goes to the user's folder like every write: the
  // game folder may be read-only.
  std::string folder = "ScreenShot";
  if (!platform::IsDirectory(folder) && !platform::MakeDirectory(folder)) return;
  int32_t counter = 0;
  // A reference, so that the number advanced by NextScreenshotName lasts for later shots. The
  // local counter serves only when there are no render objects.
  int32_t& shots = objects ? objects->screenshotCounter : counter;
  std::string name = NextScreenshotName(folder, modeText, objects ? objects->screenshots.ServerName() : std::string(),
                                        shots);
  CRenderer* renderer = objects ? objects->Renderer() : nullptr;
  const bool saved = renderer && renderer->SaveScreenShotLogo(name.c_str());
  // The line names where the picture went on disk (the user's screenshot
  // folder when one is set), in the code page of the texts.
  std::string shown = name;
  if (saved) {
    const std::optional<std::string> path = platform::ResolveExisting(name);
    std::fprintf(stderr, "tirnavel: screenshot saved to %s\n", path ? path->c_str() : name.c_str());
    if (path) {
      // A shot in the game folder is found from where the client runs.
      const std::string full =
          !path->empty() && path->front() == '/' ? *path : platform::CurrentDirectory() + "/" + *path;
      shown = platform::Utf8ToCodePage(full, platform::GetActiveCodePage());
    }
  } else {
    std::fprintf(stderr, "tirnavel: the screenshot %s could not be saved\n", name.c_str());
  }
  std::string line = shown + " is Saved.";
  // The text travels as an integer holding a pointer to the local string, which is valid only
  // until this function returns.
  Context().env.windows.SendWindowMgrMsg(1, reinterpret_cast<intptr_t>(line.c_str()), 0x00FF00);
  modeText.clear();
}
