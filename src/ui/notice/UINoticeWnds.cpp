/*
 * Shows a timed notice for an obtained item or zeny, and three one-button notices that open a
 * related window. The item notice runs on messages: the item record and the identified flag are
 * stored as they arrive, and the obtained message builds the text, sizes the window and restarts
 * the clock that the process step checks. Drawing then works from that stored state alone. The
 * one-button notices share one message handler and differ in the window they open. The function at
 * the end registers the notices by class name, together with the related windows of this folder.
 */
#include "ui/notice/UINoticeWnds.h"

#include <cctype>
#include <string_view>

#include "shell/Helpers.h"
#include "shell/Language.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/notice/UIAccountLimitedToolWnd.h"
#include "ui/notice/UIIconWnds.h"
#include "ui/notice/UIIllustWnd.h"
#include "ui/notice/UIMileageWnd.h"
#include "ui/notice/UINoteWnd.h"
#include "ui/notice/UIWarpWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kFontSize = 12;
constexpr uint32_t kShadow = 0xE0E0E0;
constexpr uint32_t kBlack = 0x000000;
constexpr int kLineSpacing = 12;

// Fills a message text's "%s" and "%d" in order with the given values; a text
// holding any other conversion (or more conversions than values) is shown
// as it stands rather than used as a format.
std::string FillText(const char* format, const std::string& text, int32_t number, bool textFirst) {
  if (!format) return {};
  const std::string_view f(format);
  std::string out;
  int used = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      out += f[i];
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // A percent sign at the very end has no kind; the null stands in for it and fails the test
    // below, so nothing past the end is read.
    const char kind = i + 1 < f.size() ? f[i + 1] : '\0';
    // With textFirst set the first conversion must be %s and the second %d; without it the order
    // is reversed. So "%s x%d" with "Potion" and 3 gives "Potion x3", while "%d %s" fails at its
    // first conversion.
    const bool wantsText = (used == 0) == textFirst;
    // Returning the format drops whatever out already holds, so the caller gets either a fully
    // filled text or the raw one, in which a "%%" stays doubled.
    if (used >= 2 || (kind != 's' && kind != 'd') || (kind == 's') != wantsText) return std::string(f);
    out += kind == 's' ? text : std::to_string(number);
    ++used;
    ++i;
  }
  return out;
}

bool LeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

// ---- the item-obtained notice ----

int UINotifyItemObtainWnd::WidthFor(int textWidth) {
  // A text of 100 gives 154, which is no multiple of 28, so the window becomes 182 wide; a text of
  // 58 gives 112, which is 4 * 28 and stays.
  int w = textWidth + 54;
  if (w % 28 != 0) w += 28;
  return w < 34 ? 34 : w;
}

// The age is counted from the last ItemObtained, so each new item keeps the same window open for
// another full period. Before the first one stamp_ is 0 and the age is the whole clock reading.
void UINotifyItemObtainWnd::OnProcess() {
  UIWindowMgr* m = Manager();
  if (m && NowMs() - stamp_ > kShownMs) m->CloseWindow(kWindowId);
}

intptr_t UINotifyItemObtainWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    case WindowMsg::ItemIdentified:
      identified_ = a1 != 0;
      return 0;
    case WindowMsg::ItemObtained: {
      // a1 tells zeny from an item and a2 is the amount in both cases. For an item, a3 and a4
      // point to the id and name strings; a missing name falls back to the id, and both are copied
      // because the pointers belong to the sender.
      zeny_ = static_cast<int32_t>(a1);
      const int32_t amount = static_cast<int32_t>(a2);
      if (zeny_) {
        char digits[32];
        text_ = FillText(MsgText(327), FormatIntComma(amount, digits), 0, true);
        iconId_.clear();
      } else {
        const auto* id = reinterpret_cast<const std::string*>(a3);
        const auto* name = reinterpret_cast<const std::string*>(a4);
        iconId_ = id ? *id : std::string();
        text_ = FillText(MsgText(153), name ? *name : iconId_, amount, true);
      }
      // The measured text_ sets the width. OnDraw leaves 49 of the window's width out, so text_
      // itself always has at least 5 pixels to spare and stays on one line.
      const int w = WidthFor(GetTextWidth(text_, -1, 0, kFontSize, false, false));
      if (w != GetWidth()) Resize(w, GetHeight());
      Invalidate();
      stamp_ = NowMs();
      return 0;
    }
    case WindowMsg::SetupRecord:
      // The record is copied, and OnDraw builds an item's visible text from this copy rather than
      // from text_.
      if (a1) item_ = *reinterpret_cast<const ITEM_INSTANCE*>(a1);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UINotifyItemObtainWnd::OnDraw() {
  DrawSysBox(0, 0);
  if (!iconId_.empty()) DrawItemIconByName(13, 5, iconId_, identified_);
  // Zeny has no icon, so its text starts at the left margin; an item's text starts to the right of
  // the icon.
  const int x = zeny_ ? 13 : 41;
  if (zeny_) {
    DrawNoticeText(x, GetWidth() - 49, text_, std::string::npos, std::string::npos, kBlack);
    return;
  }
  const ItemTextPieces pieces = MakeItemDisplayText(item_, false, true);
  // The maker's coloured run stops at the first piece end beyond its start. With makerStart 4 and
  // ends 4, 11 and 20 the run is 4 to 11, since an end equal to the start is passed over.
  size_t markEnd = std::string::npos;
  if (pieces.makerStart != std::string::npos) {
    for (size_t end : pieces.ends)
      if (end > pieces.makerStart) {
        markEnd = end;
        break;
      }
  }
  const std::string text = pieces.text + FillText(MsgText(696), {}, item_.count, false);
  DrawNoticeText(x, GetWidth() - 49, text, pieces.makerStart, markEnd, pieces.makerColour);
}

// One line when the text fits the width; else character by character from
// half a line higher on at most two lines, the second cut with "..." when
// the rest would not fit.
void UINotifyItemObtainWnd::DrawNoticeText(int x, int width, const std::string& text, size_t markStart,
                                           size_t markEnd, uint32_t mark) {
  constexpr int y = 10;
  auto colourAt = [&](size_t at) { return markStart != std::string::npos && at >= markStart && at < markEnd ? mark : kBlack; };
  auto draw = [&](int px, int py, size_t from, size_t length) {
    DrawTextShadowed(px, py, std::string_view(text).substr(from, length), static_cast<int>(length), colourAt(from),
                     kShadow, 0, kFontSize, false);
  };
  if (GetTextWidth(text, -1, 0, kFontSize, false, false) < width) {
    // The line is drawn in runs of one colour, split where the mark starts and ends. A mark from 4
    // to 9 in a text of 15 bytes gives the runs 0 to 4, 4 to 9 and 9 to 15, each placed after the
    // measured width of the one before.
    size_t at = 0;
    int px = x;
    while (at < text.size()) {
      size_t end = text.size();
      if (markStart != std::string::npos) {
        if (at < markStart) end = markStart;
        else if (at < markEnd) end = markEnd;
      }
      draw(px, y, at, end - at);
      px += GetTextWidth(std::string_view(text).substr(at, end - at), static_cast<int>(end - at), 0, kFontSize, false,
                         false);
      at = end;
    }
    return;
  }
  int px = x;
  int py = y - kLineSpacing / 2;
  int line = 0;
  // A charset mark (a bar and two hexadecimal digits) is not drawn in a
  // language that marks its texts so.
  const ui::WindowContext* context = Context();
  const CLanguage* language = context ? context->keyboard.TextInput() : nullptr;
  const bool marks = language && !language->GetCharsetTag(0).empty();
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = 0; at < text.size();) {
    if (marks && text[at] == '|' && at + 2 < text.size() && hex(text[at + 1]) && hex(text[at + 2])) {
      at += 3;
      continue;
    }
    // A lead byte is taken together with its trail byte, so a character is not split between lines
    // and a trail byte that equals '|' is not taken for a charset mark. A lead byte at the very
    // end counts as one byte.
    const size_t length = LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
    const int cw = GetTextWidth(std::string_view(text).substr(at, length), static_cast<int>(length), 0, kFontSize,
                                false, false);
    // Within 15 pixels of the edge the whole remainder is measured: if it fits, drawing goes on,
    // otherwise the dots replace it. With a width of 133 and characters 6 wide this begins at
    // offset 112.
    if (line == 1 && px - x + cw >= width - 15) {
      const int rest = GetTextWidth(std::string_view(text).substr(at), -1, 0, kFontSize, false, false);
      if (px - x + rest > width) {
        const bool marked = markStart != std::string::npos && at >= markStart && at < markEnd;
        DrawTextShadowed(px, marked ? py : py - 1, "...", 3, colourAt(at), kShadow, 0, kFontSize, false);
        return;
      }
    }
    draw(px, py, at, length);
    px += cw;
    at += length;
    // The break follows the character that crossed the width, so the first line may run over by up
    // to one character.
    if (px - x > width && line == 0) {
      px = x;
      py += kLineSpacing + 1;
      line = 1;
    }
  }
}

// ---- the one-button notices ----

void UINotifyLevelUpWnd::OnCreate(int width, int height) {
  (void)width, (void)height;
  UIWindow* button = AddLookButton(*this, kButton,
                                   {ui_art::Ui("UIRenewal\\lv_up_off.bmp"), ui_art::Ui("UIRenewal\\lv_up_off.bmp"),
                                    ui_art::Ui("UIRenewal\\lv_up_on.bmp")});
  if (button) button->Move(0, 0);
}

// Open is virtual, so the derived notices reuse this handler and replace only the action behind
// the button.
intptr_t UINotifyLevelUpWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kButton) {
    Open();
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UINotifyLevelUpWnd::Open() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  UIWindow* status = m->MakeWindow(WindowId::Status);
  if (!status) return;
  if (status->GetHeight() == 17) status->SendMsg(nullptr, WindowMsg::Command, 197);
  m->BringToTop(status);
}

void UINotifyJobLevelUpWnd::Open() {
  UIWindowMgr* m = Manager();
  if (UIWindow* skills = m ? m->MakeWindow(WindowId::NewSkillList) : nullptr) m->BringToTop(skills);
}

// The base OnCreate is not called, as it would add a second button with the same id and the
// level-up pictures.
void UINotifyQuestWnd::OnCreate(int width, int height) {
  (void)width, (void)height;
  UIWindow* button = AddLookButton(
      *this, kButton, {ui_art::Basic("quest_off.bmp"), ui_art::Basic("quest_off.bmp"), ui_art::Basic("quest_on.bmp")});
  if (button) button->Move(0, 0);
}

void UINotifyQuestWnd::Open() {
  UIWindowMgr* m = Manager();
  if (UIWindow* quests = m ? m->MakeWindow(WindowId::RenewQuest) : nullptr) m->BringToTop(quests);
}

// Each factory ignores its int argument and returns a new window. The mileage port is only passed
// on and may be null, which is its default.
void RegisterNoticeWindows(WindowRegistry& registry, MileageRecordPort* mileage) {
  registry.RegisterClass("UINotifyItemObtainWnd", [](int) -> UIWindow* { return new UINotifyItemObtainWnd(); });
  registry.RegisterClass("UINotifyLevelUpWnd", [](int) -> UIWindow* { return new UINotifyLevelUpWnd(); });
  registry.RegisterClass("UINotifyJobLevelUpWnd", [](int) -> UIWindow* { return new UINotifyJobLevelUpWnd(); });
  registry.RegisterClass("UINotifyQuestWnd", [](int) -> UIWindow* { return new UINotifyQuestWnd(); });
  RegisterIllustrationWindow(registry);
  RegisterNoteWindow(registry);
  RegisterIconWindows(registry);
  RegisterMileageWindow(registry, mileage);
  RegisterWarpWindows(registry);
  RegisterAccountLimitedToolWindow(registry);
}
