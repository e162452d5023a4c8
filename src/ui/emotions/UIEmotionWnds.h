#pragma once
// The emotion list (window 87): a paged grid of animated emote icons; a click
// copies the emote's chat command into the chat input (or into the focused
// macro edit of window 86), a double click performs the emote. The chat
// macro window (86) edits the ten macros of Alt+1 ... Alt+0 and saves them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIEditCtrl2;
class UISpriteButton;
class UIStaticText;
class UITextButton;
class WindowRegistry;

namespace ui {

// The emotion scripts and the client state's ten chat macros.
class EmotionFacts : public WindowPort {
 public:
  virtual int EmotionCount() = 0;
  // The emote's action in the emotion sprite (negative: none).
  virtual int EmotionAction(int index) = 0;
  // The emote's chat command (empty when the script fails).
  virtual std::string EmotionMsg(int index) = 0;
  virtual void RequestEmotion(int index) = 0;
  virtual std::string Macro(int n) = 0;
  virtual void SetMacro(int n, const std::string& text) = 0;
  // The hot-key label of macro n (empty: "Alt + n").
  virtual std::string MacroKeyLabel(int n) = 0;
};

}  // namespace ui

class UIEmotionListWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EmotionList;
  // The scripts' count is data: the list keeps at most kMaxEmotes buttons.
  static constexpr int kMaxEmotes = 1000;
  static constexpr int kPerPage = 30, kCell = 47, kLeft = 11, kTop = 28, kEmote = 278, kPrevious = 311,
                       kNext = 312, kClose = 196;

  explicit UIEmotionListWnd(ui::EmotionFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void Layout();
  // ---- read by tests and scenes ----
  int Page() const { return page_; }
  int PageCount() const { return (count_ + kPerPage - 1) / kPerPage; }
  int Hovered() const { return hovered_; }
  const UITextButton* PreviousButton() const { return previous_; }
  const UITextButton* NextButton() const { return next_; }
  const std::vector<UISpriteButton*>& Emotes() const { return emotes_; }

 private:
  int Columns() const { return std::max(1, (GetWidth() - kLeft) / kCell); }
  int EmoteIndex() const { return hovered_ + (page_ - 1) * kPerPage; }
  bool HoveredEmote() const { return hovered_ >= 0 && EmoteIndex() < count_; }

  ui::EmotionFacts* facts_;
  int count_ = 0;
  int page_ = 1;
  int hovered_ = -1;
  std::vector<UISpriteButton*> emotes_;
  UITextButton* previous_ = nullptr;
  UITextButton* next_ = nullptr;
  LayoutRecord* layout_ = nullptr;
};

class UIEmotionWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Emotion;
  static constexpr int kMacros = 10, kView = 278, kClose = 196, kMaxLength = 50;

  explicit UIEmotionWnd(ui::EmotionFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // The place goes into the layout record, the macros to the client state and the registry.
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Row -1: the edit that has the keyboard focus (nothing when none has it).
  void InsertMacroText(const std::string& text, int row);
  void SaveMacros();
  UIEditCtrl2* Edit(int row) const { return row >= 0 && row < kMacros ? edits_[size_t(row)] : nullptr; }
  const UIStaticText* Label(int row) const { return row >= 0 && row < kMacros ? labels_[size_t(row)] : nullptr; }

 private:
  ui::EmotionFacts* facts_;
  std::array<UIEditCtrl2*, kMacros> edits_{};
  std::array<UIStaticText*, kMacros> labels_{};
  LayoutRecord* layout_ = nullptr;
};

void RegisterEmotionWindows(WindowRegistry& registry, ui::EmotionFacts* facts);
