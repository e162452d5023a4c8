#pragma once
// The login road's windows in the composed client: what they read of the
// running login mode, and dressed characters drawn into windows through the
// world's layer plan over the resource manager.
#include <vector>

#include "client/skills/SkillScript.h"
#include "ui/login/LoginRoadPorts.h"
#include "ui/controls/UISlotControls.h"
#include "world/sprites/WindowCharacter.h"

class CClientState;
class CModeRunner;
class CResMgr;
class CLoginMode;
class LoginServices;
struct LoginRunState;
class UIWindow;
class WebServices;

// Draws a dressed character with its feet at (x, y) of the window: mode 1
// queues scaled sprite quads over it (a look of fixed layers: its fixed plan at
// scale 1 in the clips' colours), other modes paint the images (palette
// and true-colour) into its surface (unscaled, mirrored by their clips, rows above the
// window cut off).
void DrawWindowCharacter(UIWindow& window, const CharacterLooks& looks, LayerFiles& files,
                         const ui::WindowCharacterLook& look, int32_t ownSex, int x, int y, int mode = 1);
// The pixels of a sprite image as its clip shows it: palette index 0 (or a
// true-colour pixel of alpha 0) becomes the colour key, mirrored by the
// clip's flag, each pixel doubled along a halved side. Empty for a palette
// image without indices or without a palette.
std::vector<uint32_t> WindowLayerPixels(const SprImage& image, const uint32_t* palette, bool mirror, int* width,
                                        int* height);

class ResourceLayerFiles : public LayerFiles {
 public:
  explicit ResourceLayerFiles(CResMgr& resources) : resources_(resources) {}
  const CActRes* Action(const std::string& name) override;
  const CSprRes* Sprite(const std::string& name) override;
  const CPaletteRes* Palette(const std::string& name) override;
  const CImfRes* LayerOrder(const std::string& name) override;

 private:
  CResMgr& resources_;
};

class ClientLoginRoadFacts : public ui::LoginRoadFacts {
 public:
  // The login services give the music volume.
  ClientLoginRoadFacts(CModeRunner& runner, LoginRunState& run, CClientState& state, const CharacterLooks& looks,
                       LayerFiles& files, WebServices& web, LoginServices& services)
      : runner_(runner), run_(run), state_(state), looks_(looks), files_(files), web_(web), services_(&services) {}
  ui::CharacterSlotCounts SlotCounts() override;
  int HighestSlot() override;
  bool LoginWindowShown() override;
  void SaveAccountSettings() override;
  int32_t MusicVolume() override;
  int LoginState() override;
  uint32_t LoginStateTime() override;
  int LeftButtonState() override;
  void ClearCharacterLists() override;
  int SelectedSlot() override;
  void SetSelectedSlot(int slot) override;
  void SetCharacter(const std::string& name, int32_t sex) override;
  void SetPendingRecord(const uint8_t* record) override;
  void ShowSlotMenu(char entry, bool reuse) override;
  std::string JobName(int32_t job, int32_t sex) override;
  void DrawCharacter(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y, int mode) override;
  int MotionCount(const ui::WindowCharacterLook& look) override;
  int32_t HeadStyle(int32_t job, int32_t sex, int32_t style) override;
  std::string BlockedDate(uint32_t characterId) override;
  bool RenameResult(uint32_t* characterId, std::string* name) override;
  bool IsCleanName(const std::string& name) override;
  // The external settings' "MakeableRace" Doram flag of the client state.
  bool DoramRaceEnabled() override;

 private:
  CLoginMode* Login() const;
  CModeRunner& runner_;
  LoginRunState& run_;
  CClientState& state_;
  const CharacterLooks& looks_;
  LayerFiles& files_;
  WebServices& web_;
  LoginServices* services_ = nullptr;
};

// The item and skill slots' view of the client: the game mode's held object
// behind a drop, and the skill records of the client state's skill lists
// with the skill scripts' names and costs.
class ClientSlotControlFacts : public ui::SlotControlFacts {
 public:
  explicit ClientSlotControlFacts(CClientState& state) : state_(state) {}
  bool ReadDragRecord(intptr_t object, ui::DragRecord* out) override;
  bool SkillRecord(int32_t skillId, ui::SlotSkillRecord* out) override;

 private:
  CClientState& state_;
  SkillScript script_;
};
