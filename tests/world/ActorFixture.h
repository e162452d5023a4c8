#pragma once
// Actors under test: ports that record what actors ask of the client, the
// effect manager, the sounds and the game mode; effects that record their
// messages; a game folder with small synthetic sprites; a fake clock; the
// null renderer; a world over a drawn attribute grid.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/null/RendererNull.h"
#include "GridFixture.h"
#include "MapFixture.h"
#include "ResTestSupport.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "resource/ResMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "world/ground/CellSpace.h"
#include "world/sprites/SpriteMotionTables.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace actortest {

// The answers are read from the fields at the moment of the call, so a test may change them
// between two frames. Setters and getters of one value, such as poison or darkness, share a field
// and show what was stored last.
class RecordingClient : public FakeActorClient {
 public:
  uint32_t ServerTime() const override { return serverTime; }
  uint32_t PlayerAccountId() const override { return accountId; }
  uint32_t PlayerCharId() const override { return charId; }
  uint32_t PlayerPetId() const override { return petId; }
  bool HasSpecialAccess(int kind) const override { return access.count(kind) != 0; }
  bool IsGuildMemberAccount(uint32_t id) const override { return guildMembers.count(id) != 0; }
  // The offline set counts only when onlineOnly is asked. An id in both party and offline is a
  // member for onlineOnly = false and not for true; an id in offline alone is no member in either
  // case.
  bool IsPartyMember(uint32_t id, bool onlineOnly) const override {
    return party.count(id) != 0 && (!onlineOnly || !offline.count(id));
  }
  // A key that the test didn't set reads as 0. The lookup turns the key into a string, so it must
  // not be null.
  int32_t LevelSetting(const char* key) const override {
    auto it = levels.find(key);
    return it == levels.end() ? 0 : it->second;
  }
  bool AuraOff() const override { return auraOff; }
  void ClearAiEventCodes() override { ++aiClears; }
  void SetPlayerPoisonShown(int32_t v) override { poison = v; }
  int32_t PlayerPoisonShown() const override { return poison; }
  void SetPlayerDarkness(int32_t v) override { darkness = v; }
  int32_t PlayerDarkness() const override { return darkness; }
  void ClearItemUseRequest() override { ++itemUseClears; }
  uint32_t GuildMasterCharId() const override { return masterCharId; }
  std::vector<std::pair<int32_t, int32_t>> ActiveStatuses() const override { return statuses; }
  void SetPlayerSpecialForm(int32_t v) override { specialForm = v; }
  int32_t PlayerSpecialForm() const override { return specialForm; }
  int32_t PlayerCartValue() const override { return cartValue; }
  int32_t PlayerBaseLevel() const override { return baseLevel; }
  void SetMapDimmed(bool on) override { mapDimmed.push_back(on); }
  bool IsMyCompanionId(uint32_t id) const override { return companions.count(id) != 0; }
  std::string DamageDigitSprite() const override { return digitSprite; }
  int DamageDirection() const override { return damageDirection; }
  // Plain fields answered above; both read 0 until a test sets them.
  int32_t cartValue = 0, baseLevel = 0;
  // The map ambience's darkness as it was told, in order.
  std::vector<bool> mapDimmed;
  std::set<uint32_t> companions;
  std::string digitSprite = "유저인터페이스\\damage";
  int damageDirection = 0;

  uint32_t serverTime = 100000;
  uint32_t accountId = 2000000;
  uint32_t charId = 150000;
  uint32_t petId = 0;
  uint32_t masterCharId = 0;
  std::set<int> access;
  std::set<uint32_t> guildMembers, party, offline;
  std::map<std::string, int32_t> levels;
  std::vector<std::pair<int32_t, int32_t>> statuses;
  bool auraOff = false;
  int aiClears = 0, poison = 0, darkness = 0, itemUseClears = 0, specialForm = 0;
};

// An effect that records the messages it receives.
class RecordingEffect : public AttachedEffect {
 public:
  using AttachedEffect::AttachedEffect;
  // Records the message by its number.
  void SendEffectMsg(CGameObject*, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3) override {
    // messages and params grow together, so the same index in both refers to the same message. The
    // first has the number with par1, the second all three values.
    messages.push_back({MsgNumber(msg), par1});
    params.push_back({par1, par2, par3});
    // From here on OnProcess answers false, which is how the effect reports that it is finished.
    if (msg == EffectMsg::OwnerGone) ended = true;
  }
  bool OnProcess() override { return !ended; }
  void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) override { Attach(owner, id, offset); }
  int32_t GetEndFrame() const override { return endFrame; }
  // The frame is merely stored: reaching it doesn't end this effect, only the OwnerGone message
  // does.
  void SetEndFrame(int32_t frame) override { endFrame = frame; }
  void SetColourOverride(int, int, int) override {}
  int32_t endFrame = 0;
  std::vector<std::pair<int32_t, int64_t>> messages;
  std::vector<std::array<int64_t, 3>> params;  // par1 to par3 of each message
  bool ended = false;
};

class RecordingEffects : public FakeActorEffects {
 public:
  bool IsEffectTypeRegistered(int32_t type) const override { return registered.count(type) != 0; }
  // The request is recorded before the type is checked, so launched also lists types that aren't
  // registered; those return null and don't count as running. running is a set: launching the same
  // pair twice gives two entries in launched and one there.
  ManagedEffect* LaunchEffect(uint32_t owner, int32_t type, const C3dVector&, uint32_t, int32_t) override {
    launched.push_back({owner, type});
    if (!registered.count(type)) return nullptr;
    running.insert({owner, type});
    // The address serves as a non-null answer and nothing more. No ManagedEffect lives there, so
    // the result may be compared with null but not used as an object.
    return reinterpret_cast<ManagedEffect*>(&running);
  }
  bool HasEffect(uint32_t owner, int32_t type) const override { return running.count({owner, type}) != 0; }
  // Recorded even if the effect wasn't running; erasing an absent pair does nothing.
  void StopEffect(uint32_t owner, int32_t type) override {
    stopped.push_back({owner, type});
    running.erase({owner, type});
  }
  // Shares the stopped list with StopEffect but leaves running alone, so HasEffect stays true
  // afterwards. The value in the middle isn't recorded.
  void StopEffectWithValue(uint32_t owner, int32_t, int32_t type) override { stopped.push_back({owner, type}); }
  int32_t EffectDuration(int32_t type) const override { return type == 22 ? 40 : 0; }
  // A refused id returns null and leaves no record. Otherwise made and carried get one entry each,
  // so their indices match. The raw pointer is noted before the ownership goes to the caller.
  std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t id, const ObjectContext& context) override {
    if (refused.count(id)) return nullptr;
    made.push_back(id);
    auto effect = std::make_unique<RecordingEffect>(context);
    carried.push_back(effect.get());
    return effect;
  }
  std::set<int32_t> registered, refused;
  // The effects made for owners to carry, in order (alive while their owner
  // and the world keep them).
  std::vector<RecordingEffect*> carried;
  std::set<std::pair<uint32_t, int32_t>> running;
  std::vector<std::pair<uint32_t, int32_t>> launched, stopped;
  std::vector<int32_t> made;
};

class RecordingSounds : public ActorSounds {
 public:
  // Keeps a copy of the name, which must not be null; position and distances are dropped.
  void PlayWave(const char* name, const C3dVector&, float, float, float) override { waves.push_back(name); }
  std::vector<std::string> waves;
};

class RecordingMode : public FakeActorMode {
 public:
  // Writes each message to two lists with matching indices: modeMsgs for tests that need the first
  // value, modeCalls for those that need all three.
  void SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) override {
    modeMsgs.push_back({msg, par1});
    modeCalls.push_back({static_cast<int64_t>(msg), par1, par2, par3});
  }
  // A later version for the same guild replaces the earlier one.
  void SetEmblemVersion(int32_t guildId, int32_t version) override { emblemVersions[guildId] = version; }
  std::vector<std::array<int64_t, 4>> modeCalls;  // every game-mode message with its three values
  std::map<int32_t, int32_t> emblemVersions;
  bool MakeCorpse(const CorpseRequest& request) override {
    corpses.push_back(request);
    return true;
  }
  float ReplaySpeedFactor() const override { return replay; }
  int ReplayState() const override { return replayState; }
  void MakeGrannyCorpse(const C3dVector& at, float yaw, const std::string& model) override {
    modelCorpses.push_back({at, yaw, model});
  }
  bool ShiftHeld() const override { return shift; }
  bool AimingPlayerSkill() const override { return aiming; }
  bool WorldProperty9() const override { return property9; }
  void AddPickBox(const PickBox& box) override { picks.push_back(box); }
  void SendPacket(const std::vector<uint8_t>& bytes) override { packets.push_back(bytes); }
  void ResetFollowTimers() override { ++followResets; }
  void LimitCameraDistance() override { ++cameraLimits; }
  int cameraLimits = 0;
  // Notes the pointer without deleting the window, so its owner remains responsible for it.
  void PostDeleteWindow(ActorWindow* window) override { deleted.push_back(window); }
  int InterfaceValue() const override { return interfaceValue; }
  int LogicFramesThisFrame() const override { return frames; }
  int frames = 1;
  std::vector<ActorWindow*> deleted;
  int interfaceValue = 0;
  // An id without an entry gives an empty string; count is asked first because at would throw. The
  // two functions below work the same way.
  std::string ActorName(uint32_t id) const override { return names.count(id) ? names.at(id) : std::string(); }
  std::string NameCardText(uint32_t id) const override { return cards.count(id) ? cards.at(id) : std::string(); }
  std::string MsgString(int id) const override { return texts.count(id) ? texts.at(id) : std::string(); }
  void AddChatLine(const std::string& text, uint32_t colour, int type) override {
    lines.push_back({text, colour, type});
  }
  struct Line {
    std::string text;
    uint32_t colour;
    int type;
    // Lets a test compare the whole list of chat lines with an expected one.
    bool operator==(const Line&) const = default;
  };
  std::map<uint32_t, std::string> names, cards;
  std::map<int, std::string> texts;
  std::vector<Line> lines;

  std::vector<std::pair<int32_t, intptr_t>> modeMsgs;
  std::vector<CorpseRequest> corpses;
  std::vector<PickBox> picks;
  std::vector<std::vector<uint8_t>> packets;
  float replay = 0.0f;
  int replayState = 1;
  struct ModelCorpse {
    C3dVector at;
    float yaw;
    std::string model;
  };
  std::vector<ModelCorpse> modelCorpses;
  bool shift = false, aiming = false, property9 = false;
  int followResets = 0;
};

// An actor that records the messages it sends itself (the message handler
// of the actor classes is not part of the base).
class TestActor : public CGameActor {
 public:
  using CGameActor::CGameActor;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override {
    // Noted before the base class handles the message, so messages sent from within the handler
    // come after the one that caused them.
    sent.push_back(static_cast<int32_t>(msg));
    // The first value of message 109 is kept in a list of its own, since sent holds numbers only.
    if (msg == 109) sent109.push_back(static_cast<int32_t>(par1));
    CGameActor::SendMsg(sender, msg, par1, par2, par3, par4);
  }
  // The result of ProcessState is held back until the sounds have been played, so a frame in which
  // the actor ends still plays its sounds.
  bool OnProcess() override {
    const bool keep = ProcessState();
    PlayFrameSounds();
    return keep;
  }
  std::vector<int32_t> sent;
  std::vector<int32_t> sent109;
};

// One sprite of a w x h image in palette colour 1 and an act whose actions
// hold `motions` motions of one clip each.
inline void WriteWalker(worldtest::MapFolder& folder, const std::string& name, int actions, int motions, int w = 8,
                        int h = 16, const std::vector<std::string>& events = {}, int soundMotion = -1) {
  restest::SprIndexed image;
  image.w = int16_t(w);
  image.h = int16_t(h);
  image.pixels.assign(size_t(w) * h, 1);
  // 256 colours of 4 bytes. Colour 1 starts at byte 4, and bytes 4 to 6 make it white; the other
  // colours stay 0.
  std::vector<uint8_t> palette(1024, 0);
  palette[4] = 255, palette[5] = 255, palette[6] = 255;
  folder.Write("sprite/" + name + ".spr", restest::MakeSpr(0x201, {image}, {}, palette));
  restest::ActSpec act;
  act.events = events;
  for (int a = 0; a < actions; ++a) {
    std::vector<restest::ActMotionSpec> ms;
    for (int m = 0; m < motions; ++m) {
      restest::ActMotionSpec spec;
      restest::ActClipSpec clip;
      // The file keeps the clip's centre: the foot is at the bottom middle.
      clip.x = 0;
      // For the default height of 16 the centre is at -8, so the image reaches from -16 down to
      // the foot at 0.
      clip.y = -h / 2;
      clip.index = 0;
      clip.w = w, clip.h = h;
      spec.clips = {clip};
      // Event 0 is the first name in events. The default soundMotion of -1 matches no motion, as m
      // starts at 0; a valid one marks that motion in every action.
      if (m == soundMotion) spec.eventId = 0;
      ms.push_back(spec);
    }
    act.actions.push_back(ms);
    // Every action needs its own delay, so delays has as many entries as actions.
    act.delays.push_back(2.0f);
  }
  folder.Write("sprite/" + name + ".act", restest::MakeAct(act));
}

// A world over a drawn grid, a camera and the recording ports.
class ActorWorld : public ::testing::Test {
 protected:
  // The fixed seed makes random choices repeat from test to test. SetGrid comes last because its
  // first call creates the world, which takes the addresses of the services and ports wired above
  // it.
  ActorWorld() : scopedClock_(&clock) {
    platform::SRand(1);
    renderer.SetSize(640, 480);
    worldRenderer.renderer = &renderer;
    services.renderer = &worldRenderer;
    services.client = &client;
    services.effects = &effects;
    services.sounds = &sounds;
    services.mode = &mode;
    tables.Init();
    services.motionTables = &tables;
    SetGrid(gridtest::OpenField(20, 20));
  }
  // Runs before any member is destroyed, so the objects leave while ports, services and view still
  // exist. The pointer to the grid is cleared as well, so the world doesn't hold it while the
  // members are taken down.
  ~ActorWorld() override {
    world->ClearObjects();
    world->attr = nullptr;
  }
  // The first call creates the world as well; later ones keep it with its actors and exchange just
  // the grid. Assigning grid frees the former one, so attr must be set again before the world is
  // used.
  void SetGrid(const std::vector<std::string>& rows) {
    grid = gridtest::MakeGrid(rows);
    if (!world) {
      ObjectContext objects{&serials, &folder.Resources(), nullptr, nullptr, &view, &services};
      world = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, objects});
    }
    world->attr = grid.get();
  }
  ObjectContext Context() { return world->ObjectsContext(); }
  // Number and job are set before the world receives the actor. The world then owns it, and the
  // returned pointer is good as long as the world keeps the actor. T has to be constructible from
  // an ObjectContext.
  template <class T = TestActor>
  T* AddActor(int32_t gid, int32_t job) {
    auto actor = std::make_unique<T>(Context());
    actor->gid = gid;
    actor->job = job;
    T* raw = actor.get();
    world->AddActor(std::move(actor));
    return raw;
  }

  // Declared ahead of scopedClock_, which refers to it from the constructor on.
  platform::FakeClock clock;
  worldtest::MapFolder folder;
  CRendererNull renderer;
  worldtest::FakeWorldRenderer worldRenderer;
  RecordingClient client;
  RecordingEffects effects;
  RecordingSounds sounds;
  RecordingMode mode;
  CSpriteDataInfoMgr tables;
  ActorServices services;
  ObjectSerials serials;
  CView view;
  std::unique_ptr<C3dAttr> grid;
  // Declared after all that it points to and thus destroyed before them; a member that the world
  // uses belongs above this line.
  std::unique_ptr<CWorld> world;

 private:
  // As the last member it is destroyed first, while clock still exists.
  platform::ScopedClock scopedClock_;
};

}  // namespace actortest
