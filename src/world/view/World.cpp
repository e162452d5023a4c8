/*
 * Owns the objects of the current map, loads the map and advances it by logic steps. LoadMap reads
 * the world, attribute and ground data, builds the models near the start cell, files them in the
 * quadtree and leaves the far ones to a loader thread. That thread hands models over through
 * modelCount_ and pendingModels, and Process, which alone files them afterwards, puts them into
 * the tree before it steps the objects. objectList_ holds the ownership, while the actor, item and
 * skill lists and their indexes only borrow pointers and must be cleared of an object before it is
 * deleted. UnloadMap and the destructor stop the loader before they take anything apart.
 */
#include "world/view/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "platform/input/EventPump.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "resource/AttrRes.h"
#include "resource/GndRes.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "shell/VideoClip.h"
#include "world/view/WorldPorts.h"

CWorld::CWorld(const WorldContext& context) : context_(context) {
  // Objects are constructed from context_.objects, so the world pointer has to be in it before the
  // first one is made.
  context_.objects.world = this;
  // A new map shows no battleground scores until the server sends them.
  if (CRenderer* renderer = context_.renderer ? context_.renderer->Renderer() : nullptr)
    renderer->Overlays().teamScoreA = renderer->Overlays().teamScoreB = -1;
}

CWorld::~CWorld() {
  // The loader comes first because it still writes models and reads the ground, the light and the
  // video hook. The tree goes before the objects.
  WaitForModelLoader();
  CloseVideo();
  DestroyQuadTree();
  DeleteObjects();
}

// ---------------------------------------------------------------------------
// Lookups

// The lookups answer from the indexes; an answer whose id no longer matches
// (changed in place without IdChanged) is not trusted, and the list is walked
// as it stands.
CGameActor* CWorld::GetActor(uint32_t id) const {
  // An id missing from the index gives null at once; the list is walked only when an entry was
  // found whose actor now carries another id.
  CGameActor* found = actorsById_.First(id);
  if (!found || static_cast<uint32_t>(found->gid) == id) return found;
  for (CGameActor* actor : actorList_) {
    if (static_cast<uint32_t>(actor->gid) == id) return actor;
  }
  return nullptr;
}

// The player made by CreatePlayer is not put into the actor list, so its account id has to be
// answered here before the index is asked.
CGameActor* CWorld::GetActorOrPlayer(uint32_t id, uint32_t playerAccountId) const {
  if (id == playerAccountId && player) return player;
  return GetActor(id);
}

CGameActor* CWorld::GetPcByCharId(uint32_t charId) const {
  CGameActor* found = charactersById_.First(charId);
  // Character ids count only for objectType 0, the same condition under which FileActor files
  // them, so an actor whose type has changed does not pass as a match.
  if (!found || (found->objectType == 0 && found->GetCharId() == charId)) return found;
  for (CGameActor* actor : actorList_) {
    if (actor->objectType == 0 && actor->GetCharId() == charId) return actor;
  }
  return nullptr;
}

CItem* CWorld::GetItem(uint32_t id) const {
  CItem* found = itemsById_.First(id);
  if (!found || static_cast<uint32_t>(found->gid) == id) return found;
  for (CItem* item : itemList_) {
    if (static_cast<uint32_t>(item->gid) == id) return item;
  }
  return nullptr;
}

// Skills have no index; the list is walked and null entries are passed over.
CSkill* CWorld::GetSkill(uint32_t id) const {
  for (CSkill* skill : skills) {
    if (skill && static_cast<uint32_t>(skill->gid) == id) return skill;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Adding and removing

CGameObject* CWorld::AddObject(std::unique_ptr<CGameObject> object) {
  // Takes over ownership: from here the raw pointer in objectList_ is the owning one, and
  // DeleteObject, DeleteObjects or Process must delete it. The stored iterator lets DeleteObject
  // erase the entry without a search; list iterators stay valid while other entries come and go.
  if (!object) return nullptr;
  CGameObject* raw = object.release();
  objectList_.push_back(raw);
  objectSlots_[raw] = std::prev(objectList_.end());
  return raw;
}

// Copies the ids into the slot as well as the indexes. UnfileActor needs these copies, because by
// the time it runs the actor's own ids may have changed and would no longer lead to the old
// entries.
void CWorld::FileActor(CGameActor* actor, ActorSlot& slot) {
  slot.id = static_cast<uint32_t>(actor->gid);
  slot.character = actor->objectType == 0;
  slot.charId = actor->GetCharId();
  actorsById_.Add(slot.id, actor, slot.order);
  if (slot.character) charactersById_.Add(slot.charId, actor, slot.order);
}

void CWorld::UnfileActor(const CGameActor* actor, const ActorSlot& slot) {
  actorsById_.Remove(slot.id, actor);
  if (slot.character) charactersById_.Remove(slot.charId, actor);
}

void CWorld::ListActor(CGameActor* actor) {
  // Listing an actor twice would leave a second list entry that no slot points to, so a repeat is
  // ignored.
  if (actorSlots_.count(actor)) return;
  actorList_.push_back(actor);
  ActorSlot& slot = actorSlots_[actor];
  slot.at = std::prev(actorList_.end());
  slot.order = nextOrder_++;
  FileActor(actor, slot);
}

void CWorld::UnlistActor(const CGameObject* object) {
  // An object that is not a listed actor is simply not found, which lets Unlink call this for
  // every kind of object.
  const auto found = actorSlots_.find(object);
  if (found == actorSlots_.end()) return;
  // The slot goes last, since it holds both the ids for the indexes and the iterator for the list.
  UnfileActor(*found->second.at, found->second);
  actorList_.erase(found->second.at);
  actorSlots_.erase(found);
}

void CWorld::UnlistItem(const CGameObject* object) {
  const auto found = itemSlots_.find(object);
  if (found == itemSlots_.end()) return;
  itemsById_.Remove(found->second.id, *found->second.at);
  itemList_.erase(found->second.at);
  itemSlots_.erase(found);
}

// To be called after an id of a listed object was changed in place. An actor going from gid 100 to
// 200 is taken out under 100, the id remembered in its slot, and filed again under 200. It keeps
// its order number, so the change does not make it count as newly added. If nothing differs, the
// indexes are left alone.
void CWorld::IdChanged(const CGameObject* object) {
  if (const auto found = actorSlots_.find(object); found != actorSlots_.end()) {
    CGameActor* actor = *found->second.at;
    ActorSlot& slot = found->second;
    if (slot.id == static_cast<uint32_t>(actor->gid) && slot.character == (actor->objectType == 0) &&
        slot.charId == actor->GetCharId())
      return;
    UnfileActor(actor, slot);
    FileActor(actor, slot);
    return;
  }
  if (const auto found = itemSlots_.find(object); found != itemSlots_.end()) {
    CItem* item = *found->second.at;
    const uint32_t id = static_cast<uint32_t>(item->gid);
    if (found->second.id == id) return;
    itemsById_.Remove(found->second.id, item);
    found->second.id = id;
    itemsById_.Add(id, item, found->second.order);
  }
}

CGameActor* CWorld::AddActor(std::unique_ptr<CGameActor> actor) {
  if (!actor) return nullptr;
  // The raw pointer is taken before the move empties the unique_ptr.
  CGameActor* raw = actor.get();
  AddObject(std::move(actor));
  // Files the actor under the ids it has now, so they should be set before it is added; a later
  // change needs IdChanged.
  ListActor(raw);
  return raw;
}

CItem* CWorld::AddItem(std::unique_ptr<CItem> item) {
  if (!item) return nullptr;
  CItem* raw = item.get();
  AddObject(std::move(item));
  itemList_.push_back(raw);
  ItemSlot& slot = itemSlots_[raw];
  slot.at = std::prev(itemList_.end());
  // Actors and items draw from the same counter, so order numbers are unique across both.
  slot.order = nextOrder_++;
  slot.id = static_cast<uint32_t>(raw->gid);
  itemsById_.Add(slot.id, raw, slot.order);
  return raw;
}

CSkill* CWorld::AddSkill(std::unique_ptr<CSkill> skill) {
  if (!skill) return nullptr;
  CSkill* raw = skill.get();
  AddObject(std::move(skill));
  skills.push_back(raw);
  return raw;
}

// Takes the object out of the typed indexes (it may be in any of them).
void CWorld::Unlink(CGameObject* object) {
  UnlistActor(object);
  UnlistItem(object);
  if (!skills.empty()) skills.remove_if([object](CSkill* s) { return s == object; });
  // Clears the borrowed player pointer, so that the view and the lookups do not reach a deleted
  // player.
  if (object == player) player = nullptr;
}

// Deletes only what objectList_ owns. Any other pointer, null included, has no slot and is
// ignored, so asking again for an object already gone does nothing as long as its address is not
// in use again.
void CWorld::DeleteObject(CGameObject* object) {
  const auto found = objectSlots_.find(object);
  if (found == objectSlots_.end()) return;
  objectList_.erase(found->second);
  objectSlots_.erase(found);
  // A deleted object never stays in an index: a dangling entry would be found
  // by the next lookup.
  Unlink(object);
  delete object;
}

bool CWorld::RemoveActor(uint32_t id) {
  CGameActor* actor = GetActor(id);
  if (!actor) return false;
  // While it is still listed, so that a master leaving the view re-arms the notice.
  UntrackActorCell(id, true);
  UntrackActorNoCell(id, true);
  // An actor may be listed without being owned by objectList_; it is then only unlisted, and
  // deleting it is left to its owner.
  if (objectSlots_.count(actor)) {
    DeleteObject(actor);
  } else {
    UnlistActor(actor);
  }
  return true;
}

bool CWorld::RemoveItem(uint32_t id) {
  CItem* item = GetItem(id);
  if (!item) return false;
  // As with actors, an item outside objectList_ is taken off the lists but not deleted.
  if (objectSlots_.count(item)) {
    DeleteObject(item);
  } else {
    UnlistItem(item);
  }
  return true;
}

// Tells the skill to end and deletes it unless it asks to stay through keepAlive. The result is
// true only when the skill is gone: false can mean an unknown id or a skill that lingers.
bool CWorld::RemoveSkill(uint32_t id) {
  CSkill* skill = GetSkill(id);
  if (!skill) return false;
  skill->SendMsg(nullptr, ActorMsg::Remove, 0, 0, 0, 0);
  if (!skill->keepAlive) {
    if (objectSlots_.count(skill)) {
      DeleteObject(skill);
    } else {
      skills.remove(skill);
    }
    return true;
  }
  // Process repeats the Remove message to these ids each step until keepAlive is clear. An id is
  // entered once, however often the removal is asked for.
  if (std::find(lingering.begin(), lingering.end(), id) == lingering.end()) lingering.push_back(id);
  return false;
}

void CWorld::DeleteObjects() {
  std::list<CGameObject*> doomed;
  // The list and slots are emptied before any destructor runs. A destructor that calls
  // DeleteObject on another object then finds no slot, so nothing is deleted twice.
  doomed.swap(objectList_);
  objectSlots_.clear();
  trackedCells_.clear();
  trackedNoCell_.clear();
  itemList_.clear();
  itemSlots_.clear();
  itemsById_.Clear();
  skills.clear();
  // In their order, each actor unlisted as it goes: a mark or a number
  // deleted before its owner finds it and is forgotten by it (with the actors
  // unlisted first, the owner kept the freed mark and messaged it), and no
  // lookup meets an actor already deleted.
  while (!doomed.empty()) {
    CGameObject* object = doomed.front();
    doomed.pop_front();
    UnlistActor(object);
    if (object == player) player = nullptr;
    delete object;
  }
  // Drops actors that were listed but not owned here; they are forgotten, not deleted.
  actorList_.clear();
  actorSlots_.clear();
  actorsById_.Clear();
  charactersById_.Clear();
  player = nullptr;
}

void CWorld::ClearObjects() {
  DeleteObjects();
  if (context_.services) context_.services->RemoveAllEffects();
  lingering.clear();
}

CPlayer* CWorld::CreatePlayer() {
  auto made = std::make_unique<CPlayer>(context_.objects);
  player = made.get();
  // objectList_ owns the player; the member only borrows it and is reset when that object is
  // deleted.
  AddObject(std::move(made));
  return player;
}

void CWorld::CellToWorldCorner(int cx, int cy, float& x, float& z) const {
  // The map is centred on the origin: with 200 cells of size 5, cell 0 starts at -500 and cell 101
  // at 5. The half is a whole number, so an odd width rounds down. Without attributes, cells of
  // size 5 are counted from the origin.
  const int width = attr ? attr->Width() : 0, height = attr ? attr->Height() : 0;
  const float size = attr ? static_cast<float>(attr->CellSize()) : 5.0f;
  x = static_cast<float>(cx - width / 2) * size;
  z = static_cast<float>(cy - height / 2) * size;
}

// ---------------------------------------------------------------------------
// The logic frame

void CWorld::Process() {
  // The video textures show the frames that are due.
  if (video_) video_->Update();

  // Models the loader thread has finished since the last frame.
  const int32_t n = pendingModels.load(std::memory_order_acquire);
  for (int32_t i = 0; i < n; ++i) {
    C3dActor* model = Model(filedModels);
    if (!model) break;
    // A model is filed under every child of the root that its box overlaps. This happens in the
    // logic step and not on the loader thread, so the tree needs no lock.
    for (CWorldNode* child : root.children) {
      if (child && ObbOverlapsBox(model->box, *child)) child->InsertModel(model, 1);
    }
    pendingModels.fetch_sub(1, std::memory_order_acq_rel);
    // Models are filed in the order they were published; filedModels is the index of the next one.
    ++filedModels;
  }

  // A termination request ends the step between two objects: a crowd that
  // makes one step long does not keep the shutdown waiting (the objects not
  // reached are left as they are).
  const std::atomic<bool>& terminating = platform::TerminationFlag();
  // The end is checked afresh each time, so an object added during the step is appended and still
  // processed in it. An object ends by returning false from OnProcess; deleting itself through
  // DeleteObject there would leave the iterator pointing at an erased entry.
  for (auto it = objectList_.begin(); it != objectList_.end();) {
    if (terminating.load(std::memory_order_relaxed)) return;
    CGameObject* object = *it;
    if (object->OnProcess()) {
      ++it;
      continue;
    }
    // An actor that ends leaves the guild-master tracking as a removed one does.
    if (actorSlots_.count(object)) {
      // The id is read and untracked while the actor is still listed and alive.
      const uint32_t id = static_cast<uint32_t>(static_cast<CGameActor*>(object)->gid);
      UntrackActorCell(id, true);
      UntrackActorNoCell(id, true);
    }
    // Erasing first gives the next iterator and takes the object off the lists, so its destructor
    // cannot meet it through a lookup.
    it = objectList_.erase(it);
    objectSlots_.erase(object);
    Unlink(object);
    delete object;
  }

  for (auto it = lingering.begin(); it != lingering.end();) {
    CSkill* skill = GetSkill(*it);
    if (!skill) {
      ++it;
      continue;
    }
    // The message goes out again on each step, and the skill is deleted in the first one after
    // which keepAlive is clear.
    skill->SendMsg(nullptr, ActorMsg::Remove, 0, 0, 0, 0);
    if (skill->keepAlive) {
      ++it;
      continue;
    }
    it = lingering.erase(it);
    DeleteObject(skill);
  }
}

// ---------------------------------------------------------------------------
// Map loading

void CWorld::ShowError(const char* text) {
  if (context_.services) context_.services->ShowError(text);
}

// Reports on two ways: box is the text shown to the user, why and file go to the error output. It
// does not stop the loading; the caller has to return.
void CWorld::MapLoadFailed(const char* box, const char* why, const std::string& file) {
  std::fprintf(stderr, "world: the map %s cannot be entered: %s%s%s\n",
               platform::LogText(mapName_, platform::kCodePageKorean).c_str(), why, file.empty() ? "" : " ",
               platform::LogText(file, platform::kCodePageKorean).c_str());
  ShowError(box);
}

// Writes the slot first and then releases the new count, so a thread that reads the count with
// acquire sees a complete model. It relies on one writer at a time and on models_ having its full
// size already, since growing the vector would move it under a reader. A model beyond that size is
// dropped.
void CWorld::Publish(std::unique_ptr<C3dActor> model) {
  const int32_t index = modelCount_.load(std::memory_order_relaxed);
  if (index >= static_cast<int32_t>(models_.size())) return;
  models_[static_cast<size_t>(index)] = std::move(model);
  modelCount_.store(index + 1, std::memory_order_release);
}

void CWorld::BuildNearModel(const RSW_MODEL& record) {
  if (!context_.modelBuilder) return;
  // A record that yields no model takes no slot, so an index in models_ is not an index into the
  // map's records.
  if (auto model = context_.modelBuilder->BuildModel(record, light, ground.get(), videoHook_))
    Publish(std::move(model));
}

void CWorld::RegisterVideo(const std::string& clipName, float x, float y, float z) {
  if (!video_) return;
  if (CVideoClipEntry* entry = video_->GetClip(clipName, 1)) entry->AddSoundPosition(x, y, z);
}

void CWorld::CloseVideo() {
  if (!video_) return;
  // The services are detached before the cache is destroyed, so they are not left with a pointer
  // to it. A second call finds no video and does nothing.
  if (context_.services) context_.services->AttachMapVideo(nullptr, nullptr);
  videoHook_ = nullptr;
  video_.reset();
}

// Loads in an order set by what each part needs: attributes and ground before the models, the near
// models before the tree, the tree before the loader thread, the player last. A failure is
// reported and ends the loading on the spot. What was loaded up to there stays, and no player is
// made, so callers must allow for player being null.
void CWorld::LoadMap(const char* mapName, int startCellX, int startCellY) {
  CResMgr* resources = context_.resources;
  const C3dWorldRes* res = resources && mapName ? resources->GetAs<C3dWorldRes>(mapName) : nullptr;
  mapName_ = mapName ? mapName : "";
  if (!res) {
    MapLoadFailed("world에 NULL값이 들어왔습니다", "its world file could not be read:", mapName_);
    return;
  }
  worldRes_ = res;
  // The map's clips: a placed model's video textures play from them.
  CloseVideo();
  if (VideoClipServices* clips = context_.services ? context_.services->VideoServices() : nullptr) {
    video_ = std::make_unique<CVideoClipCache>(*clips);
    // The hook captures this world and is passed to each model build, which reports a clip by name
    // and position; RegisterVideo then adds that position to the clip's sound.
    videoHook_ = [this](const std::string& name, float x, float y, float z) { RegisterVideo(name, x, y, z); };
    context_.services->AttachMapVideo(this, video_.get());
  }
  storedTree = res->BoxTree();
  const int32_t* extent = res->GroundExtent();
  mapBounds[0] = extent[2], mapBounds[1] = extent[3], mapBounds[2] = extent[0], mapBounds[3] = extent[1];

  light.direction = res->LightDirection();
  light.diffuse = res->Diffuse();
  light.ambient = res->Ambient();
  light.ambientColor = res->Ambient();
  rendererFlag = res->RendererFlag();
  // The renderer keeps the map's flag (it chooses the two-pass drawing of the
  // sprites) and lights with the map's light.
  if (CRenderer* renderer = context_.renderer ? context_.renderer->Renderer() : nullptr) {
    renderer->SetTwoPass(rendererFlag);
    const float direction[3] = {light.direction.x, light.direction.y, light.direction.z};
    const float diffuse[3] = {light.diffuse.x, light.diffuse.y, light.diffuse.z};
    const float ambient[3] = {light.ambient.x, light.ambient.y, light.ambient.z};
    renderer->SetLight(direction, diffuse, ambient);
  }

  if (res->AttrFile().empty()) {
    MapLoadFailed("attr 파일이 rsw 내에 지정되어 있지 않습니다", "its world file names no attribute file", {});
    return;
  }
  attr = resources->GetAs<C3dAttr>(res->AttrFile().c_str());
  if (!attr) {
    MapLoadFailed("attr 파일 읽기에 실패", "its attribute file could not be read:", res->AttrFile());
    return;
  }
  // The size has to be set before it is used: the next line turns a radius in cells into world
  // units, so 14 cells become 70.
  attr->SetCellSize(5);
  noticeRadius = noticeRadiusCells * attr->CellSize();

  if (res->GroundFile().empty()) {
    MapLoadFailed("gnd 파일이 rsw 내에 지정되어 있지 않습니다", "its world file names no ground file", {});
    return;
  }
  CGndRes* gnd = resources->GetAs<CGndRes>(res->GroundFile().c_str());
  if (!gnd) {
    MapLoadFailed("ground에 NULL이 들어왔습니다.", "its ground file could not be read:", res->GroundFile());
    return;
  }
  if (gnd->LoadedFlag() == 0) {
    MapLoadFailed("맵이 옛 버젼입니다", "its ground file is of an older version:", res->GroundFile());
    return;
  }
  ground = std::make_unique<C3dGround15>(context_.renderer, &light);
  ground->Build(*gnd, light);
  ground->attr = attr;
  ground->SetWater(res->WaterLevel(), res->WaterType(), res->TextureAnimSpeed(),
                   static_cast<int32_t>(res->WavePitch()), static_cast<int32_t>(res->WaveSpeed()), res->WaveHeight());
  ground->SetupWater(*gnd);
  // Build and SetupWater were the last to read the ground resource, so it is given back here and
  // gnd must not be used below.
  resources->Unload(gnd);

  // Models: the near ones now, the far ones on the loader thread.
  C3dVector start;
  CellToWorld(startCellX, startCellY, start.x, start.z);
  const std::vector<RSW_MODEL>& records = res->Models();
  models_.clear();
  // One slot per record, made once, is enough for the near and far models together and keeps the
  // vector from moving while the loader publishes.
  models_.resize(records.size());
  modelCount_.store(0, std::memory_order_release);
  deferred_.clear();
  nearRecords_ = deferredRecords_ = 0;
  int lastPercent = -1;
  uint32_t lastTime = 0;
  const size_t n = records.size();
  for (size_t k = 1; k <= n; ++k) {
    // Counting k from 1 makes the last record give exactly 100; three records give 33, 66 and 100.
    const int percent = static_cast<int>(100 * k / n);
    const uint32_t now = platform::GetTickMs();
    // The screen is redrawn only when the percentage has changed and more than 15 ms have passed,
    // so that drawing does not slow the loading. The final 100 is always shown.
    if ((percent != lastPercent && now - lastTime > 15) || percent == 100) {
      lastTime = now;
      lastPercent = percent;
      if (context_.services) {
        context_.services->DrawLoadingScreen(percent);
        context_.services->PumpWindowMessages();
      }
    }
    const RSW_MODEL& record = records[k - 1];
    const C3dVector d = record.position - start;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance > kNearModelDistance) {
      // Only a pointer to the record is kept, so the world resource must stay loaded until the
      // loader is done with it.
      deferred_.emplace_back(distance, &record);
      ++deferredRecords_;
      continue;
    }
    ++nearRecords_;
    BuildNearModel(record);
  }

  BuildQuadTree();
  CreateMapEffectsAndSounds();
  ground->LightHalfCellsWhenAsked();
  // The near models are already in the tree. Noting this before the thread starts makes Process go
  // on with the first far model instead of filing these again.
  filedModels = ModelCount();

  // From a successful start on, models are published while this thread runs on.
  threadStarted_ = context_.services && context_.services->StartThread(loader_, [this] { ModelLoaderThread(); });
  if (!threadStarted_) {
    // Without a thread the far models are built here before the map opens. They are counted as
    // pending all the same, and the next Process files them.
    ModelLoaderThread();
    deferred_.clear();
  }
  CreatePlayer();
  player->pos = {start.x, attr->GetHeight(start.x, start.z), start.z};
}

// Gives the middle of a cell, where CellToWorldCorner gives its corner: cs * 8 / 16 is half a
// cell. With 200 cells of size 5, cell 0 lies at -497.5 and cell 100 at 2.5. Without attributes
// both results are 0.
void CWorld::CellToWorld(int cx, int cy, float& x, float& z) const {
  x = z = 0.0f;
  if (!attr) return;
  const float cs = static_cast<float>(attr->CellSize());
  x = (static_cast<float>(cx) - static_cast<float>(attr->Width()) * 0.5f) * cs + cs * 8 / 16;
  z = (static_cast<float>(cy) - static_cast<float>(attr->Height()) * 0.5f) * cs + cs * 8 / 16;
}

void CWorld::ModelLoaderThread() {
  // Nearest first, so the surroundings of the start fill in before the distance. Equal distances
  // follow the record's address, which is its order in the map, so the sequence is the same on
  // each load.
  std::sort(deferred_.begin(), deferred_.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const RSW_MODEL*>()(a.second, b.second);
  });
  for (const auto& [distance, record] : deferred_) {
    (void)distance;
    std::unique_ptr<C3dActor> model =
        context_.modelBuilder ? context_.modelBuilder->BuildModel(*record, light, ground.get(), videoHook_) : nullptr;
    if (model) {
      // The model is published before it is counted as pending; the other way round Process could
      // count a model it cannot find yet.
      Publish(std::move(model));
      pendingModels.fetch_add(1, std::memory_order_acq_rel);
    }
    std::this_thread::yield();
  }
}

// To be called before anything the loader uses is released. Clearing the count means that models
// built but not yet filed stay out of the tree, so the callers here tear the tree down right
// after.
void CWorld::WaitForModelLoader() {
  JoinModelLoader();
  deferred_.clear();
  pendingModels.store(0);
}

void CWorld::CreateMapEffectsAndSounds() {
  if (!worldRes_ || !context_.services) return;
  WorldServices& services = *context_.services;
  for (const RSW_EFFECT& effect : worldRes_->Effects()) {
    // A registered effect type is launched directly; another type becomes a maker object that the
    // world owns and steps like its other objects.
    if (services.IsEffectTypeRegistered(effect.effectId)) {
      services.LaunchEffect(effect.effectId, effect.position);
    } else {
      AddObject(services.MakeEffectMaker(effect, context_.objects));
    }
  }
  services.LoadMapEffectScript(mapName_);
  if (services.SoundMode() != 0) {
    // Sound makers are created at load time only, so with sound mode 0 the map gets none.
    for (const RSW_SOUND& sound : worldRes_->Sounds()) AddObject(services.MakeSoundMaker(sound, context_.objects));
  }
}

// Adds a single model outside the map's own records. It gets neutral settings, a fixed light in
// place of the map's and no video hook. It is kept in unitModels_, so the published count and
// filing order of models_ are not disturbed. The returned pointer is borrowed and ends with
// RemoveUnitModel.
C3dActor* CWorld::AddUnitModel(const std::string& modelFile, const C3dVector& position) {
  if (!context_.modelBuilder) return nullptr;
  RSW_MODEL record;
  record.modelFile = modelFile;
  record.position = position;
  record.scale = C3dVector(1.0f, 1.0f, 1.0f);
  record.animType = 0;
  record.animSpeed = 1.0f;
  MapLight unitLight;
  unitLight.direction = C3dVector(0.5f, 0.7f, 0.5f);
  unitLight.diffuse = C3dVector(1.0f, 1.0f, 1.0f);
  unitLight.ambient = C3dVector(0.5f, 0.5f, 0.5f);
  std::unique_ptr<C3dActor> model = context_.modelBuilder->BuildModel(record, unitLight, ground.get(), {});
  if (!model) return nullptr;
  model->mayFade = 0;
  C3dActor* raw = model.get();
  unitModels_.push_back(std::move(model));
  for (CWorldNode* child : root.children) {
    if (child && ObbOverlapsBox(raw->box, *child)) child->InsertModel(raw, 1);
  }
  return raw;
}

void CWorld::RemoveUnitModel(C3dActor* model) {
  auto it = std::find_if(unitModels_.begin(), unitModels_.end(), [model](const auto& m) { return m.get() == model; });
  if (it == unitModels_.end()) return;
  // The tree holds bare pointers, so the model leaves it before the erase destroys it. A pointer
  // not found in unitModels_ has already been turned away above.
  root.RemoveModel(model);
  unitModels_.erase(it);
}

// Takes the map down in the reverse direction of its use: the loader stops, then the tree drops
// its pointers, then objects, models and ground go. Resources and textures are purged last, when
// worldRes_ and storedTree no longer point at anything in them.
void CWorld::UnloadMap() {
  WaitForModelLoader();
  CloseVideo();
  DestroyQuadTree();
  ClearObjects();
  modelCount_.store(0, std::memory_order_release);
  models_.clear();
  filedModels = 0;
  ground.reset();
  worldRes_ = nullptr;
  storedTree = nullptr;
  if (context_.resources) context_.resources->Purge();
  if (context_.renderer) context_.renderer->PurgeTextures();
}

void CWorld::BuildQuadTree() {
  // Starts from an empty tree, so building again does not file models twice; without a ground it
  // stays empty.
  DestroyQuadTree();
  if (!ground) return;
  const float w = static_cast<float>(ground->width) * ground->tileSize;
  const float h = static_cast<float>(ground->height) * ground->tileSize;
  // The map is centred on the origin and the far edge stops one unit short: a width of 1000 runs
  // from -500 to 499.
  root.minX = -w / 2, root.maxX = w / 2 - 1;
  root.minZ = -h / 2, root.maxZ = h / 2 - 1;
  root.Split(0);
  // The midpoint of those bounds would be -0.5, so the root's centre is set to the origin itself.
  root.centreX = root.centreZ = 0;
  for (int i = 0; i < ModelCount(); ++i) {
    C3dActor* model = Model(i);
    for (CWorldNode* child : root.children) {
      // A model across a border goes into each child it overlaps; the frame stamp in CView::Render
      // keeps it from being drawn more than once.
      if (child && ObbOverlapsBox(model->box, *child)) child->InsertModel(model, 1);
    }
  }
  root.ground = ground.get();
  ground->WorldToCell(root.minX, root.minZ, root.groundRect.x0, root.groundRect.y0);
  ground->WorldToCell(root.maxX, root.maxZ, root.groundRect.x1, root.groundRect.y1);
  // The children get their own ground rectangles, which the view later passes to RenderCells leaf
  // by leaf.
  for (CWorldNode* child : root.children) {
    if (child) child->SetGroundRect(ground.get());
  }
  root.SetAttrRect(attr);
  // The bounds stored with the map are used only if the node count fits the tree exactly.
  // Otherwise the heights are worked out anew for the children marked dirty.
  if (storedTree && storedTree->nodes.size() == static_cast<size_t>(WorldBoxTree::kNodeCount)) {
    root.CopyBounds(*storedTree);
  } else {
    root.dirty = 0;
    for (CWorldNode* child : root.children) {
      if (child && child->dirty) child->ComputeHeights(1);
    }
  }
}
