/*
 * Turns a file name into one shared, loaded object and decides when that object goes away. Get
 * lowers the name, takes the type from its extension, applies the alias table and the type's
 * folder, and looks in that type's cache before it clones the prototype and loads. Failed names
 * are remembered, so that repeated requests neither search the files nor show a box each time. The
 * lock is recursive because a loader may call Get again from inside its own Load.
 */
#include "resource/ResMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/text/CodePage.h"
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "resource/EmblemRes.h"
#include "resource/ModelTexture.h"
#include "resource/ResSupport.h"
#include "resource/ResourceTypes.h"

bool CResMgr::ByteLess::operator()(const std::string& a, const std::string& b) const {
  return a.compare(b) < 0;
}

CResMgr::CResMgr()
    : ownFiles_(std::make_unique<CFileMgr>()),
      files_(*ownFiles_),
      ownEmblems_(std::make_unique<BadEmblemSet>()),
      noModelTextures_(std::make_unique<EmptyModelTextureCache>()) {
  RegisterResourceTypes(*this);
}

CResMgr::CResMgr(CFileMgr& files)
    : files_(files),
      ownEmblems_(std::make_unique<BadEmblemSet>()),
      noModelTextures_(std::make_unique<EmptyModelTextureCache>()) {
  RegisterResourceTypes(*this);
}

ModelTextureCache& CResMgr::ModelTextures() {
  ModelTextureCache* cache = modelTextures_.load();
  return cache ? *cache : *noModelTextures_;
}

CResMgr::~CResMgr() {
  for (auto& cache : caches_) {
    for (auto& [key, res] : cache) {
      res->Reset();
      delete res;
    }
    cache.clear();
  }
}

EmblemRegistry& CResMgr::Emblems() {
  EmblemRegistry* registry = emblems_.load();
  return registry ? *registry : *ownEmblems_;
}

EmblemRegistry* CResMgr::SetEmblems(EmblemRegistry* registry) { return emblems_.exchange(registry); }

int CResMgr::RegisterType(const char* extension, const char* folder, std::unique_ptr<CRes> prototype) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // The inner call stores the raw pointer. Ownership is kept here on success, while a refused
  // prototype is freed when this function returns.
  int index = RegisterType(extension, folder, prototype.get());
  if (index >= 0) ownedPrototypes_.push_back(std::move(prototype));
  return index;
}

// The index returned is the position in folders_, extensions_, prototypes_ and caches_ alike, so
// the four must grow together. A repeated extension gives -1 and leaves the first registration as
// it is. The prototype is not owned here and must outlive later loads.
int CResMgr::RegisterType(const char* extension, const char* folder, const CRes* prototype) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!extension || !prototype) return -1;
  std::string ext = ResLowerAscii(extension);
  if (types_.count(ext)) return -1;
  int index = int(folders_.size());
  types_.emplace(ext, index);
  folders_.emplace_back(folder ? folder : "");
  extensions_.push_back(ext);
  prototypes_.push_back(prototype);
  caches_.emplace_back();
  // A name of this extension was refused until now.
  asked_.clear();
  ++lookupChanges_;
  return index;
}

int CResMgr::FindType(const char* extension) const {
  if (!extension) return -1;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  auto it = types_.find(extension);
  return it == types_.end() ? -1 : it->second;
}

// The last dot decides: "Data\Ball.SPR" is lowered to "data\ball.spr" and "spr" is looked up. A
// name without a dot gives -1.
int CResMgr::PrepareName(std::string_view name, std::string& lowered) const {
  lowered = ResLowerAscii(name.substr(0, kMaxRequestLength));
  size_t dot = lowered.rfind('.');
  if (dot == std::string::npos) return -1;
  return FindType(lowered.c_str() + dot + 1);
}

// With the folder "sprite\", "a.spr" becomes "sprite\a.spr", while "sprite\a.spr" stays, so both
// spellings share one cache entry. The comparison is exact in case; callers pass a lowered name.
std::string CResMgr::MakeFullName(std::string_view name, std::string_view folder) {
  if (name.substr(0, folder.size()) == folder) return std::string(name);
  std::string full;
  full.reserve(folder.size() + name.size());
  full.append(folder).append(name);
  return full;
}

CRes* CResMgr::FindCached(int type, std::string_view fullName) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (type < 0 || type >= int(caches_.size())) return nullptr;
  RES_NAME_KEY key;
  if (!key.Set(fullName)) return nullptr;
  auto it = caches_[type].find(&key);
  return it == caches_[type].end() ? nullptr : it->second;
}

// Works out type and full name once per spelling; refused names are kept too, with type -1. The
// reference lasts until the next clear of asked_, which a nested request or an unload can cause.
CResMgr::AskedName& CResMgr::Asked(std::string_view name) {
  if (auto it = asked_.find(name); it != asked_.end()) return it->second;
  // Names come from the data and from packets too: the list is bounded.
  if (asked_.size() >= kMaxAskedNames) asked_.clear();
  AskedName entry;
  std::string lowered;
  entry.type = PrepareName(name, lowered);
  if (entry.type >= 0) entry.full = MakeFullName(ResolveAlias(lowered), folders_[entry.type]);
  return asked_.emplace(std::string(name), std::move(entry)).first->second;
}

CRes* CResMgr::Get(const char* name) {
  if (!name) return nullptr;
  const std::string_view asName(name, strnlen(name, kMaxRequestLength));
  std::string full;
  {
    // The lock is held through the load, so two threads asking for one file cannot both load it.
    std::lock_guard<std::recursive_mutex> guard(lock_);
    AskedName* asked = &Asked(asName);
    if (asked->type < 0) return nullptr;
    // This pointer cannot outlive its resource, because RemoveLocked and UnloadAll empty asked_
    // when a resource leaves the cache.
    if (asked->res) {
      asked->res->Touch();
      return asked->res;
    }
    const int type = asked->type;
    // A key holds at most 251 characters: longer names are refused, never cut,
    // so that two long names cannot share one cache entry. A name known
    // missing cannot have loaded under another spelling either.
    if (asked->full.size() <= kResNameMax && !KnownMissing(asked->full)) {
      full = asked->full;
      // Loaded under another spelling of the name.
      if (CRes* cached = FindCached(type, full)) {
        cached->Touch();
        asked->res = cached;
        return cached;
      }
      std::unique_ptr<CRes> res = prototypes_[type]->Clone();
      if (!res) return nullptr;
      res->SetManager(this);
      // A load may ask for other names (an action file for its sprite): the
      // entry is looked up again afterwards.
      const bool loaded = res->Load(full.c_str());
      asked = &Asked(asName);
      if (loaded) {
        res->SetKey(full, type);
        CRes* raw = res.release();
        caches_[type].emplace(&raw->GetKey(), raw);
        if (raw->IsAnimated()) animated_.push_back(raw);
        asked->res = raw;
        return raw;
      }
      RememberIfMissing(full);
    }
    // Reported already (and the report list not cleared since): the report
    // would find the name on its list.
    const uint64_t generation = errors_.Generation();
    if (asked->reported == generation) return nullptr;
    asked->reported = generation;
    full = asked->full;
  }
  // Outside this call's lock, since the box and the chat sink run other code. A nested request
  // still runs under the lock of the outer Get.
  errors_.Report(name, full, ErrorBoxes());
  return nullptr;
}

// A record counts while it is young and neither counter has moved since. The unsigned subtraction
// survives the wrap of the tick count: since 0xFFFFFF00 and now 0x00000100 give 0x200, or 512 ms.
// With since 5000 and now 1000 the span is -4000, still below the limit.
bool CResMgr::KnownMissing(const std::string& full) {
  auto it = missing_.find(full);
  if (it == missing_.end()) return false;
  const Missing& known = it->second;
  // Counted as a signed span: a clock set back keeps the name missing.
  if (static_cast<int32_t>(platform::GetTickMs() - known.since) < static_cast<int32_t>(kMissingRecheckMs) &&
      known.forgotten == platform::MissingFilesForgotten() && known.fileChanges == files_.Changes())
    return true;
  missing_.erase(it);
  return false;
}

void CResMgr::RememberIfMissing(const std::string& full) {
  // A file that is there and did not load (damaged, or waiting for something
  // else) is tried again at the next request.
  const Missing known{platform::GetTickMs(), platform::MissingFilesForgotten(), files_.Changes()};
  // The time and the counters were read before this check, so a change counted while it runs makes
  // the record outdated at once, and KnownMissing drops it.
  if (resdetail::ResFileExists(&files_, full.c_str())) return;
  constexpr size_t kMaxMissing = 4096;
  if (missing_.size() >= kMaxMissing) missing_.clear();
  missing_[full] = known;
}

CRes* CResMgr::GetStr(const std::string& name) {
  if (name.empty()) return nullptr;
  return Get(name.c_str());
}

// Aliases are not applied here: the question is about the file of the asked name itself. A cached
// hit renews its last use, as in Get.
bool CResMgr::IsExist(const char* name) {
  if (!name) return false;
  std::string full;
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::string lowered;
    int type = PrepareName(std::string_view(name, strnlen(name, kMaxRequestLength)), lowered);
    if (type < 0) return false;
    full = MakeFullName(lowered, folders_[type]);
    if (CRes* cached = FindCached(type, full)) {
      cached->Touch();
      return true;
    }
  }
  return resdetail::ResFileExists(&files_, full.c_str());
}

bool CResMgr::IsExistStr(const std::string& name) {
  if (name.empty()) return false;
  return IsExist(name.c_str());
}

std::string CResMgr::ResolveAlias(const std::string& name) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (aliases_.empty()) return name;
  auto it = aliases_.find(name);
  if (it != aliases_.end()) return it->second;
  size_t at = name.rfind('@');
  if (at != std::string::npos && at >= 4) {
    // Drop the three characters before the one just ahead of the '@'.
    std::string shortened = name.substr(0, at - 4) + name.substr(at - 1);
    it = aliases_.find(shortened);
    if (it != aliases_.end()) return it->second;
  }
  return name;
}

std::string CResMgr::ResolveMapName(std::string_view mapName) {
  std::string resolved = ResolveAlias(std::string(mapName) + ".gat");
  size_t pos = resolved.find(".gat");
  return pos == std::string::npos ? resolved : resolved.substr(0, pos);
}

void CResMgr::LoadNameTable(const char* fileName) {
  (void)fileName;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // Old aliases go even when the file cannot be opened, and the remembered answers go with them
  // because their full names were built from those aliases.
  aliases_.clear();
  asked_.clear();
  ++lookupChanges_;
  resdetail::ResFile file;
  if (!file.Open(&files_, "ResNameTable.txt")) return;
  const char* data = reinterpret_cast<const char*>(file.Data());
  size_t size = file.Size();
  size_t tokenStart = 0;
  std::string key;
  // Reads pairs written as key#value#: "a.gat#b.gat#" maps "a.gat" to "b.gat". A line end drops
  // the text since the last '#', but a key already read waits for its value on a following line.
  for (size_t i = 0; i < size; ++i) {
    char c = data[i];
    if (c == '\r' || c == '\n') {
      tokenStart = i + 1;
    } else if (c == '#') {
      // A token ends at the '#' or at an embedded NUL before it.
      std::string_view token(data + tokenStart, i - tokenStart);
      token = token.substr(0, token.find('\0'));
      if (key.empty()) {
        key = token;
      } else {
        aliases_.emplace(key, std::string(token));
        key.clear();
      }
      tokenStart = i + 1;
    }
  }
}

void CResMgr::RemoveFromAnimated(CRes* res) {
  auto it = std::find(animated_.begin(), animated_.end(), res);
  if (it != animated_.end()) animated_.erase(it);
}

// The caller holds lock_. asked_ has plain pointers to resources, so it is emptied before the
// object dies. The cache entry goes first as well, because its key lives inside the resource.
void CResMgr::RemoveLocked(int type, Cache::iterator it) {
  CRes* res = it->second;
  RemoveFromAnimated(res);
  asked_.clear();
  ++lookupChanges_;
  caches_[type].erase(it);
  res->Reset();
  delete res;
}

// The lock count is not looked at, so a caller must check it first. A resource that is not the
// cached one under its key, such as one made by hand, is left alone.
void CResMgr::Unload(CRes* res) {
  if (!res) return;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  int type = res->GetTypeIndex();
  if (type < 0 || type >= int(caches_.size())) return;
  auto it = caches_[type].find(&res->GetKey());
  if (it == caches_[type].end() || it->second != res) return;
  RemoveLocked(type, it);
}

template <class Pred>
void CResMgr::UnloadWhere(int onlyType, Pred pred) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  for (int type = 0; type < int(caches_.size()); ++type) {
    if (onlyType >= 0 && type != onlyType) continue;
    Cache& cache = caches_[type];
    for (auto it = cache.begin(); it != cache.end();) {
      auto next = std::next(it);
      if (pred(*it->second)) RemoveLocked(type, it);
      it = next;
    }
  }
}

void CResMgr::UnloadType(const char* extension) {
  int type = FindType(extension);
  // UnloadWhere reads a negative type as every type, so an unknown extension has to stop here.
  if (type < 0) return;
  UnloadWhere(type, [](const CRes& res) { return res.GetLockCount() == 0; });
}

void CResMgr::UnloadAllUnlocked() {
  UnloadWhere(-1, [](const CRes& res) { return res.GetLockCount() == 0; });
}

void CResMgr::Purge() {
  uint32_t limit = platform::GetTickMs() - kPurgeAgeMs;
  UnloadWhere(-1, [limit](const CRes& res) { return res.GetLockCount() == 0 && res.GetLastUse() < limit; });
}

void CResMgr::UnloadAll() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  animated_.clear();
  asked_.clear();
  ++lookupChanges_;
  for (auto& cache : caches_) {
    // Starts from begin() each round, so no iterator is held across Reset.
    while (!cache.empty()) {
      CRes* res = cache.begin()->second;
      cache.erase(cache.begin());
      res->Reset();
      // A holder that still has it locked unlocks it later: the object stays
      // (empty) until the manager goes.
      if (res->GetLockCount() > 0)
        retired_.emplace_back(res);
      else
        delete res;
    }
  }
}

void CResMgr::UpdateAnimated() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // Goes by index because an update that loads another animated resource may grow the list and
  // move its storage.
  for (size_t i = 0; i < animated_.size(); ++i) animated_[i]->UpdateAnimation();
}

bool CResMgr::DumpNames(const char* fileName) {
  if (!fileName) return false;
  std::string text;
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (const Cache& cache : caches_) {
      for (const auto& [key, res] : cache) {
        text += key->Name();
        text += '\n';
      }
    }
  }
  bool ok = platform::WriteFileAtomic(fileName, text.data(), text.size());
  return ok;
}

size_t CResMgr::GetCachedCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  size_t n = 0;
  for (const Cache& cache : caches_) n += cache.size();
  return n;
}

size_t CResMgr::GetAnimatedCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return animated_.size();
}

int CResMgr::GetTypeCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return int(folders_.size());
}

std::string CResMgr::GetTypeFolder(int type) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return type >= 0 && type < int(folders_.size()) ? folders_[type] : std::string();
}

std::string CResMgr::GetTypeExtension(int type) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return type >= 0 && type < int(extensions_.size()) ? extensions_[type] : std::string();
}

// A full name is reported once until Clear. Names ending in ".ebm", in any case, are passed over
// and not listed. The box text is cut to fit its buffer, while the chat gets the names whole.
void myResouceGetErrorMessageOutput::Report(const char* nameAsked, const std::string& fullName,
                                            const ErrorBoxRoute& errorBoxes) {
  std::string_view full(fullName);
  size_t dot = full.rfind('.');
  if (dot != std::string_view::npos && resdetail::EqualsNoCase(full.substr(dot), ".ebm")) return;
  ChatSink chat;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!reported_.insert(fullName).second) return;
    // Copied so that the sink runs without this lock, which is not recursive: a sink that leads
    // back into this class would otherwise block itself.
    chat = chat_;
  }
  const char* asked = nameAsked ? nameAsked : "";
  char text[1024];
  std::snprintf(text, sizeof text, "Resource File Loading fail\n%s\n%s", asked, fullName.c_str());
  // Names are in the code page of the game's file names.
  errorBoxes.Show(text, platform::kMbOk, platform::kCodePageKorean);
  if (chat) {
    chat("Resource File Loading fail", 0x0000FF);
    chat(asked, 0x0000FF);
    chat(fullName, 0x0000FF);
  }
}

myResouceGetErrorMessageOutput::ChatSink myResouceGetErrorMessageOutput::SetChatSink(ChatSink sink) {
  std::lock_guard<std::mutex> guard(lock_);
  std::swap(chat_, sink);
  return sink;
}

// Shares its set with Report, so a name marked here gets no box from Report until Clear.
bool myResouceGetErrorMessageOutput::MarkReported(const std::string& fullName) {
  std::lock_guard<std::mutex> guard(lock_);
  return reported_.insert(fullName).second;
}

bool myResouceGetErrorMessageOutput::MarkLoaderMessage(const std::string& text) {
  std::lock_guard<std::mutex> guard(lock_);
  return loaderMessages_.insert(text).second;
}

void myResouceGetErrorMessageOutput::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  reported_.clear();
  loaderMessages_.clear();
  // Makes the marks that CResMgr::Get keeps per name outdated, so that it calls Report again for
  // names that still fail.
  ++generation_;
}
