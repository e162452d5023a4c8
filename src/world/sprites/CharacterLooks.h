#pragma once
// What a dressed character asks of the client state and the data scripts:
// the file names of its body, head, headgear, weapon, shield and robe layers,
// its palettes and layer-order file, the item and job tables its appearance
// rules read, and the script answers about arrows, robes and riding. The
// composition root fills it over the client state (ClientCharacterLooks.h);
// tests give names of their own. Every answer has a harmless default, so a
// port that does not know a value leaves the layer empty or the rule off.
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
  virtual std::string RobePath(Ext ext, int32_t job, int32_t sex, int32_t robe) const {
    (void)ext, (void)job, (void)sex, (void)robe;
    return {};
  }
  virtual std::string MonsterPath(Ext ext, int32_t job) const { (void)ext, (void)job; return {}; }
  virtual std::string FormBodyPath(Ext ext, int32_t form, int32_t baseJob, int32_t sex) const {
    (void)ext, (void)form, (void)baseJob, (void)sex;
    return {};
  }
  virtual std::string ImfPath(int32_t job, int32_t sex, int32_t head) const { (void)job, (void)sex, (void)head; return {}; }
  // A body drawn from the folder of a race's job (window drawing of job 22).
  virtual std::string RaceBodyPath(Ext ext, int32_t raceJob, int32_t job, int32_t sex, int32_t costume) const {
    (void)ext, (void)raceJob, (void)job, (void)sex, (void)costume;
    return {};
  }
  // The hair-style number the head path builders settle on for a head.
  virtual int32_t CorrectedHead(int32_t job, int32_t sex, int32_t head) const { (void)job, (void)sex; return head; }
  virtual std::string HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const {
    (void)head, (void)job, (void)sex, (void)palette;
    return {};
  }
  virtual std::string BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style, int32_t variant) const {
    (void)job, (void)sex, (void)colour, (void)style, (void)variant;
    return {};
  }
  // Whether a layer file exists (archives or disk).
  virtual bool FileExists(const std::string& name) const { (void)name; return false; }

  // --- tables
  // The view number of an item (below 0 for shields and items drawn without one).
  virtual int32_t ItemViewId(int32_t item) const { (void)item; return 0; }
  // The job a mounted or variant job stands for.
  virtual int32_t BaseJob(int32_t job) const { return job; }
  // The job drawn for the alternate body.
  virtual int32_t AlternateJobId(int32_t job) const { return job; }
  virtual float ShadowFactor(int32_t job, bool alternate) const { (void)job, (void)alternate; return 1.0f; }
  virtual bool IsWeaponViewDrawn(int32_t job, int32_t low, int32_t high) const { (void)job, (void)low, (void)high; return true; }
  // The attack motion kind (0 first attack motion, else the second).
  virtual int AttackMotionKind(int32_t job, int32_t sex, int32_t low, int32_t high) const {
    (void)job, (void)sex, (void)low, (void)high;
    return 0;
  }
  virtual float AttackDelayFactor(int32_t job, int32_t sex, int32_t weapon, int kind) const {
    (void)job, (void)sex, (void)weapon, (void)kind;
    return 1.0f;
  }
  // The highlighted accounts of the client-info file.
  virtual bool IsHighlightedAccount(uint32_t accountId) const { (void)accountId; return false; }

  // --- script answers (false when the script has no answer)
  virtual bool IsItemUsingArrow(int32_t view) const { (void)view; return false; }
  virtual bool IsHelmRobe(int32_t robe) const { (void)robe; return false; }
  // Whether the newer layer tables were loaded (the garment-on-top query
  // then goes to "_New_DrawOnTop").
  virtual bool NewLayerTable() const { return false; }
  // Whether the robe is drawn over the body in that action and frame.
  virtual bool RobeOnTop(int32_t robe, int32_t sex, int32_t job, int32_t action, int32_t frame) const {
    (void)robe, (void)sex, (void)job, (void)action, (void)frame;
    return true;
  }
  virtual bool IsIgnoredRidingState(int32_t item) const { (void)item; return false; }
  // The drawing priority of a headgear-like layer (world layer number and
  // view id); -1 when the script has no answer, which draws it first.
  virtual int LayerPriority(int32_t layer, int32_t view) const { (void)layer, (void)view; return -1; }
  // The same facing a direction (0-7), as the character renderer asks it.
  virtual int LayerPriorityFacing(int direction, int32_t layer, int32_t view) const {
    return direction == 0 ? LayerPriority(layer, view) : -1;
  }
  // The alpha (0-255) a garment item is drawn with.
  virtual int ItemAlpha(int32_t item) const { (void)item; return 255; }
  // Whether a garment is drawn above every other layer.
  virtual bool IsTopLayer(int32_t robe) const { (void)robe; return false; }
  // The offset of a Doram character's layer by its view id and direction;
  // false when the script has none.
  virtual bool DoramOffset(int32_t view, int direction, int32_t sex, int32_t* x, int32_t* y) const {
    (void)view, (void)direction, (void)sex, (void)x, (void)y;
    return false;
  }
  // The size factor of a small-bodied job.
  virtual float JobBodyScale(int32_t job) const { (void)job; return 1.0f; }
  // The switch that fades other players' characters (the player's own stays).
  virtual bool OtherPlayersFaded() const { return false; }
};
