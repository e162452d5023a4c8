#pragma once
// The character selection window (window 277): 15 slots to a page, each
// showing its character drawn dressed with its name under it, the details of
// the selected character beside the grid, and the buttons to enter the game,
// create, delete or cancel a deletion, move, rename and page. The records
// belong to the login mode: the window asks for each one with mode message 8.
#include <array>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/login/LoginRoadPorts.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIStaticBitmap;
class UIStaticText;
class WindowRegistry;

// The fields of a 175-byte character record the windows read.
struct CharacterSlotRecord {
  static constexpr size_t kSize = 175;
  uint32_t id = 0;
  int64_t baseExp = 0, hp = 0, sp = 0;
  int16_t job = 0, hairStyle = 0, bodyStyle = 0, baseLevel = 0;
  int16_t headLower = 0, headUpper = 0, headMiddle = 0, hairColour = 0, bodyColour = 0;
  std::string name;
  std::array<uint8_t, 6> stats{};
  uint8_t slot = 0;
  std::string map;
  int32_t deleteTime = 0, garment = 0, slotChanges = 0, renames = 0;
  uint8_t sex = 0;
  // Reads the record at the pointer (175 bytes); false for null.
  bool Read(const uint8_t* record);
};

// One character slot of the grid: slot art by kind (0 empty, 1 used), a
// selection frame animated over eight frames, the deletion time of a
// character that waits for deletion.
class UISlotBmpButton : public UIBitmapButton {
 public:
  explicit UISlotBmpButton(int slotIndex, ui::LoginRoadFacts* facts = nullptr)
      : slotIndex_(slotIndex), facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // The character shown; the job icon follows its record (hidden without one).
  void SetCharacterSlot(int slot);
  // The same with the slot's record given (null: none).
  void SetCharacterSlotRecord(int slot, const uint8_t* record);
  UIStaticBitmap* JobIcon() const { return jobIcon_; }
  int SlotIndex() const { return slotIndex_; }
  int Kind() const { return kind_; }
  bool Selected() const { return selected_ != 0; }
  // The frame (0-7) of the selection animation.
  int SelectionFrame() const { return std::min(tick_ / 5, 7); }

 private:
  int slotIndex_;
  ui::LoginRoadFacts* facts_;
  UIStaticBitmap* jobIcon_ = nullptr;
  int kind_ = 0;
  int characterSlot_ = -1;
  int selected_ = 0;
  int tick_ = 0;
};

class UINewSelectCharWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NewSelectCharacter;
  static constexpr int kSlotsPerPage = 15;

  explicit UINewSelectCharWnd(ui::LoginRoadFacts* facts);
  // Reads the records and the remembered slot (a character whose job does
  // not suit its sex ends the program here). The slots, buttons and labels
  // are made when first needed (drawn, sent a message, looked at), from the
  // records as they were here: a selection replaced before it is ever drawn
  // (a state asked for again within a frame) costs the reading only.
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  // Queues the page's characters, then draws the window's picture again
  // only when what it shows has changed since it was last drawn.
  bool Render(bool force) override;
  // The manager asks for this window to be drawn in every frame (for its
  // animations): that happens when what it shows changed (see Render).
  // InvalidateAll still draws it and its tree again.
  void Invalidate() override {}
  void OnLBtnDown(int x, int y) override { (void)x, (void)y; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void ShowButton(int id);
  void HideButton(int id);

  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  int CurrentSlot() const { return current_; }
  int TotalSlots() const { return totalSlots_; }
  bool IsEmptySlot(int slot) const { return slot < 0 || slot >= slotCount_ || empty_[size_t(slot)] != 0; }
  int ActIndex(int slot) const { return slot >= 0 && slot < slotCount_ ? act_[size_t(slot)] : 0; }
  UISlotBmpButton* SlotButton(int i) const {
    EnsureBuilt();
    return slots_[size_t(i)];
  }
  UIButton* Button(int id) const;
  UIStaticText* InfoLabel(int i) const {
    EnsureBuilt();
    return info_[size_t(i)];
  }
  UIStaticText* NameLabel(int i) const {
    EnsureBuilt();
    return names_[size_t(i)];
  }
  // Whether its slots, buttons and labels are made yet.
  bool Built() const { return built_; }
  const std::string& PageText() const;
  int SelectedSlotNumber() const;
  int MoveSource() const { return moveSource_; }

 private:
  bool Record(int slot, CharacterSlotRecord* out) const;
  // The slots, buttons and labels, from the records read when it was made.
  void Build();
  void EnsureBuilt() const {
    if (!built_) const_cast<UINewSelectCharWnd*>(this)->Build();
  }
  const uint8_t* MadeRecord(int slot) const;
  void RefreshSlots();
  void WriteCurrentSlot();
  void SelectSlot(int slot, bool fromClick);
  void OnSlotClick(UIWindow* sender, int kind);
  void OnSlotChosen(int slot);
  void Enter();
  void Close();
  void Delete();
  void ChangePage(int delta);
  void OnKey(WindowMsg message);
  void SetArrowLooks();
  void SetName(int i, const std::string& name);
  void DrawCharacters();
  bool ShownState(std::string& out) const;
  void MarkSelected();
  void SetSlotLook(int i, int kind, bool disabled);
  void SendPacket(const std::vector<uint8_t>& bytes);
  int32_t AccountSex() const;

  ui::LoginRoadFacts* facts_;
  ui::CharacterSlotCounts counts_;
  int page_ = 0, current_ = 0, pageCount_ = 1, slotCount_ = 15, totalSlots_ = 0;
  std::vector<uint8_t> empty_;
  std::vector<int> act_;
  std::map<int, uint32_t> slotToCharacter_;
  std::array<UISlotBmpButton*, kSlotsPerPage> slots_{};
  std::array<UIStaticText*, kSlotsPerPage> names_{};
  std::array<UIStaticText*, 12> info_{};
  std::map<int, UIButton*> buttons_;
  UIStaticText* pageLabel_ = nullptr;
  uint8_t busy_ = 0;
  int moveSource_ = -1;
  uint32_t created_ = 0;
  bool quitting_ = false;
  bool built_ = false;
  int madeWidth_ = 0;
  // The records of every slot as they were when it was made (kSize bytes a
  // slot, empty where a slot had none), which it is built from; the steps
  // its selected slot's animation took before then.
  std::vector<uint8_t> madeRecords_;
  std::vector<uint8_t> madeHas_;
  bool building_ = false;
  int ticksBeforeBuilt_ = 0;
  // What the picture showed when it was last drawn (see ShownState), and the
  // buffer the current state is written into.
  std::string shown_, shownNow_;
};

void RegisterSelectCharWindow(WindowRegistry& registry, ui::LoginRoadFacts* facts);
