#pragma once
// A strip of tabs drawn with colour fills and one-pixel borders with cut
// corners, in a row (kinds 1 and 3: open at the bottom / top) or a column
// (kinds 0 and 2: open on the right / left). Adjacent tabs share a pixel.
// The control sizes itself to its tabs and reports to its parent: 22 the
// chosen tab, 116 at every redraw (all 0) and after a rename (text, tab,
// former width), 117 a drag that started on a tab. Captions are cut to the
// room the parent gives each tab; a cut caption keeps its full text as tool
// tip. Row strips may rename a tab in place through a hidden edit.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIWindow.h"

class UIEditCtrl2;

class UITabControl : public UIWindow {
 public:
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  using UIWindow::Create;
  // Stores the settings (fill and border colours of 0 take their defaults),
  // removes every tab, lays the control out and builds the rename edit.
  void Create(int kind, int depth, int margin, int equalSize, bool noFill, bool rename, uint32_t selectedFill,
              uint32_t normalFill, uint32_t selectedBorder, uint32_t normalBorder, uint32_t selectedText,
              uint32_t normalText);
  void AddTab(const std::string& caption, const std::string& toolTip);
  void RemoveTab(int index);
  void ClearTabs();
  void SelectTab(int index);
  int GetTabCount() const { return int(captions_.size()); }
  int GetSelected() const { return selected_; }
  int GetTabOffset(int index) const;
  // The tab under a point (only the coordinate along the strip counts).
  int TabAt(int x, int y) const;
  void SetTabNew(int index, bool flag);
  void SetTabColour(int index, int32_t colour);
  void UpdateTabSizes();
  void Relayout();
  void HideRenameEdit();

  const std::string& Caption(int index) const { return captions_[size_t(index)]; }
  const std::string& ToolTip(int index) const { return toolTips_[size_t(index)]; }
  int TabSize(int index) const { return sizes_[size_t(index)]; }
  UIEditCtrl2* RenameEdit() const { return edit_; }
  bool IsRowKind() const { return kind == 1 || kind == 3; }

  int32_t kind = 1;
  int32_t depth = 20;
  int32_t margin = 0;
  int32_t equalSize = 0;
  uint32_t selectedFill = 0xFFFFFF, normalFill = 0xFFFFFF;
  uint32_t selectedBorder = 0xC3C3C3, normalBorder = 0xC3C3C3;
  uint32_t selectedText = 0, normalText = 0;
  uint8_t renameFlag = 0;
  uint8_t noFill = 0;
  int32_t lastDragX = 0, lastDragY = 0;
  int32_t fontSize = 12;

 private:
  // The caption's extent along the strip at the control's font size.
  int CaptionExtent(const std::string& caption) const;
  void FillTab(int x, int y, int w, int h, int index, uint32_t stateColour);
  void DrawTabBorder(int x, int y, int w, int h, uint32_t colour);
  void DrawRowTab(int index);
  void DrawColumnTab(int index);
  // The selection change of a press and of SelectTab.
  void ChooseTab(int index);
  bool EditShown() const;

  int32_t selected_ = -1;
  std::vector<std::string> captions_;
  std::vector<int32_t> colours_;
  std::vector<int32_t> sizes_;
  UIEditCtrl2* edit_ = nullptr;  // child
  std::vector<std::string> toolTips_;
  std::vector<bool> newFlags_;
};
