#pragma once
// The guild window's position tab (window 62): the guild's positions as a
// table of ranking, title, three rights and the experience pay rate. The
// master edits titles and rates in edit fields and the rights with check
// boxes; each edit is kept per position and all go out with one OK. Others
// see the table read-only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/guild/GuildRecord.h"
#include "ui/guild/GuildPageKit.h"
#include "ui/guild/UIGuildWnd.h"

class UICheckBox;
class UIEditCtrlVarId;
class UIStaticText;

namespace ui::guild {

// A title edit takes 30 characters; the position packet carries a title cut
// to at most 23 bytes, never ending inside a double-byte character.
constexpr size_t kTitleEditChars = 30;
constexpr size_t kTitleBytes = 23;
std::string LimitTitle(const std::string& text);
// A typed pay rate: its decimal value clamped to 0..50; `refused` tells when
// it had to be clamped.
constexpr int32_t kMaxPayRate = 50;
int32_t PayRateOf(const std::string& text, bool* refused);

class UIGuildPositionPage : public GuildTabPage {
 public:
  static constexpr int kWindowId = WindowId::GuildPositionManage;
  static constexpr int kRightBox = 208, kTitleEdit = 270, kRateEdit = 271;
  static constexpr int kRows = 11, kRowHeight = 19;
  static constexpr std::array<int, 6> kColumnWidths = {50, 100, 60, 60, 60, 60};

  explicit UIGuildPositionPage(GuildWindowData& data) : data_(data) {}
  int TabIndex() const override { return 2; }
  void OnCreate(UIGuildWnd& frame) override;
  void OnProcess(UIGuildWnd& frame) override;
  void OnDraw(UIGuildWnd& frame) override;
  void OnLBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnRBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnWheel(UIGuildWnd& frame, int delta) override { scroll_.OnWheel(frame, delta); }
  void OnInvalidate(UIGuildWnd& frame) override;
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                    intptr_t a2) override;

  const std::map<int32_t, state::GuildPosition>& Pending() const { return pending_; }
  int SelectedRow() const { return selectedRow_; }
  const GuildRowScroll& Scroll() const { return scroll_; }
  UIBitmapButton* OkButton() const { return ok_.Button(); }
  UIEditCtrlVarId* TitleEdit(int row) const { return titleEdits_[size_t(row)]; }
  UIEditCtrlVarId* RateEdit(int row) const { return rateEdits_[size_t(row)]; }
  // The check box of a right (0 invite, 1 expel, 2 the third right) in a row.
  UICheckBox* RightBox(int right, int row) const { return rightBoxes_[size_t(right)][size_t(row)]; }
  UIStaticText* TitleText(int row) const { return titleTexts_[size_t(row)]; }
  // The list index under a window point (-1 for none).
  int RowAt(int frameWidth, int x, int y) const;

 private:
  static int ColumnStart(int column);
  void PlaceOk(UIGuildWnd& frame);
  // The position shown in a visible row (null past the list).
  state::GuildPosition* PositionInRow(int row);
  void Edited(UIGuildWnd& frame, const state::GuildPosition& position);
  void RightChanged(UIGuildWnd& frame, UIWindow* sender, intptr_t checked);
  void TitleChanged(UIGuildWnd& frame, UIWindow* sender);
  void RateChanged(UIGuildWnd& frame, UIWindow* sender);
  void SendEdits(UIGuildWnd& frame);
  void DrawRow(UIGuildWnd& frame, const state::GuildPosition& position, int row);

  GuildWindowData& data_;
  std::array<std::array<UICheckBox*, kRows>, 3> rightBoxes_{};
  std::array<UIEditCtrlVarId*, kRows> titleEdits_{}, rateEdits_{};
  std::array<UIStaticText*, kRows> titleTexts_{}, rateTexts_{};
  GuildRowScroll scroll_;
  GuildOkButton ok_;
  std::vector<state::GuildPosition> positions_;
  std::map<int32_t, state::GuildPosition> pending_;
  int selectedRow_ = 0;
  bool drawing_ = false;  // the drawing sets the controls: it takes no focus away
};

std::unique_ptr<GuildTabPage> MakePositionPage(GuildWindowData& data);

}  // namespace ui::guild
