#pragma once
// The windows in which the server offers a list and the player picks one
// entry: items to identify (73), equipment to put a card into (74), pet eggs
// to hatch (90), items to make (94) and skills to cast (99). They share the
// list, its scroll bar, the selection and the OK and Cancel buttons, and
// differ in their title, their entries and what OK and Cancel send. The cart
// choice (95) is a grid of cart pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/skills/SkillWindowPorts.h"

class LayoutRecord;
class UIBitmapButton;
class UIScrollBar;
class WindowRegistry;

// A button of the skill windows from its three looks "<stem>.bmp",
// "<stem>_a.bmp" and "<stem>_b.bmp" in the interface folder, sized to them.
UIBitmapButton* StemButton(UIFrameWnd& frame, int id, int x, int y, const std::string& stem);

class UIListPickWnd : public UIFrameWnd {
 public:
  static constexpr int kOk = 179, kCancel = 180;
  static constexpr int kRowHeight = 32, kListTop = 34;

  UIListPickWnd(ui::SkillTreeData& data, int windowId) : data_(data), windowId_(windowId) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnWheel(int delta) override;
  // 75 empties, 31 appends an entry, 60 updates the scroll, 7 (delta) / 9 /
  // 10 scroll and answer the change, 6 with 179 / 180 answers.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Selected() const { return selected_; }
  int FirstRow() const { return firstRow_; }
  virtual int Count() const = 0;

 protected:
  virtual void Clear() = 0;
  virtual void Append(intptr_t a1, intptr_t a2) = 0;
  virtual std::string Title() = 0;
  virtual void DrawEntry(int at, int y) = 0;
  // OK (true) or Cancel (false); the replay has taken the press already.
  virtual void Answer(bool ok) = 0;
  // Whether a replay being played back chooses the entry (the pressed
  // message's value).
  virtual bool SelectionFromReplay() const { return true; }
  void Close();
  bool SelectionNamesEntry() const { return selected_ >= 0 && selected_ < Count(); }
  // Draws an item entry: icon, name and refine grade.
  void DrawItem(const ITEM_INSTANCE& item, int y);

  ui::SkillTreeData& data_;
  const int windowId_;
  int selected_ = -1;

 private:
  void UpdateScroll();
  int RowAt(int x, int y) const;

  UIScrollBar* scroll_ = nullptr;
  int firstRow_ = 0;
  const int rows_ = 4;
  bool scrollable_ = false;
};

// 73, 74 and 90: entries are the inventory's items by index.
class UIItemIdentifyWnd : public UIListPickWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemIdentify;
  explicit UIItemIdentifyWnd(ui::SkillTreeData& data, int windowId = kWindowId) : UIListPickWnd(data, windowId) {}
  void StoreLayout() override;
  // Also 34 (layout record, 73 and 74).
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;
  int Count() const override { return int(items_.size()); }
  const std::vector<ITEM_INSTANCE>& Items() const { return items_; }

 protected:
  void Clear() override { items_.clear(); }
  void Append(intptr_t a1, intptr_t a2) override;
  std::string Title() override;
  void DrawEntry(int at, int y) override;
  void Answer(bool ok) override;
  // The replay record of the list: begin, list, end tags and the list id.
  struct ReplayTags {
    uint16_t begin, end, list, packet;
  };
  virtual ReplayTags Tags() const { return {22300, 22301, 22303, 0x0177}; }

  std::vector<ITEM_INSTANCE> items_;
  LayoutRecord* layout_ = nullptr;
};

class UIItemCompositionWnd : public UIItemIdentifyWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemComposition;
  explicit UIItemCompositionWnd(ui::SkillTreeData& data) : UIItemIdentifyWnd(data, kWindowId) {}
  // Also 77 (the card's inventory index): sets the title.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  std::string Title() override;
  void Answer(bool ok) override;
  ReplayTags Tags() const override { return {22350, 22351, 22353, 0x017B}; }

 private:
  int32_t card_ = -1;
  std::string title_;
};

class UIPetEggListWnd : public UIItemIdentifyWnd {
 public:
  static constexpr int kWindowId = WindowId::PetEggList;
  explicit UIPetEggListWnd(ui::SkillTreeData& data) : UIItemIdentifyWnd(data, kWindowId) {}

 protected:
  std::string Title() override;
  void Answer(bool ok) override;
};

// 94: entries are item ids; the list kind picks the answer.
class UIMakingArrowListWnd : public UIListPickWnd {
 public:
  static constexpr int kWindowId = WindowId::MakingArrowList;
  explicit UIMakingArrowListWnd(ui::SkillTreeData& data) : UIListPickWnd(data, kWindowId) {}
  // 31 takes a pointer to a 32-bit item id; 34 (kind) stores the list kind;
  // 123 plays a recorded list back.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;
  int Count() const override { return int(items_.size()); }
  int32_t Kind() const { return kind_; }
  const std::vector<ITEM_INSTANCE>& Items() const { return items_; }

 protected:
  void Clear() override { items_.clear(); }
  void Append(intptr_t a1, intptr_t a2) override;
  std::string Title() override { return "LIST"; }
  void DrawEntry(int at, int y) override { DrawItem(items_[size_t(at)], y); }
  void Answer(bool ok) override;

 private:
  std::vector<ITEM_INSTANCE> items_;
  int32_t kind_ = 0;
};

// 99: entries are skill ids; a reason value picks the answer.
class UISpellListWnd : public UIListPickWnd {
 public:
  static constexpr int kWindowId = WindowId::SpellList;
  explicit UISpellListWnd(ui::SkillTreeData& data) : UIListPickWnd(data, kWindowId) {}
  // Also 27 (reason) stores the reason value.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;
  int Count() const override { return int(skills_.size()); }
  const std::vector<int32_t>& Skills() const { return skills_; }

 protected:
  void Clear() override { skills_.clear(); }
  void Append(intptr_t a1, intptr_t) override { skills_.push_back(int32_t(a1)); }
  std::string Title() override;
  void DrawEntry(int at, int y) override;
  void Answer(bool ok) override;
  bool SelectionFromReplay() const override { return false; }

 private:
  std::vector<int32_t> skills_;
  uint16_t reason_ = 0;
};

// The number of cart styles a base level offers (0-9).
int CartStyleCount(int32_t baseLevel);
// The sprite name of a cart style (empty outside 0-11).
std::string CartSpriteName(int type);

class UISelectCartWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SelectCart;
  static constexpr int kClose = 196, kFirstCart = 9000;
  explicit UISelectCartWnd(ui::SkillTreeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // 34 (byte list, count, value): the styles offered; 6 with 196 closes, with
  // a cart button answers and closes.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  int ButtonCount() const { return buttons_; }

 private:
  void Rebuild(const std::vector<int>& types);
  void AddCartButton(int index, int type);

  ui::SkillTreeData& data_;
  int buttons_ = 0;
  int32_t value_ = 0;
};

void RegisterListPickWindows(WindowRegistry& registry, ui::SkillTreeData* data);
