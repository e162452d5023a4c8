/*
 * Draws a keyboard picture with a table of game actions beneath it, and lights the keys bound to
 * an action while its button is held. OnCreate fills a map from key code to label and rectangles,
 * copies the bindings into actions_ and makes one button per action, so a key rebound later does
 * not show until the window is built again. OnProcess polls the buttons and, when the held one
 * changes, rewrites highlights_ and asks for a redraw. OnDraw paints from that state, looking up
 * the bound key codes in the same map that places the caps.
 */
#include "ui/hotkeys/UIHotkeyGuideWnd.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/CodePage.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The action buttons use their message ids as control ids, so neither this value nor kSettingsId
// may appear as a message id in kActions.
constexpr int kClose = 196;
constexpr uint32_t kLabelColour = 0x2B2625;
const std::string kArt = std::string(ui_art::kUiFolder) + "hotkey_guide\\";

using KeyCap = UIHotkeyGuideWnd::KeyCap;

// Width, height and offset are kept in one byte each, so none may exceed 255; the widest cap,
// Space, takes 246. Caps made here are marked present, while a default KeyCap is not, which is how
// a key with a single rectangle leaves its second one undrawn.
KeyCap Cap(int x, int y, int width = 36, int height = 36, int alignment = 6, int offset = 0) {
  KeyCap cap;
  cap.present = true;
  cap.x = x;
  cap.y = y;
  cap.width = uint8_t(width);
  cap.height = uint8_t(height);
  cap.alignment = uint8_t(alignment);
  cap.offset = uint8_t(offset);
  return cap;
}

// The plain 36 x 36 caps by row: key code, label (null: the key's own
// character, or the digit of a numeric-pad key), x.
struct PlainCap {
  int32_t key;
  const char* label;
  int x;
};
struct CapRow {
  int y;
  std::initializer_list<PlainCap> caps;
};

const CapRow kRows[] = {
    {46, {{27, "Esc", 21}, {112, "F1", 83}, {113, "F2", 122}, {114, "F3", 161}, {115, "F4", 200},
          {116, "F5", 267}, {117, "F6", 306}, {118, "F7", 345}, {119, "F8", 384}, {120, "F9", 450},
          {121, "F10", 489}, {122, "F11", 528}, {123, "F12", 567}, {44, "PrtSc", 624}, {145, "Scroll", 663},
          {19, "Pause", 702}}},
    {93, {{192, "`", 21}, {49, nullptr, 60}, {50, nullptr, 99}, {51, nullptr, 138}, {52, nullptr, 177},
          {53, nullptr, 216}, {54, nullptr, 255}, {55, nullptr, 294}, {56, nullptr, 333}, {57, nullptr, 372},
          {48, nullptr, 411}, {189, "-", 450}, {187, "=", 489}, {45, "Insert", 624}, {36, "Home", 663},
          {33, "PgUp", 702}, {144, "Num", 759}, {111, "/", 798}, {106, "*", 837}, {109, "-", 876}}},
    {132, {{81, nullptr, 79}, {87, nullptr, 118}, {69, nullptr, 157}, {82, nullptr, 196}, {84, nullptr, 235},
           {89, nullptr, 274}, {85, nullptr, 313}, {73, nullptr, 352}, {79, nullptr, 391}, {80, nullptr, 430},
           {219, "[", 469}, {221, "]", 508}, {46, "Delete", 624}, {35, "End", 663}, {34, "PgDn", 702},
           {103, nullptr, 759}, {104, nullptr, 798}, {105, nullptr, 837}}},
    {171, {{65, nullptr, 99}, {83, nullptr, 138}, {68, nullptr, 177}, {70, nullptr, 216}, {71, nullptr, 255},
           {72, nullptr, 294}, {74, nullptr, 333}, {75, nullptr, 372}, {76, nullptr, 411}, {186, ";", 450},
           {222, "'", 489}, {100, nullptr, 759}, {101, nullptr, 798}, {102, nullptr, 837}}},
    {210, {{90, nullptr, 118}, {88, nullptr, 157}, {67, nullptr, 196}, {86, nullptr, 235}, {66, nullptr, 274},
           {78, nullptr, 313}, {77, nullptr, 352}, {188, ",", 391}, {190, ".", 430}, {191, "/", 469},
           {38, "\xA1\xE8", 663}, {97, nullptr, 759}, {98, nullptr, 798}, {99, nullptr, 837}}},
    {249, {{93, "\xA2\xC7", 508}, {37, "\xA1\xE7", 624}, {40, "\xA1\xE9", 663}, {39, "\xA1\xE6", 702},
           {96, nullptr, 759}, {110, "Del", 837}}},
};

// The actions in list order: message id and hot-key index of group 1 (-1:
// always Esc).
constexpr int32_t kActions[][2] = {{105, 47}, {104, 1},   {283, 2},   {106, 9},   {103, 5},  {3134, 10},
                                   {1317, 3}, {2859, 8},  {2353, 42}, {265, -1},  {3135, 46}, {2350, 38},
                                   {3136, 51}, {2646, 49}, {3225, 6},  {3137, 37}, {574, 17}, {3138, 12}};

}  // namespace

// Keys of unusual size or label placement are listed one by one, then the plain rows are added to
// the same map. Enter and Shift have two rectangles under one key code, so both light up and both
// carry the label.
void UIHotkeyGuideWnd::BuildKeyCaps() {
  caps_.clear();
  caps_[8] = {"\xA1\xE7", Cap(528, 93, 75, 36, 0, 15), {}};
  caps_[9] = {"Tab", Cap(21, 132, 55, 36, 0, 15), {}};
  caps_[13] = {"Enter", Cap(528, 171, 75, 36, 2, 20), Cap(876, 210, 36, 75)};
  caps_[16] = {"Shift", Cap(21, 210, 94, 36, 0, 15), Cap(508, 210, 95, 36, 2, 20)};
  caps_[17] = {"Ctrl", Cap(21, 249, 55, 36, 0, 15), {}};
  caps_[18] = {"Alt", Cap(118, 249, 49), {}};
  caps_[20] = {"Caps", Cap(21, 171, 75, 36, 0, 15), {}};
  caps_[25] = {MsgText(3147), Cap(547, 249, 56), {}};
  caps_[32] = {"Space", Cap(170, 249, 246), {}};
  caps_[107] = {"+", Cap(876, 132, 36, 75), {}};
  caps_[220] = {"\\", Cap(547, 132, 56, 36, 0, 11), {}};
  for (const CapRow& row : kRows)
    for (const PlainCap& plain : row.caps) {
      std::string label;
      if (plain.label)
        label = plain.label;
      else if (plain.key >= 96 && plain.key <= 105)
        label = std::string(1, char('0' + plain.key - 96));
      else
        label = std::string(1, char(plain.key));
      caps_[plain.key] = {label, Cap(plain.x, row.y), {}};
    }
  // The arrow and menu keys are labelled with Korean symbols; a client of
  // another code page has no such characters and writes their names.
  if (platform::GetActiveCodePage() != 949) {
    static constexpr std::pair<int32_t, const char*> kNames[] = {
        {8, "Back"}, {38, "Up"}, {37, "Left"}, {40, "Down"}, {39, "Right"}, {93, "Menu"}};
    // This has to follow the code above that builds the entries: only the label is replaced, and
    // an entry created here by operator[] would have no present cap and never be drawn.
    for (const auto& [key, name] : kNames) caps_[key].label = name;
  }
}

void UIHotkeyGuideWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", 0)) {
    close->SetId(kClose);
    close->Move(width - 14, 3);
  }
  BuildKeyCaps();
  actions_.clear();
  // The order of the rows fixes the place of each action on the screen, since button and binding
  // text are both positioned from the index.
  for (const auto& row : kActions) {
    Action action;
    action.messageId = row[0];
    // A negative index means the action has no configurable binding; it gets Esc (27) and keeps
    // the default modifier 0.
    if (row[1] < 0) {
      action.key = 27;
    } else {
      const ui::HotKeyBinding binding = services_.Binding(1, row[1]);
      action.key = binding.key;
      action.modifier = binding.modifier;
    }
    actions_.push_back(action);
  }
  buttons_.clear();
  for (size_t n = 0; n < actions_.size(); ++n) {
    auto* button = NewChild<UIBasicButton>();
    button->Create(118, 20);
    button->SetText(118, MsgText(actions_[n].messageId));
    // Six actions fill a column before the next begins. Action 7 is in column 1, row 1, so its
    // button goes to x 272, y 340; OnDraw uses the same division for the text beside it.
    button->Move(int(n / 6) * 246 + 26, int(n % 6) * 30 + 310);
    // The message id is also the button's identity: OnProcess searches actions_ for it, so it must
    // be unique among the actions.
    button->SetId(actions_[n].messageId);
    AddChild(button);
    buttons_.push_back(button);
  }
  auto* settings = NewChild<UIBmpTextButton>();
  settings->SetBitmapName(kArt + "bt_keysettings_normal.bmp", 0);
  settings->SetBitmapName(kArt + "bt_keysettings_over.bmp", 1);
  settings->SetBitmapName(kArt + "bt_keysettings_press.bmp", 2);
  settings->Create(settings->bitmapWidth, settings->bitmapHeight);
  settings->text = MsgText(3148);
  settings->Move(763, 462);
  settings->SetId(kSettingsId);
  AddChild(settings);
}

// Compares the button held now with pressed_, the one seen on the previous pass, so the window is
// redrawn only when a button goes down, changes or is released.
void UIHotkeyGuideWnd::OnProcess() {
  UIBasicButton* held = nullptr;
  // State 2 counts as held. The first such button in list order wins, so at most one action is
  // highlighted.
  for (UIBasicButton* button : buttons_)
    if (button->GetState() == 2) {
      held = button;
      break;
    }
  if (held) {
    if (held->GetId() == pressed_) return;
    highlights_.clear();
    for (const Action& action : actions_) {
      if (action.messageId != held->GetId()) continue;
      // An unbound action adds no highlight, but pressed_ is still set below, so holding its
      // button does not rebuild the list on every pass.
      if (action.key != 0) {
        highlights_.push_back(action.key);
        if (action.modifier != 0) highlights_.push_back(action.modifier);
      }
      break;
    }
    pressed_ = held->GetId();
    Invalidate();
  } else if (pressed_ != kNoAction) {
    highlights_.clear();
    pressed_ = kNoAction;
    Invalidate();
  }
}

// A key without a cap on the picture gives an empty label, so a binding to such a key shows no
// name.
std::string UIHotkeyGuideWnd::LabelOf(int32_t key) const {
  auto it = caps_.find(key);
  return it == caps_.end() ? std::string() : it->second.label;
}

// Key 65 with modifier 17 gives "Ctrl + A". The key is tested first, so a modifier without a key
// still counts as unbound.
std::string UIHotkeyGuideWnd::BindingText(const Action& action) const {
  if (action.key == 0) return "Non";
  if (action.modifier == 0) return LabelOf(action.key);
  return LabelOf(action.modifier) + " + " + LabelOf(action.key);
}

// A cap 36 wide is covered by one bitmap, chosen by height. Wider caps are put together from a
// left end, middle pieces at steps of 6 and a right end.
std::vector<UIHotkeyGuideWnd::Piece> UIHotkeyGuideWnd::HighlightPieces(const KeyCap& cap) {
  std::vector<Piece> pieces;
  if (cap.width == 36) {
    pieces.push_back({kArt + (cap.height == 75 ? "bt_enter2.bmp" : "bt_keyboard.bmp"), cap.x, cap.y});
    return pieces;
  }
  pieces.push_back({kArt + "bt_left.bmp", cap.x, cap.y});
  const int middle = (cap.width - 12) / 6;
  for (int k = 1; k <= middle; ++k) pieces.push_back({kArt + "bt_mid.bmp", cap.x + 6 * k, cap.y});
  // When the middle is not a multiple of 6, one more piece is set against the right end and
  // overlaps the one before it. For width 75 the middle is 63: ten pieces start at offsets 6 to
  // 60, the extra one at 63 and the right end at 69.
  if ((cap.width - 12) % 6 != 0) pieces.push_back({kArt + "bt_mid.bmp", cap.x + cap.width - 12, cap.y});
  pieces.push_back({kArt + "bt_right.bmp", cap.x + cap.width - 6, cap.y});
  return pieces;
}

// The offset counts from the left edge for alignment 0 and from the right edge for 2; centring
// ignores it. A text 20 wide on the Esc cap (x 21, y 46) is placed at x 29, y 58. The 12 is the
// text size OnDraw uses.
void UIHotkeyGuideWnd::LabelPlace(const KeyCap& cap, int textWidth, int* x, int* y) {
  switch (cap.alignment) {
    case 6: *x = cap.x + int(float(cap.width - textWidth) * 0.5f); break;
    case 0: *x = cap.x + cap.offset; break;
    case 2: *x = cap.x + cap.width - cap.offset - textWidth; break;
    default: *x = cap.x; break;
  }
  *y = cap.y + int(double(cap.height - 12) * 0.5);
}

void UIHotkeyGuideWnd::OnDraw() {
  ClearDC(0xFFFFFF);
  if (const CBitmapRes* back = ui_art::Bitmap(*this, kArt + "bg_shortcuts.bmp")) DrawBitmap(0, 0, back, false);
  DrawTitleBar(false, MsgText(3128), width_);
  auto highlight = [&](const KeyCap& cap) {
    if (!cap.present) return;
    for (const Piece& piece : HighlightPieces(cap))
      if (const CBitmapRes* art = ui_art::Bitmap(*this, piece.name)) DrawBitmap(piece.x, piece.y, art, true);
  };
  // Highlights are painted before the labels, which would otherwise be covered by the key art.
  // Bound keys that have no cap are passed over.
  for (int32_t key : highlights_)
    if (auto it = caps_.find(key); it != caps_.end()) {
      highlight(it->second.a);
      highlight(it->second.b);
    }
  auto label = [&](const std::string& text, const KeyCap& cap) {
    if (!cap.present) return;
    int x = 0, y = 0;
    LabelPlace(cap, GetTextWidth(text, 0, 0, 12, false, false), &x, &y);
    DrawText(x, y, text, 0, 0, 12, kLabelColour, false, false);
  };
  for (const auto& [key, entry] : caps_) {
    (void)key;
    label(entry.label, entry.a);
    label(entry.label, entry.b);
  }
  for (size_t n = 0; n < actions_.size(); ++n) {
    const std::string text = BindingText(actions_[n]);
    const int w = GetTextWidth(text, 0, 0, 12, true, false);
    // The text is centred in a field 100 wide that starts 130 to the right of its button. For
    // action 7 the field starts at 402, so a text 40 wide begins at 432.
    const int x = int(double(100 - w) * 0.5 + double(int(n / 6) * 246 + 156));
    DrawText(x, int(n % 6) * 30 + 315, text, 0, 0, 12, 0xA55139, true, false);
  }
  auto pair = [&](int a, int b) { return std::string(MsgText(a)) + " / " + MsgText(b); };
  // The group captions, centred over their keys.
  auto caption = [&](int x, int y, const std::string& text, int width, int size, uint32_t colour) {
    DrawTextCentered(x, y, text, width, 0, size, colour, false);
  };
  caption(4, 32, pair(3129, 3045), 75, 12, kLabelColour);
  caption(207, 34, MsgText(3130), 159, 11, 0x5B2C24);
  caption(604, 32, MsgText(3131), 75, 12, kLabelColour);
  caption(791, 313, pair(3132, 3133), 102, 12, kLabelColour);
  caption(770, 346, MsgText(3139), 55, 12, kLabelColour);
  caption(859, 346, MsgText(3140), 55, 12, kLabelColour);
}

intptr_t UIHotkeyGuideWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::Command) {
    UIWindowMgr* m = Manager();
    if (a1 == kClose && m) {
      m->DeleteWindow(kWindowId);
    } else if (a1 == kSettingsId && m) {
      // The settings window is told with this window as the sender, so that happens before the
      // deletion is requested.
      if (UIWindow* settings = m->MakeWindow(WindowId::HotKey)) settings->SendMsg(this, WindowMsg::TabChanged, 1);
      m->DeleteWindow(kWindowId);
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
