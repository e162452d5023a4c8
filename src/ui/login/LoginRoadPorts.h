#pragma once
// What the windows of the login road (login, server list, one-time password,
// character selection) read of the login mode and the client beyond the
// window context: the slot counts of the character list, the blocked
// characters, the login mode's clock values, and the drawing of a dressed
// character into a window. The composition root fills it over the running
// login mode; tests hand in their own.
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"

class UIWindow;

namespace ui {

// The appearance numbers of a character drawn in a window.
struct WindowCharacterLook {
  int32_t sex = 0;
  int32_t job = 0;
  int32_t bodyStyle = 0;
  int32_t head = 0;
  int32_t headgearLower = 0, headgearUpper = 0, headgearMiddle = 0;
  int32_t garment = 0;
  int32_t alternateBody = 0;
  int32_t gearVariant = 0;
  int32_t bodyPalette = 0, headPalette = 0;
  int32_t action = 0, motion = 0;
  uint32_t startTime = 0;
  // Body and head move by the offsets of the body's layer-order file.
  bool layerOffsets = false;
  // The layers in their fixed order at scale 1, each with its clip's colour
  // (the character choice of a server move).
  bool fixedLayers = false;
};

// The five slot counts of the character list.
struct CharacterSlotCounts {
  int32_t normal = 9, premium = 0, billing = 0, creatable = 9, usable = 9;
};

class LoginRoadFacts : public WindowPort {
 public:
  virtual CharacterSlotCounts SlotCounts() = 0;
  // The highest slot number of the character list (-1: empty).
  virtual int HighestSlot() = 0;
  // Whether the login mode showed its own login window (closing the
  // character selection then offers the way back to it).
  virtual bool LoginWindowShown() = 0;
  // The account's settings (whisper block list, emotion texts, key bindings)
  // go to the operator's web service: closing the character selection saves
  // them before it asks whether to leave.
  virtual void SaveAccountSettings() = 0;
  // The level the sound manager's music fades up to (the intro movie plays at it).
  virtual int32_t MusicVolume() = 0;
  // The login mode's state and the time it entered it (one-time password countdown).
  virtual int LoginState() = 0;
  virtual uint32_t LoginStateTime() = 0;
  // The left-button state of the frame the window manager routed (0 up,
  // 1 pressed, 2 held, 3 released, 4 double click).
  virtual int LeftButtonState() = 0;
  // Empties what the last character left behind (its active-state list and
  // its skill delays) as the character selection opens.
  virtual void ClearCharacterLists() = 0;
  // The date text of a blocked character (empty: not blocked).
  virtual std::string BlockedDate(uint32_t characterId) = 0;
  // The last successful rename: the character id and its new name; false when none.
  virtual bool RenameResult(uint32_t* characterId, std::string* name) = 0;
  // The selected slot number (page x 15 + slot) of the pending character record.
  virtual int SelectedSlot() = 0;
  virtual void SetSelectedSlot(int slot) = 0;
  // The pending character record (175 bytes) that the login mode's make
  // request sends.
  virtual void SetPendingRecord(const uint8_t* record) = 0;
  // Whether a name holds none of the manner filter's forbidden words.
  virtual bool IsCleanName(const std::string& name) = 0;
  // Adds an entry ('-' move, '.' move here, '/' rename) to the slot menu; the
  // first entry of a click opens a new menu.
  virtual void ShowSlotMenu(char entry, bool reuse) = 0;
  // The chosen character's name and sex into the client state.
  virtual void SetCharacter(const std::string& name, int32_t sex) = 0;
  virtual std::string JobName(int32_t job, int32_t sex) = 0;
  // The Doram race flag (the external settings' "MakeableRace"): while it is
  // off the creation window offers only humans.
  virtual bool DoramRaceEnabled() = 0;
  // The hair style the head path builder settles on for a job and sex (it
  // turns a style without a head into its default one).
  virtual int32_t HeadStyle(int32_t job, int32_t sex, int32_t style) = 0;
  // The motion count of the character's body action (0: unknown).
  virtual int MotionCount(const WindowCharacterLook& look) = 0;
  // Draws a dressed character with its feet at (x, y) of the window: mode 1
  // queues sprite quads over the window, 0 paints into its surface.
  virtual void DrawCharacter(UIWindow& window, const WindowCharacterLook& look, int x, int y, int mode) = 0;

 private:
};

}  // namespace ui
