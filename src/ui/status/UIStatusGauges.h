#pragma once
// The status gauges shared by the status windows: the HP/SP bar pair drawn
// from pictures (UIHpSpGage), the gauge that follows the player's character
// (UIPlayerHpSpGage), the experience bar window (id 349), the job icon and the
// weight label of the basic information window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls/UIStatics.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/status/StatusWindowPorts.h"

using StatusValueSource = std::function<int64_t()>;

// One picture a gauge draws: the art, where, and the size it is scaled to.
struct GaugeDraw {
  std::string art;
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GaugeDraw&) const = default;
};

class UIHpSpGage : public UIWindow {
 public:
  bool AcceptsMouse() override { return false; }
  void OnDraw() override;

  void SetBackgroundArt(std::string name) { background_ = std::move(name); }
  void SetHpArt(std::string normal, std::string low, std::string lowCap) {
    hpNormal_ = std::move(normal), hpLow_ = std::move(low), hpCap_ = std::move(lowCap);
  }
  void SetSpArt(std::string normal, std::string cap) { spNormal_ = std::move(normal), spCap_ = std::move(cap); }

  double HpRatio() const { return Ratio(hp, hpMax); }
  double SpRatio() const { return Ratio(sp, spMax); }
  std::string HpText() const { return Text(hp); }
  std::string MaxHpText() const { return Text(hpMax); }
  std::string SpText() const { return Text(sp); }
  std::string MaxSpText() const { return Text(spMax); }

  // The pictures the gauge draws now, in order, with a function that gives a
  // picture's size (false when it cannot be loaded).
  std::vector<GaugeDraw> Plan(const std::function<bool(const std::string&, int*, int*)>& size) const;

  StatusValueSource hp, hpMax, sp, spMax;
  int32_t hpX = 0, hpY = 0, spX = 0, spY = 0;

 private:
  static double Ratio(const StatusValueSource& value, const StatusValueSource& max);
  static std::string Text(const StatusValueSource& value) { return value ? std::to_string(value()) : "0"; }

  std::string background_, hpNormal_, hpLow_, hpCap_, spNormal_, spCap_;
};

// The gauge under the player's character: a 62 x 22 window without an id
// that the game mode places every frame.
class UIPlayerHpSpGage : public UIWindow {
 public:
  bool AcceptsMouse() override { return false; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetHpSource(StatusValueSource value, StatusValueSource max);
  void SetSpSource(StatusValueSource value, StatusValueSource max);
  UIHpSpGage* Gauge() const { return gauge_; }

 private:
  UIHpSpGage* gauge_ = nullptr;
};

// The experience bar (id 349): base experience growing left from the centre,
// job experience right, the two levels.
class UIExpBar : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ExpBar;
  explicit UIExpBar(ui::StatusWindowData& data) : data_(data) {}
  bool IsClickThrough() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override { (void)x, (void)y; }
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  double BaseExpRatio() const;
  double JobExpRatio() const;
  // The percentage text of a ratio, truncated to tenths.
  static std::string PercentText(double ratio);
  UIStaticText* BaseLevelLabel() const { return baseLevel_; }
  UIStaticText* JobLevelLabel() const { return jobLevel_; }

 private:
  void FitLevelLabel(UIStaticText& label);

  ui::StatusWindowData& data_;
  UIStaticText* baseLevel_ = nullptr;
  UIStaticText* jobLevel_ = nullptr;
};

// The 52 x 52 job picture (the death picture while the player lies dead).
class UIJobIcon : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  std::function<bool()> dead;
  std::function<int32_t()> job;
  std::function<std::string()> jobName;
};

// The weight label: its hover shows the weight percentage in a balloon at
// the label's (0, -18).
class UIWeightText : public UIStaticText2 {
 public:
  void OnMouseHover(int x, int y) override;
};
// The balloon text of the weight label: "Weight %d%%" of the client state's
// weight percentage.
std::string WeightTipText(const UIWindow& window);
