// An item lying on the map: set-up from its appear record, the drop arc, the
// flash, the drop effects and the pick rectangle.
#include "world/ground/GroundItem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

CItem::CItem(const ObjectContext& context) : CAbleToMakeEffect(context) {
  zoom = 1.0f;
  forcedColor = 0xFFFFFF00u;
  isVisible = 1;
  isPickable = 1;
}

int32_t DropBeamEffectId(int32_t dropKind) {
  static constexpr int32_t kKindEffects[5] = {1869, 1189, 1190, 1870, 1871};
  return dropKind >= 1 && dropKind <= 5 ? kKindEffects[dropKind - 1] : -1;
}

void CItem::StartDropEffect(int32_t effect, float x, float h, float z) {
  if (effect < 0) return;
  const C3dVector at{x, h, z};
  // The effect manager gets the first chance. An effect of the item's own is attached if there is
  // no manager or it declines, and is then moved to the given point, because a falling item is
  // still above it.
  if (ActorEffects* effects = Effects()) {
    if (effects->LaunchEffect(objectId, effect, at, 0, -1)) return;
  }
  if (AttachedEffect* own = LaunchEffect(effect, 0, 0, 0, 0)) own->pos = at;
}

void CItem::Setup(const ItemAppearInfo& r) {
  char text[33];
  std::memcpy(text, r.itemIdText, sizeof r.itemIdText);
  text[32] = 0;  // a record whose text fills all 32 bytes still ends here
  objectId = r.objectId;
  gid = static_cast<int32_t>(objectId);
  // Told after objectId and gid both hold the new id.
  if (context_.world) context_.world->IdChanged(this);
  // The raw text stays as the label when no ItemLooks is there to supply a better one below.
  label = text;
  CWorld* world = context_.world;
  const C3dAttr* attr = world ? world->attr : nullptr;
  const float cell = attr ? static_cast<float>(attr->CellSize()) : 5.0f;
  const int w = attr ? attr->Width() : 0, hgt = attr ? attr->Height() : 0;
  // Map cells are counted from a corner, world units from the map's centre, and a sub-cell is a
  // sixteenth of a cell. With width 200, cell size 5, cellX 103 and subX 8, x is 3 * 5 + 8 * 5 /
  // 16 = 17.5.
  pos.x = static_cast<float>(r.cellX - w / 2) * cell + static_cast<float>(r.subX) * cell / 16.0f;
  pos.z = static_cast<float>(r.cellY - hgt / 2) * cell + static_cast<float>(r.subY) * cell / 16.0f;
  const float ground = attr ? attr->GetHeight(pos.x, pos.z) : 0.0f;
  pos.y = ground;
  if (r.falling == 1) {
    falling = 1;
    fallSpeed = -0.6f;
    // World y grows downwards, so subtracting 15 starts the item above the ground.
    pos.y = ground - 15.0f;
  } else {
    falling = 0;
  }
  fallStart = pos.y;
  ItemLooks* looks = context_.actors ? context_.actors->itemLooks : nullptr;
  if (looks) {
    const std::string name = looks->SpriteName(text, r.identified != 0);
    if (!name.empty()) {
      SetSprRes((name + ".spr").c_str());
      SetActRes((name + ".act").c_str());
    }
  }
  // Text that does not start with a number gives id 0. The 16-bit copy below keeps the low half,
  // so 70000 becomes 4464 there.
  itemId = std::atoi(text);
  itemType = r.itemType;
  itemId16 = static_cast<uint16_t>(itemId);
  identified = r.identified;
  if (looks) label = looks->Label(text, identified != 0, r.count);
  SetAction(0, 0, 0);
  // Both the drop arc and the flash in OnProcess count from this moment.
  motionStartTime = platform::GetTickMs();
  if (r.dropEffect == 1) {
    // Takes the ground height rather than pos.y, which is 15 units higher while the item falls.
    StartDropEffect(looks ? looks->DropEffectId(itemId) : -1, pos.x, ground, pos.z);
    StartDropEffect(DropBeamEffectId(r.dropKind), pos.x, ground, pos.z);
  }
}

void CItem::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  // par1 carries the record's address as an integer. A zero address falls through to the base
  // class instead of being read.
  if (message == ActorMsg::Appear && par1 != 0) {
    Setup(*reinterpret_cast<const ItemAppearInfo*>(static_cast<intptr_t>(par1)));
    return;
  }
  CAbleToMakeEffect::SendMsg(sender, msg, par1, par2, par3, par4);
}

bool CItem::OnProcess() {
  const float t = static_cast<float>(platform::GetTickMs() - motionStartTime) / 24.0f;
  flashing = (static_cast<int>(t) % 92) >= 90 ? 1 : 0;
  useForcedColor = flashing;
  if (falling) {
    const C3dAttr* attr = context_.world ? context_.world->attr : nullptr;
    const float ground = attr ? attr->GetHeight(pos.x, pos.z) : 0.0f;
    // A parabola over ticks of 24 ms. From 15 units up, the item first rises about one unit, turns
    // near tick 3.6 and meets level ground after about 17.5 ticks, roughly 0.42 seconds.
    pos.y = (t * 0.083f + fallSpeed) * t + fallStart;
    // Greater means lower here, so this catches the item once it has passed the ground and puts it
    // back on the surface.
    if (pos.y > ground) {
      pos.y = ground;
      falling = 0;
    }
  }
  return true;
}

void CItem::Render(const C3dMatrix& view) {
  if (!isVisible) return;
  DrawGroundShadow(view, zoom * 0.4f);
  RenderSprite(view, 0, 0.0f);
}

PickBox CItem::PickRect(const ScreenBox& box, uint32_t id, float minimum) {
  PickBox r;
  r.left = std::min(box.minX, box.maxX);
  r.right = std::max(box.minX, box.maxX);
  r.top = box.minY;
  r.bottom = box.maxY;
  r.depth1 = r.depth2 = box.depth + 300.0f;
  // Read by the game mode's pick: an item on the ground (pick kind 1) with
  // the display job 32003 and no priority.
  r.id = id;
  r.job = 32003;
  r.kind = 1;
  r.value = 0;
  const int m = static_cast<int>(minimum);
  const int width = ScreenPixel(r.right - r.left), height = ScreenPixel(r.bottom - r.top);
  if (width < m) {
    // Halving rounds down and the other side takes the rest: a width of 9 against a minimum of 34
    // lacks 25, so the left moves 12 and the right 13.
    const int grow = (m - width) / 2;
    r.left -= static_cast<float>(grow);
    r.right += static_cast<float>(m - width - grow);
  }
  if (height < m) {
    const int grow = (m - height) / 2;
    r.top -= static_cast<float>(grow);
    r.bottom += static_cast<float>(m - height - grow);
  }
  return r;
}

void CItem::AddPickBox(const ScreenBox& box, float sx, float sy) {
  if (isPickable) {
    CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
    lastPick = PickRect(box, objectId, 34.0f * (renderer ? renderer->GetXScale() : 1.0f));
    if (ActorMode* mode = context_.actors ? context_.actors->mode : nullptr) mode->AddPickBox(lastPick);
  }
  // Stored for items that cannot be picked as well.
  SetScreenPos(sx, sy);
}
