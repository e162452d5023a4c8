/*
 * Turns the table's entries for one map into world objects and keeps a floating window over each
 * bitmap or board. PlaceSignBoards makes each object, gives it its window or sprite, sets its
 * position and hands it to the world. Render then projects that position into screenX and screenY,
 * and OnProcess reads them back to move the window, so the two share state across frames.
 */
#include "world/signboards/SignBoardObjects.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "world/actors/ActorPorts.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace signboards {
namespace {

CRenderer* RendererOf(const ObjectContext& context) {
  return context.actors && context.actors->renderer ? context.actors->renderer->Renderer() : nullptr;
}

}  // namespace

WindowSpot FloatingWindowSpot(int32_t screenX, int32_t screenY, int32_t width, int32_t height, int32_t screenHeight,
                              float playerScale) {
  // Multiplying before dividing keeps the integer result: a 768-pixel screen gives 62208 / 480 =
  // 129, while 81 / 480 on its own would be 0.
  const int32_t lift = screenHeight * 81 / 480;
  WindowSpot spot;
  spot.x = screenX - width / 2;
  // With screenY 300, height 40, a 480-pixel screen and scale 0.5 this is 280 - 40.5 = 239.5, cut
  // to 239.
  spot.y = static_cast<int32_t>(static_cast<float>(screenY - height / 2) - static_cast<float>(lift) * playerScale);
  return spot;
}

// --- C3DCooRendering ---

C3DCooRendering::C3DCooRendering(const ObjectContext& context, BoardWindows* windows, int32_t kind)
    : CRenderObject(context), windows_(windows), kind_(kind) {}

void C3DCooRendering::AttachWindow() {
  if (!windows_ || (kind_ != kBitmap && kind_ != kBoard)) return;
  window_ = windows_->Attach(kind_);
}

void C3DCooRendering::SetImage(const std::string& uiPath) {
  if (!windows_ || !window_) return;
  windows_->SetImage(window_, uiPath);
}

void C3DCooRendering::SetBoardText(const std::string& text, const std::string& colour) {
  if (!windows_ || !window_ || kind_ != kBoard) return;
  windows_->SetBoardText(window_, text, colour);
}

bool C3DCooRendering::OnProcess() {
  if (!windows_ || !window_) return true;
  int32_t width = 0, height = 0;
  if (!windows_->Size(window_, width, height)) return true;
  // The lift follows the player's screen scale (kept by the player's own
  // drawing, as the player's name and gauges are lifted), not this board's
  // distance.
  const CWorld* world = context_.world;
  const float scale = world && world->player ? world->player->screenScale : 1.0f;
  const CRenderer* renderer = RendererOf(context_);
  const int32_t screenHeight = renderer ? renderer->Height() : 480;
  const WindowSpot spot = FloatingWindowSpot(screenX, screenY, width, height, screenHeight, scale);
  windows_->Move(window_, spot.x, spot.y);
  return true;
}

void C3DCooRendering::Render(const C3dMatrix& view) {
  CRenderer* renderer = RendererOf(context_);
  if (!renderer) return;
  float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &rhw)) return LeaveTheScreen();
  // The divisor grows with the screen height, 1.34 at 768 pixels and 2.68 at 1536, so zoom is
  // relative to the screen's size.
  const float divisor = static_cast<float>(renderer->Height()) * 1.34f / 768.0f;
  zoom = renderer->GetPerspectiveScale(rhw) / divisor;
  screenX = ScreenPixel(sx);
  screenY = ScreenPixel(sy);
}

// --- CIcon ---

void CIcon::LoadSprite(std::string_view name) {
  // A name without a dot is kept whole; "flag.01.spr" becomes "flag".
  const std::string stem(name.substr(0, name.find('.')));
  SetSprRes((stem + ".spr").c_str());
  SetActRes((stem + ".act").c_str());
  if (const CActRes* act = GetActRes()) motionDelay = act->GetDelay(0);
}

bool CIcon::OnProcess() {
  curAction = baseAction;
  // At least 1, since the count divides in the remainder below.
  const int count = std::max(1, MotionCount(curAction));
  const uint32_t elapsed = platform::GetTickMs() - motionStartTime;
  const float delay = motionDelay > 0.0f ? motionDelay : 1.0f;
  // A motion lasts 24 ms times the delay: with delay 4, 1000 ms gives 10.4, so frame 10, and of 8
  // motions number 2 is shown.
  const auto frame = static_cast<int64_t>((static_cast<double>(elapsed) / 24.0) / delay);
  curMotion = static_cast<int32_t>(frame % count);
  return true;
}

void CIcon::Render(const C3dMatrix& view) {
  if (!isVisible) return;
  RenderSprite(view, 0, 0.0f);
}

// --- placing ---

std::vector<CRenderObject*> PlaceSignBoards(const std::vector<SignBoardInfo>& entries, std::string_view mapName,
                                            CWorld& world, BoardWindows* windows) {
  std::vector<CRenderObject*> placed;
  for (const SignBoardInfo* entry : BoardsOnMap(entries, mapName)) {
    std::unique_ptr<CRenderObject> object;
    if (entry->kind == kSprite) {
      auto icon = std::make_unique<CIcon>(world.ObjectsContext());
      icon->LoadSprite(entry->image);
      object = std::move(icon);
    } else {
      auto board = std::make_unique<C3DCooRendering>(world.ObjectsContext(), windows, entry->kind);
      // The window must come first: SetImage and SetBoardText do nothing while the handle is 0.
      board->AttachWindow();
      board->SetImage(SignBoardImagePath(entry->image));
      if (entry->kind == kBoard) board->SetBoardText(entry->text, entry->colour);
      object = std::move(board);
    }
    float x = 0.0f, z = 0.0f;
    world.CellToWorld(entry->x, entry->y, x, z);
    const float ground = world.attr ? world.attr->GetHeight(x, z) : 0.0f;
    // The lift is the table's height minus 3 and may be negative: on ground 50, height 10 gives y
    // 43 and height 0 gives 53.
    object->pos = C3dVector{x, ground - static_cast<float>(entry->lift), z};
    // Taken before the move below empties the pointer; the world gets the ownership and the
    // returned list only refers to the objects.
    placed.push_back(object.get());
    world.AddObject(std::move(object));
  }
  return placed;
}

}  // namespace signboards
