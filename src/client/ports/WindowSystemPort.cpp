/*
 * Connects the modes and the shell to the window manager, which may not exist yet; calls made
 * without it do nothing or give a neutral answer. The modes' two balloons are windows that the
 * manager can delete on its own, so ModeBalloon keeps an address and a serial and checks both
 * through Window() before it touches one. Input and frame processing also serve the browsers,
 * which do not depend on the manager.
 */
#include "client/ports/WindowSystemPort.h"

#include <cstdio>

#include "platform/text/LogText.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/ime/UIImeWnds.h"
#include "ui/macro/UIMacroDetectorWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"

// The text travels as an integer, and ClientWindowSystem::SendWindowMgrMsg() casts it back to a
// pointer, so it must stay valid throughout the call.
void WindowManagerChat::PrintChatLine(const char* text, uint32_t colour) {
  windows_.SendWindowMgrMsg(1, reinterpret_cast<intptr_t>(text), static_cast<intptr_t>(colour));
}

void WindowManagerChat::RaiseChatWindow() { windows_.SendWindowMgrMsg(3, 0, 0); }

// --- the modes' balloons ---

// A top-level window of the manager at that address is a live object; its
// serial tells whether it is still the balloon made here.
UIWindow* ModeBalloon::Window() const {
  // IsTopLevel() has to come before GetSerial(), because window_ may point to a window already
  // freed. If a balloon with serial 7 is gone and a window with serial 9 now lies at its address,
  // the first test passes, but 9 differs from 7 and the result is null.
  if (!window_ || !manager_ || !manager_->IsTopLevel(window_)) return nullptr;
  return window_->GetSerial() == serial_ ? window_ : nullptr;
}

// Stores the manager and the size first: Window() needs the manager, and BringToTop() uses the
// size to make a lost balloon again. A balloon that is still alive is kept as it is and not
// resized.
bool ModeBalloon::Make(UIWindowMgr& manager, int width, int height) {
  manager_ = &manager;
  width_ = width;
  height_ = height;
  if (Window()) return true;
  if (kind_ == Kind::Text)
    window_ = new UITransBalloonText();
  else
    window_ = new UIIMGBalloon();
  window_->Create(width, height);
  manager.AddWindow(window_);
  // Window() accepts the new balloon only from here on; until then serial_ is that of the one
  // before.
  serial_ = window_->GetSerial();
  return true;
}

// A balloon that has to be made again is a new window without the text or picture set earlier, so
// the caller must set them again.
void ModeBalloon::BringToTop(UIWindowMgr& manager) {
  if (Window())
    manager.BringToTop(window_);
  else
    Make(manager, width_, height_);
}

// The manager deletes the window later, but the pointer is dropped now. The next Make() therefore
// builds a new balloon even while the old one still waits to be deleted.
void ModeBalloon::PostDelete() {
  if (UIWindow* window = Window()) manager_->PostDeleteWindow(window);
  window_ = nullptr;
}

int ModeBalloon::Width() {
  UIWindow* window = Window();
  return window ? window->GetWidth() : 0;
}

int ModeBalloon::Height() {
  UIWindow* window = Window();
  return window ? window->GetHeight() : 0;
}

// 1 tells that the balloon was there to be moved, 0 that it is gone.
int ModeBalloon::Move(int x, int y) {
  UIWindow* window = Window();
  if (!window) return 0;
  window->Move(x, y);
  return 1;
}

void ModeBalloon::SetBalloon(uint8_t style, const std::string& text, int maxLineBytes, uint32_t textColor,
                             uint32_t secondColor, uint32_t fillColor) {
  // The cast gives null both for a balloon that is gone and for one of the picture kind, so either
  // way the call does nothing.
  auto* balloon = dynamic_cast<UITransBalloonText*>(Window());
  if (!balloon) return;
  balloon->markup = style;
  balloon->SetText(text, maxLineBytes);
  balloon->textColour = textColor;
  balloon->shadowColour = secondColor;
  balloon->SetFillColor(fillColor);
  balloon->Invalidate();
}

void ModeBalloon::SetBitmapName(const std::string& name) {
  auto* balloon = dynamic_cast<UIIMGBalloon*>(Window());
  if (!balloon) return;
  balloon->pictureName = name;
  balloon->Invalidate();
}

// The result points to a member, so the caller must not delete it, and each successful call gives
// the same balloon. The 8 by 8 size applies only when a window is really made.
ModeWindow* ClientWindowSystem::MakeTextBalloon() {
  if (!manager_ || !textBalloon_.Make(*manager_, 8, 8)) return nullptr;
  return &textBalloon_;
}

// For a picture balloon already up at 100 by 50, a call with 200 by 80 leaves it at 100 by 50 and
// only stores the new size for the next time it is made.
ModeWindow* ClientWindowSystem::MakePictureBalloon(int width, int height) {
  if (!manager_ || !pictureBalloon_.Make(*manager_, width, height)) return nullptr;
  return &pictureBalloon_;
}

void ClientWindowSystem::BringToTop(ModeWindow* window) {
  // The cast is unchecked: the pointer must be one that MakeTextBalloon() or MakePictureBalloon()
  // returned.
  if (manager_ && window) static_cast<ModeBalloon*>(window)->BringToTop(*manager_);
}

void ClientWindowSystem::PostDeleteWindow(ModeWindow* window) {
  if (window) static_cast<ModeBalloon*>(window)->PostDelete();
}

void ClientWindowSystem::DrawBitmap(int x, int y, const std::string& name) {
  if (manager_) manager_->DrawBitmapAt(x, y, name);
}

// Acts only on the edit that has the focus: the chat line is emptied, while the whisper name is
// set again to the text it already has.
void ClientWindowSystem::ResetChatInput() {
  if (!manager_) return;
  auto* chat = dynamic_cast<UINewChatWnd*>(manager_->GetWindow(WindowId::Chat));
  if (!chat) return;
  UIWindow* focus = manager_->GetFocusEdit();
  if (!focus) return;
  if (focus == chat->ChatEdit()) {
    chat->ChatEdit()->SetText("");
  } else if (focus == chat->WhisperEdit()) {
    // The name is copied first, because SetText() on the same edit could change the buffer that
    // GetText() points into.
    const char* text = chat->WhisperEdit()->GetText();
    const std::string name = text ? text : "";
    chat->WhisperEdit()->SetText(name);
  }
}

int ClientWindowSystem::ProcessInput(const CMouse& mouse) {
  // Browsers whose close was queued in the frame before go first.
  if (browsers_) browsers_->Sweep();
  return manager_ ? manager_->ProcessInput(mouse) : 0;
}

// Without a manager the browsers are still processed, with a screen size of 0 by 0.
void ClientWindowSystem::OnProcess() {
  if (manager_) manager_->OnProcess();
  // Then the browsers, with their pages' window system.
  if (browsers_) browsers_->OnProcess(manager_ ? manager_->ScreenWidth() : 0, manager_ ? manager_->ScreenHeight() : 0);
}

void ClientWindowSystem::DrawGameGradeNotice(const CMouse& mouse) {
  if (manager_) manager_->DrawGameGradeNotice(mouse);
}

void ClientWindowSystem::DrawLoginFooterText() {
  if (manager_) manager_->DrawLoginFooterText();
}

void ClientWindowSystem::RenderWallpaper() {
  if (manager_) manager_->RenderWallpaper();
}

void ClientWindowSystem::RenderWindows() {
  if (manager_) manager_->Render();
}

void ClientWindowSystem::SetScreenSize(int width, int height) {
  if (manager_) manager_->SetScreenSize(width, height);
}

// Needs both the manager and the settings store. ReadLayout() returns a text about what it
// refused, which goes to stderr; an empty one means there is nothing to report.
void ClientWindowSystem::ReadWindowLayout() {
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  if (!manager_ || !settings) return;
  const std::string refused = manager_->ReadLayout(*settings, ProgramRegistryKey());
  if (!refused.empty()) std::fprintf(stderr, "%s\n", platform::LogText(refused).c_str());
}

void ClientWindowSystem::WriteWindowLayout() {
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  if (manager_ && settings) manager_->WriteLayout(*settings, ProgramRegistryKey());
}

void ClientWindowSystem::RemoveAllWindows() {
  if (!manager_) return;
  manager_->FreeWallpaper();
  manager_->RemoveAllWindows();
}

bool ClientWindowSystem::OnKeyInput(uint32_t key, intptr_t lParam, bool firstPress) {
  return manager_ && manager_->OnKeyInput(key, lParam, firstPress);
}

// True without a manager, unlike the other yes-or-no answers of this class, which are then false.
bool ClientWindowSystem::KeyPassOn() { return !manager_ || manager_->KeysToEdit(); }

bool ClientWindowSystem::IsVideoWindowOpen() { return manager_ && manager_->GetWindow(WindowId::Video); }

void ClientWindowSystem::SendVideoWindowKey(uint32_t key) {
  if (UIWindow* video = manager_ ? manager_->GetWindow(WindowId::Video) : nullptr)
    video->SendMsg(nullptr, WindowMsg::VideoKey, key);
}

bool ClientWindowSystem::IsFocusOnMacroAnswer() {
  auto* detector = manager_ ? dynamic_cast<UIMacroDetectorWnd*>(manager_->GetWindow(WindowId::MacroDetector)) : nullptr;
  // The answer field is tested for null before the comparison; otherwise a missing field and a
  // missing focus, both null, would count as a match.
  return detector && detector->AnswerField() && manager_->GetFocusEdit() == detector->AnswerField();
}

// -1 means that no edit has the focus, so the key went nowhere; other results come from the edit
// itself.
int ClientWindowSystem::SendFocusEditKey(uint32_t key, intptr_t lParam) {
  UIWindow* focus = manager_ ? manager_->GetFocusEdit() : nullptr;
  if (!focus) return -1;
  return int(focus->SendMsg(nullptr, WindowMsg::KeyInput, key, lParam));
}

// Texts beyond the slots of the message are left out, and unused slots keep their initial value.
// The record must hold four numbers. The window receives the address of a local, which is valid
// only until SendMsg() returns.
void ClientWindowSystem::ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) {
  ui::CandidateMsg shown;
  for (size_t i = 0; i < page.size() && i < shown.texts.size(); ++i) shown.texts[i] = page[i];
  shown.page = {record[0], record[1], record[2], record[3]};
  if (UIWindow* candidate = manager_ ? manager_->MakeWindow(WindowId::Candidate) : nullptr)
    candidate->SendMsg(nullptr, WindowMsg::CandidateText, reinterpret_cast<intptr_t>(&shown));
}


void ClientWindowSystem::DeleteCandidateWindow() {
  if (manager_) manager_->DeleteWindow(WindowId::Candidate);
}

void ClientWindowSystem::ShowKeyStrokeWindow() {
  if (UIWindow* keyStroke = manager_ ? manager_->MakeWindow(WindowId::KeyStroke) : nullptr) keyStroke->Invalidate();
}

void ClientWindowSystem::DeleteKeyStrokeWindow() {
  if (manager_) manager_->DeleteWindow(WindowId::KeyStroke);
}

// For the other messages the first argument becomes a text pointer, so it must be 0 or the address
// of a real text. Message 15 is dropped, since its number would be taken for an address.
void ClientWindowSystem::SendWindowMgrMsg(int message, intptr_t a, intptr_t b) {
  // Message 15 (the cursor changed) carries a number, not a text.
  if (manager_ && message != 15) manager_->SendMsg(static_cast<WindowMgrMsg>(message), reinterpret_cast<const char*>(a), b);
}

bool ClientWindowSystem::IsWindowMgrHolding() { return manager_ && manager_->holdFlag != 0; }
