#pragma once
// The monster picture window (201): the monster a text link names, drawn
// from its sprite "npc\<name>.spr" and action "npc\<name>.act" in a box of
// 75 x 125 from the window's top left corner.
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

class UIMonsterDisplayWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MonsterDisplay;
  static constexpr int kClose = 196;
  static constexpr int kBoxWidth = 75, kBoxHeight = 125;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // The picture's quads last one frame: a named monster is drawn again on
  // every frame.
  void OnProcess() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const std::string& SpriteName() const { return name_; }

  // One layer of the picture: its offset from the motion's origin and its
  // image's full size; placed: its place in the box and the part of the
  // image drawn there (cut at the box's right and bottom edges).
  struct Layer {
    int offsetX = 0, offsetY = 0, imageWidth = 0, imageHeight = 0;
  };
  struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The layer reaching furthest left and the one reaching furthest up centre
  // the figure in the 75 x 125 box; every layer is then placed and cut.
  static std::vector<Placed> PlaceLayers(const std::vector<Layer>& layers);

 private:
  std::string name_;
};

void RegisterMonsterDisplayWindow(WindowRegistry& registry);
