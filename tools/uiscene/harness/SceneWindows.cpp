#include "harness/SceneWindows.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/text/DC.h"
#include "script/MsgStringTable.h"

namespace uiharness {

namespace {

void DrawTitle(UIWindow& window, int x, int y, const std::string& text, uint32_t colour) {
  const ui::WindowContext* context = window.Context();
  if (context && window.GetSurface()) context->text.DrawText(*window.GetSurface(), x, y, text, {0, 12}, colour);
}

}  // namespace

void LoadSceneMessages(MsgStringTable& table, const std::map<int, std::string>& texts) {
  std::string file;
  for (int i = 0; i < kMessageCount; ++i) {
    auto it = texts.find(i);
    file += (it == texts.end() ? std::string("NO MSG") : it->second) + "#\n";
  }
  table.LoadText(file);
}

SyntheticBitmap::SyntheticBitmap(int width, int height, const std::function<uint32_t(int, int)>& pixel, bool alpha) {
  uint32_t* p = AllocatePixels(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
  alpha_ = alpha ? 1 : 0;
}

// --- ProbeWindow ---

ProbeWindow::~ProbeWindow() { Log("Destroyed"); }

void ProbeWindow::Log(const std::string& slot) {
  if (log_) log_->push_back(name_ + "." + slot);
}

void ProbeWindow::Log(const std::string& slot, int x, int y) {
  if (log_) log_->push_back(name_ + "." + slot + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void ProbeWindow::OnDraw() {
  ++draws;
  ClearDC(body);
  DrawBox(0, 0, width_, height_, 0x00404040);
}

void ProbeWindow::OnProcess() {
  if (onProcess) onProcess(*this);
}

void ProbeWindow::OnLBtnDown(int x, int y) {
  Log("LBtnDown", x, y);
  if (takeCaptureOnPress)
    if (UIWindowMgr* m = Manager()) m->SetCapture(this);
}

void ProbeWindow::OnLBtnUp(int x, int y) {
  Log("LBtnUp", x, y);
  if (takeCaptureOnPress)
    if (UIWindowMgr* m = Manager()) m->ReleaseCapture();
  if (onLBtnUp) onLBtnUp(*this);
}

intptr_t ProbeWindow::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  Log("Msg" + std::to_string(MsgNumber(message)), int(a1), int(a2));
  if (onMessage) return onMessage(*this, message, a1, a2);
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- PanelWindow ---

PanelWindow::PanelWindow(std::string text, uint32_t colour, bool renderPrimitives)
    : UIWindow(renderPrimitives), title(std::move(text)), body(colour) {}

void PanelWindow::OnDraw() {
  if (HasRenderPrimitives()) {
    // The look as one solid quad of the body colour.
    uint32_t argb = 0xFF000000u | (body & 0xFF) << 16 | (body & 0xFF00) | ((body >> 16) & 0xFF);
    SetSolidQuad(width_, height_, argb);
    return;
  }
  ClearDC(body);
  FillRect(0, 0, width_, 16, 0x00603010);
  DrawBox(0, 0, width_, height_, 0x00E0E0E0);
  DrawTitle(*this, 4, 2, title, 0x00FFFFFF);
}

void PanelWindow::OnLBtnDown(int x, int y) {
  if (y >= 16) return;
  dragging_ = true;
  grabX_ = x;
  grabY_ = y;
  if (UIWindowMgr* m = Manager()) m->SetCapture(this);
  SetTargetAlpha(128);
}

void PanelWindow::OnMouseMove(int x, int y) {
  if (dragging_) Move(x_ + x - grabX_, y_ + y - grabY_);
}

void PanelWindow::OnLBtnUp(int, int) {
  if (!dragging_) return;
  dragging_ = false;
  if (UIWindowMgr* m = Manager()) m->ReleaseCapture();
  SetTargetAlpha(255);
}

// --- HarnessMessageBox ---

HarnessMessageBox::HarnessMessageBox(const MessageBoxSpec& spec) : spec_(spec) {
  answers_ = spec.buttons == 2 ? std::vector<int>{kAnswerYes, kAnswerNo} : std::vector<int>{kAnswerOk};
}

void HarnessMessageBox::OnCreate(int width, int) {
  const int count = int(answers_.size());
  for (int i = 0; i < count; ++i) {
    auto* button = NewChild<ProbeWindow>("button" + std::to_string(answers_[size_t(i)]), nullptr);
    button->Create(60, 20);
    button->Move(width - (count - i) * 70, height_ - 28);
    button->body = 0x00A06030;
    int answer = answers_[size_t(i)];
    button->onLBtnUp = [this, answer](ProbeWindow&) { Answer(answer); };
    AddChild(button);
  }
}

void HarnessMessageBox::OnDraw() {
  ClearDC(0x00503020);
  DrawBox(0, 0, width_, height_, 0x00FFFFFF);
  DrawTitle(*this, 8, 4, spec_.caption, 0x0080FFFF);
  DrawTitle(*this, 8, 24, spec_.text, 0x00FFFFFF);
}

void HarnessMessageBox::ButtonCentre(int answer, int* x, int* y) const {
  for (size_t i = 0; i < answers_.size(); ++i) {
    if (answers_[i] != answer) continue;
    const UIWindow* button = children_[i];
    *x = x_ + button->GetX() + 30;
    *y = y_ + button->GetY() + 10;
    return;
  }
}

void HarnessMessageBox::Answer(int answer) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (spec_.modal)
    m->SetModalResult(answer);
  else
    m->PostDeleteWindow(this);
}

intptr_t HarnessMessageBox::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      Answer(answers_.front());
      return 0;  // Enter: the first button
    case WindowMsg::SetText:
      appended.emplace_back(reinterpret_cast<const char*>(a1));
      return 0;
    case WindowMsg::KeepsText:
      return 0;
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- HarnessChatWindow ---

HarnessChatWindow::HarnessChatWindow() = default;

void HarnessChatWindow::OnCreate(int width, int height) {
  line1 = NewChild<ProbeWindow>("chatline1", nullptr);
  line1->focusable = true;
  line1->Create(width - 20, 16);
  line1->Move(10, height - 20);
  AddChild(line1);
  line2 = NewChild<ProbeWindow>("chatline2", nullptr);
  line2->focusable = true;
  line2->Create(60, 16);
  line2->Move(-100, height - 20);
  AddChild(line2);
  tabs = NewChild<ProbeWindow>("chattabs", nullptr);
  tabs->Create(width, 14);
  AddChild(tabs);
}

void HarnessChatWindow::OnDraw() {
  ClearDC(0x00302020);
  DrawBox(0, 0, width_, height_, 0x00A0A0A0);
  // The last lines that fit above the input line, the newest at the bottom.
  const int rows = std::max(0, (height_ - 16 - 24) / 14);
  const size_t first = log.size() > size_t(rows) ? log.size() - size_t(rows) : 0;
  int y = 16;
  for (size_t i = first; i < log.size(); ++i, y += 14) DrawTitle(*this, 6, y, log[i], 0x00FFFFFF);
}

intptr_t HarnessChatWindow::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  char line[400];
  switch (message) {
    case WindowMsg::ChatText:
    case WindowMsg::ChatLine:
    case WindowMsg::ChatLineSecond:
      std::snprintf(line, sizeof line, "%d %s %06X", MsgNumber(message), reinterpret_cast<const char*>(a1),
                    unsigned(a2));
      log.emplace_back(line);
      Invalidate();
      return 0;
    default:
      log.push_back(std::to_string(MsgNumber(message)) + (sender == this ? " from list" : "") + " " +
                    std::to_string(a1));
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- HarnessWhisperWindow ---

void HarnessWhisperWindow::OnDraw() {
  ClearDC(0x00403020);
  FillRect(0, 0, width_, 16, 0x00806040);
  DrawBox(0, 0, width_, height_, 0x00E0E0E0);
  DrawTitle(*this, 4, 2, title.empty() ? partner : title, 0x00FFFFFF);
  int y = 22;
  for (const std::string& line : lines) {
    if (y + 12 > height_) break;
    DrawTitle(*this, 6, y, line, 0x0080FFFF);
    y += 14;
  }
}

intptr_t HarnessWhisperWindow::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Layout && a1) {
    const WndInfo* place = reinterpret_cast<const WndInfo*>(a1);
    Move(place->x, place->y);
    return 0;
  }
  if (message == WindowMsg::ChatLine) {
    lines.emplace_back(reinterpret_cast<const char*>(a1));
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void RegisterHarnessWindows(UIWindowMgr& manager) {
  WindowRegistry& registry = manager.Registry();
  registry.constructors.messageBox = [](UIWindowMgr& m, const MessageBoxSpec& spec) -> UIWindow* {
    auto* box = new HarnessMessageBox(spec);
    m.Adopt(box);
    box->Create(spec.width, spec.height);
    box->Move((m.ScreenWidth() - 640) / 2 + 185, (m.ScreenHeight() - 480) / 2 + 180);
    return box;
  };
  registry.constructors.whisperWindow = [](UIWindowMgr&) -> UIWindow* { return new HarnessWhisperWindow(); };
  registry.Register(1, WindowRow{[](UIWindowMgr& m, int id) {
                                   return m.RunStandardRow(
                                       id, [] { return new HarnessChatWindow(); }, 300, 98, m.chatX, m.chatY, 1);
                                 },
                                 true});
}

}  // namespace uiharness
