// mapview GAMEDIR MAP [--frames N] [--png OUT] [--size WxH] [--walker NAME X0 Y0 X1 Y1]...
//         [--digits NAME] [--attack A B DAMAGE COUNT]... [--msg A MSG]...
//         [--pc X Y DIR ACTION LAYERS]... [--npc NAME X Y DIR]... [--item NAME X Y]...
//         [--looknpc X Y DIR ACTION LAYERS]... [--unit KIND X Y]... [--text TEXT X Y]... [--scope SKILL X Y]... [--unit-effect NAME]
//         [--minimap IMAGE ZOOM] [--mark KIND X Y]... [--rank POINTS POSITION] [--timer SECONDS]
//         [--signboards] [--title-card LINE1 LINE2 PICTURE] [--clock] [--cpu-ground]
// Loads the map MAP (its ".rsw" name) through the archives and loose files of
// GAMEDIR as the game mode does (world file, cell attributes, ground, water,
// lightmaps, models), draws it headless with the game mode's default camera on the
// map's centre for N frames (default 1) and writes the last frame as a PNG.
// A map that cannot be loaded exits 1 with the load error on standard error.
// Each --walker puts an actor drawn from "NAME.act" and "NAME.spr" on cell
// (X0, Y0) walking the path the client finds to (X1, Y1) at 150 ms per cell;
// with walkers the clock is the tool's own and moves 40 ms per frame, so the
// picture of a frame is the same on every run.
// --digits names the damage-number sprite ("NAME.spr"/"NAME.act": one action
// whose motions 0 to 11 are the digits and the two suffixes); --attack makes
// walker A (0 the first) attack walker B in the first frame with COUNT hits
// of DAMAGE in all, shown as numbers over B as they land; --msg sends walker
// A the message MSG without values in the first frame (71 shows the stun
// mark, 67 the curse mark). The marks and numbers are drawn by the tool's own
// simple sprite, which follows its actor and shows the motion it is given.
// Each --pc puts a dressed player character on cell (X, Y) facing DIR (0-7)
// and playing ACTION (its row of eight directions: 0 standing, 32 ready to
// fight); LAYERS names its layer sprite pairs as "body=NAME,head=NAME,
// acc1=NAME,acc2=NAME,acc3=NAME,weapon=NAME,light=NAME,shield=NAME,robe=NAME"
// (any subset; the head's picture is clip 1 of its motions, as for
// --looknpc). Each --looknpc puts an NPC wearing a player look there, drawn
// by the character renderer from the layers "body=NAME,head=NAME,acc1=NAME,
// acc2=NAME,acc3=NAME,robe=NAME" (the head's picture is clip 1 of its motions,
// the garment is drawn in front of the body). Each --npc puts an NPC drawn from NAME there, each --item drops
// an item drawn from NAME on the cell (it falls in its arc during the first
// frames). The same fixed clock runs with any of them.
// Each --unit places a ground skill unit of KIND on cell (X, Y) as the map
// server's announcement would (shown); the effects a unit carries are drawn
// by the tool as the sprite of --unit-effect (default "unit_effect"), which
// plays its motions once at the unit. Each --text lays a ground text centred
// on the cell (its glyphs from "effect\alpabet.bmp"), each --scope the
// turning target marker of a ground skill being cast there. The first --pc
// made the units (kind 209 shows its image at the unit).
// --minimap draws the game mode's minimap box over the picture: the image
// IMAGE at ZOOM (1-4) around the player's cell (the map's centre, facing
// north), with each --mark of KIND party, guild, quest, boss, compass or
// search on its cell; --rank draws the ranking numbers and --timer a
// countdown of SECONDS at the top. The same fixed clock runs with them.
// --signboards runs the game folder's sign-board table ("Lua Files\SignBoardList_F"
// and "Lua Files\SignBoardList") and places the map's boards as the game mode
// does at a map entry; the tool has no windows, so only the sprite boards show
// (the count of boards placed goes to standard error).
// --title-card shows a map title card as the game mode does at a map entry:
// the picture "display_mapname\PICTURE.png" of the interface folder (the
// lines alone when the folder has none) with the two sign lines, as drawn in
// its first five seconds.
// The map's video textures (model textures named "*.bik") play their clips
// from "video\" as the game mode's world does, a frame advancing whenever the
// clip's next one is due; --clock runs the tool's own clock (40 ms a frame)
// also without figures, so that frame N of the run shows the same clip frame
// on every run. A clip that cannot be played is named on standard error.
// --cpu-ground draws the ground projected on the CPU, as a back end that makes
// no world meshes does, in place of its world mesh (to compare the two).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "PngImage.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "resource/AttrRes.h"
#include "resource/File.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "world/ground/CellSpace.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundObjects.h"
#include "world/ground/GroundSkill.h"
#include "world/actors/Npc.h"
#include "world/sprites/CharacterLooks.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/Pc.h"
#include "script/LuaBridge.h"
#include "world/signboards/SignBoardObjects.h"
#include "world/view/MapVideo.h"
#include "world/view/Model.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "contents/mapinfo/MapTitleCard.h"
#include "mode/game/GameModeActorPorts.h"
#include "mode/game/overlay/Minimap.h"
#include "mode/game/overlay/PlayOverlays.h"
#include "mode/game/overlay/PlayOverlaysCanvas.h"
#include "world/actors/ActorRecords.h"
#include "fakes/mode/game/overlay/PlayOverlaysPortsFakes.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/ground/GroundItemFakes.h"
#include "fakes/world/sprites/CharacterLooksFakes.h"
#include "fakes/world/view/WorldPortsFakes.h"

namespace {

constexpr const char* kUsage =
    "usage: mapview GAMEDIR MAP [--frames N] [--png OUT] [--size WxH] [--walker NAME X0 Y0 X1 Y1]...\n"
    "       [--digits NAME] [--attack A B DAMAGE COUNT]... [--msg A MSG]...\n"
    "       [--pc X Y DIR ACTION LAYERS]... [--npc NAME X Y DIR]... [--item NAME X Y]...\n"
    "       [--looknpc X Y DIR ACTION LAYERS]...\n"
    "       [--unit KIND X Y]... [--text TEXT X Y]... [--scope SKILL X Y]... [--unit-effect NAME]\n"
    "       [--minimap IMAGE ZOOM] [--mark KIND X Y]... [--rank POINTS POSITION] [--timer SECONDS]\n"
    "       [--signboards] [--title-card LINE1 LINE2 PICTURE] [--clock] [--cpu-ground]\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Load errors go to standard error; nothing else of the game is there but
// the map's video clips.
class ToolServices : public FakeBareWorldServices {
 public:
  void ShowError(const char* text) override { errors.push_back(text); }
  VideoClipServices* VideoServices() override { return video; }
  void AttachMapVideo(CWorld* world, CVideoClipCache* clips) override {
    if (video) video->Attach(world, clips);
  }
  std::vector<std::string> errors;
  MapVideoServices* video = nullptr;
};

// The walkers' client: the server clock is the tool's clock.
class ToolClient : public FakeActorClient {
 public:
  uint32_t ServerTime() const override { return platform::GetTickMs(); }
  uint32_t PlayerAccountId() const override { return 0; }
};
class ToolMode : public FakeActorMode {
 public:
  void SendModeMsg(int32_t, intptr_t, intptr_t, intptr_t) override {}
};

// An actor that runs its state machine, takes its due hits and draws its sprite.
class Walker : public CGameActor {
 public:
  using CGameActor::CGameActor;
  bool OnProcess() override {
    ProcessDelayedActions();
    return ProcessState();
  }
};

// The tool's mark and number sprite: message 14 gives the position to
// follow, the sprite and act names and the action; message 64 the position,
// the digit and its screen offset (drawn with the digits sprite).
class ToolMark : public CRenderObject {
 public:
  ToolMark(const ObjectContext& context, std::string digits) : CRenderObject(context), digits_(std::move(digits)) {
    holdMotion = 1;
    motionFinished = 1;
  }
  int GetDirection(float) const override { return 0; }
  void Render(const C3dMatrix& view) override { RenderSprite(view, 0, 0.0f); }
  bool OnProcess() override {
    if (follow_) pos = {follow_->x, follow_->y - lift_, follow_->z};
    return !ended_;
  }
  void SendMsg(CGameObject*, int64_t number, int64_t par1, int64_t par2, int64_t par3, int64_t) override {
    const auto msg = static_cast<ActorMsg>(number);
    if (msg == ActorMsg::Remove || msg == ActorMsg::EndAllEffects) ended_ = true;
    if (msg == ActorMsg::SetOwner) total_ = par2 == 22;
    if (msg == ActorMsg::SetUp || msg == ActorMsg::SetUpDigit) follow_ = RecordOf<C3dVector>(par1);
    if (msg == ActorMsg::SetUp) {
      if (const MsgEffectNames* names = RecordOf<MsgEffectNames>(par2)) {
        if (names->spr) SetSprRes(names->spr);
        if (names->act) SetActRes(names->act);
      }
      baseAction = curAction = static_cast<int32_t>(par3);
      lift_ = 14.0f;
    } else if (msg == ActorMsg::SetUpDigit) {
      SetSprRes((digits_ + ".spr").c_str());
      SetActRes((digits_ + ".act").c_str());
      curMotion = par2 >= 0 && par2 <= 11 ? static_cast<int32_t>(par2) : 0;
      // The digits of the test sprites are wider than the offsets allow for.
      offsetX = static_cast<int32_t>(par3) * 3;
      lift_ = total_ ? 22.0f : 10.0f;
    }
    OnProcess();
  }

 private:
  std::string digits_;
  C3dVector* follow_ = nullptr;
  float lift_ = 0.0f;
  bool ended_ = false;
  bool total_ = false;
};

// The tool's carried effect: a sprite played once at its owner.
class ToolCarriedEffect : public AttachedEffect {
 public:
  ToolCarriedEffect(const ObjectContext& context, const std::string& name) : AttachedEffect(context) {
    SetSprRes((name + ".spr").c_str());
    SetActRes((name + ".act").c_str());
  }
  int GetDirection(float) const override { return 0; }
  void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) override { Attach(owner, id, offset); }
  void SendEffectMsg(CGameObject*, EffectMsg msg, int64_t, int64_t, int64_t) override {
    if (msg == EffectMsg::OwnerGone) ended_ = true;
  }
  bool OnProcess() override {
    if (owner_) pos = owner_->pos + offset;
    if (++frames_ % 3 == 0) ++curMotion;
    return !ended_ && curMotion < MotionCount(curAction);
  }
  void Render(const C3dMatrix& view) override { RenderSprite(view, 0, 0.0f); }
  // The sprite plays once through its motions: no end frame, no tint.
  int32_t GetEndFrame() const override { return 0; }
  void SetEndFrame(int32_t) override {}
  void SetColourOverride(int, int, int) override {}

 private:
  int frames_ = 0;
  bool ended_ = false;
};

// The tool's effects: carried effects are the tool's sprite; the effect
// manager's effects are not run here (a launch makes nothing).
class ToolEffects : public FakeActorEffects {
 public:
  bool IsEffectTypeRegistered(int32_t) const override { return false; }
  ManagedEffect* LaunchEffect(uint32_t, int32_t, const C3dVector&, uint32_t, int32_t) override { return nullptr; }
  bool HasEffect(uint32_t, int32_t) const override { return false; }
  void StopEffect(uint32_t, int32_t) override {}
  void StopEffectWithValue(uint32_t, int32_t, int32_t) override {}
  int32_t EffectDuration(int32_t) const override { return 40; }
  std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t, const ObjectContext& context) override {
    return std::make_unique<ToolCarriedEffect>(context, sprite);
  }
  std::string sprite = "unit_effect";
};

// A ground unit, a ground text or a cast marker of the command line.
struct GroundSpec {
  enum Kind { kUnit, kText, kScope } kind = kUnit;
  int value = 0;
  std::string text;
  int x = 0, y = 0;
};

struct WalkerSpec {
  std::string name;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct AttackSpec {
  size_t a = 0, b = 0;
  int damage = 0, count = 1;
};

// A dressed character, an NPC or an item of the command line.
struct FigureSpec {
  enum Kind { kPc, kNpc, kItem, kLookNpc } kind = kPc;
  std::string name;  // the layers of a character, the sprite of the others
  int x = 0, y = 0, dir = 0, action = 0;
};

// The items' sprite is the name given as their id text.
class ToolItemLooks : public FakeItemLooks {
 public:
  std::string SpriteName(const char* text, bool) const override { return text; }
};

// Sets the layers "layer=NAME,..." of a character; false for an unknown layer.
bool DressLayers(CPc& pc, const std::string& layers) {
  static const char* const kNames[kLayerCount] = {"body",   "head",  "acc1",   "acc2", "acc3",
                                                  "weapon", "light", "shield", "robe"};
  size_t at = 0;
  while (at < layers.size()) {
    size_t end = layers.find(',', at);
    if (end == std::string::npos) end = layers.size();
    const std::string entry = layers.substr(at, end - at);
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
    int layer = -1;
    for (int i = 0; i < kLayerCount; ++i)
      if (key == kNames[i]) layer = i;
    if (layer < 0) return false;
    pc.SetLayerAct(layer, value + ".act");
    pc.SetLayerSpr(layer, value + ".spr");
    // A garment named here is worn as a layer of its own.
    if (layer == kLayerRobe) pc.isHelmRobe = 1;
    at = end + 1;
  }
  return true;
}

// The looks of the tool's NPCs wearing a player look: the NPC of --looknpc
// number i has job i, and its layers name the files of that job.
class ToolCharacterLooks : public FakeCharacterLooks {
 public:
  // Adds a look from "layer=NAME,..."; false for an unknown layer.
  bool Add(const std::string& layers) {
    std::map<std::string, std::string> look;
    size_t at = 0;
    while (at < layers.size()) {
      size_t end = layers.find(',', at);
      if (end == std::string::npos) end = layers.size();
      const std::string entry = layers.substr(at, end - at);
      const size_t eq = entry.find('=');
      if (eq == std::string::npos) return false;
      const std::string key = entry.substr(0, eq);
      if (key != "body" && key != "head" && key != "acc1" && key != "acc2" && key != "acc3" && key != "robe")
        return false;
      // Names come in UTF-8 from the command line; the resources go by the code page.
      look[key] = platform::Utf8ToCodePage(entry.substr(eq + 1), platform::GetActiveCodePage());
      at = end + 1;
    }
    looks_.push_back(look);
    return true;
  }
  bool Has(int32_t job, const char* layer) const { return !Name(job, layer, kAct).empty(); }
  std::string BodyPath(Ext e, int32_t job, int32_t, int32_t, int32_t) const override { return Name(job, "body", e); }
  std::string HeadPath(Ext e, int32_t job, int32_t, int32_t) const override { return Name(job, "head", e); }
  std::string AccessoryPath(Ext e, int32_t job, int32_t, int32_t, int32_t number) const override {
    static const char* const kLayers[] = {"", "acc1", "acc2", "acc3"};
    return number >= 1 && number <= 3 ? Name(job, kLayers[number], e) : std::string();
  }
  std::string ShieldPath(Ext, int32_t, int32_t, int32_t) const override { return {}; }
  std::string WeaponPath(Ext, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
  std::string WeaponLightPath(Ext, int32_t, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
  std::string RobePath(Ext e, int32_t job, int32_t, int32_t) const override { return Name(job, "robe", e); }
  std::string MonsterPath(Ext, int32_t) const override { return {}; }
  bool FileExists(const std::string&) const override { return true; }
  int32_t ItemViewId(int32_t) const override { return 0; }
  float ShadowFactor(int32_t, bool) const override { return 1.0f; }
  bool IsHelmRobe(int32_t) const override { return false; }
  bool IsItemUsingArrow(int32_t) const override { return false; }
  bool IsHighlightedAccount(uint32_t) const override { return false; }
  bool OtherPlayersFaded() const override { return false; }
  // The headgears draw in slot order (the layer script would give priorities).
  int LayerPriorityFacing(int, int32_t layer, int32_t) const override { return layer; }

 private:
  std::string Name(int32_t job, const char* layer, Ext e) const {
    if (job < 0 || static_cast<size_t>(job) >= looks_.size()) return {};
    const auto& look = looks_[static_cast<size_t>(job)];
    const auto found = look.find(layer);
    if (found == look.end()) return {};
    return found->second + (e == kAct ? ".act" : ".spr");
  }
  std::vector<std::map<std::string, std::string>> looks_;
};

}  // namespace

// The minimap's windows: the zoom window exists, messages go nowhere.
class ToolOverlayWindows : public OverlayWindows {
 public:
  bool HasWindow(int id) override { return id == 14; }
  void SendWindowMsg(int, WindowMsg, intptr_t, intptr_t, intptr_t, intptr_t) override {}
  void Invalidate(int) override {}
};

class ToolOverlayFacts : public FakeOverlayFacts {
 public:
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }
  float MinimapZoom() override { return zoom; }
  void ShopSearchCell(int& x, int& y) override { x = searchX, y = searchY; }
  int width = 0, height = 0;
  float zoom = 1.0f;
  int searchX = -1, searchY = -1;
};

struct MarkSpec {
  std::string kind;
  int x = 0, y = 0;
};

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string pngOut;
  int frames = 1, width = 640, height = 480;
  std::vector<WalkerSpec> walkers;
  std::vector<AttackSpec> attacks;
  std::vector<std::pair<size_t, int>> messages;
  std::string digits = "digits";
  std::vector<FigureSpec> figures;
  std::vector<GroundSpec> grounds;
  ToolEffects toolEffects;
  std::string minimapImage;
  float minimapZoom = 1.0f;
  std::vector<MarkSpec> markSpecs;
  int rankPoints = 0, rankPosition = 0, timerSeconds = -1;
  bool signBoards = false;
  bool ownClock = false;
  bool cpuGround = false;
  std::optional<MapTitleCardText> titleCard;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--png" && i + 1 < argc) {
      pngOut = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16) return Usage();
    } else if (arg == "--walker" && i + 5 < argc) {
      WalkerSpec w;
      w.name = argv[++i];
      w.x0 = std::atoi(argv[++i]);
      w.y0 = std::atoi(argv[++i]);
      w.x1 = std::atoi(argv[++i]);
      w.y1 = std::atoi(argv[++i]);
      walkers.push_back(w);
    } else if (arg == "--digits" && i + 1 < argc) {
      digits = argv[++i];
    } else if (arg == "--attack" && i + 4 < argc) {
      AttackSpec a;
      a.a = static_cast<size_t>(std::atoi(argv[++i]));
      a.b = static_cast<size_t>(std::atoi(argv[++i]));
      a.damage = std::atoi(argv[++i]);
      a.count = std::atoi(argv[++i]);
      attacks.push_back(a);
    } else if (arg == "--msg" && i + 2 < argc) {
      const size_t a = static_cast<size_t>(std::atoi(argv[++i]));
      messages.emplace_back(a, std::atoi(argv[++i]));
    } else if (arg == "--pc" && i + 5 < argc) {
      FigureSpec f;
      f.x = std::atoi(argv[++i]);
      f.y = std::atoi(argv[++i]);
      f.dir = std::atoi(argv[++i]) & 7;
      f.action = std::atoi(argv[++i]);
      f.name = argv[++i];
      figures.push_back(f);
    } else if (arg == "--looknpc" && i + 5 < argc) {
      FigureSpec f;
      f.kind = FigureSpec::kLookNpc;
      f.x = std::atoi(argv[++i]);
      f.y = std::atoi(argv[++i]);
      f.dir = std::atoi(argv[++i]) & 7;
      f.action = std::atoi(argv[++i]);
      f.name = argv[++i];
      figures.push_back(f);
    } else if (arg == "--npc" && i + 4 < argc) {
      FigureSpec f;
      f.kind = FigureSpec::kNpc;
      f.name = argv[++i];
      f.x = std::atoi(argv[++i]);
      f.y = std::atoi(argv[++i]);
      f.dir = std::atoi(argv[++i]) & 7;
      figures.push_back(f);
    } else if (arg == "--item" && i + 3 < argc) {
      FigureSpec f;
      f.kind = FigureSpec::kItem;
      f.name = argv[++i];
      f.x = std::atoi(argv[++i]);
      f.y = std::atoi(argv[++i]);
      figures.push_back(f);
    } else if ((arg == "--unit" || arg == "--text" || arg == "--scope") && i + 3 < argc) {
      GroundSpec g;
      g.kind = arg == "--unit" ? GroundSpec::kUnit : arg == "--text" ? GroundSpec::kText : GroundSpec::kScope;
      g.text = argv[++i];
      g.value = std::atoi(g.text.c_str());
      g.x = std::atoi(argv[++i]);
      g.y = std::atoi(argv[++i]);
      grounds.push_back(g);
    } else if (arg == "--minimap" && i + 2 < argc) {
      minimapImage = argv[++i];
      minimapZoom = static_cast<float>(std::atof(argv[++i]));
    } else if (arg == "--mark" && i + 3 < argc) {
      MarkSpec m;
      m.kind = argv[++i];
      m.x = std::atoi(argv[++i]);
      m.y = std::atoi(argv[++i]);
      markSpecs.push_back(m);
    } else if (arg == "--rank" && i + 2 < argc) {
      rankPoints = std::atoi(argv[++i]);
      rankPosition = std::atoi(argv[++i]);
    } else if (arg == "--signboards") {
      signBoards = true;
    } else if (arg == "--cpu-ground") {
      cpuGround = true;
    } else if (arg == "--clock") {
      ownClock = true;
    } else if (arg == "--title-card" && i + 3 < argc) {
      MapTitleCardText card;
      card.line1 = platform::Utf8ToCodePage(argv[++i], platform::GetActiveCodePage());
      card.line2 = platform::Utf8ToCodePage(argv[++i], platform::GetActiveCodePage());
      card.picture = argv[++i];
      titleCard = card;
    } else if (arg == "--timer" && i + 1 < argc) {
      timerSeconds = std::atoi(argv[++i]);
    } else if (arg == "--unit-effect" && i + 1 < argc) {
      toolEffects.sprite = argv[++i];
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return Usage();
  if (!pngOut.empty() && pngOut[0] != '/') {
    // The output is named from where the tool was started, not the game folder.
    pngOut = platform::CurrentDirectory() + "/" + pngOut;
  }
  if (!platform::ChangeDirectory(positional[0])) {
    std::fprintf(stderr, "mapview: cannot enter %s\n", positional[0].c_str());
    return 1;
  }
  std::string mapName = platform::Utf8ToCodePage(positional[1], platform::GetActiveCodePage());
  std::replace(mapName.begin(), mapName.end(), '/', '\\');

  platform::RecordingMessageBoxSink boxes;
  HeadlessGame game("mapview", width, height);
  if (!game.Ok()) return 1;
  CResMgr& resources = game.Resources();
  int status = 0;
  platform::FakeClock toolClock;
  std::unique_ptr<platform::ScopedClock> scopedClock;
  const bool overlaysShown = !minimapImage.empty() || rankPoints > 0 || timerSeconds >= 0;
  const bool fixedClock =
      ownClock || !walkers.empty() || !figures.empty() || !grounds.empty() || overlaysShown || signBoards;
  if (fixedClock) scopedClock = std::make_unique<platform::ScopedClock>(&toolClock);
  {
    CRenderer* renderer = game.Renderer();
    if (renderer && cpuGround) renderer->SetWorldMeshes(false);
    RenderLayerWorldRenderer port(game.Render());
    ToolServices services;
    MapVideoServices video(game.Render().modelTextures, port, [&game](const std::string& name) {
      CFile file(&game.Files());
      std::optional<std::string> bytes;
      if (file.Open(name, 0)) bytes.emplace(reinterpret_cast<const char*>(file.Data()), file.GetLength());
      return bytes;
    });
    services.video = &video;
    ObjectSerials serials;
    ToolClient actorClient;
    ToolMode actorMode;
    ActorServices actorServices;
    actorServices.renderer = &port;
    actorServices.client = &actorClient;
    actorServices.mode = &actorMode;
    actorServices.effects = &toolEffects;
    CWorld* shownWorld = nullptr;
    GameModeActorPorts marks([] { return nullptr; }, [&digits] { return DamageSkin{0, digits, digits}; },
                             [&shownWorld] { return shownWorld; });
    marks.Makers().msgEffect = [&digits](const ObjectContext& c) { return std::make_unique<ToolMark>(c, digits); };
    actorServices.visuals = &marks;
    ToolItemLooks itemLooks;
    actorServices.itemLooks = &itemLooks;
    // Only NPCs wearing a player look ask the looks (the dressed characters
    // of --pc name their layer files themselves).
    ToolCharacterLooks characterLooks;
    if (std::any_of(figures.begin(), figures.end(), [](const FigureSpec& f) { return f.kind == FigureSpec::kLookNpc; }))
      actorServices.looks = &characterLooks;
    {
      ResourceModelBuilder models(resources, &port);
      ObjectContext objects{&serials, &resources};
      objects.actors = &actorServices;
      CWorld world(WorldContext{&resources, &port, &services, &models, objects});
      shownWorld = &world;
      // The start cell: the centre of the map's attribute grid.
      int cx = 0, cy = 0;
      if (const auto* rsw = resources.GetAs<C3dWorldRes>(mapName.c_str())) {
        if (const auto* attr = resources.GetAs<C3dAttr>(rsw->AttrFile().c_str())) {
          cx = attr->Width() / 2;
          cy = attr->Height() / 2;
        }
      }
      world.LoadMap(mapName.c_str(), cx, cy);
      if (!services.errors.empty() || !world.ground) {
        for (const std::string& e : services.errors)
          std::fprintf(stderr, "mapview: %s\n", platform::CodePageToUtf8(e, platform::GetActiveCodePage()).c_str());
        if (services.errors.empty()) std::fprintf(stderr, "mapview: %s cannot be loaded\n", positional[1].c_str());
        status = 1;
      } else {
        CView view;
        world.SetView(&view);
        const CellSpace cells(world.attr);
        int gid = 1000;
        std::vector<CGameActor*> placed;
        for (const WalkerSpec& w : walkers) {
          auto actor = std::make_unique<Walker>(world.ObjectsContext());
          actor->gid = gid++;
          actor->job = 1002;
          actor->SetActRes((w.name + ".act").c_str());
          actor->SetSprRes((w.name + ".spr").c_str());
          const WorldPoint p = cells.CellToWorld(w.x0, w.y0);
          actor->pos = {p.x, world.attr ? world.attr->GetHeight(p.x, p.z) : 0.0f, p.z};
          actor->pathTime = platform::GetTickMs();
          actor->lastServerTime = actor->pathTime;
          actor->ChangeState(0, 0);
          if (actor->SetPath(w.x0, w.y0, 8, 8, w.x1, w.y1, 150)) actor->ChangeState(1, 0);
          placed.push_back(world.AddActor(std::move(actor)));
        }
        int32_t firstPcId = 0;  // the creator of the ground units
        int32_t lookNpcs = 0;   // the looks of --looknpc so far
        for (const FigureSpec& f : figures) {
          const WorldPoint p = cells.CellToWorld(f.x, f.y);
          const C3dVector at{p.x, world.attr ? world.attr->GetHeight(p.x, p.z) : 0.0f, p.z};
          if (f.kind == FigureSpec::kItem) {
            auto item = std::make_unique<CItem>(world.ObjectsContext());
            ItemAppearInfo record;
            std::snprintf(record.itemIdText, sizeof record.itemIdText, "%s", f.name.c_str());
            record.objectId = static_cast<uint32_t>(gid++);
            record.cellX = f.x, record.cellY = f.y;
            record.falling = 1;
            record.count = 1;
            CItem* raw = world.AddItem(std::move(item));
            raw->SendMsg(nullptr, ActorMsg::Appear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
            continue;
          }
          std::unique_ptr<CGameActor> actor;
          if (f.kind == FigureSpec::kPc) {
            auto pc = std::make_unique<CPc>(world.ObjectsContext());
            pc->gid = gid++;
            pc->job = 0;
            if (firstPcId == 0) firstPcId = pc->gid;
            if (!DressLayers(*pc, f.name)) {
              std::fprintf(stderr, "mapview: bad layers %s\n", f.name.c_str());
              return Usage();
            }
            actor = std::move(pc);
          } else if (f.kind == FigureSpec::kLookNpc) {
            if (!characterLooks.Add(f.name)) {
              std::fprintf(stderr, "mapview: bad layers %s\n", f.name.c_str());
              return Usage();
            }
            const int32_t look = lookNpcs++;
            auto npc = std::make_unique<CCharacterNpc>(world.ObjectsContext());
            npc->gid = gid++;
            npc->job = look;
            PcLookRecord record;
            record.accountId = static_cast<uint32_t>(npc->gid);
            record.job = look;
            record.x = f.x, record.y = f.y;
            record.dir = (f.dir + 4) % 8;
            record.accessory1 = characterLooks.Has(look, "acc1") ? 1 : 0;
            record.accessory2 = characterLooks.Has(look, "acc2") ? 2 : 0;
            record.accessory3 = characterLooks.Has(look, "acc3") ? 3 : 0;
            record.robe = characterLooks.Has(look, "robe") ? 1 : 0;
            npc->SendMsg(nullptr, ActorMsg::Appear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
            actor = std::move(npc);
          } else {
            auto npc = std::make_unique<CNpc>(world.ObjectsContext());
            npc->gid = gid++;
            npc->job = 100;
            npc->SetActRes((f.name + ".act").c_str());
            npc->SetSprRes((f.name + ".spr").c_str());
            actor = std::move(npc);
          }
          actor->pos = at;
          // An actor draws the row (-camera rotation - angle) / 45 of its
          // action (the sprites' rows turn the other way round than angles);
          // the tool's camera keeps rotation 0, so row DIR takes -DIR x 45.
          actor->angle = static_cast<float>((8 - f.dir) % 8 * 45);
          actor->SetAction(f.action, 0, 0);
          actor->curAction = f.action + f.dir;
          world.AddActor(std::move(actor));
        }
        for (const GroundSpec& g : grounds) {
          if (g.kind == GroundSpec::kUnit) {
            SKILLUNITSTRUCT record;
            record.unitId = gid++;
            record.kind = g.value;
            record.creatorId = firstPcId;
            record.cellX = g.x, record.cellY = g.y;
            record.visible = 1;
            MakeGroundSkillUnit(world, record, true);
          } else if (g.kind == GroundSpec::kText) {
            MakeGroundText(world, gid++, platform::Utf8ToCodePage(g.text, platform::GetActiveCodePage()), g.x, g.y);
          } else {
            MakeGroundScope(world, 0, g.x, g.y, platform::GetTickMs() + 3600000u, g.value);
          }
        }
        if (signBoards) {
          // The table as the client state runs it at start-up (the size query
          // comes from the game's common script; a folder without one gets a
          // plain one).
          script::CLuaBridge lua(&resources.Files());
          lua.Open();
          lua.LoadFile("Lua Files\\SignBoardList_F", true, false);
          lua.LoadFile("Lua Files\\SignBoardList", true, false);
          if (!lua.HasFunction("GetTableSizeForC"))
            lua.RunChunk("function GetTableSizeForC(n) local t = _G[n] return type(t) == 'table' and #t or 0 end",
                         "mapview", nullptr);
          const auto entries = signboards::LoadSignBoardTable(lua);
          const auto boards = signboards::PlaceSignBoards(entries, mapName, world, nullptr);
          std::fprintf(stderr, "mapview: %zu of %zu sign boards placed\n", boards.size(), entries.size());
        }
        view.SetWorld(&world);
        view.SetRenderer(renderer);
        view.ResetCamera();
        view.fixedCamera = true;
        // The screen furniture over the picture.
        RendererOverlayCanvas canvas(game.Render());
        ToolOverlayWindows overlayWindows;
        ToolOverlayFacts overlayFacts;
        overlayFacts.width = width, overlayFacts.height = height;
        overlayFacts.zoom = minimapZoom;
        MinimapMarks minimap;
        PlayOverlays overlays;
        OverlayTimer timer{2, platform::GetTickMs() + static_cast<uint32_t>(std::max(timerSeconds, 0)) * 1000u,
                           timerSeconds >= 0 ? 1 : 0};
        for (const MarkSpec& m : markSpecs) {
          if (m.kind == "party")
            minimap.SetPartyMark(static_cast<uint32_t>(minimap.party.size() + 1), m.x, m.y, 0xFF780000);
          else if (m.kind == "guild")
            minimap.SetGuildMark(static_cast<uint32_t>(minimap.guild.size() + 1000), m.x, m.y);
          else if (m.kind == "quest")
            minimap.questNpcs.push_back({0, static_cast<int16_t>(m.x), static_cast<int16_t>(m.y), 0, 1});
          else if (m.kind == "boss")
            minimap.ShowBoss(m.x, m.y);
          else if (m.kind == "compass")
            minimap.compass[static_cast<uint32_t>(minimap.compass.size() + 1)] = {m.x, m.y, 1, 0xFFFFFF00,
                                                                                 platform::GetTickMs()};
          else if (m.kind == "search")
            overlayFacts.searchX = m.x, overlayFacts.searchY = m.y;
        }
        RendererTitleCardScreen cardScreen(game.Render(), 0);
        std::unique_ptr<MapTitleCard> card;
        pngimage::Image picture;
        for (int frame = 0; frame < frames; ++frame) {
          if (fixedClock) toolClock.Advance(40);
          if (frame == 0) {
            for (const AttackSpec& a : attacks) {
              if (a.a >= placed.size() || a.b >= placed.size()) continue;
              ACTSTRUCT action;
              action.actionType = a.count > 1 ? 8 : 0;
              action.count = a.count;
              action.damage = a.damage;
              action.targetGid = placed[a.b]->gid;
              action.attackMotion = 240;
              action.damageMotion = 288;
              placed[a.a]->SendMsg(nullptr, ActorMsg::Action, RecordParam(&action), 0, 0, 0);
            }
            for (const auto& [a, msg] : messages)
              if (a < placed.size()) placed[a]->SendMsg(nullptr, msg, 0, 0, 0, 0);
          }
          world.JoinModelLoader();
          world.Process();
          world.ground->AnimateWater();
          view.Process();
          renderer->SetClearColor(0xFF000000u);
          renderer->ClearBackground();
          view.Render(renderer);
          if (!minimapImage.empty() && world.attr) {
            MinimapFrame mf;
            mf.screenWidth = width;
            mf.mapWidth = world.attr->Width(), mf.mapHeight = world.attr->Height();
            mf.playerX = mf.mapWidth / 2, mf.playerY = mf.mapHeight / 2;
            mf.playerAngle = 180.0f;
            mf.imageName = minimapImage;
            mf.now = platform::GetTickMs();
            minimap.Draw(mf, canvas, overlayWindows, overlayFacts);
          }
          if (rankPoints > 0 || timer.shown) {
            PlayOverlayFrame pf;
            pf.width = width, pf.height = height;
            pf.now = platform::GetTickMs();
            pf.rankingShown = rankPoints > 0;
            pf.rankPoints = rankPoints, pf.rankPosition = rankPosition;
            overlays.DrawPlay(pf, timer, canvas);
          }
          if (titleCard) {
            if (!card) card = std::make_unique<MapTitleCard>(*titleCard, cardScreen, platform::GetTickMs());
            card->Draw(cardScreen, platform::GetTickMs());
          }
          renderer->BeginScene();
          if (frame + 1 == frames && renderer->LockBackBuffer()) {
            picture = {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
            for (int y = 0; y < height; ++y)
              for (int x = 0; x < width; ++x) {
                uint32_t p;
                std::memcpy(&p, renderer->LockedBits() + y * renderer->LockedPitch() + x * 4, 4);
                picture.pixels[static_cast<size_t>(y) * width + x] = p & 0x00FFFFFFu;
              }
            renderer->UnlockBackBuffer();
          }
          renderer->CountFrame(1);
        }
        if (!pngOut.empty()) {
          if (!pngimage::WritePng(pngOut, picture)) {
            std::fprintf(stderr, "mapview: cannot write %s\n", pngOut.c_str());
            status = 1;
          }
        }
        world.ClearObjects();
        world.UnloadMap();
      }
    }
  }
  // The video clips that could not be played.
  for (const platform::MessageBoxRequest& box : boxes.Boxes())
    if (box.text.rfind("Cannot play video", 0) == 0) std::fprintf(stderr, "mapview: %s\n", box.text.c_str());
  return status;
}
