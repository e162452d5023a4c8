#pragma once
// CPc: another player's character as it stands, walks, fights and sits on
// the map, drawn from nine layers (body, head, three headgears, weapon, weapon
// light or mount, shield, robe). The look records of the appear, stand and
// move packets dress it (PcAppearance.cpp turns the numbers into layer
// files); its own state machine picks the base action of each state for the
// job families with their own sprite rows; Render decides how it is drawn and
// RenderBodyLayers (BodyLayers.cpp) walks the layers in the order the
// direction, the layer-order file and the robe's script answer give.
#include <array>
#include <cstddef>
#include <type_traits>
#include <cstdint>
#include <string>

#include "world/actors/Actor.h"
#include "world/actors/ActorRecords.h"

class CActRes;
class CImfRes;
class CResMgr;
struct ActMotion;
class CSprRes;
class CharacterLooks;
class CMsgEffect;

// The look and walk values of the appear, stand and move records that the
// packet handlers hand to an actor (message parameter 1 points to one). The
// record starts with the word form every actor class reads (the standing or
// moving field order of ActorAppearInfo), so one pointer serves the plain
// actor, the NPC classes and the characters alike.
struct PcLookRecord {
  ActorAppearInfo info;
  uint32_t accountId = 0;
  uint32_t charId = 0;
  int32_t x = 0, y = 0, dir = 0, headDir = 0;
  int32_t value1 = 0, value2 = 0;
  int32_t speed = 150;
  int32_t job = 0, sex = 0, head = 0;
  int32_t weapon = 0, weaponHigh = 0;  // older records: low and high; newer: right item and left item
  int32_t accessory1 = 0, accessory2 = 0, accessory3 = 0;
  int32_t shield = 0;
  int32_t headPalette = 0, bodyPalette = 0;
  uint32_t option = 0;
  int32_t bodyState = 0, healthState = 0, stance = 0;
  int32_t guildId = 0, emblemVersion = 0;
  int32_t markValue = 0, markFlags = 0;
  int32_t standState = 0;  // 1 dead, 2 seated
  int32_t robe = 0, bodyStyle = 0;
  int32_t bodyVariant = 0;  // the player's own look only
  // Move records only.
  int32_t fromX = 0, fromY = 0, fineX = 8, fineY = 8, toX = 0, toY = 0;
  uint32_t moveStartTime = 0;
};
static_assert(std::is_standard_layout_v<PcLookRecord> && offsetof(PcLookRecord, info) == 0,
              "the word form must sit at the start of the look record");

// The layer indexes of a character.
enum PcLayer : int {
  kLayerBody = 0,
  kLayerHead = 1,
  kLayerAccessory1 = 2,
  kLayerAccessory2 = 3,
  kLayerAccessory3 = 4,
  kLayerWeapon = 5,
  kLayerLight = 6,
  kLayerShield = 7,
  kLayerRobe = 8,
  kLayerCount = 9
};

// The display jobs whose layer 6 is a mount and whose seated and cast rows
// differ (riding jobs).
bool IsRidingLayerJob(int32_t job);

// The draw slot 0..9 of a position of the layer walk (9: nothing drawn):
// positions 8 down to 0 are asked in that order; a, b the played action and
// the base action of its row of eight directions, f the frame; imf the
// layer-order file (null: body before head).
int GetLayerDrawSlot(const CImfRes* imf, int position, int baseAction, int action, int frame);
// Actions in which the weapon, light and shield groups are drawn.
bool IsExtraLayerAction(int action);
// The motion of a layer of a mounted job: the mount's rows differ from the
// rider's in the seated and cast actions. changed is set when it was swapped.
struct MountMotion {
  int action = 0;
  int frame = 0;
  bool changed = false;
};
MountMotion GetMountLayerMotion(int slot, int action, int frame, int32_t displayJob, int32_t sex, bool alternate);
// Whether the item of a layer kind (0, 8, 16 or 64) ignores the riding state.
bool CheckIgnoredRidingState(const CharacterLooks* looks, int32_t item, int32_t job, int layerKind, bool riding);
// How far a layer motion (the head's, with at least two clips) sits above or
// below the plain body of the job's base job in that action and frame: the
// body's first anchor y minus the motion's, when both have one of the same
// kind; 0 otherwise or when the body file is missing.
int GetLayerAnchorOffset(const CharacterLooks* looks, CResMgr* resources, const ActMotion* motion, int action,
                         int frame, int32_t job, int32_t sex, int32_t bodyStyle);

// A hit's flash colour lasts 100 ms: then the colour word goes back to
// 0xFFFF0000 and the flash byte to 0.
void EndHitFlash(CGameActor& actor, uint32_t now);

// The weapon view of two dual-wielded items, and of one view for a job.
int32_t GetDualWieldView(int32_t right, int32_t left);
int32_t GetWeaponViewForJob(int32_t displayJob, int32_t view);

class CPc : public CGameActor {
 public:
  explicit CPc(const ObjectContext& context);
  ~CPc() override;

  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  bool ProcessState() override;
  void ChangeState(int newState, int flag) override;
  void LoadJobSprites(int32_t displayJob) override;
  int64_t GetWeapon() const override { return weapon; }
  void SetMark(int32_t value) override;
  void SetMarkEx(int32_t value, int32_t flags) override;
  // The hat switch word is the one the status marks of 87 and 235 read.
  uint32_t* HatSwitchWord() override { return &marks.hatEffectBits; }
  int32_t MarkValue() const override { return markValue; }
  int32_t MarkExValue() const override { return markFlags; }
  // The second anchor stays 0: the offset is the head anchor negated.
  void GetHeadOffset(float& x, float& y) const override {
    x = -headAnchor[0];
    y = -headAnchor[1];
  }
  uint32_t GetCharId() const override { return charId; }
  int32_t GetMountFlag() const override { return mountFlag; }
  void SetMountFlag(int32_t value) override { mountFlag = value; }

  // --- appearance (PcAppearance.cpp)
  void InitAppearance(int32_t jobId, int32_t sexValue, int32_t headValue, int32_t weaponLow, int32_t weaponHigh,
                      int32_t acc1, int32_t acc2, int32_t acc3, int32_t shieldValue, int32_t hairColour,
                      int32_t bodyColour);
  void SetAppearance(int32_t jobId, int32_t sexValue, int32_t headValue, int32_t weaponItem, int32_t leftItem,
                     int32_t acc1, int32_t acc2, int32_t acc3, int32_t hairColour, int32_t bodyColour,
                     uint32_t optionWord);
  void SetHead(int32_t value) override;
  void SetWeaponView(int32_t low, int32_t high);
  void SetWeaponItems(int32_t right, int32_t left);
  void SetAccessory(int which, int32_t number);
  void SetShield(int32_t number) override;
  void SetRobe(int32_t robeItem, bool skip) override;
  void SetBodyStyle(int32_t style, bool reload) override;
  void SetBodyVariant(int32_t value) { bodyVariant = value; }
  void SetAlternateBody(bool on);
  void SetFormFlag(int32_t value) override { CGameActor::SetFormFlag(value), SetAlternateBody(value != 0); }
  void SetDoramFlag(uint8_t value) override { throwFlag = value; }
  int32_t GetBodyPalette() const override { return bodyColour; }
  void SetBodyPalette(int32_t number) override;
  void SetHeadPalette(int32_t number) override;
  void UpdateImfPath() override;
  void UpdateHeadPalette() override;
  void UpdateBodyPalette() override;
  // The look changes of the sprite-change packets: the weapon by its view
  // number (the one-byte change) or by its items (the wide change: a pair, or
  // one item sign-extended), an accessory, the head's accessory again.
  void SetWeapon(int64_t value) override;
  void SetWeaponPair(int64_t value) override;
  void SetAccessory1(int32_t value) override { SetAccessory(1, value); }
  void SetAccessory2(int32_t value) override { SetAccessory(2, value); }
  void SetAccessory3(int32_t value) override { SetAccessory(3, value); }
  // Only headgear 185 of the third slot is put on again (after a job change).
  void RefreshAccessory3() override {
    if (accessory3 == 185) SetAccessory(3, 185);
  }
  // A negative manner value shows the penalty mark, 0 and above remove it.
  void SetMannerValue(int32_t value) override;
  // The next action's delay factor only: min(motion time, the cap) / 432,
  // where a weapon of view 11 is not held to the cap; the second speed factor
  // stays as it is.
  void SetAttackSpeed(int motionTime) override;
  // The whole appearance again (messages 105, 106, 136).
  void ReloadAppearance();

  // Shows the costume mark while the character wears another job's sprite
  // and is not hidden, and takes it away otherwise.
  void UpdateCostumeMark(bool show);
  CMsgEffect* CostumeMark() const { return costumeMark_; }

  // --- layers
  void SetLayerAct(int layer, const std::string& name);
  void SetLayerSpr(int layer, const std::string& name);
  CActRes* GetLayerAct(int layer) const;
  CSprRes* GetLayerSpr(int layer) const;
  std::string LayerActName(int layer) const;
  std::string LayerSprName(int layer) const;
  bool IsFormJob() const;

  // --- drawing (BodyLayers.cpp)
  void RenderBodyLayers(const C3dMatrix& view, int drawMode, int drawSubMode);
  bool QueryRobeOnTop() const;
  // The characters of the special ids: the body layer's clips alone.
  void RenderSpecialCharacter(const C3dMatrix& view);
  // A character shown with another job's sprite: that sprite's clips.
  void RenderOverrideBody(float sx, float sy, float rhw, float scale, const C3dVector& viewPos);
  // The extra passes of one layer quad by the render flags: blends, glow,
  // outline copies, after-images, the bob and the sunk look. blend may change.
  void RenderLayerPasses(SpriteQuad& quad, const ScreenRect& rect, const ActClip& clip, int layer,
                         const uint32_t* palette, int& blend);
  // While the player is blinded (status 184) a character not both visible
  // and in view, and not hidden, is drawn as a black silhouette.
  bool DrawnAsSilhouette() const;
  // The footprints left while walking, counted in frames that run logic:
  // kind 1 (option bit 14) at counts 12 and 24 (left 326, right 327), kind 2
  // (render flag 0x8000) at 7 and 14 (447, 448) while the flag's limit byte
  // is above 7. Each print lies at the character's place, turned along its
  // move since the last print; no move, no print.
  void UpdateFootprints(int kind);
  // Keeps the larger sprite height (a stored value of 0 or less is replaced).
  void SetBarHeight(int32_t value);

  int32_t headDir = 0;
  int32_t head = 0;
  int32_t headPalette = 0;
  int32_t bodyColour = 0;
  int64_t weapon = 0;
  int32_t accessory1 = 0, accessory2 = 0, accessory3 = 0;
  int32_t shield = 0;
  int32_t markValue = 0;
  int32_t markFlags = 0;
  int32_t drawPlain = 0;
  int32_t robe = -1;
  uint8_t isHelmRobe = 0;
  int32_t charId = 0;
  int32_t bodyStyle = 0;
  int32_t baseJob = 0;
  int32_t bodyVariant = 0;
  uint8_t skipArrow = 0;
  uint8_t throwFlag = 0;
  uint8_t alternateBody = 0;
  // The mado gear of the look record's option word (bit 22).
  int32_t mountFlag = 0;
  int32_t mannerValue = 0;
  int32_t value114A = 0, value114B = 0;
  // The HP and SP gauge under the character (messages 34 and 35: a party
  // member's, or the health bar the server sends for it). It is the
  // character's own, apart from the base gauge of message 145: only moved
  // along each frame, never hidden or emptied by the base gauge's rules.
  ActorWindow* pcHpGauge = nullptr;
  float shadowScale = 1.0f;
  float attackDelayFactor = 1.0f;
  std::string imfName;
  std::string headPalettePath;
  std::string bodyPalettePath;
  float headAnchor[2] = {0.0f, 0.0f};
  // The body's render flags and clip position kept for the garment: -1
  // until the body was drawn.
  int32_t robeBodyFrame[3] = {-1, -1, -1};
  // The event name of the second weapon layer's motion (a sound name reads
  // empty) and its flag, set when such a motion is drawn.
  char eventText[128] = {};
  uint8_t eventTextFlag = 0;
  // Set while other players' characters are faded (the hide-other-players
  // switch of the client, for every character but the player's own).
  uint8_t otherPlayer = 0;
  // The footprints' step counter and the position at the last print.
  int32_t footStep = 0;
  C3dVector footPos{0.0f, 0.0f, 0.0f};
  // The largest quad height / 4 of a character drawn as another job.
  int32_t barHeight = 0;
  // The glow pass's counter (1..180) and the weapon copy's every-other toggle.
  int32_t glowCounter = 0;
  uint8_t layerToggle = 0;

 protected:
  CharacterLooks* Looks() const;
  // The right-hand weapon's view number: the weapon itself up to 105, else
  // its item's view (0 without the look tables).
  int32_t RightHandView() const;
  // The look and move records (messages 3 to 6 and 121 to 124).
  void ApplyLook(const PcLookRecord& r, ActorMsg msg);
  void ApplyMove(const PcLookRecord& r, ActorMsg msg);
  void ApplyLookFields(const PcLookRecord& r, bool newer);
  void Attack(int n, int flag);
  void UpdateHeadAnchor();
  // The fixed sprites of a highlighted account (set 1 or 2).
  bool HighlightedName(int layer, bool act, std::string& name) const;

  CMsgEffect* costumeMark_ = nullptr;
  std::array<CActRes*, kLayerCount> layerActs_{};
  std::array<CSprRes*, kLayerCount> layerSprs_{};
};
