#pragma once
// The map world of the game mode: it owns every object on the current map (the
// player, other actors, items on the ground, ground skill units, effect and
// sound sources) in one object list and keeps typed indexes of them for lookup
// by id; it owns the ground, the background models and the quadtree, and loads
// and unloads a map, leaving the models far from the start point to a
// model-loader thread.
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "math/Math3d.h"
#include "world/actors/Actor.h"
#include "world/view/GameObject.h"
#include "world/view/ListedIds.h"
#include "world/ground/Ground.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundSkill.h"
#include "world/view/MapLight.h"
#include "world/view/Model.h"
#include "world/ground/PathFinder.h"
#include "world/actors/Player.h"
#include "world/view/WorldNode.h"

class C3dAttr;
class C3dWorldRes;
class CVideoClipCache;
class CResMgr;
class ModelBuilder;
class WorldRenderer;
class WorldServices;
struct RSW_MODEL;
struct WorldBoxTree;

// What a world is made with: the resources, the renderer port, the services
// of the neighbouring subsystems, the model builder, and the object context
// its objects receive (the world fills in itself).
struct WorldContext {
  CResMgr* resources = nullptr;
  WorldRenderer* renderer = nullptr;
  WorldServices* services = nullptr;
  ModelBuilder* modelBuilder = nullptr;
  ObjectContext objects;
};

class CWorld {
 public:
  // Models further than this from the start point go to the loader thread.
  static constexpr float kNearModelDistance = 200.0f;

  explicit CWorld(const WorldContext& context);
  virtual ~CWorld();
  CWorld(const CWorld&) = delete;
  CWorld& operator=(const CWorld&) = delete;

  // --- lookups (the first match in the list's order; null when absent)
  CGameActor* GetActor(uint32_t accountId) const;
  // The player for the player's own account id.
  CGameActor* GetActorOrPlayer(uint32_t accountId, uint32_t playerAccountId) const;
  CGameActor* GetPcByCharId(uint32_t charId) const;
  CItem* GetItem(uint32_t objectId) const;
  CSkill* GetSkill(uint32_t unitId) const;

  // --- adding: the object list owns; the typed lists index
  CGameObject* AddObject(std::unique_ptr<CGameObject> object);
  CGameActor* AddActor(std::unique_ptr<CGameActor> actor);
  CItem* AddItem(std::unique_ptr<CItem> item);
  CSkill* AddSkill(std::unique_ptr<CSkill> skill);

  // --- removal: an object leaves every list it is in when it is deleted
  bool RemoveActor(uint32_t accountId);
  bool RemoveItem(uint32_t objectId);
  // False when absent or when the unit must linger (its id is remembered once).
  bool RemoveSkill(uint32_t unitId);
  void DeleteObject(CGameObject* object);
  void ClearObjects();
  // A listed actor's or item's id (or a character's id) changed: the lookups
  // find it under the new one from now on. Objects that are not listed are
  // filed with their ids when they are added.
  void IdChanged(const CGameObject* object);
  // Whether the actor is in the actor list.
  bool IsListed(const CGameObject* actor) const { return actorSlots_.count(actor) != 0; }
  CPlayer* CreatePlayer();

  // Cell (x, y) of the attribute grid to world (x, z) of its low corner.
  void CellToWorldCorner(int cx, int cy, float& x, float& z) const;

  // One logic frame: files models the loader finished, processes every object
  // (deleting those that answer false) and retries the lingering ground skills.
  void Process();

  // The path finder over the map's attribute grid (actors' walks).
  CPathFinder& PathFinder() {
    pathFinder_.SetAttr(attr);
    return pathFinder_;
  }

  // --- the guild-master proximity notice
  // Files an actor at a world position (withdrawn from both lists first),
  // then checks whether it is the master near the player.
  void TrackActorAt(uint32_t actorId, float x, float z);
  void TrackActorAtCell(uint32_t actorId, int cellX, int cellY);
  void TrackActorNoCell(uint32_t actorId, float x, float z);
  // Withdraws an actor; with clear set, a notice sent for the master is
  // re-armed without a packet.
  void UntrackActorCell(uint32_t actorId, bool clear);
  void UntrackActorNoCell(uint32_t actorId, bool clear);
  bool IsMasterActor(uint32_t actorId) const;
  void CheckActorNearPlayer(uint32_t actorId, float x, float z);
  void CheckPlayerNearMaster(float x, float z);
  bool IsMasterNear(float x, float z) const;
  bool NoticeSent() const { return noticeSent_ != 0; }

  // --- map loading
  // Loads the map; the player's start cell decides which models are near.
  // The player is made at the end, standing on the start cell's centre.
  // Errors go to the services' error box and end the load.
  void LoadMap(const char* mapName, int startCellX, int startCellY);
  // The map file name of the last load ("" before any).
  const std::string& MapName() const { return mapName_; }
  // The centre of an attribute cell in world x and z (0, 0 without a grid).
  void CellToWorld(int cx, int cy, float& x, float& z) const;
  void UnloadMap();
  // Joins the loader thread, forgets its list and drops the pending count.
  void WaitForModelLoader();
  // Only waits for the loader thread to finish (its models stay pending).
  void JoinModelLoader() {
    if (loader_.joinable()) loader_.join();
  }
  void CreateMapEffectsAndSounds();
  // A ground unit's trap model at a position, built by the model builder
  // with its own light, filed in the model tree and owned by the world until
  // RemoveUnitModel; null when the model cannot be made.
  C3dActor* AddUnitModel(const std::string& modelFile, const C3dVector& position);
  void RemoveUnitModel(C3dActor* model);
  void BuildQuadTree();
  void DestroyQuadTree() { root.Destroy(); }

  // The models published so far (built and visible to the main thread).
  int ModelCount() const { return modelCount_.load(std::memory_order_acquire); }
  C3dActor* Model(int index) const {
    return index >= 0 && index < ModelCount() ? models_[static_cast<size_t>(index)].get() : nullptr;
  }
  // The near/far split of the last load: records built at once and left to the thread.
  int NearModelRecords() const { return nearRecords_; }
  int DeferredModelRecords() const { return deferredRecords_; }
  bool LoaderThreadStarted() const { return threadStarted_; }

  // The map's video clips (null before a load, after the unload and when the
  // services play no video).
  CVideoClipCache* Video() const { return video_.get(); }

  const WorldContext& Context() const { return context_; }
  const ObjectContext& ObjectsContext() const { return context_.objects; }
  void SetView(const CView* view) { context_.objects.view = view; }

  // The lists in the order their objects were added (processing and drawing
  // go in this order). They change only through the adding and removal calls,
  // which keep the lookups by id beside them exact.
  const std::list<CGameObject*>& objects = objectList_;
  const std::list<CGameActor*>& actors = actorList_;
  const std::list<CItem*>& items = itemList_;
  std::list<CSkill*> skills;
  std::unique_ptr<C3dGround15> ground;
  CPlayer* player = nullptr;
  C3dAttr* attr = nullptr;
  int32_t filedModels = 0;
  std::atomic<int32_t> pendingModels{0};
  int32_t mapFlags[4] = {0, 0, 0, 0};
  // 1 once the player's active statuses showed their looks on this map (a
  // world is made for each map entered; a move within the map keeps it).
  uint8_t statusVisualsApplied = 0;
  CWorldNode root;
  const WorldBoxTree* storedTree = nullptr;
  std::vector<uint32_t> lingering;
  // The guild-master notice's reach: in cells, and in world units once a map
  // is loaded (cells times the cell size).
  int32_t noticeRadiusCells = 2;
  int32_t noticeRadius = 2;
  uint8_t backgroundFog = 0;
  MapLight light;
  uint8_t rendererFlag = 0;
  // The world file's bounds, in the order the game mode keeps them: third,
  // fourth, first, second.
  int32_t mapBounds[4] = {-500, 500, -500, 500};

 private:
  // Where a listed actor or item stands and what it is filed under.
  struct ActorSlot {
    std::list<CGameActor*>::iterator at;
    uint64_t order = 0;
    uint32_t id = 0;
    // Filed by character id (a player character's, objectType 0).
    bool character = false;
    uint32_t charId = 0;
  };
  struct ItemSlot {
    std::list<CItem*>::iterator at;
    uint64_t order = 0;
    uint32_t id = 0;
  };

  // Deletes every object in its order and empties the lists.
  void DeleteObjects();
  void Unlink(CGameObject* object);
  void ListActor(CGameActor* actor);
  void UnlistActor(const CGameObject* object);
  void UnlistItem(const CGameObject* object);
  void FileActor(CGameActor* actor, ActorSlot& slot);
  void UnfileActor(const CGameActor* actor, const ActorSlot& slot);
  void BuildNearModel(const RSW_MODEL& record);
  // Registers a placed model's video texture with the map's clips.
  void RegisterVideo(const std::string& clipName, float x, float y, float z);
  void CloseVideo();
  void ModelLoaderThread();
  void Publish(std::unique_ptr<C3dActor> model);
  void ShowError(const char* text);
  // The map cannot be entered: the box of the program's text, and one line
  // on standard error naming the map, why and the file at fault.
  void MapLoadFailed(const char* box, const char* why, const std::string& file);
  // Sends the notice when the condition turns true; re-arms when it turns false.
  void UpdateMasterNotice(bool near);
  void SendMasterNotice();

  WorldContext context_;
  std::list<CGameObject*> objectList_;
  std::list<CGameActor*> actorList_;
  std::list<CItem*> itemList_;
  std::unordered_map<const CGameObject*, std::list<CGameObject*>::iterator> objectSlots_;
  std::unordered_map<const CGameObject*, ActorSlot> actorSlots_;
  std::unordered_map<const CGameObject*, ItemSlot> itemSlots_;
  ListedIds<CGameActor> actorsById_;
  ListedIds<CGameActor> charactersById_;
  ListedIds<CItem> itemsById_;
  // The next listing's place in the order.
  uint64_t nextOrder_ = 0;
  const C3dWorldRes* worldRes_ = nullptr;
  // Slots for every model record, filled in order; a slot is read only below
  // the published count.
  std::vector<std::unique_ptr<C3dActor>> models_;
  std::vector<std::unique_ptr<C3dActor>> unitModels_;
  std::unique_ptr<CVideoClipCache> video_;
  ModelVideoClipHook videoHook_;
  std::string mapName_;
  std::atomic<int32_t> modelCount_{0};
  std::vector<std::pair<float, const RSW_MODEL*>> deferred_;
  std::thread loader_;
  CPathFinder pathFinder_;
  // The filed positions of tracked guild members' actors, and the actors
  // tracked without a position.
  std::map<uint32_t, std::pair<float, float>> trackedCells_;
  std::vector<uint32_t> trackedNoCell_;
  uint8_t noticeSent_ = 0;
  int nearRecords_ = 0;
  int deferredRecords_ = 0;
  bool threadStarted_ = false;
};
