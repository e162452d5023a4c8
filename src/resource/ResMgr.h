#pragma once
// The one resource manager. Every resource is fetched by file name with
// CResMgr::Get: the manager picks the type by the name's extension, puts the
// type's folder in front ("sprite\", "texture\" ...), maps the name through the
// alias table of "ResNameTable.txt", and on the first request clones the type's
// prototype and lets the clone load the file. Later requests return the same
// object until an unload removes it.
//
// The program's top object owns the one manager and hands it to whoever loads
// resources; tools and tests make their own. A resource knows the manager that
// loaded it (CRes::GetManager). The manager reads through the file manager it
// is handed; one made without owns an empty one (loose files only).
//
// The manager registers the client's types when it is made (ResourceTypes.h);
// tests register types of their own with RegisterType. The manager's lock is recursive and held for
// a whole Get, the load of a new resource included: an action file fetches its
// sprite under it, and the world's model-loader thread may call Get while the
// main thread does.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "resource/FileMgr.h"
#include "resource/Res.h"
#include "resource/TextureSink.h"
#include "shell/ErrorBox.h"

class ModelTextureCache;

class BadEmblemSet;
class EmblemRegistry;

// Reports a resource that failed to load: once per full name, in an error box
// and as three chat lines. Emblems (".ebm") are never reported. Each resource
// manager has its own (CResMgr::Errors).
class myResouceGetErrorMessageOutput {
 public:
  // Receives the chat lines (text, a GDI colour value 0x00BBGGRR); the client
  // installs it while its window manager lives. Without one the lines are
  // dropped.
  using ChatSink = std::function<void(const std::string& text, uint32_t colour)>;

  // Its box goes through the route given.
  void Report(const char* nameAsked, const std::string& fullName,
              const ErrorBoxRoute& errorBoxes = ErrorBoxRoute::Or(nullptr));
  // Records a full name as reported, for loaders that show a message of their
  // own in place of the report. True when it had not been reported before.
  bool MarkReported(const std::string& fullName);
  // Records a loader's own message about a file (its text with the name),
  // shown before the report of the failed load. True the first time.
  bool MarkLoaderMessage(const std::string& text);
  ChatSink SetChatSink(ChatSink sink);
  // Forgets every reported name.
  void Clear();
  // Counts the Clear calls: a name reported while it has a value is still on
  // the list while it keeps that value.
  uint64_t Generation() const { return generation_.load(); }

 private:
  std::mutex lock_;
  std::set<std::string> reported_;
  std::set<std::string> loaderMessages_;
  ChatSink chat_;
  std::atomic<uint64_t> generation_{1};
};

class CResMgr {
 public:
  // Resources not requested or unlocked for this long are removed by Purge.
  static constexpr uint32_t kPurgeAgeMs = 15000;
  // A name whose file was in neither the archives nor the folders is not
  // loaded again for this long (unless the files changed in the meantime).
  static constexpr uint32_t kMissingRecheckMs = 15000;
  // Requested names are cut to this many characters.
  static constexpr size_t kMaxRequestLength = 259;
  // The most requested names remembered as asked (see Get); past it the
  // list starts again.
  static constexpr size_t kMaxAskedNames = 4096;

  // A manager with the client's types registered and nothing cached, reading
  // through the files given (which outlive it) or its own file manager.
  CResMgr();
  explicit CResMgr(CFileMgr& files);
  // Deletes every cached resource.
  ~CResMgr();
  CResMgr(const CResMgr&) = delete;
  CResMgr& operator=(const CResMgr&) = delete;

  // Registers a type: extension in lower case without the dot, folder prefix
  // ("sprite\" or empty) and a prototype whose Clone makes the resources.
  // Returns the new type index, or -1 when the extension is taken already.
  // The manager owns the prototype; the other form leaves it to the caller.
  int RegisterType(const char* extension, const char* folder, std::unique_ptr<CRes> prototype);
  int RegisterType(const char* extension, const char* folder, const CRes* prototype);

  // The resource of a file name, loaded on first request; null for a null
  // name, an unknown extension or a failed load (reported once per name). A
  // name whose file is missing is not tried again for kMissingRecheckMs, nor
  // until the file manager's archives change or the program writes into a
  // data folder (a window asks for a picture the game folder lacks each time
  // it is made). A name is remembered as asked, byte for byte: asked again,
  // it finds its resource (or that it has none) without being lowered,
  // aliased and keyed anew; an unload, a new alias table or a new type
  // forgets what was remembered.
  CRes* Get(const char* name);
  CRes* GetStr(const std::string& name);
  template <class T>
  T* GetAs(const char* name) {
    return dynamic_cast<T*>(Get(name));
  }

  // True when the resource is cached or its file exists in the archives or on
  // disk. No alias resolution.
  bool IsExist(const char* name);
  bool IsExistStr(const std::string& name);

  // The index of a registered extension (lower case, no dot); -1 when none.
  int FindType(const char* extension) const;
  // The cached resource of that type and full name (lowered here), or null.
  CRes* FindCached(int type, std::string_view fullName);
  // The name unchanged when it starts with the folder (byte comparison), else
  // folder + name.
  static std::string MakeFullName(std::string_view name, std::string_view folder);
  // The alias of a (lowered) name, the alias of the name shortened around its
  // last '@', or the name itself.
  std::string ResolveAlias(const std::string& name);
  // The map name as the alias table renames it (case unchanged).
  std::string ResolveMapName(std::string_view mapName);
  // Reads the alias table from "ResNameTable.txt" (the argument is not used).
  void LoadNameTable(const char* fileName = nullptr);

  // How sprites loaded from now on are reduced.
  // (Loader threads read it while the options may change it.)
  void SetSpriteReduction(SpriteReduction reduction) {
    halveWidth_ = reduction.halveWidth;
    halveHeight_ = reduction.halveHeight;
  }
  SpriteReduction GetSpriteReduction() const { return {halveWidth_.load(), halveHeight_.load()}; }

  // Removes one resource whatever its locks.
  void Unload(CRes* res);
  // Removes every unlocked resource of the type of that extension.
  void UnloadType(const char* extension);
  // Removes every unlocked resource.
  void UnloadAllUnlocked();
  // Removes every unlocked resource not used within the last kPurgeAgeMs.
  void Purge();
  // Removes every resource whatever its locks. A resource still locked is
  // emptied (Reset) and kept aside until the manager goes, so that a holder
  // that lets go of it later (a pooled effect at shutdown) unlocks a live
  // object.
  void UnloadAll();
  // Counts what changes the resource a name gives (a loaded one removed by
  // Unload, Purge or UnloadAll, a type added, the name table read again): a
  // resource Get returned for a name stays that name's while the count stays
  // the same.
  uint64_t LookupChanges() const { return lookupChanges_.load(); }
  // Advances every animated resource (once per frame).
  void UpdateAnimated();
  // Writes the name of every cached resource, one per line, type by type.
  // False when the file cannot be written.
  bool DumpNames(const char* fileName);

  // The file manager its resources are read through.
  CFileMgr& Files() const { return files_; }
  // Where the loaders put the textures of their images: the sink connected
  // by the owner of the render objects (RenderLayerInstallation) for its
  // lifetime, else textures that keep their pixels in memory. Setting returns
  // the previous sink (null: the memory one).
  TextureSink* SetTextureSink(TextureSink* sink) { return textureSink_.exchange(sink); }
  TextureSink& Textures() {
    TextureSink* sink = textureSink_.load();
    return sink ? *sink : memoryTextures_;
  }
  // The textures that model and effect resources hold by image name: the
  // cache connected like the sink, else one that answers its shared texture
  // for every name. Setting returns the previous cache (null: that one).
  ModelTextureCache* SetModelTextures(ModelTextureCache* cache) { return modelTextures_.exchange(cache); }
  ModelTextureCache& ModelTextures();

  // The report of failed loads (a loader that shows a message of its own marks
  // its name reported here).
  myResouceGetErrorMessageOutput& Errors() { return errors_; }

  // The route of the error boxes of this manager and its resources' loaders
  // (the model-loader thread's among them): the route put in force by the
  // owner of the run (which must outlive it), else plain boxes. Setting
  // returns the previous one.
  const ErrorBoxRoute& ErrorBoxes() const { return ErrorBoxRoute::Or(errorBoxes_.load()); }
  const ErrorBoxRoute* SetErrorBoxes(const ErrorBoxRoute* route) { return errorBoxes_.exchange(route); }

  // The bad guild emblems of the emblems this manager loads: the manager's own
  // set, or the registry the guild manager puts in force (which must outlive
  // it; null brings the own set back). Returns the registry put in force before.
  EmblemRegistry& Emblems();
  EmblemRegistry* SetEmblems(EmblemRegistry* registry);

  // Inspection for tools and tests.
  size_t GetCachedCount() const;
  size_t GetAnimatedCount() const;
  int GetTypeCount() const;
  std::string GetTypeFolder(int type) const;
  std::string GetTypeExtension(int type) const;

 private:
  struct KeyLess {
    using is_transparent = void;
    bool operator()(const RES_NAME_KEY* a, const RES_NAME_KEY* b) const { return *a < *b; }
  };
  // Keys point at the resources' own key fields.
  using Cache = std::map<const RES_NAME_KEY*, CRes*, KeyLess>;

  struct ByteLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  // What a requested name, as asked, came to: its type (-1: none, the name is
  // refused silently), its full name, the resource loaded under it (null
  // until one is) and the report generation in which it was reported (0:
  // not yet).
  struct AskedName {
    int type = -1;
    std::string full;
    CRes* res = nullptr;
    uint64_t reported = 0;
  };
  struct AskedHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using AskedNames = std::unordered_map<std::string, AskedName, AskedHash, std::equal_to<>>;
  // The entry of a requested name (already cut to kMaxRequestLength), made
  // on its first request.
  AskedName& Asked(std::string_view name);
  void RemoveLocked(int type, Cache::iterator it);
  void RemoveFromAnimated(CRes* res);
  template <class Pred>
  void UnloadWhere(int onlyType, Pred pred);
  // Lowers and cuts a requested name; returns the type index (-1 when none).
  int PrepareName(std::string_view name, std::string& lowered) const;
  // Whether a full name's file was found missing a moment ago, with the same
  // files; remembering one after a failed load whose file is missing.
  bool KnownMissing(const std::string& full);
  void RememberIfMissing(const std::string& full);

  // When a full name was found missing, and the counts of changes then.
  struct Missing {
    uint32_t since = 0;
    uint64_t forgotten = 0;
    uint64_t fileChanges = 0;
  };

  std::unique_ptr<CFileMgr> ownFiles_;
  CFileMgr& files_;
  std::atomic<const ErrorBoxRoute*> errorBoxes_{nullptr};
  mutable std::recursive_mutex lock_;
  std::atomic<bool> halveWidth_{false}, halveHeight_{false};
  std::map<std::string, int, ByteLess> types_;
  std::vector<std::string> folders_;
  std::vector<std::string> extensions_;
  std::vector<const CRes*> prototypes_;
  std::vector<std::unique_ptr<CRes>> ownedPrototypes_;
  std::vector<Cache> caches_;
  std::map<std::string, std::string> aliases_;
  std::unordered_map<std::string, Missing> missing_;
  AskedNames asked_;
  std::atomic<uint64_t> lookupChanges_{0};
  std::vector<CRes*> animated_;
  // Resources UnloadAll emptied while they were still locked.
  std::vector<std::unique_ptr<CRes>> retired_;
  myResouceGetErrorMessageOutput errors_;
  std::unique_ptr<BadEmblemSet> ownEmblems_;
  std::atomic<EmblemRegistry*> emblems_{nullptr};
  std::atomic<TextureSink*> textureSink_{nullptr};
  MemoryTextureSink memoryTextures_;
  std::atomic<ModelTextureCache*> modelTextures_{nullptr};
  std::unique_ptr<ModelTextureCache> noModelTextures_;
};
