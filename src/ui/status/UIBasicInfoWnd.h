#pragma once
// The basic information window (id 0): the player's name, job, levels, HP and
// SP, experience, weight and money, in two looks: the edition look (a
// 237 x 63 panel with the job icon and the HP/SP gauge) and the classic look
// (a 220-wide panel, full 220 x 134 or compact 220 x 55, with the menu bar
// hanging below it).
#include <cstdint>
#include <string>

#include "ui/controls/UIGauges.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/status/StatusWindowPorts.h"
#include "ui/status/UIStatusGauges.h"

class LayoutRecord;
class UIBitmapButton;

class UIBasicInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::BasicInfo;
  static constexpr int kToggle = 197;
  static constexpr int kWeightLineY = 114;

  // The texts a refresh sets, with the places that depend on them.
  struct Texts {
    std::string line1, line2;  // the compact lines
    std::string name, jobName, baseLevel, jobLevel, hpPercent, spPercent;
    std::string weight, money;
    int weightX = 0, moneyX = 0, textSize = 14;
    bool weightRed = false;
    std::string editionName;
    std::string hp, hpMax, hpEditionPercent, sp, spMax, spEditionPercent;
    int hpX = 0, spX = 0, hpPercentX = 0, spPercentX = 0;
    bool baseBar = true, jobBar = true;  // the classic experience bars shown
  };

  explicit UIBasicInfoWnd(ui::StatusWindowData& data) : data_(data) {}

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  // Over the weight line of the full classic look: the weight percentage.
  void OnMouseHover(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  bool EditionLook() const;
  const Texts& Shown() const { return texts_; }

 private:
  void Layout();
  void RefreshTexts();
  void FollowMenuBar();
  void DrawClassic();
  void DrawEdition();

  class EditionNumbers;

  ui::StatusWindowData& data_;
  LayoutRecord* record_ = nullptr;
  EditionNumbers* numbers_ = nullptr;
  uint8_t full_ = 1;
  UIBitmapButton* mini_ = nullptr;
  UIHpSpGage* gauge_ = nullptr;
  UIJobIcon* jobIcon_ = nullptr;
  // The classic look's HP and SP bars and experience bars.
  UIBarGraphPlayer* hpBar_ = nullptr;
  UIBarGraphPlayer* spBar_ = nullptr;
  UIINT64BarGraph* baseExpBar_ = nullptr;
  UIINT64BarGraph* jobExpBar_ = nullptr;
  Texts texts_;
};
