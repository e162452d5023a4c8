// Screenshot sharing: the posting window with the preview of a whole-screen
// capture (a 1024 x 768 picture shown at 581 x 436) under a comment, the
// posting window before any capture, and the capture layer over a game
// picture while an area is dragged (the area shows through the dark layer).
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/sns/UIConnectSnsWnds.h"
#include "fakes/ui/sns/SnsWindowPortsFakes.h"

namespace uiharness {

// Shows the screenshot-sharing windows with a painted picture in place of a real capture.
// OpenPosting links the data object to the harness, loads texts and art, registers the windows and
// makes the posting window, which the three scenes then bring into different states. A capture
// passes through SceneSns: saving an area records its rectangle, and loading the picture paints
// one of that size. Each scene keeps its own static data object, so a capture in one doesn't show
// up in another and the registered pointer outlives the call.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// A picture of play: sky, hills, a path and a few trees.
uint32_t GamePixel(int x, int y, int width, int height) {
  // The hills are steps: seven bands across the width are lowered by 0, 4 or 8 pixels in turn. At
  // 1024 x 768 the horizon lies between 307 and 315. Width and height must not be zero, as both
  // are divisors.
  const int horizon = height * 2 / 5 + ((x * 7) / width % 3) * 4;
  if (y < horizon) {
    // The sky grows lighter downwards: at a height of 768 the shade runs from 160 to 192, so
    // taking 0x40 off for red can't go below zero.
    const uint32_t shade = 0xA0u + static_cast<uint32_t>(y * 80 / height);
    return 0xFF000000u | (shade - 0x40u) << 16 | shade << 8 | 0xF0u;
  }
  // The path moves one pixel right for every two rows down. It is tested before the trees, so a
  // tree that reaches it is drawn behind it.
  const int path = width / 2 + (y - horizon) / 2;
  if (x > path - 20 && x < path + 20) return 0xFFC8B070;
  for (int tree = 1; tree < 6; ++tree) {
    // Trees stand at the sixths of the width, the odd ones lower by a twelfth of the height. Their
    // radius is width / 30, so a picture narrower than 30 pixels has none.
    const int tx = tree * width / 6, ty = horizon + height / 10 + (tree % 2) * height / 12;
    const int dx = x - tx, dy = y - ty;
    if (dx * dx + dy * dy < (width / 30) * (width / 30)) return 0xFF206020;
  }
  return ((x / 16 + y / 16) % 2) ? 0xFF50A040 : 0xFF58A848;
}

// Keeps the last saved rectangle, which is all that links a save to a later load; the file names
// are ignored.
class SceneSns : public FakeSnsWindowData {
 public:
  int64_t FramesShown() override { return harness ? static_cast<int64_t>(harness->FrameCount()) : 0; }
  std::string NextCaptureFile() override { return "ScreenShot\\ForSnsscreen000.jpg"; }
  bool SaveScreenArea(const std::string&, const CaptureRect& area) override {
    saved = area;
    return true;
  }
  std::shared_ptr<CBitmapRes> LoadPicture(const std::string&) override {
    // The size comes from the last SaveScreenArea call, so the save has to come before the load.
    const int w = saved.Width(), h = saved.Height();
    return Art(w, h, [w, h](int x, int y) { return GamePixel(x, y, w, h); });
  }
  CaptureRect saved;
  UiHarness* harness = nullptr;
};

// A game picture under the windows.
class GameBackdrop : public UIWindow {
 public:
  void OnDraw() override {
    // One sample fills a 4 x 4 block, which needs a sixteenth of the pixel calls.
    for (int y = 0; y < height_; y += 4)
      for (int x = 0; x < width_; x += 4) {
        const uint32_t argb = GamePixel(x, y, width_, height_);
        // Swaps red and blue and drops the alpha: the path's 0xFFC8B070 becomes 0x0070B0C8.
        FillRect(x, y, 4, 4, (argb & 0xFF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16);
      }
  }
};

void AddSnsArt(HarnessResources& r) {
  AddFrameArt(r);
  auto& b = r.bitmaps;
  AddCrossCheckBoxArt(b);
  const std::string sns = kUi + "sns\\";
  const auto button = [](uint32_t fill, uint32_t rim, int mark) {
    return Art(30, 22, [=](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 29 || y == 21) return rim;
      // The marks: a frame (whole screen), a dashed frame (an area), an arrow (send).
      const bool frame = (x == 8 || x == 21) && y >= 6 && y <= 15;
      const bool lid = (y == 6 || y == 15) && x >= 8 && x <= 21;
      if (mark == 0 && (frame || lid)) return 0xFF303030;
      if (mark == 1 && (frame || lid) && (x + y) % 3 != 0) return 0xFF303030;
      // The right edge is at x = 20 on row 11 and draws back one pixel for each row away from it,
      // to 17 on row 14.
      if (mark == 2 && y >= 7 && y <= 14 && x >= 9 && x <= 20 && x - 9 <= 7 - std::abs(y - 11) + 4) return 0xFF303030;
      return fill;
    });
  };
  const char* stems[3] = {"btn_capture", "btn_capturePart", "btn_send"};
  // k is both the place in stems and the mark, so the order of the names decides which button gets
  // which picture.
  for (int k = 0; k < 3; ++k) {
    b[sns + stems[k] + "_normal.bmp"] = button(0xFFE8ECF4, 0xFF6070A0, k);
    b[sns + stems[k] + "_over.bmp"] = button(0xFFF4F8FF, 0xFF4050A0, k);
    b[sns + stems[k] + "_press.bmp"] = button(0xFFC8D0E4, 0xFF4050A0, k);
  }
  // The comment bar's thumb: a rounded grey stick.
  b[sns + "scrollBar.bmp"] = Art(3, 20, [](int x, int y) -> uint32_t {
    return (y == 0 || y == 19) && x != 1 ? 0xFFFF00FF : 0xFF9A8E86;
  });
  b[sns + "ico_caution.bmp"] = Art(11, 11, [](int x, int y) -> uint32_t {
    // The triangle is one pixel wide at the top and all 11 at the bottom row.
    if (std::abs(x - 5) * 2 > y + 1) return 0xFFFF00FF;
    return (x == 5 && y >= 3 && y <= 7) || (x == 5 && y == 9) ? 0xFF202020 : 0xFFF0C020;
  });
}

void LoadSnsTexts(UiHarness& h) {
  std::vector<std::string> texts(4099);
  texts[2844] = "Take a screenshot first.";
  texts[2845] = "Share";
  texts[2901] = "Write a comment.";
  texts[2954] = "The whole screen";
  texts[2955] = "An area of the screen";
  texts[2956] = "Send";
  texts[2961] = "No screenshot yet";
  texts[3038] = "Screenshot";
  texts[3039] = "The post goes to your social network account. Do not share personal information.";
  std::string table;
  // A text's number is its place in the table, so the empty entries are written too; leaving them
  // out would shift the texts after them.
  for (const std::string& text : texts) table += text + "#\r\n";
  // In the world the message table already there is kept.
  if (!h.InWorld()) h.State().MsgStrings().LoadText(table);
}

// Returns null if the window can't be made or has another type, which the callers check. The data
// must outlive the registered windows.
UIConnectTwitterWnd* OpenPosting(UiHarness& h, SceneSns& data) {
  data.harness = &h;
  LoadSnsTexts(h);
  AddSnsArt(h.Resources());
  RegisterSnsWindows(h.Mgr().Registry(), &data);
  return dynamic_cast<UIConnectTwitterWnd*>(h.Mgr().MakeWindow(UIConnectTwitterWnd::kWindowId));
}

}  // namespace

void SnsSharingScene(UiHarness& h) {
  static SceneSns data;
  UIConnectTwitterWnd* posting = OpenPosting(h, data);
  if (!posting) return;
  // The rectangle is set by hand, with no drag, and has to be in place before the capture reads
  // it.
  posting->captureRect = {0, 0, 1024, 768};
  posting->CaptureScreenshot();
  h.Frames(3);
}

void SnsEmptyScene(UiHarness& h) {
  static SceneSns data;
  UIConnectTwitterWnd* posting = OpenPosting(h, data);
  h.Frames(2);
  // A comment longer than the editor shows: its bar with the thumb.
  if (UITwitterEditCtrl3* editor = posting ? posting->Editor() : nullptr) {
    editor->SetText("A comment of eight short lines:\r\nthe bar beside them\r\nshows its thumb\r\nwhile the "
                    "first\r\nlines are in view.\r\nsix\r\nseven\r\neight");
    // With the caret at the start, the view stays on the first lines and the thumb at the top.
    editor->SetCaretPos(0);
    h.Frames(2);
  }
}

void SnsCaptureScene(UiHarness& h) {
  static SceneSns data;
  UIWindowMgr& m = h.Mgr();
  auto* backdrop = new GameBackdrop();
  m.Adopt(backdrop);
  backdrop->Create(h.Screen().Width(), h.Screen().Height());
  // Added before the posting window is made, so that the picture lies beneath it.
  m.AddWindow(backdrop);
  UIConnectTwitterWnd* posting = OpenPosting(h, data);
  if (!posting) return;
  posting->SendMsg(nullptr, WindowMsg::Command, UIConnectTwitterWnd::kAreaCaptureId);
  h.Frame();
  h.MoveTo(110, 90);
  h.Frame();
  // The button stays down to the end, so the scene stops in the middle of the drag, with an area
  // from (110, 90) to (400, 300). A frame after each step lets the windows take it in before the
  // next.
  h.PressLeft();
  h.Frame();
  h.MoveTo(400, 300);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
