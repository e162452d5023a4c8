/*
 * Adds the last touches to a frame and writes text into the back buffer. DrawGameOverlays decides
 * which effects run; the fade and the distortion keep their progress in the renderer's Overlays(),
 * so they advance by calls, not by time. The rating mark and the scores go out as quads, while the
 * distortion rewrites the rows of the locked back buffer. The text functions open a drawing
 * context for a single call and do nothing when there is no back buffer.
 */
#include "3dlib/Overlay.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "3dlib/CursorDraw.h"
#include "3dlib/text/DC.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Renderer.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/Surface.h"
#include "3dlib/text/Text.h"
#include "3dlib/TextureCache.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "platform/WallClock.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "shell/ClientInfo.h"
#include "shell/TimeStamp.h"

namespace {

// A drawing context over the render system's back buffer; null without one.
std::unique_ptr<CDCSurface> BackBufferDc(RenderSystem* system) {
  std::shared_ptr<CSurface> back = system ? system->GetBackBufferSurface() : nullptr;
  if (!back) return nullptr;
  // The adapter takes over the shared pointer, which keeps the surface alive as long as the
  // context uses it.
  return std::make_unique<CDCSurface>(std::make_shared<SurfaceDcAdapter>(std::move(back)));
}

// State 0 is idle, 1 fades in and 2 fades out. The fade starts only if a call falls within second
// 0 of the hour, and turns round at the first call from second 10 on.
void DrawAgeRating(CRenderer& renderer) {
  std::tm now{};
  if (!LocalTime32(platform::GetTime32(), &now)) return;
  uint8_t& state = renderer.Overlays().ageRatingState;
  int32_t& alpha = renderer.Overlays().ageRatingAlpha;
  uint8_t before = state;
  if (now.tm_min == 0) {
    if (now.tm_sec == 0 && state == 0) {
      state = 1;
      alpha = 0;
    } else if (now.tm_sec > 9 && state == 1) {
      state = 2;
    }
  }
  // Uses the state from before this call, so the call that ends the fade still draws, with alpha
  // 0. The second half covers the call that starts it.
  bool draw = before > 0 || (now.tm_min == 0 && now.tm_sec == 0 && before == 0);
  if (!draw || !renderer.Textures()) return;
  CTexture* texture = renderer.Textures()->GetTexture("유저인터페이스\\T_GameGrade.tga");
  int32_t tw = texture ? static_cast<int32_t>(texture->GetWidth()) : 0;
  int32_t th = texture ? static_cast<int32_t>(texture->GetHeight()) : 0;
  int32_t w = renderer.Width();
  if (state == 1) {
    // Alpha moves by one per call, so the fade depends on the frame rate: at 60 calls a second,
    // reaching 220 takes about 3.7 seconds.
    if (alpha < 220) ++alpha;
  } else {
    if (alpha > 0) --alpha;
    if (alpha == 0) state = 0;
  }
  // The right edge stays 140 pixels from the screen's edge and the texture's width extends to the
  // left. Alpha fills the top byte: 220 gives 0xDCFFFFFF.
  FuncDrawRotatedBitmap(&renderer, w - tw - 140, 45, w - 140, th + 45, 0, 0.0999f,
                        static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu, texture);
}

void DrawScores(CRenderer& renderer) {
  const int32_t scoreA = renderer.Overlays().teamScoreA;
  const int32_t scoreB = renderer.Overlays().teamScoreB;
  int32_t w = renderer.Width();
  TextureCache* textures = renderer.Textures();
  if (!textures) return;
  FuncDrawRotatedBitmap(&renderer, w - 280, 26, w - 232, 74, 0, 0.0999f, 0xCDFFFFFFu,
                        textures->GetTexture("effect\\사자(A).bmp"));
  FuncDrawRotatedBitmap(&renderer, w - 280, 84, w - 232, 132, 0, 0.0999f, 0xCDFFFFFFu,
                        textures->GetTexture("effect\\독수리(B).bmp"));
  CResMgr* art = textures->Images();
  if (!art) return;
  auto* act = art->GetAs<CActRes>("이팩트\\RankFont.act");
  auto* spr = art->GetAs<CSprRes>("이팩트\\RankFont.spr");
  if (!act || !spr) return;
  // This is the column of the ones digit. Both rows move right by 32 pixels when either score has
  // two digits, which keeps them aligned: at width 1024 it is 849 instead of 817.
  float startX = static_cast<float>(scoreA > 9 || scoreB > 9 ? w - 175 : w - 207);
  auto drawScore = [&](int32_t score, float y) {
    // Only the last two digits are shown, ones first and tens 32 pixels to the left. 47 draws 7,
    // then 4; 123 shows as 23. The digit itself selects the action.
    int32_t last = score % 100;
    int digits = score >= 10 ? 2 : 1;
    for (int i = 0; i < digits; ++i) {
      int digit = i == 0 ? last % 10 : last / 10;
      FuncDrawActMotion(&renderer, startX - 32.0f * static_cast<float>(i), y, act, spr, digit, 0, 1.0f, 0,
                        0xFFFFFFFFu, 0x201);
    }
  };
  drawScore(scoreA, 50.0f);
  drawScore(scoreB, 108.0f);
}

void DistortScreen(CRenderer& renderer) {
  if (!renderer.LockBackBuffer()) return;
  int32_t& frames = renderer.Overlays().screenDistortionFrames;
  const uint8_t mode = renderer.Overlays().screenDistortionMode;
  int16_t& phase = renderer.Overlays().screenDistortionPhase;
  uint8_t* bits = renderer.LockedBits();
  int32_t pitch = renderer.LockedPitch();
  int32_t height = renderer.Height();
  if (bits && pitch > 0 && height > 0) {
    std::vector<uint8_t> buffer(static_cast<size_t>(pitch));
    if (phase < 2) phase = 2;
    // The band height rises and falls as the phase steps by 2: 2, 4, 6, 8, 10, 8, 6, 4. One such
    // round of eight calls uses up one of the counted frames.
    int32_t band = phase <= 10 ? phase : 20 - phase;
    auto row = [&](int32_t y) { return bits + static_cast<ptrdiff_t>(y) * pitch; };
    // Seeds the buffer for the lowest rows, since the bottom row need not be a multiple of the
    // band.
    std::memcpy(buffer.data(), row(height - 1), buffer.size());
    // Going upwards, each band row is copied into the buffer and spread over the rows above it.
    // With band 4 and height 600, row 596 refreshes the buffer and rows 595 to 593 receive it.
    for (int32_t y = height - 1; y >= 0; --y) {
      if (y % band == 0) {
        std::memcpy(buffer.data(), row(y), buffer.size());
      } else if (mode == 0) {
        std::memcpy(row(y), buffer.data(), buffer.size());
      } else {
        // A random shift of 0 to 112 bytes in steps of 16; the bytes left of it keep the row's own
        // pixels.
        size_t shift = static_cast<size_t>(platform::Rand() % 8) * 16;
        if (shift < buffer.size()) std::memcpy(row(y) + shift, buffer.data(), buffer.size() - shift);
      }
    }
    phase = static_cast<int16_t>(phase + 2);
    if (phase > 16 || phase > 32765) {
      phase = 2;
      if (frames > 0) --frames;
    }
  }
  renderer.UnlockBackBuffer();
}

}  // namespace

void CRenderer::DrawGameOverlays() {
  if (g_clientInfo.languageType == 0) DrawAgeRating(*this);
  // A negative score on either side hides both.
  if (AskWorldProperty19() && overlays_.teamScoreA >= 0 && overlays_.teamScoreB >= 0) DrawScores(*this);
  if (AskEffectsOption() && overlays_.screenDistortionFrames > 0 && overlays_.screenDistortionMode != 2) {
    DistortScreen(*this);
  }
}

void MeasureTextGdi(RenderSystem* system, platform::TextSize* size, const char* text, int length, int face, int height, int style) {
  if (!size) return;
  *size = platform::TextSize{};
  if (!text || !*text) return;
  if (length <= 0) length = static_cast<int>(std::strlen(text));
  auto dc = BackBufferDc(system);
  if (!dc) return;
  DcScope scope(dc.get(), system->Fonts());
  scope.SetFont(face, height, (style & kGdiTextBold) != 0, (style & kGdiTextItalic) != 0);
  scope.GetTextExtent(text, length, size);
}

void DrawTextGdi(RenderSystem* system, int x, int y, const char* text, uint32_t colour) {
  if (!text || !*text) return;
  auto dc = BackBufferDc(system);
  if (!dc) return;
  DcScope scope(dc.get(), system->Fonts());
  scope.SetFont(0, 12, false, false);
  scope.SetTextColor(colour);
  scope.TextOut(x, y, text, static_cast<int>(std::strlen(text)));
}

void CRendererDX7::DrawFps() {
  uint32_t t = platform::GetTickMs();
  uint32_t e = t - fpsStamp_;
  uint32_t f = framesSinceStamp_;
  // Halving the frames and the elapsed time together keeps the rate while old frames lose weight:
  // 120 frames in 2000 ms become 60 in 1000 ms. An odd count waits, so that the halving is exact.
  // The text below still uses the values from before it.
  if (e > 1000 && f % 2 == 0) {
    framesSinceStamp_ = f / 2;
    fpsStamp_ += e / 2;
  }
  float fps = e ? static_cast<float>(f) * 1000.0f / static_cast<float>(e) : 0.0f;
  char text[32];
  std::snprintf(text, sizeof(text), "%.01f fps", static_cast<double>(fps));
  DrawTextGdi(textures_ ? &textures_->System() : nullptr, width_ - 40, height_ - 14, text, 0x0000FFFFu);
}
