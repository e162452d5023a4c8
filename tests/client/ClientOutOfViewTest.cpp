// What the view cannot project in the composed client: a character and a
// ground unit on the eye's plane, or at a position that is no finite number
// (as a hostile stream can leave them), are out of view. Their screen points
// lie far off screen, the character's scale is 0, neither leaves a pick box,
// the guild emblem window that follows the character goes off screen with
// it, and whole frames drawn with them there run to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "math/Math3d.h"
#include "mode/game/GameMode.h"
#include "platform/ByteWriter.h"
#include "shell/ClientInfo.h"
#include "ui/overlay/UIEmblemWnd.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/ground/CellSpace.h"
#include "world/ground/GroundSkill.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

class ClientOutOfViewTest : public roottest::OnFieldMapTest {};

// A ground unit of a kind that is drawn and picked (a trap) coming into sight.
std::vector<uint8_t> UnitAppears(uint32_t unit, int16_t x, int16_t y) {
  std::vector<uint8_t> p;
  platform::ByteWriter w(p);
  w.U16(0x011F), w.U32(unit), w.U32(0), w.U16(static_cast<uint16_t>(x)), w.U16(static_cast<uint16_t>(y));
  w.U8(141), w.U8(1);
  return p;
}

// A camera destination (0x0A78 of another action than 1).
std::vector<uint8_t> CameraDestination(float range, float rotation, float latitude) {
  std::vector<uint8_t> p;
  platform::ByteWriter w(p);
  w.U16(0x0A78), w.U8(0);
  for (float f : {range, rotation, latitude}) w.U32(std::bit_cast<uint32_t>(f));
  return p;
}

// The ids of the pick boxes filed under a node.
void PickIds(const CActorPickNode& node, std::vector<uint32_t>& ids) {
  for (const PickBox& box : node.boxes) ids.push_back(box.id);
  for (const auto& child : node.children)
    if (child) PickIds(*child, ids);
}

}  // namespace

TEST_F(ClientOutOfViewTest, WhatTheViewCannotProjectIsOutOfViewWithItsWindow) {
  roottest::ClientNullRenderer null(client, 800, 600);
  EnterField();
  CWorld* world = game_->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  // A character of a guild on a map that shows emblems, and a trap beside
  // the player.
  client.ClientInfo().languageType = 1;
  world->mapFlags[1] = 1;
  auto made = std::make_unique<CPc>(world->ObjectsContext());
  made->gid = 2000011;
  made->SetJob(4001);
  CGameActor* actor = world->AddActor(std::move(made));
  actor->SetGuildInfo(77, 3);
  actor->ShowEmblem();
  ASSERT_EQ(game_->ops.emblemWindows.size(), 1u);
  auto* emblem = dynamic_cast<UIEmblemWnd*>(game_->ops.emblemWindows.front());
  ASSERT_NE(emblem, nullptr);
  const CellPos at = CellSpace(world->attr).WorldToCell(world->player->pos.x, world->player->pos.z);
  constexpr uint32_t kTrap = 7001;
  Deliver(UnitAppears(kTrap, static_cast<int16_t>(at.x + 1), static_cast<int16_t>(at.y)));
  CSkill* trap = world->GetSkill(kTrap);
  ASSERT_NE(trap, nullptr);
  for (int i = 0; i < 3; ++i) {
    clock_.Advance(40);
    game_->OnUpdate();
  }
  CView* view = game_->View();
  ASSERT_NE(view, nullptr);

  auto drawBoth = [&] {
    game_->input.picks.Build(1, 0, 0, 800, 600);
    actor->Render(view->view);
    trap->Render(view->view);
    std::vector<uint32_t> ids;
    PickIds(game_->input.picks, ids);
    return ids;
  };
  // Beside the player both are in view: the trap leaves its pick box.
  actor->pos = trap->pos;
  std::vector<uint32_t> picked = drawBoth();
  EXPECT_NE(std::find(picked.begin(), picked.end(), kTrap), picked.end());
  EXPECT_GT(actor->screenScale, 0.0f);
  emblem->OnProcess();
  EXPECT_GE(emblem->GetX() + emblem->GetWidth(), 0);

  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* where;
    C3dVector point;
  } kPlaces[] = {
      {"the eye", view->eye},
      {"no number", {nan, view->eye.y, view->eye.z}},
      {"infinitely far", {-inf, 0.0f, inf}},
  };
  for (const auto& place : kPlaces) {
    SCOPED_TRACE(place.where);
    actor->pos = trap->pos = place.point;
    picked = drawBoth();
    EXPECT_EQ(std::find(picked.begin(), picked.end(), kTrap), picked.end());
    for (const CRenderObject* object : {static_cast<const CRenderObject*>(actor), static_cast<const CRenderObject*>(trap)}) {
      EXPECT_EQ(object->screenX, -kScreenPixelLimit);
      EXPECT_EQ(object->screenY, -kScreenPixelLimit);
    }
    EXPECT_EQ(actor->screenScale, 0.0f);
    // The emblem window follows the character off the screen.
    emblem->OnProcess();
    EXPECT_LT(emblem->GetX() + emblem->GetWidth(), 0);
    EXPECT_GE(emblem->GetX(), -2 * kScreenPixelLimit);
  }
  // Whole frames with both there run to their end, the character's balloons,
  // gauges and emblem drawn where it is (the camera moves on between frames:
  // only the positions that are no finite number stay out of view).
  for (const auto& place : kPlaces) {
    actor->pos = trap->pos = place.point;
    clock_.Advance(40);
    game_->OnUpdate();
    if (!std::isfinite(place.point.x)) {
      EXPECT_EQ(actor->screenScale, 0.0f) << place.where;
    }
  }
}

// A camera destination straight up or down, as near as can be, is taken short
// of it: once the camera has moved there it still has a direction (its eye,
// held above the ground, is not the point it looks at), and the player stays
// in view.
TEST_F(ClientOutOfViewTest, ACameraDestinationStraightUpOrDownStillLooksAtThePlayer) {
  roottest::ClientNullRenderer null(client, 800, 600);
  EnterField();
  CWorld* world = game_->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  CView* view = game_->View();
  ASSERT_NE(view, nullptr);
  for (const float latitude : {200.0f, 90.0f, -90.0f}) {
    SCOPED_TRACE(latitude);
    Deliver(CameraDestination(0.0f, 30.0f, latitude));
    for (int i = 0; i < 300; ++i) {
      clock_.Advance(40);
      game_->OnUpdate();
    }
    EXPECT_LT(std::fabs(view->latitude), 90.0f);
    EXPECT_FALSE(view->eye.x == view->at.x && view->eye.y == view->at.y && view->eye.z == view->at.z);
    const float* m = view->view.m;
    EXPECT_NEAR(m[2] * m[2] + m[5] * m[5] + m[8] * m[8], 1.0f, 1e-3f) << "the view has a direction";
    EXPECT_GT(world->player->screenScale, 0.0f);
    EXPECT_GT(world->player->screenX, -kScreenPixelLimit);
  }
}
