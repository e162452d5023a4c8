#pragma once
// The list box of the navigation windows: a text list whose rows carry an
// icon kind (map, NPC, monster, route start, route link, target) drawn
// before the text. A press on a row chooses it and tells the parent. Its
// vertical bar is the navigation art's thin bar, and a wheel step moves six
// rows.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"

class UIListBox_NaviSearch : public UIListBox {
 public:
  void OnCreate(int width, int height) override;
  void Resize(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override { (void)x, (void)y; }
  void ClearItems() override;
  void AddRow(int kind, const std::string& text);
  const std::vector<int32_t>& Kinds() const { return kinds_; }
  // The icon of a row kind ("" for none).
  static std::string IconOf(int kind);

 private:
  std::vector<int32_t> kinds_;
};
