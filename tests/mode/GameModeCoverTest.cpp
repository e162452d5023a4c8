// The input step marks the models between the camera and the player as
// covering it: only models that may fade, and only within the ray's reach
// (the camera distance less 16 units, plus the player's height).
#include <gtest/gtest.h>

#include <functional>

#include "GameModeInputFixture.h"
#include "world/view/Model.h"
#include "world/actors/Player.h"
#include "world/view/WorldNode.h"

namespace modetest {
namespace {

// Every leaf of the world's quadtree.
void ForEachCoverLeaf(CWorldNode& node, const std::function<void(CWorldNode&)>& visit) {
  bool leaf = true;
  for (CWorldNode* child : node.children) {
    if (!child) continue;
    leaf = false;
    ForEachCoverLeaf(*child, visit);
  }
  if (leaf) visit(node);
}

TEST_F(InputTest, ModelsBetweenTheCameraAndThePlayerAreMarkedCovering) {
  CGameMode& m = EnterMap();
  CPlayer* player = m.World()->player;
  ASSERT_NE(player, nullptr);
  float sx = 0, sy = 0, rhw = 0;
  null->ProjectPoint(player->pos, m.View()->view, &sx, &sy, &rhw);
  // A little right of the player's point: the quadtree's box test passes over
  // rays that run exactly along a grid axis.
  player->screenX = static_cast<int>(sx) + 40;
  player->screenY = static_cast<int>(sy);
  // The ray leaves the camera through the point 23 lines above the foot.
  float ray[6];
  null->UnprojectRay(static_cast<float>(player->screenX), static_cast<float>(player->screenY - 23), m.View()->eye,
                     m.View()->invView, ray);
  const C3dVector origin(ray[0], ray[1], ray[2]), dir(ray[3], ray[4], ray[5]);
  const float reach = player->pos.y + m.View()->distance - 16.0f;
  ASSERT_GT(reach, 20.0f);

  C3dActor halfway, fixedHalfway, beyond;
  const auto place = [&](C3dActor& model, float along, uint8_t mayFade) {
    model.box.center = origin + dir * along;
    for (float& h : model.box.halfExtent) h = 2.0f;
    model.mayFade = mayFade;
  };
  place(halfway, reach / 2, 1);
  place(fixedHalfway, reach / 2, 0);
  place(beyond, reach + 10.0f, 1);
  ForEachCoverLeaf(m.World()->root, [&](CWorldNode& leaf) {
    leaf.models.insert(leaf.models.end(), {&halfway, &fixedHalfway, &beyond});
  });

  m.MarkObjectsCoveringPlayer();
  EXPECT_EQ(halfway.covering, 1);
  EXPECT_EQ(fixedHalfway.covering, 0);
  EXPECT_EQ(beyond.covering, 0);

  ForEachCoverLeaf(m.World()->root, [&](CWorldNode& leaf) {
    std::erase_if(leaf.models, [&](C3dActor* model) {
      return model == &halfway || model == &fixedHalfway || model == &beyond;
    });
  });
}

}  // namespace
}  // namespace modetest
