/*
 * Fills fixed folder patterns with words that Names() supplies, either from the source set on the
 * builder or from a built-in one with empty tables. A path method typically settles the job, style
 * or palette number first, then asks for the job and sex words and prints them with Format. Doram
 * headgear, robe sprites and shields try candidates through Exists; the other paths come back
 * unchecked, so a name that is not empty does not prove that its file is there. Headgear, robes
 * and shields answer "" when there is nothing to show.
 */
#include "resource/UIResourceMgr.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "resource/ResMgr.h"

namespace {
// A source that knows no names: every table answers "".
class EmptyNameSource : public CharacterNameSource {
 public:
  std::string GetJobResName(int) override { return {}; }
  std::string GetBodyPaletteName(int) override { return {}; }
  std::string GetShieldBodyName(int) override { return {}; }
  std::string GetWeaponBodyName(int) override { return {}; }
  std::string GetHumanHeadName(int, int) override { return {}; }
  std::string GetDoramHeadName(int, int) override { return {}; }
  std::string GetAccessoryResName(int) override { return {}; }
  std::string GetWeaponResName(int) override { return {}; }
  std::string GetWeaponClassName(int) override { return {}; }
  std::string GetShieldResName(int) override { return {}; }
  int GetItemViewId(int) override { return 0; }
  // With no shield shown for any job, GetShieldPath answers "" while no source is set.
  bool IsShieldShownForJob(int, int) override { return false; }
  std::string GetImfResName(int) override { return {}; }
  std::string GetRobeSprName(int) override { return {}; }
 public:
  // These queries need no table, so they follow fixed rules: race folders, sex words and the
  // fourth-job test work before a source is set.
  int GetAlternateJobId(int job) override { return job; }
  int GetDefaultHeadStyle(int style, int job) override {
  if (style != 0) return style;
  return job >= 1 && job <= 6 ? job + 1 : 1;
}
  std::string GetSexName(int sex) override { return sex == 1 ? "남" : "여"; }
  bool IsDoramJob(int job) override {
  return (job >= 4217 && job <= 4221) || job == 4308 || job == 4315;
}
  bool IsFourthJob(int job) override {
  return (job >= 4252 && job <= 4299) || (job >= 4302 && job <= 4329);
}
};

// The attribute lets the compiler check the arguments against the format, so strings must be
// passed with c_str().
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return {};
  // vsnprintf returns the full length without the NUL, even when it cut the text. A length of 511
  // still fits the buffer; 512 takes the second pass below.
  if (size_t(n) < sizeof buffer) return std::string(buffer, size_t(n));
  std::string out(size_t(n) + 1, '\0');
  // The first pass used up the argument list, so it is started again. The string has one byte more
  // than the text for the NUL, which the resize then drops.
  va_start(args, format);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(size_t(n));
  return out;
}

// Any value other than kSpr gives "act".
const char* ExtName(int ext) { return ext == CUIResourceMgr::kSpr ? "spr" : "act"; }

void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
  // Text without the word stays unchanged.
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

// The mado armour variant of a body name.
void ApplyVariant(std::string& path, int variant) {
  if (variant != 2) return;
  ReplaceFirst(path, "마도기어_", "마도아머_");
  ReplaceFirst(path, "MEISTER_MADOGEAR1", "MEISTER_MADOGEAR2");
}
}  // namespace

bool CUIResourceMgr::Exists(const std::string& name) { return resources_.IsExistStr(name); }

// The fallback source is made here, so Names() has something to return from the start. The
// resource manager is held by reference and must outlive the builder.
CUIResourceMgr::CUIResourceMgr(CResMgr& resources)
    : resources_(resources), noNames_(std::make_unique<EmptyNameSource>()) {}

CharacterNameSource& CUIResourceMgr::Names() {
  // One load serves both the test and the result, so a source cleared in between cannot give a
  // null reference. The builder does not own the source, which must stay alive while it is in use.
  CharacterNameSource* source = names_.load();
  return source ? *source : *noNames_;
}

std::string CUIResourceMgr::GetRaceFolder(int job) { return Names().IsDoramJob(job) ? "도람족" : "인간족"; }

// raceJob only picks the race folder and jobIndex only the job word. Costume 1 adds its number
// twice: job word X with sex 1 gives "costume_1\X_남_1" under the sex folder. Any other costume
// value gives the plain body.
std::string CUIResourceMgr::GetBodyPathByIndex(int ext, int raceJob, int jobIndex, int sex, int costume) {
  CharacterNameSource& n = Names();
  const std::string sexName = n.GetSexName(sex);
  const std::string jobName = n.GetJobResName(jobIndex);
  if (costume == 1) {
    return GetRaceFolder(raceJob) + Format("\\몸통\\%s\\costume_%d\\%s_%s_%d.%s", sexName.c_str(), 1,
                                           jobName.c_str(), sexName.c_str(), 1, ExtName(ext));
  }
  return GetRaceFolder(raceJob) +
         Format("\\몸통\\%s\\%s_%s.%s", sexName.c_str(), jobName.c_str(), sexName.c_str(), ExtName(ext));
}

std::string CUIResourceMgr::GetBodyPath(int ext, int job, int sex, int costume, int variant) {
  // Fourth jobs ignore the costume and use their plain body.
  const int c = (costume == 1 && !Names().IsFourthJob(job)) ? 1 : 0;
  const int j = JobIndex(job);
  // The race test needs a full job id, so the index is shifted back up: 4218 gives index 268, then
  // 4218 again, which is a Doram.
  std::string path = GetBodyPathByIndex(ext, j + 3950, j, sex, c);
  ApplyVariant(path, variant);
  return path;
}

std::string CUIResourceMgr::GetBodyPalettePath(int job, int sex, int palette, int costume, int variant) {
  CharacterNameSource& n = Names();
  const int c = (costume == 1 && !n.IsFourthJob(job)) ? 1 : 0;
  // Without a costume, palettes below 2 are replaced by the job's own: 1 for jobs 4001 to 4007 and
  // 0 for the others. Job 5 with palette 1 therefore gets 0, while a costume keeps the number it
  // was given.
  if (palette < 2 && c == 0) palette = (job >= 4001 && job <= 4007) ? 1 : 0;
  const std::string name = n.GetBodyPaletteName(JobIndex(job));
  const std::string sexName = n.GetSexName(sex);
  if (!n.IsDoramJob(job)) {
    std::string path = c == 0 ? Format("몸\\%s_%s_%d.pal", name.c_str(), sexName.c_str(), palette)
                              : Format("몸\\costume_%d\\%s_%s_%d_%d.pal", 1, name.c_str(), sexName.c_str(), palette, 1);
    ApplyVariant(path, variant);
    return path;
  }
  // Doram palettes lie under the race folder and take no variant.
  const std::string race = GetRaceFolder(job);
  if (c == 0) return Format("%s\\body\\%s_%s_%d.pal", race.c_str(), name.c_str(), sexName.c_str(), palette);
  return Format("%s\\body\\costume_%d\\%s_%s_%d_%d.pal", race.c_str(), 1, name.c_str(), sexName.c_str(), palette, 1);
}

std::string CUIResourceMgr::GetHeadPath(int ext, int job, int sex, int& style) {
  CharacterNameSource& n = Names();
  // Ids in these gaps are drawn as job 0, which also settles the race test and folder below.
  if (job < 0 || (job >= 31 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999)) job = 0;
  // Any sex other than 0 reads table 1. The folder uses this reduced value, the file name the sex
  // as given.
  const int table = sex != 0 ? 1 : 0;
  std::string head;
  if (n.IsDoramJob(job)) {
    if (style < 1 || style > 10) style = 10;
    head = n.GetDoramHeadName(table, style);
  } else {
    if (style < 0 || style > 42) style = 13;
    head = n.GetHumanHeadName(table, style);
  }
  return GetRaceFolder(job) + Format("\\머리통\\%s\\%s_%s.%s", n.GetSexName(table).c_str(), head.c_str(),
                                     n.GetSexName(sex).c_str(), ExtName(ext));
}

// The style is a copy here, so unlike GetHeadPath the caller does not see a replacement.
std::string CUIResourceMgr::GetHeadPalettePath(int style, int job, int sex, int palette) {
  CharacterNameSource& n = Names();
  const int table = sex != 0 ? 1 : 0;
  const std::string sexName = n.GetSexName(sex);
  if (n.IsDoramJob(job)) {
    if (style < 1 || style > 10) style = 10;
    return Format("%s\\머리\\머리%s_%s_%d.pal", GetRaceFolder(job).c_str(), n.GetDoramHeadName(table, style).c_str(),
                  sexName.c_str(), palette);
  }
  // Style 0 is resolved before the range check, which then also covers what the source answers.
  // With the built-in rules job 3 gets style 4. Dorams never come here: their 0 has become 10
  // above.
  if (style == 0) style = n.GetDefaultHeadStyle(style, job);
  // The human head tables have 43 entries: other styles use 13, as for heads.
  if (style < 0 || style > 42) style = 13;
  return Format("머리\\머리%s_%s_%d.pal", n.GetHumanHeadName(table, style).c_str(), sexName.c_str(), palette);
}

std::string CUIResourceMgr::GetAccessoryPath(int ext, int job, int sex, int headgearId) {
  if (headgearId == 0) return {};
  CharacterNameSource& n = Names();
  const std::string name = n.GetAccessoryResName(headgearId);
  if (name.empty()) return {};
  const std::string sexName = n.GetSexName(sex);
  if (n.IsDoramJob(job)) {
    std::string doram =
        Format("악세사리\\%s_doram\\%s%s.%s", sexName.c_str(), sexName.c_str(), name.c_str(), ExtName(ext));
    // A Doram without a headgear file of its own falls back to the common one, which is not
    // checked.
    if (Exists(doram)) return doram;
  }
  return Format("악세사리\\%s\\%s%s.%s", sexName.c_str(), sexName.c_str(), name.c_str(), ExtName(ext));
}

std::string CUIResourceMgr::GetAccessorySpritePath(int ext, int sex, const std::string& headgearName) {
  const std::string sexName = Names().GetSexName(sex);
  return Format("sprite\\악세사리\\%s\\%s%s.%s", sexName.c_str(), sexName.c_str(), headgearName.c_str(), ExtName(ext));
}

std::string CUIResourceMgr::GetRobeSprName(int robe) { return Names().GetRobeSprName(robe); }

std::string CUIResourceMgr::GetRobePath(int ext, int job, int sex, int robe, bool alternate) {
  if (robe <= 0) return {};
  CharacterNameSource& n = Names();
  // The job must be swapped before its name is looked up, or the robe would be the one for the
  // undrawn body.
  if (alternate) job = n.GetAlternateJobId(job);
  const std::string jobName = n.GetJobResName(job < 3951 ? job : job - 3950);
  const std::string robeName = GetRobeSprName(robe);
  if (robeName.empty()) return {};
  const std::string sexName = n.GetSexName(sex);
  // Only the sprite can be one file shared by all jobs and both sexes, and it is preferred when it
  // exists. The action file always depends on job and sex.
  if (ext == kSpr) {
    std::string p = Format("sprite\\로브\\%s\\%s.%s", robeName.c_str(), robeName.c_str(), "spr");
    if (Exists(p)) return p;
    return Format("sprite\\로브\\%s\\%s\\%s_%s.%s", robeName.c_str(), sexName.c_str(), jobName.c_str(),
                  sexName.c_str(), "spr");
  }
  return Format("sprite\\로브\\%s\\%s\\%s_%s.%s", robeName.c_str(), sexName.c_str(), jobName.c_str(),
                sexName.c_str(), "act");
}

std::string CUIResourceMgr::GetShieldPath(int ext, int job, int sex, int shield) {
  CharacterNameSource& n = Names();
  const std::string body = n.GetShieldBodyName(JobIndex(job));
  const int view = n.GetItemViewId(shield);
  const std::string sexName = n.GetSexName(sex);
  // A number above 4 is tried first as an item with its own picture, named by the number itself:
  // 2101 gives "_2101_방패". If that file is missing, the item's view id decides below.
  if (shield > 4 && n.IsShieldShownForJob(job, shield)) {
    std::string p = Format("방패\\%s_%s_%d_방패.%s", body.c_str(), sexName.c_str(), shield, ExtName(ext));
    if (Exists(p)) return p;
  }
  if (n.IsShieldShownForJob(job, view)) {
    std::string p = Format("방패\\%s_%s%s.%s", body.c_str(), sexName.c_str(), n.GetShieldResName(view).c_str(),
                           ExtName(ext));
    // This is the last candidate, so a missing file means no shield.
    return Exists(p) ? p : std::string();
  }
  return {};
}

std::string CUIResourceMgr::GetWeaponPath(int ext, int job, int sex, int weapon, int weaponItem) {
  CharacterNameSource& n = Names();
  const std::string body = n.GetWeaponBodyName(job);
  // A weaponItem of -1 means that weapon picks the name; otherwise the item's class name is used
  // and weapon is ignored. The body word above is looked up by the job id itself, not by JobIndex.
  const std::string name = weaponItem == -1 ? n.GetWeaponResName(weapon) : n.GetWeaponClassName(weaponItem);
  return GetRaceFolder(job) +
         Format("\\%s_%s%s.%s", body.c_str(), n.GetSexName(sex).c_str(), name.c_str(), ExtName(ext));
}

// Builds the same name as GetWeaponPath plus a suffix, so a change to the weapon name must be made
// in both. Glow 0 takes the first suffix, any other value the second.
std::string CUIResourceMgr::GetWeaponGlowPath(int ext, int job, int sex, int weapon, int weaponItem, int glow) {
  CharacterNameSource& n = Names();
  const std::string body = n.GetWeaponBodyName(job);
  const std::string name = weaponItem == -1 ? n.GetWeaponResName(weapon) : n.GetWeaponClassName(weaponItem);
  return GetRaceFolder(job) + Format("\\%s_%s%s%s.%s", body.c_str(), n.GetSexName(sex).c_str(), name.c_str(),
                                     glow == 0 ? "_검광" : "_발광", ExtName(ext));
}

// One file serves a job and sex whatever is worn, and the name carries no folder.
std::string CUIResourceMgr::GetImfName(int job, int sex) {
  CharacterNameSource& n = Names();
  return Format("%s_%s.imf", n.GetImfResName(JobIndex(job)).c_str(), n.GetSexName(sex).c_str());
}
