#pragma once
// Resource names of a player character's layers (body, head, headgear, robe,
// weapon and its glow, shield), palettes and layer-order file, put together
// from a job id, a sex, a style or item number and the client state's name
// tables. Names are relative, with backslashes and Korean folder words; the
// resource manager puts the type folder in front.
#include <atomic>
#include <memory>
#include <string>

class CResMgr;

// What the path builder reads of the client state's tables and queries. The
// client state hands its own to its path builder; tests fill one with fixed
// tables.
class CharacterNameSource {
 public:
  virtual ~CharacterNameSource() = default;
  // 0 "여", 1 "남".
  virtual std::string GetSexName(int sex) = 0;
  virtual std::string GetJobResName(int jobIndex) = 0;
  virtual std::string GetBodyPaletteName(int jobIndex) = 0;
  virtual std::string GetShieldBodyName(int jobIndex) = 0;
  virtual std::string GetWeaponBodyName(int job) = 0;
  // Human heads: styles 0 to 42; Doram heads: styles 1 to 10; table by sex.
  virtual std::string GetHumanHeadName(int sex, int style) = 0;
  virtual std::string GetDoramHeadName(int sex, int style) = 0;
  virtual std::string GetAccessoryResName(int headgearId) = 0;
  virtual std::string GetWeaponResName(int weaponId) = 0;
  virtual std::string GetWeaponClassName(int weaponItem) = 0;
  virtual std::string GetShieldResName(int viewId) = 0;
  virtual int GetItemViewId(int itemId) = 0;
  virtual bool IsShieldShownForJob(int job, int shield) = 0;
  virtual std::string GetImfResName(int jobIndex) = 0;
  // The script's "ReqRobSprName" for a robe id; "" when the call fails.
  virtual std::string GetRobeSprName(int robe) = 0;
  // A style of 0 becomes 2 to 7 for the jobs 1 to 6 and 1 for the others.
  virtual int GetDefaultHeadStyle(int style, int job) = 0;
  // The job drawn when the alternate-body flag is set (unchanged by default).
  virtual int GetAlternateJobId(int job) = 0;
  // 4217 to 4221, 4308 and 4315.
  virtual bool IsDoramJob(int job) = 0;
  // 4252 to 4299 and 4302 to 4329.
  virtual bool IsFourthJob(int job) = 0;
};

class CUIResourceMgr {
 public:
  enum Ext { kAct = 0, kSpr = 1 };

  // Paths are checked for existence through the resource manager.
  explicit CUIResourceMgr(CResMgr& resources);
  CUIResourceMgr(const CUIResourceMgr&) = delete;
  CUIResourceMgr& operator=(const CUIResourceMgr&) = delete;

  // The name tables this builder reads (none until the client state hands
  // its own in; without them every table answers "").
  void SetNameSource(CharacterNameSource* source) { names_ = source; }
  CharacterNameSource* GetNameSource() const { return names_.load(); }

  virtual ~CUIResourceMgr() = default;

  // The job index of the job-indexed tables: job up to 3950, else job - 3950.
  static int JobIndex(int job) { return job <= 3950 ? job : job - 3950; }

  std::string GetRaceFolder(int job);
  std::string GetBodyPath(int ext, int job, int sex, int costume, int variant);
  std::string GetBodyPathByIndex(int ext, int raceJob, int jobIndex, int sex, int costume);
  std::string GetBodyPalettePath(int job, int sex, int palette, int costume, int variant);
  // A style out of range is replaced and written back.
  std::string GetHeadPath(int ext, int job, int sex, int& style);
  std::string GetHeadPalettePath(int style, int job, int sex, int palette);
  std::string GetAccessoryPath(int ext, int job, int sex, int headgearId);
  std::string GetAccessorySpritePath(int ext, int sex, const std::string& headgearName);
  std::string GetRobePath(int ext, int job, int sex, int robe, bool alternate);
  std::string GetRobeSprName(int robe);
  std::string GetShieldPath(int ext, int job, int sex, int shield);
  std::string GetWeaponPath(int ext, int job, int sex, int weapon, int weaponItem);
  std::string GetWeaponGlowPath(int ext, int job, int sex, int weapon, int weaponItem, int glow);
  std::string GetImfName(int job, int sex);

 private:
  CharacterNameSource& Names();
  bool Exists(const std::string& name);

  CResMgr& resources_;
  std::atomic<CharacterNameSource*> names_{nullptr};
  // The names when no source is set: every table answers "".
  std::unique_ptr<CharacterNameSource> noNames_;
};
