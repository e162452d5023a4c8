#pragma once
// Ground skill units: the objects the map server places on one cell (a cell
// of a fire wall, a trap, a portal, an area spell) and the ground texts. A
// unit is an actor, so that the world finds it by id and effects can name it
// as their owner, but it draws no sprite: it shows itself through effects it
// launches (periodically, kept alive, or once), a trap model, sounds, a speech
// balloon and, for a ground text, a textured square on the ground. It also
// relays the server's notice that it used a skill to the target as hits.
//
// The map packets make units through MakeGroundSkillUnit and
// MakeGroundText; everything else reaches a unit through its messages.
#include <cstdint>
#include <string>
#include <vector>

#include "world/actors/Actor.h"

class C3dActor;
class CTexture;
class CWorld;
struct SkillUseRecord;

// The record of message 45.
struct SKILLUNITSTRUCT {
  int32_t unitId = 0;
  int32_t creatorId = 0;
  int32_t kind = 0;
  int32_t cellX = 0;
  int32_t cellY = 0;
  uint8_t visible = 0;
  int32_t range = 0;
  int32_t level = 0;
};

class CSkill : public CGameActor {
 public:
  // The periodic counter after construction and after a kind change: the
  // first frame launches.
  static constexpr uint32_t kCounterStart = 36000;

  CSkill(const ObjectContext& context, int32_t unitId);
  ~CSkill() override;

  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  void AddPickBox(const ScreenBox& box, float screenX, float screenY) override;

  // Drops the trap model, the kept effect and a one-shot effect.
  void ReleaseVisuals();
  // The trap model of the unit's kind; empty for kinds without one.
  std::string GetTrapModelName() const;
  void LoadTrapModel(const std::string& name);
  // Launches an effect at scattered ground points around the unit, every
  // period (the effect's duration when 0) less 20 frames.
  void ScatterEffect(int32_t effectId, int32_t spare, int32_t period);
  // A fading copy of a character's look (alpha 180) at a position, facing
  // the given angle, added to the world's objects; null when the character
  // is not a player character or there is no world.
  CGameObject* SpawnCasterImage(const CGameActor* character, const C3dVector& position, float angle);

  int32_t Kind() const { return job; }
  void SetKind(int32_t kind);

  int32_t creatorId = 0;
  uint32_t frameCounter = kCounterStart;
  int32_t unitId = 0;
  C3dActor* trapModel = nullptr;  // owned; also filed in the world's model tree
  AttachedEffect* keptEffect = nullptr;
  int32_t pendingEffectId = -1;
  bool effectLaunched = false;
  int32_t range = 0;
  // Set by message 53: the world deletes the unit once this is clear (the
  // unit's queued hits have all been delivered).
  uint8_t keepAlive = 0;
  uint8_t endRequested = 0;

 protected:
  // A manager effect: owner 0 (none) or the unit, at the unit or at (0, 0, 0).
  ManagedEffect* ManagerLaunch(int32_t effectId, bool owned, bool atUnit, int32_t extra = -1);
  // StopEffect then a launch owned by the unit.
  ManagedEffect* ReplaceEffect(int32_t effectId, bool atUnit, int32_t extra);
  void PlaySound(const char* wave, bool fromPlayer);
  void PlaySoundAt(const char* wave, const C3dVector& offset);
  // The wave offset of the unit from the player (reversed: player from unit).
  C3dVector OffsetFromPlayer(bool reversed) const;
  void SetUp(const SKILLUNITSTRUCT& record);
  void ChangeKind(int32_t kind);
  void Speak(const char* text);
  // Message 37, the unit used a skill: the record of the skill-use handler
  // (its words in the order skill, damage, action, target, tick, level,
  // count, two reserved words, the two motion delays).
  void RelayHits(const SkillUseRecord& notice);
  void Reveal();
  void RemoveRequested();
  void FrameWork();
  void PlayTrapOnce();
  bool IsPlayerOrPartyMember(int32_t accountId) const;

 private:
  void RemoveTrapModel();
};

// One glyph of a ground text: the sheet cell copied to (x, y), advance wide
// and 32 high.
struct GroundGlyph {
  int cell = 0;
  int x = 0, y = 0;
  int width = 0;
  bool operator==(const GroundGlyph&) const = default;
};
// The layout of a ground text on its 384 x 384 texture (cells of 32 x 32 on
// the sheet, eight to a row).
std::vector<GroundGlyph> LayoutGroundText(const std::string& text);
// The texture pixels of a layout: each glyph copied from the sheet
// (pixel(x, y) of the sheet) and clipped to the texture's square.
template <class SheetPixel>
std::vector<uint32_t> ComposeGroundText(const std::vector<GroundGlyph>& glyphs, SheetPixel sheetPixel);

class CGraffiSkill : public CSkill {
 public:
  static constexpr int kTextureSize = 384;

  explicit CGraffiSkill(const ObjectContext& context);
  ~CGraffiSkill() override;

  bool OnProcess() override { return true; }
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  void AddPickBox(const ScreenBox&, float, float) override {}

  virtual void BuildTextTexture();
  virtual void ReleaseTextTexture();
  // The texture coordinates of the corner at (dx, dy) cells from the centre.
  void CornerUv(int dx, int dy, float& u, float& v) const;

  int32_t cellX = 0, cellY = 0;
  CTexture* textTexture = nullptr;
  std::vector<uint32_t> textPixels;  // what the texture was made from
  std::string text;
  float angle = 0.0f;
};

// The makers the map packets call: a unit made, listed and set up with
// message 45 (an existing one is sent message 45 again); null for a kind the
// newest packets do not accept when acceptAll is false.
CSkill* MakeGroundSkillUnit(CWorld& world, const SKILLUNITSTRUCT& record, bool acceptAll);
// A ground text made and listed, with messages 22 and 117.
CGraffiSkill* MakeGroundText(CWorld& world, int32_t unitId, const std::string& text, int32_t cellX, int32_t cellY);
// The kinds the newest unit packets accept: 45-999, 1001-3998, 20021-31999.
bool IsAcceptedUnitKind(int32_t kind);

template <class SheetPixel>
std::vector<uint32_t> ComposeGroundText(const std::vector<GroundGlyph>& glyphs, SheetPixel sheetPixel) {
  constexpr int size = CGraffiSkill::kTextureSize;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  for (const GroundGlyph& g : glyphs) {
    const int sx = 32 * (g.cell % 8), sy = 32 * (g.cell / 8);
    for (int row = 0; row < 32; ++row) {
      const int ty = g.y + row;
      if (ty < 0 || ty >= size) continue;
      for (int col = 0; col < g.width; ++col) {
        const int tx = g.x + col;
        if (tx < 0 || tx >= size) continue;
        pixels[static_cast<size_t>(ty) * size + static_cast<size_t>(tx)] = sheetPixel(sx + col, sy + row);
      }
    }
  }
  return pixels;
}
