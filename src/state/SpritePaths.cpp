// Sprite and palette paths of a character's layers, through the resource
// layer's path builder over the client state's name tables, and the names of
// item images and item sprites.
#include "state/SpritePaths.h"

#include <memory>

#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/DecimalText.h"
#include "state/jobs/JobSpriteNames.h"
#include "state/jobs/JobNames.h"
#include "state/jobs/JobWeapon.h"
#include "state/ScriptCalls.h"
#include "state/jobs/JobTables.h"
#include "state/SpriteNames.h"

namespace {

// Same rule as the reader in the sprite name tables: an index outside the table gives an empty
// string. The explicit std::string lets it serve tables whose entries are of another text type.
template <class Table>
std::string EntryOf(const Table& table, int64_t index) {
  return index >= 0 && static_cast<uint64_t>(index) < table.size() ? std::string(table[static_cast<size_t>(index)])
                                                                   : std::string();
}

// The path builder's view of one client state's name tables.
class ClientStateNames : public CharacterNameSource {
 public:
  // Keeps a reference and copies no table, so names loaded later are seen at once. The client
  // state must outlive this object.
  explicit ClientStateNames(const CClientState& state) : s_(state) {}

  std::string GetSexName(int sex) override { return EntryOf(s_.m_sexNames, sex); }
  std::string GetJobResName(int jobIndex) override { return EntryOf(s_.m_jobBodyNames, jobIndex); }
  std::string GetBodyPaletteName(int jobIndex) override { return EntryOf(s_.m_bodyPaletteNames, jobIndex); }
  std::string GetShieldBodyName(int jobIndex) override { return EntryOf(s_.m_jobShieldNames, jobIndex); }
  // Takes the job id, not the folded index that the neighbouring methods take; GetJobWeaponFolder
  // does the folding.
  std::string GetWeaponBodyName(int job) override { return s_.GetJobWeaponFolder(job); }
  std::string GetHumanHeadName(int sex, int style) override {
    // Sex 0 reads the female table and any other value the male one; the doram heads follow the
    // same rule.
    return sex != 0 ? EntryOf(s_.m_headNumberNamesMale, style) : EntryOf(s_.m_headNumberNamesFemale, style);
  }
  std::string GetDoramHeadName(int sex, int style) override {
    return sex != 0 ? EntryOf(s_.m_doramHeadNamesMale, style) : EntryOf(s_.m_doramHeadNamesFemale, style);
  }
  std::string GetAccessoryResName(int headgearId) override { return s_.GetAccessoryName(headgearId); }
  std::string GetWeaponResName(int weaponId) override { return s_.GetWeaponName(weaponId); }
  std::string GetWeaponClassName(int weaponItem) override { return GetWeaponNameByClassNum(s_, weaponItem); }
  std::string GetShieldResName(int viewId) override { return EntryOf(s_.m_shieldNames, viewId); }
  int GetItemViewId(int itemId) override { return ::GetItemViewId(s_.m_itemTables, itemId); }
  bool IsShieldShownForJob(int job, int shield) override { return IsShieldSpriteAvailable(job, shield); }
  std::string GetImfResName(int jobIndex) override { return EntryOf(s_.m_jobSpriteNames, jobIndex); }
  std::string GetRobeSprName(int robe) override {
    // Asked whenever a robe is drawn: without the function there is no name,
    // and no box per call.
    CLuaBridge* scripts = s_.m_luaBridge.get();
    std::string name;
    // A missing function and a failed call both end in an empty name. The check comes first so
    // that a client without this function does not make a failing call for each robe drawn.
    if (!state::ScriptHasFunction(scripts, "ReqRobSprName") || !scripts->Call("ReqRobSprName", "d>s", robe, &name))
      return {};
    return name;
  }
  // The leading :: is needed here and in the next method: without it the name means this member,
  // which would call itself without end.
  int GetAlternateJobId(int job) override { return ::GetAlternateJobId(job); }
  bool IsDoramJob(int job) override { return ::IsDoramJob(job); }

 private:
  const CClientState& s_;
 public:
  // Only style 0 is replaced: jobs 1 to 6 get styles 2 to 7, so job 3 gets 4, and every other job
  // gets 1. A style other than 0 passes through even if no head table holds it.
  int GetDefaultHeadStyle(int style, int job) override {
  if (style != 0) return style;
  return job >= 1 && job <= 6 ? job + 1 : 1;
}
  bool IsFourthJob(int job) override {
  // The two ranges leave a gap: 4300 and 4301 are not included.
  return (job >= 4252 && job <= 4299) || (job >= 4302 && job <= 4329);
}
};

// Ends in a backslash so that the resource name can follow directly; the same holds for the sprite
// folder below.
constexpr const char* kItemImageForm = "유저인터페이스\\item\\";
constexpr const char* kItemSpriteFolder = "아이템\\";

}  // namespace

// Moves this state's name source from the old builder to the new one; null only detaches it. It
// may run before or after InstallNameSource, since whichever comes second makes the connection.
void CClientState::SetPathBuilder(CUIResourceMgr* paths) {
  if (paths_ == paths) return;
  // The old builder is cleared only if it still uses this state's names, so a source that someone
  // else has set there stays. Without this step it would keep a pointer to an object that this
  // state later destroys.
  if (paths_ && names_ && paths_->GetNameSource() == names_.get()) paths_->SetNameSource(nullptr);
  paths_ = paths;
  if (paths_ && names_) paths_->SetNameSource(names_.get());
}

void CClientState::InstallNameSource() {
  auto names = std::make_unique<ClientStateNames>(*this);
  // The builder is switched to the new object before the assignment below destroys the old one, so
  // it does not hold a dead pointer in between. Moving the unique_ptr leaves the object at its
  // address, which keeps the registered pointer valid.
  if (paths_) paths_->SetNameSource(names.get());
  names_ = std::move(names);
}

void CClientState::RemoveNameSource() {
  if (!names_) return;
  // Detaching has to come before the reset, while the pointer still names a living object. A
  // builder that has been given another source is left alone.
  if (paths_ && paths_->GetNameSource() == names_.get()) paths_->SetNameSource(nullptr);
  names_.reset();
}

// Like the other path methods here, returns an empty string when there is no path builder, so
// callers have to expect an empty path.
std::string CClientState::GetBodyActPath(int32_t job, int32_t sex, int32_t costume, int32_t mado) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetBodyPath(CUIResourceMgr::kAct, job, sex, costume, mado) : std::string();
}

std::string CClientState::GetBodySprPath(int32_t job, int32_t sex, int32_t costume, int32_t mado) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetBodyPath(CUIResourceMgr::kSpr, job, sex, costume, mado) : std::string();
}

// Takes the folded job index together with the race job, where GetBodyActPath and GetBodySprPath
// take a plain job id.
std::string CClientState::GetBodyPath(int ext, int32_t raceJob, int32_t jobIndex, int32_t sex, int32_t costume) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetBodyPathByIndex(ext, raceJob, jobIndex, sex, costume) : std::string();
}

// style is a reference that is handed on to the builder, so the caller has to pass a variable, not
// a constant.
std::string CClientState::GetHeadActPath(int32_t job, int32_t sex, int32_t& style) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetHeadPath(CUIResourceMgr::kAct, job, sex, style) : std::string();
}

std::string CClientState::GetHeadSprPath(int32_t job, int32_t sex, int32_t& style) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetHeadPath(CUIResourceMgr::kSpr, job, sex, style) : std::string();
}

// Passes the stored head style itself, not a copy: any change made through the reference lands in
// the character's data. That is why this method and the next are not const.
std::string CClientState::GetMyHeadActPath() { return GetHeadActPath(GetDisplayJob(), GetSex(), Character().head); }
std::string CClientState::GetMyHeadSprPath() { return GetHeadSprPath(GetDisplayJob(), GetSex(), Character().head); }

std::string CClientState::GetAccessoryActPath(int32_t job, int32_t sex, int32_t view) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetAccessoryPath(CUIResourceMgr::kAct, job, sex, view) : std::string();
}

std::string CClientState::GetAccessorySprPath(int32_t job, int32_t sex, int32_t view) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetAccessoryPath(CUIResourceMgr::kSpr, job, sex, view) : std::string();
}

std::string CClientState::GetShieldActPath(int32_t job, int32_t sex, int32_t shield) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetShieldPath(CUIResourceMgr::kAct, job, sex, shield) : std::string();
}

std::string CClientState::GetShieldSprPath(int32_t job, int32_t sex, int32_t shield) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetShieldPath(CUIResourceMgr::kSpr, job, sex, shield) : std::string();
}

std::string CClientState::GetHeadPalettePath(int32_t style, int32_t job, int32_t sex, int32_t palette) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetHeadPalettePath(style, job, sex, palette) : std::string();
}

// Reads the stored job and sex directly, while the two head path methods above go through
// GetDisplayJob() and GetSex().
std::string CClientState::GetMyHeadPalettePath() const { return GetHeadPalettePath(Character().head, Character().job, Character().sex, Character().headPalette); }

std::string CClientState::GetBodyPalettePath(int32_t job, int32_t sex, int32_t palette, int32_t costume,
                                             int32_t mado) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetBodyPalettePath(job, sex, palette, costume, mado) : std::string();
}

std::string CClientState::GetImfPath(int32_t job, int32_t sex) const {
  CUIResourceMgr* b = PathBuilder();
  return b ? b->GetImfName(job, sex) : std::string();
}

int CClientState::GetItemBmpPath(std::string_view itemIdText, std::string& out, bool identified) const {
  const ITEM_DESC& desc = m_itemTables.Desc(state::ReadDecimal(itemIdText));
  // The name depends on whether the item has been identified. A null name is treated as empty
  // below, which gives a path whose file name is just ".bmp".
  const char* name = identified ? desc.identifiedResource : desc.unidentifiedResource;
  return GetItemBmpPathByName(name ? name : "", out);
}

int GetItemBmpPathByName(std::string_view resourceName, std::string& out) {
  out = std::string(kItemImageForm) + std::string(resourceName) + ".bmp";
  // Counts bytes, not letters, so a Korean letter adds more than one.
  return static_cast<int>(out.size());
}

std::string CClientState::GetItemSpriteName(std::string_view itemIdText, bool identified) const {
  const ITEM_DESC& desc = m_itemTables.Desc(state::ReadDecimal(itemIdText));
  const char* name = identified ? desc.identifiedResource : desc.unidentifiedResource;
  // A null or empty name falls back to a fixed sprite, so the result always names something in the
  // folder. No extension is added; callers append their own.
  return std::string(kItemSpriteFolder) + (name && *name ? name : "사과");
}

std::string CClientState::GetItemActionName(std::string_view resourceName) const {
  const std::string name = std::string(kItemSpriteFolder) + std::string(resourceName);
  // Only the ".act" file is looked up, and its extension is not part of the result. Without a
  // resource manager nothing can be checked, so the fallback name is used then too.
  if (!resources_ || !resources_->IsExistStr(name + ".act"))
    return std::string(kItemSpriteFolder) + "am_berserkpitcher";
  return name;
}

std::string GetRswName(std::string_view mapName) {
  std::string name(mapName);
  // "prontera.gat" becomes "prontera.rsw". The old ending is not examined: any name of five bytes
  // or more loses its last three.
  if (name.size() > 4) name.replace(name.size() - 3, 3, "rsw");
  return name;
}
