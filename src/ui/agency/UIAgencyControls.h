#pragma once
// The recruitment board's small pieces: the role filter button that toggles
// its role on each click, the list row that shows one entry (also the row of
// the player's own entry), the purpose texts, the role art and the checks the
// board and the register window share.
#include <array>
#include <cstdint>
#include <string>

#include "state/agency/AdvenPartyInfo.h"
#include "ui/controls/UIButton.h"

class UIFrameWnd;
class UIWindow;
class UIComboBoxDef2Wnd;

namespace ui::agency {

inline constexpr const char* kArtFolder = "UIadventurerAgency\\";
// The art of the folder (the interface folder's sub-folder).
std::string Art(const std::string& name);

struct RoleArt {
  const char* on;
  const char* off;
  int text;
};
// Role order: tank, healer, dealer, support.
inline constexpr std::array<RoleArt, 4> kRoles = {{{"btn_job_def_on.bmp", "btn_job_def_off.bmp", 3420},
                                                   {"btn_job_heal_on.bmp", "btn_job_heal_off.bmp", 3491},
                                                   {"btn_job_atk_on.bmp", "btn_job_atk_off.bmp", 3444},
                                                   {"btn_job_buf_on.bmp", "btn_job_buf_off.bmp", 3508}}};
bool HasRole(const CAdvenPartyInfo& entry, int role);
void SetRole(CAdvenPartyInfo& entry, int role, bool on);

// The purpose texts' message numbers by purpose (0 "any" to 6 "other").
inline constexpr std::array<int, 7> kPurposeTexts = {3377, 3360, 3361, 3362, 3363, 3364, 3365};
// The purpose's text; "" for a purpose out of range.
std::string GetPartyPurposeText(const UIWindow& window, int64_t purpose);
// True for a text that is not empty and holds digits 0-9 only.
bool IsAllDigits(const std::string& text);
// "%d" of max(level - 5, 1) and of level + 5: the level edits' defaults.
std::string DefaultMinLevel(int32_t level);
std::string DefaultMaxLevel(int32_t level);
// "%d~%d" in a ten-byte buffer (at most nine characters).
std::string LevelRange(uint32_t minLevel, uint32_t maxLevel);
// The seven purposes in a drop-down of the agency art.
UIComboBoxDef2Wnd* MakePurposeList(UIFrameWnd& window, int x, int y, int width);

}  // namespace ui::agency

// A role filter: a 16 x 16 picture button whose click toggles its role.
class UIJobSlotButton : public UIBitmapButton {
 public:
  UIJobSlotButton(std::string onBitmap, std::string offBitmap)
      : onBitmap_(std::move(onBitmap)), offBitmap_(std::move(offBitmap)) {}
  void OnLBtnUp(int x, int y) override;
  void SetSelected(bool selected);
  bool Selected() const { return selected_ != 0; }

 private:
  std::string onBitmap_, offBitmap_;
  uint8_t selected_ = 0;
};

// One row of the board: the level range, the purpose, the roles wanted, the
// leader and the memo of an entry; an empty row draws nothing.
class UIPartyInfoWnd : public UIBitmapButton {
 public:
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void SetPartyInfo(const CAdvenPartyInfo& entry);
  void Clear();
  bool HasEntry() const { return hasEntry_ != 0; }
  const CAdvenPartyInfo& Entry() const { return entry_; }
  const std::string& LevelText() const { return levelText_; }

 private:
  uint8_t hasEntry_ = 0;
  std::string memo_;
  std::string levelText_;
  int32_t purpose_ = 0;
  std::string leaderName_;
  CAdvenPartyInfo entry_;
};

namespace ui::agency {
// Opens a whisper window to an entry's leader (window manager message 14)
// with the guild-member or friend tag.
void WhisperToLeader(UIWindow& from, const CAdvenPartyInfo& entry);
}  // namespace ui::agency
