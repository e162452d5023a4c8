#pragma once
// The world objects of the sign boards. A bitmap or a board (kinds 1 and 3)
// is a C3DCooRendering: it draws nothing itself, projects its world point to
// the screen when the world draws and keeps its floating window there. A
// sprite (kind 2) is a CIcon that plays the motions of its one sprite in a
// loop. PlaceSignBoards puts the boards of the current map into a world.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/signboards/SignBoardTable.h"
#include "world/view/GameObject.h"

class CWorld;

namespace signboards {

// The floating windows of the boards, kept by the window manager. An object
// holds only the handle; a window the manager has already removed (a map
// change) answers nothing, so an object never reaches a deleted window.
class BoardWindows {
 public:
  virtual ~BoardWindows() = default;
  // A new window for a bitmap (kind 1) or a board (kind 3) beneath every
  // other window; 0 for another kind or when none can be made.
  virtual int32_t Attach(int32_t kind) = 0;
  // False when the window is gone.
  virtual bool Size(int32_t handle, int32_t& width, int32_t& height) const = 0;
  virtual void Move(int32_t handle, int32_t x, int32_t y) = 0;
  // Kind 1: the bitmap, the window taking its size; kind 3: the board's icon.
  virtual void SetImage(int32_t handle, const std::string& uiPath) = 0;
  // Kind 3: the board's text and its colour string.
  virtual void SetBoardText(int32_t handle, const std::string& text, const std::string& colour) = 0;
};

// Where a floating window of (width, height) goes for a board projected at
// (screenX, screenY): centred across, and lifted above the point by
// (screenHeight * 81 / 480) times the player's scale.
struct WindowSpot {
  int32_t x = 0, y = 0;
};
WindowSpot FloatingWindowSpot(int32_t screenX, int32_t screenY, int32_t width, int32_t height, int32_t screenHeight,
                              float playerScale);

class C3DCooRendering : public CRenderObject {
 public:
  C3DCooRendering(const ObjectContext& context, BoardWindows* windows, int32_t kind);

  // Kinds 1 and 3 get their window; other kinds none.
  void AttachWindow();
  void SetImage(const std::string& uiPath);
  void SetBoardText(const std::string& text, const std::string& colour);
  // Moves the window to the point projected in the last drawn frame.
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject*, int64_t, int64_t, int64_t, int64_t, int64_t) override {}
  // Projects the world point and takes the perspective scale; draws nothing.
  void Render(const C3dMatrix& view) override;

  int32_t Kind() const { return kind_; }
  int32_t Window() const { return window_; }

 private:
  BoardWindows* windows_;
  int32_t kind_;
  int32_t window_ = 0;
};

class CIcon : public CRenderObject {
 public:
  explicit CIcon(const ObjectContext& context) : CRenderObject(context) {}

  // The name up to its first "." with ".spr" and ".act"; the frame delay of action 0.
  void LoadSprite(std::string_view name);
  // The base action's motions in a loop at the frame delay.
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject*, int64_t, int64_t, int64_t, int64_t, int64_t) override {}
  // The current motion without a shadow.
  void Render(const C3dMatrix& view) override;
  void SetTint() { forcedColor = 0xFFFFFF00u; }
};

// The boards of the map 'mapName' (a ".rsw" name or a bare stem) made and
// appended to the world's objects, in table order; the objects made.
std::vector<CRenderObject*> PlaceSignBoards(const std::vector<SignBoardInfo>& entries, std::string_view mapName,
                                            CWorld& world, BoardWindows* windows);

}  // namespace signboards
