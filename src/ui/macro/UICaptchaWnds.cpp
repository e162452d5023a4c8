/*
 * Registers a captcha picture and previews one that arrives over the network. In the registration
 * window a chosen list row leads to Choose, which fills chosen_ and compressed_; the OK button
 * leads to Send, which asks for confirmation and sends the answer with the compressed size. Upload
 * later hands over the same compressed_ bytes, so it depends on a successful Choose. The preview
 * works the other way: BeginPicture resets the transfer, AddPiece feeds it, and the image is
 * loaded when the last piece completes it.
 */
#include "ui/macro/UICaptchaWnds.h"

#include <algorithm>
#include <memory>
#include <cstdio>

#include "platform/Wiring.h"
#include "requests/macro/MacroRequests.h"
#include "shell/Language.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/macro/CaptchaWindowPorts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kMsgShortAnswer = 2872, kMsgAskAnswer = 2873, kMsgNoPicture = 2874;
constexpr uint32_t kRed = 0x0000FF;
// Shared by OnCreate, which places the picture, and OnDraw, which frames it, so both move together
// when these change.
constexpr int kPictureX = 35, kPictureY = 81;

// A message with its one "%s" filled (a format of any other shape is shown as it stands).
std::string WithText(const std::string& format, const std::string& value) {
  // With "Send %s?" and "abcd", at is 5 and the text after the conversion starts at 7, giving
  // "Send abcd?". A second % after the first "%s" returns the format unfilled.
  const size_t at = format.find("%s");
  if (at == std::string::npos || format.find('%', at + 2) != std::string::npos) return format;
  return format.substr(0, at) + value + format.substr(at + 2);
}

}  // namespace

// --- registration (284) ---

void UICaptchaRegisterWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  folder_ = NewChild<UIStaticText>();
  folder_->Create(240, 16);
  folder_->Move(25, 27);
  AddChild(folder_);
  folder_->SetFitText(files_.Folder());
  list_ = NewChild<UIComboBoxDefWnd>();
  list_->listHeight = 80;
  list_->Create(240, 18);
  list_->Move(25, 53);
  list_->frameRed = list_->frameGreen = list_->frameBlue = 100;
  list_->fillRed = list_->fillGreen = list_->fillBlue = 232;
  AddChild(list_);
  int row = 0;
  // The row number goes along as the item's value, but Choose works from the row's text, so the
  // text must stay the exact file name that Read expects.
  for (const std::string& name : files_.Pictures()) list_->AddItem(name, row++);
  picture_ = NewChild<UICaptchaImage>();
  picture_->Create(state::macro::kCaptchaWidth, state::macro::kCaptchaHeight);
  picture_->Move(kPictureX, kPictureY);
  AddChild(picture_);
  answer_ = NewChild<UIEditCtrl>();
  answer_->Create(200, 16);
  answer_->Move(30, 183);
  answer_->maxLength = kAnswerBytes;
  answer_->plainBackground = 0;
  answer_->SetBackColor(255, 255, 255);
  answer_->SetBorderColor(0, 0, 0);
  answer_->SetTextColor(0, 0, 0, -1);
  answer_->keepInput = 1;
  AddChild(answer_);
  ok_ = AddLookButton(*this, kOkId,
                      {ui_art::Ui("btn_ok.bmp"), ui_art::Ui("btn_ok_a.bmp"), ui_art::Ui("btn_ok_b.bmp"),
                       ui_art::Ui("btn_ok_dis.bmp")});
  if (ok_) ok_->Move(238, 181);
}

void UICaptchaRegisterWnd::OnDraw() {
  FillRoundBox(0, 0, width_, height_, 0xFFFFFFFF);
  DrawTitleBar(false, "");
  // The frame starts one pixel up and left of the picture and is two pixels larger each way, so a
  // one-pixel border stays visible around the child control.
  DrawBox(kPictureX - 1, kPictureY - 1, state::macro::kCaptchaWidth + 2, state::macro::kCaptchaHeight + 2, 0);
}

void UICaptchaRegisterWnd::SetOkEnabled(bool enabled) {
  if (!ok_) return;
  // A disabled button stays in place with its fourth picture, btn_ok_dis.bmp. Send disables it
  // once the player has confirmed; turning it on again is left to the caller.
  ok_->disabled = enabled ? 0 : 1;
  ok_->Invalidate();
  Invalidate();
}

void UICaptchaRegisterWnd::Box(int message) {
  if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(message), 0, true, false, 0, "메시지", 280, 120, 0);
}

// Reads and checks the file before touching any member, so an empty name, an unreadable file or a
// picture of the wrong size leaves the earlier name, bytes and image together as they were.
void UICaptchaRegisterWnd::Choose() {
  const std::string name = list_ ? list_->GetText() : std::string();
  if (name.empty()) return;
  const std::optional<std::vector<uint8_t>> file = files_.Read(name);
  if (!file) return;
  state::macro::CaptchaUpload upload = state::macro::PrepareUpload(*file);
  if (upload.error == "image size error") {
    if (const ui::WindowContext* c = Context()) c->chat.PrintChatLine(upload.error.c_str(), kRed);
    return;
  }
  // Bytes that are no bitmap leave the earlier choice; a picture that did not
  // compress is shown and refused when sent.
  if (!upload.error.empty() && upload.error != "compress data size error") return;
  // From here on the name, the compressed bytes and the shown image are replaced together. Send
  // tells "nothing chosen" from "chosen but not compressed" by testing chosen_ first and
  // compressed_ second.
  chosen_ = name;
  compressed_ = std::move(upload.compressed);
  if (picture_) {
    // The control is given the original file bytes, not the compressed ones, which are kept for
    // the upload only.
    picture_->LoadPicture("captcha.bmp", file->data(), file->size());
    picture_->Invalidate();
  }
  Invalidate();
}

// Checks run from the answer to the picture, and each failure stops before anything is sent: a
// short answer or no picture opens a message box, a picture without compressed bytes prints a chat
// line.
void UICaptchaRegisterWnd::Send() {
  std::string answer = answer_ ? answer_->GetText() : "";
  // The length is counted in bytes, not characters, so a text of two 2-byte characters passes with
  // exactly 4.
  if (answer.size() < 4) return Box(kMsgShortAnswer);
  if (chosen_.empty()) return Box(kMsgNoPicture);
  const ui::WindowContext* c = Context();
  if (compressed_.empty()) {
    if (c) c->chat.PrintChatLine("compress data size error", kRed);
    return;
  }
  // Cut before the question is built, so the player confirms exactly the text that goes into the
  // packet.
  answer.resize(std::min(answer.size(), kAnswerBytes));
  const std::string question = WithText(MsgText(kMsgAskAnswer), answer);
  UIWindowMgr* m = Manager();
  if (!m) return;
  const int reply = m->ShowMessageBox(question, 1, true, false, 0, "메시지", 280, 120, 0);
  // Any reply other than these two returns with the OK button still enabled and the typed answer
  // kept, so the player can correct it and try again.
  if (reply != kAnswerOk && reply != kAnswerYes) return;
  SetOkEnabled(false);
  // The size field is 16 bits wide; a picture's compressed file stays well below.
  const requests::Packet packet =
      requests::RequestCaptchaRegister(answer, static_cast<uint16_t>(compressed_.size()));
  if (c) {
    c->commands.Send(packet.data(), packet.size());
    if (CLanguage* input = c->keyboard.TextInput()) input->ResetInput();
  }
}

void UICaptchaRegisterWnd::Upload(const state::macro::CaptchaKey& key) {
  // Does nothing when no compressed picture is held, so a call before a successful Choose starts
  // no upload.
  if (!compressed_.empty()) files_.StartUpload(key, compressed_);
}

intptr_t UICaptchaRegisterWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kCloseId) {
    // Returns directly after asking for the deletion, so no member is used and no base handler
    // runs for a window that is being removed.
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  // The sender is compared as well, so a row chosen in some other control does not load a picture.
  if (message == WindowMsg::ChooseListRow && sender == list_) Choose();
  if (message == WindowMsg::Command && a1 == kOkId) Send();
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- preview (288) ---

void UICaptchaPreviewWnd::OnCreate(int width, int) {
  image_ = NewChild<UICaptchaImage>();
  image_->Create(state::macro::kCaptchaWidth, state::macro::kCaptchaHeight);
  image_->Move(0, 0);
  AddChild(image_);
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
}

void UICaptchaPreviewWnd::OnDraw() { FillRect(0, 0, width_, height_, 0xFFFFFF); }

void UICaptchaPreviewWnd::BeginPicture(const state::macro::CaptchaKey& key, uint16_t size) {
  // Hidden first, so the picture from an earlier transfer is not on view while the new pieces come
  // in.
  SetShow(false);
  transfer_.Begin(key, size);
}

void UICaptchaPreviewWnd::AddPiece(const state::macro::CaptchaKey& key, std::span<const uint8_t> piece) {
  // Every result but kComplete ends here, so pieces still outstanding and pieces refused by the
  // transfer look the same to the caller.
  if (transfer_.Add(key, piece) != state::macro::CaptchaPicture::Piece::kComplete) return;
  const std::vector<uint8_t>& picture = transfer_.Picture();
  // An empty result skips the load, yet the window is still shown, then with whatever image it
  // held before.
  if (image_ && !picture.empty()) image_->LoadPicture("captcha.bmp", picture.data(), picture.size());
  SetShow(true);
  Invalidate();
}

intptr_t UICaptchaPreviewWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kCloseId) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void RegisterCaptchaWindows(WindowRegistry& registry, CaptchaFiles* files) {
  registry.RegisterClass("UICaptchaRegisterWnd", [files](int) -> UIWindow* {
    // The pointer is captured now but used when a window is made, and the window keeps a reference
    // to it, so files must outlive both the registration and the windows.
    return new UICaptchaRegisterWnd(platform::Wired(files, "the captcha windows' files"));
  });
  registry.RegisterClass("UICaptchaPreviewWnd", [](int) -> UIWindow* { return new UICaptchaPreviewWnd(); });
}
