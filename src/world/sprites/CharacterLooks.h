#pragma once
// What a dressed character asks of the client state and the data scripts:
// the file names of its body, head, headgear, weapon, shield and robe layers,
// its palettes and layer-order file, the item and job tables its appearance
// rules read, and the script answers about arrows, robes and riding. The
// composition root fills it over the client state (ClientCharacterLooks.h);
// tests hand in fakes. An answer the port does not know leaves the layer
// empty or the rule off.
#include <cstdint>
#include <string>

class CharacterLooks {
 public:
  // The file kinds of the path queries.
  enum Ext { kAct = 0, kSpr = 1 };

  virtual ~CharacterLooks() = default;

  // --- layer file names ("" for none)
  virtual std::string BodyPath(Ext ext, int32_t job, int32_t sex, int32_t style, int32_t variant) const = 0;
  virtual std::string HeadPath(Ext ext, int32_t job, int32_t sex, int32_t head) const = 0;
  virtual std::string AccessoryPath(Ext ext, int32_t job, int32_t sex, int32_t head, int32_t number) const = 0;
  virtual std::string ShieldPath(Ext ext, int32_t job, int32_t sex, int32_t shield) const = 0;
  // The weapon of a view number (item -1: by the view alone).
  virtual std::string WeaponPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item) const = 0;
  // The weapon light (kind 0) or glow (kind 1), or the mount of a riding job.
  virtual std::string WeaponLightPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item,
                                      int32_t kind) const = 0;
  // The garment of a robe item that is not drawn from the headgear folders.
  virtual std::string RobePath(Ext ext, int32_t job, int32_t sex, int32_t robe) const = 0;
  virtual std::string MonsterPath(Ext ext, int32_t job) const = 0;
  virtual std::string FormBodyPath(Ext ext, int32_t form, int32_t baseJob, int32_t sex) const = 0;
  virtual std::string ImfPath(int32_t job, int32_t sex, int32_t head) const = 0;
  // A body drawn from the folder of a race's job (window drawing of job 22).
  virtual std::string RaceBodyPath(Ext ext, int32_t raceJob, int32_t job, int32_t sex, int32_t costume) const = 0;
  // The hair-style number the head path builders settle on for a head.
  virtual int32_t CorrectedHead(int32_t job, int32_t sex, int32_t head) const = 0;
  virtual std::string HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const = 0;
  virtual std::string BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style, int32_t variant) const = 0;
  // Whether a layer file exists (archives or disk).
  virtual bool FileExists(const std::string& name) const = 0;

  // --- tables
  // The view number of an item (below 0 for shields and items drawn without one).
  virtual int32_t ItemViewId(int32_t item) const = 0;
  // The job a mounted or variant job stands for.
  virtual int32_t BaseJob(int32_t job) const = 0;
  // The job drawn for the alternate body.
  virtual int32_t AlternateJobId(int32_t job) const = 0;
  virtual float ShadowFactor(int32_t job, bool alternate) const = 0;
  virtual bool IsWeaponViewDrawn(int32_t job, int32_t low, int32_t high) const = 0;
  // The attack motion kind (0 first attack motion, else the second).
  virtual int AttackMotionKind(int32_t job, int32_t sex, int32_t low, int32_t high) const = 0;
  virtual float AttackDelayFactor(int32_t job, int32_t sex, int32_t weapon, int kind) const = 0;
  // The highlighted accounts of the client-info file.
  virtual bool IsHighlightedAccount(uint32_t accountId) const = 0;

  // --- script answers (false when the script has no answer)
  virtual bool IsItemUsingArrow(int32_t view) const = 0;
  virtual bool IsHelmRobe(int32_t robe) const = 0;
  // Whether the newer layer tables were loaded (the garment-on-top query
  // then goes to "_New_DrawOnTop").
  virtual bool NewLayerTable() const = 0;
  // Whether the robe is drawn over the body in that action and frame.
  virtual bool RobeOnTop(int32_t robe, int32_t sex, int32_t job, int32_t action, int32_t frame) const = 0;
  virtual bool IsIgnoredRidingState(int32_t item) const = 0;
  // The drawing priority of a headgear-like layer (world layer number and
  // view id); -1 when the script has no answer, which draws it first.
  virtual int LayerPriority(int32_t layer, int32_t view) const = 0;
  // The same facing a direction (0-7), as the character renderer asks it.
  virtual int LayerPriorityFacing(int direction, int32_t layer, int32_t view) const = 0;
  // The alpha (0-255) a garment item is drawn with.
  virtual int ItemAlpha(int32_t item) const = 0;
  // Whether a garment is drawn above every other layer.
  virtual bool IsTopLayer(int32_t robe) const = 0;
  // The offset of a Doram character's layer by its view id and direction;
  // false when the script has none.
  virtual bool DoramOffset(int32_t view, int direction, int32_t sex, int32_t* x, int32_t* y) const = 0;
  // The size factor of a small-bodied job.
  virtual float JobBodyScale(int32_t job) const = 0;
  // The switch that fades other players' characters (the player's own stays).
  virtual bool OtherPlayersFaded() const = 0;
};
