#pragma once
// The character creation window (window 278): sex, one of the hair styles and
// hair colours, a live preview that turns, and the name with its checks. The
// new character goes into the pending character record and the login mode
// is asked to make it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/login/LoginRoadPorts.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIBmpRadioBtn;
class UIDescriptRace;
class UIEditCtrl;
class UIEditCtrl2;
class WindowRegistry;

// One hair-style choice: its picture shows the style of its index for the
// sex; a selected button shows the selection look.
// The picture inside a hair-style button: every mouse event goes to the
// button with the same point, so hovering or clicking the picture is
// hovering or clicking the button.
class UIHairBitmap : public UIBitmapButton {
 public:
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseOut(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
};

class UIHairStyleButton : public UIBitmapButton {
 public:
  UIHairStyleButton(int index, int sex) : index_(index), sex_(sex) {}
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int Index() const { return index_; }
  bool Selected() const { return selected_ != 0; }
  void SetSex(int sex) { sex_ = sex; }
  void SetRace(int race) { race_ = race; }
  UIHairBitmap* Picture() const { return picture_; }

 private:
  int index_;
  int sex_;
  int race_ = 0;
  UIHairBitmap* picture_ = nullptr;
  uint8_t selected_ = 0;
};

class UINewMakeCharWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NewMakeCharacter;
  static constexpr int kHumanStyles = 23, kDoramStyles = 6;

  explicit UINewMakeCharWnd(ui::LoginRoadFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The name check and submission.
  void Submit();
  const std::array<uint8_t, 175>& NewRecord() const { return record_; }
  int HairStyle() const;
  int HairColour() const;
  int Sex() const { return record_[174]; }
  int ActIndex() const { return act_; }
  UIEditCtrl2* NameField() const { return name_; }
  UIHairStyleButton* StyleButton(int i) const { return styles_[size_t(i)]; }
  UIBmpRadioBtn* ColourButton(int i) const { return colours_[size_t(i)]; }
  UIDescriptRace* RaceButton(int i) const { return races_[size_t(i)]; }
  int Race() const { return race_; }
  int Job() const { return int16_t(record_[84] | record_[85] << 8); }

 private:
  void SetI16(size_t at, int v);
  void ChooseStyle(int index);
  void ChooseColour(int index);
  void ChooseSex(int sex);
  void ChooseRace(int race);
  bool DoramOffered() const { return facts_ && facts_->DoramRaceEnabled(); }
  void SetSexLooks();

  ui::LoginRoadFacts* facts_;
  std::array<uint8_t, 175> record_{};
  UIEditCtrl2* name_ = nullptr;
  std::array<UIHairStyleButton*, 24> styles_{};
  std::array<UIBmpRadioBtn*, 9> colours_{};
  std::array<UIDescriptRace*, 2> races_{};
  UIBitmapButton* male_ = nullptr;
  UIBitmapButton* female_ = nullptr;
  int race_ = 0;
  int act_ = 0;
  uint32_t created_ = 0;
};

// The record a creation window starts from (both windows): the stats and hair
// the login mode hands over (mode message 10016; 5s, hair colour 0, style 1
// without it), hair colour 0, 100 in the four stat-point bytes, levels 1, job 0,
// the chosen slot and the account's sex (style 13 becomes 14 for sex 1).
void StartNewCharacterRecord(std::array<uint8_t, 175>& record, const ui::WindowContext* context,
                             ui::LoginRoadFacts* facts);

// The preview of the character being made (both windows): its sex, job, hair
// and hair colour from the record, in the window's action since it was made,
// with the layer-order offsets.
ui::WindowCharacterLook NewCharacterLook(const std::array<uint8_t, 175>& record, int action, uint32_t startTime);

// The name check and submission of a new character (both creation windows):
// refusals show their message boxes; a good name goes into the record, the
// pending record and mode message 10005, and the window closes; the name and
// inputs go to the login mode (10015, 10017) unless the check stopped first.
// The older window tests the link tags first (emptying the field) and still
// hands a too-short name to the login mode.
void SubmitNewCharacter(UIWindow& window, UIEditCtrl& nameField, std::array<uint8_t, 175>& record,
                        ui::LoginRoadFacts* facts, bool older);

void RegisterMakeCharWindow(WindowRegistry& registry, ui::LoginRoadFacts* facts);
