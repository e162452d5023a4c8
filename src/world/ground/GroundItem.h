#pragma once
// CItem: an item lying on the map. Its appear record places it (a dropped
// one falls in a short arc), names its sprite and label, and starts the drop
// effects the item table and the drop kind name; it flashes for 2 ticks of
// every 92 and offers the mouse a pick rectangle of at least 34 units.
#include <cstdint>
#include <string>

#include "world/view/EffectOwner.h"
#include "world/view/View.h"

// The item-appear record the map-server handlers build (message 4).
struct ItemAppearInfo {
  char itemIdText[32] = {};
  uint32_t objectId = 0;
  int32_t cellX = 0, cellY = 0;
  int32_t subX = 8, subY = 8;
  int32_t falling = 0;
  int32_t count = 0;
  uint8_t identified = 0;
  uint16_t itemType = 0;
  uint8_t dropEffect = 0;
  uint16_t dropKind = 0;
};

// The drop beam of an item-appear record's drop colour kind: 1 -> 1869,
// 2 -> 1189, 3 -> 1190, 4 -> 1870, 5 -> 1871; -1 (no beam) for any other kind.
int32_t DropBeamEffectId(int32_t dropKind);

// What an item asks of the client: its sprite name, its label and its drop
// effect (the client state and the item tables).
class ItemLooks {
 public:
  virtual ~ItemLooks() = default;
  // The resource name of the item's sprite and act (without extension).
  virtual std::string SpriteName(const char* itemIdText, bool identified) const = 0;
  // The label shown for the item: its display name and count.
  virtual std::string Label(const char* itemIdText, bool identified, int32_t count) const = 0;
  // The item's own drop effect, -1 for none.
  virtual int32_t DropEffectId(int32_t itemId) const = 0;
};

class CItem : public CAbleToMakeEffect {
 public:
  explicit CItem(const ObjectContext& context);

  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  void AddPickBox(const ScreenBox& box, float screenX, float screenY) override;

  // The pick rectangle of a screen box: widened to at least minimum units
  // (34 times the renderer's x scale), half the missing amount on each side.
  static PickBox PickRect(const ScreenBox& box, uint32_t id, float minimum);

  std::string label;
  uint32_t itemId16 = 0;
  uint8_t identified = 0;
  int32_t itemId = 0;
  uint32_t objectId = 0;
  int32_t falling = 0;
  float fallSpeed = -0.6f;
  float fallStart = 0.0f;
  uint16_t itemType = 0;
  uint8_t flashing = 0;
  // The last pick rectangle offered (kept for the pick list and tests).
  PickBox lastPick;

 private:
  void Setup(const ItemAppearInfo& record);
  void StartDropEffect(int32_t effect, float x, float h, float z);
};
