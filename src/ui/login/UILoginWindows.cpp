/*
 * Builds and runs the windows a player passes on the way to character selection: account and
 * password entry, a list to pick a row from, and the eight-character one-time code. Each window
 * creates its controls in OnCreate, receives clicks as Command messages that carry a control id,
 * and hands its result to the login mode through ModeMsg as a number or a pointer. The login and
 * list windows also keep values in the settings store under the program's registry key. OnProcess
 * keeps the login hints and the code countdown current. The helpers at the top are shared by the
 * windows, and the registration function at the end connects class names to factories that all use
 * one facts pointer.
 */
#include "ui/login/UILoginWindows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/SettingsStore.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIListBox.h"
#include "ui/login/UIMakeCharWnd.h"
#include "ui/dialogs/UINoticeWnd.h"
#include "ui/login/UIOldMakeCharWnd.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FF;
const char* const kLoginArt = "유저인터페이스\\login_interface\\";
const char* const kCaption = "메시지";
const char* const kButtonSound = "버튼소리.wav";

// The message text with its first "%d" filled (the texts are the system's own).
std::string FormatNumber(const UIWindow& window, int number, long long value) {
  // Only the first "%d" is replaced, by hand, so the message never acts as a printf format and its
  // other percent signs stay as written. With value 4, "a %d b" becomes "a 4 b"; a text without
  // "%d" comes back unchanged.
  const std::string text = window.MsgText(number);
  const size_t at = text.find("%d");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + std::to_string(value) + text.substr(at + 2);
}

void PlayButtonSound(UIWindow& window) {
  if (const ui::WindowContext* c = window.Context()) c->sound.PlayWave(kButtonSound);
}

// Returns 0 without a context, which a caller can't tell from a handler that answered 0. Several
// callers pass a pointer to a local string as the argument, and such a pointer is good only until
// the caller's string changes or goes away.
intptr_t ModeMsg(UIWindow& window, LoginModeMsg message, intptr_t a = 0) {
  const ui::WindowContext* c = window.Context();
  return c ? c->mode.SendModeMsg(message, a) : 0;
}

// Without a manager the result is 0, so callers that compare it with 182 take that as not
// confirmed. The callers here use kind 2 when they need an answer and kind 0 when they ignore the
// result.
int Box(UIWindow& window, const std::string& text, int kind) {
  UIWindowMgr* m = window.Manager();
  return m ? m->ShowMessageBox(text, kind, true, false, 0, kCaption, 280, 120, 0) : 0;
}

// The sign-up button. Abroad the program ends and the client-info file's
// registration page opens in the desktop's browser; on the home service a
// partner-portal player goes to the partner's sign-up page (message 1308), any
// other player is asked first (message 3336) and goes to the game's home page.
void OpenSignUpPage(UIWindow& window) {
  const ui::WindowContext* c = window.Context();
  UIWindowMgr* m = window.Manager();
  if (!c || !m) return;
  const ClientInfoSettings& info = c->state.ClientInfo();
  std::string page = info.registrationWeb;
  // Language type 0 is the one case that replaces the registration page read from the client info;
  // every other type keeps it.
  if (info.languageType == 0) {
    const LoginWebPages pages = ReadLoginWebPages(info);
    if (pages.partnerPortal) {
      page = window.MsgText(1308);
    } else {
      // Any answer but 182, including the 0 of a missing manager, leaves before Quit is sent, so
      // the login window stays usable.
      if (Box(window, window.MsgText(3336), 2) != 182) return;
      page = pages.homePage;
    }
  }
  // Quit is sent before the page is checked, so the program is asked to end even if there turns
  // out to be nothing to open.
  ModeMsg(window, LoginModeMsg::Quit, 0);
  if (page.empty() || !m->linkActions || !m->linkActions->openWebPage) {
    std::fprintf(stderr, "login: no sign-up page to open\n");
    return;
  }
  m->linkActions->openWebPage(page);
}

platform::SettingsStore* StoreOf(const UIWindow& window) {
  const ui::WindowContext* c = window.Context();
  return c ? c->state.Settings() : nullptr;
}

UIBitmapButton* AddBitmapButton(UIWindow& parent, UIBitmapButton* button, const std::string& stem, int id, int x,
                                int y, const char* const suffixes[3], const char* ext = ".bmp") {
  // The bitmaps are named before Create because the button takes its size from bitmapWidth and
  // bitmapHeight. File names are stem, suffix and extension joined: "bt_start" with kLoginLooks
  // gives "bt_start_over.bmp" for look 1.
  for (int look = 0; look < 3; ++look) button->SetBitmapName(stem + suffixes[look] + ext, look);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  button->Move(x, y);
  button->SetId(id);
  parent.AddChild(button);
  return button;
}

const char* const kLoginLooks[3] = {"_normal", "_over", "_press"};
const char* const kOkLooks[3] = {"", "_a", "_b"};

}  // namespace

// ---- UILoginWnd ----

platform::SettingsStore* UILoginWnd::Store() const { return StoreOf(*this); }

// The order of steps matters here. ReadRegistry uses both edit fields without a null check, so it
// runs after they exist, and the check box is made after it because its first state comes from
// saveFlag_. The choice of focus comes last, since it depends on the account text that was loaded.
void UILoginWnd::OnCreate(int, int) {
  if (UIWindowMgr* m = Manager()) {
    background_ = m->MakeWindow(WindowId::RPImage2);
    if (background_) {
      const std::string image = std::string(kLoginArt) + "bg_login.tga";
      // The path is passed as a raw pointer into a local string that ends with this block, so the
      // background window can use that pointer only during the call.
      background_->SendMsg(this, WindowMsg::SetModeMessage, reinterpret_cast<intptr_t>(image.c_str()), 5);
    }
  }
  // Marks the "PASSWORD" text set below as a hint, so Login counts it as an empty field.
  passwordPlaceholder_ = true;

  auto* saveLabel = NewChild<UIStaticText>();
  saveLabel->Create(72, 22);
  saveLabel->Move(73, 87);
  saveLabel->SetTextColor(51, 51, 51);
  saveLabel->SetFont(0, 11, false, false);
  saveLabel->SetText(MsgText(3411), false);
  AddChild(saveLabel);

  auto textButton = [&](const char* stem, int id, int x, int message) {
    auto* b = NewChild<UIBmpTextButton>();
    const std::string base = std::string(kLoginArt) + stem;
    for (int look = 0; look < 3; ++look) b->SetBitmapName(base + kLoginLooks[look] + ".bmp", look);
    b->Create(b->bitmapWidth, b->bitmapHeight + 2);
    b->Move(x, 104);
    b->SetId(id);
    b->text = MsgText(message);
    // Each look needs its own caption entry, otherwise the text would be laid out for some button
    // states and not for others.
    for (int look = 0; look < 3; ++look) b->AddCaptionLayout(look, 12, 0x313131, true, false, -1000, -1000);
    AddChild(b);
  };
  textButton("bt_close", 280, 13, 3431);
  textButton("bt_join", 262, 87, 3414);
  AddBitmapButton(*this, NewChild<UIBitmapButton>(), std::string(kLoginArt) + "bt_start", 181, 192, 32, kLoginLooks);
  AddBitmapButton(*this, NewChild<UIBitmapButton>(), std::string(kLoginArt) + "bt_close2", 216, 273, 15, kLoginLooks);

  password_ = NewChild<UIEditCtrl_Custom>();
  password_->Create(153, 16);
  password_->Move(15, 64);
  password_->alignment = 2;
  password_->SetBackColor(255, 255, 255);
  password_->SetTextColor(156, 156, 156, -1);
  password_->maxLength = kMaxLength;
  // The placeholder starts behind the mask; once the field has been focused
  // and left empty it shows as written.
  password_->SetText("PASSWORD");
  password_->passwordChar = '*';
  AddChild(password_);

  account_ = NewChild<UIEditCtrl_Custom>();
  account_->Create(153, 16);
  account_->Move(15, 40);
  account_->alignment = 2;
  account_->SetBackColor(255, 255, 255);
  account_->SetTextColor(156, 156, 156, -1);
  account_->maxLength = kMaxLength;
  AddChild(account_);
  // May replace what the fields show: a missing store or key, or a save flag of 1, clears the
  // password hint. With the key open and the flag at 0, both fields are left alone.
  ReadRegistry();

  check_ = NewChild<UICheckBox>();
  check_->SetBitmaps(std::string(kLoginArt) + "checkbox_on.bmp", std::string(kLoginArt) + "checkbox_off.bmp");
  // The 12 by 12 size stands in when there is no context to ask for the bitmap's real size.
  int cw = 12, ch = 12;
  if (const ui::WindowContext* c = Context())
    c->resources.GetBitmapSize(c->resources.GetUIPath(std::string(kLoginArt) + "checkbox_on.bmp"), &cw, &ch);
  check_->Create(cw, ch);
  check_->Move(56, 85);
  check_->SetCheckQuiet(saveFlag_ == 1 ? 1 : 0);
  AddChild(check_);

  firstDefaultId = 181;
  kind_ = NewChild<UIComboBoxDef2Wnd>();
  kind_->artSet = 1;
  kind_->centre = 1;
  kind_->labelOffset = 3;
  kind_->listHeight = 18;
  kind_->Create(160, 22);
  kind_->Move(13, 10);
  AddChild(kind_);
  kind_->AddItem(MsgText(3250), 0);
  kind_->SetCurSel(0);
  // Sends the first row's choice to this window itself, so the account class is set by the same
  // ChooseListRow case that serves a later choice.
  SendMsg(kind_, WindowMsg::ChooseListRow, 0);

  if (UIWindowMgr* m = Manager()) {
    const std::string text = account_->GetText();
    // A remembered name puts the cursor straight into the password field; an empty account or the
    // "ID" hint puts it into the account field.
    m->SetFocusEdit(text.empty() || text == "ID" ? static_cast<UIWindow*>(account_) : password_);
  }
}

// Fills the account field and the save flag from the settings store. Without a store or key both
// fields are blanked, and saveFlag_ and accountPlaceholder_ keep their earlier values. Both fields
// must already exist.
void UILoginWnd::ReadRegistry() {
  platform::SettingsStore* store = Store();
  if (!store) {
    account_->SetText("");
    password_->SetText("");
    return;
  }
  CRegistryKey key(*store);
  if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey())) {
    account_->SetText("");
    password_->SetText("");
    return;
  }
  // Starts at 0 so that a missing CHECKSAVE value reads as "do not save"; any stored number other
  // than 1 counts as 0 too.
  uint32_t check = 0;
  key.QueryValue("CHECKSAVE", REG_DWORD, &check, 4);
  saveFlag_ = check == 1 ? 1 : 0;
  char name[52] = {};
  key.QueryValue("ID", REG_SZ, name, 51);
  // The zero at index 50 ends the text even if the stored value filled the buffer without a
  // terminator, so at most 50 characters are used.
  name[50] = 0;
  if (saveFlag_ == 1) {
    const std::string stored(name, strnlen(name, 50));
    // WriteRegistry stores whatever the field shows, which can be the "ID" hint, so a stored "ID"
    // is taken back as the hint and drawn grey instead of as a real name in black.
    accountPlaceholder_ = stored.empty() || stored == "ID";
    if (accountPlaceholder_) account_->SetTextColor(156, 156, 156, -1);
    else account_->SetTextColor(0, 0, 0, -1);
    account_->SetText(stored);
    password_->SetText("");
  }
}

// Saves the account name and the save option. It also runs from StoreLayout, possibly before
// OnCreate, which is why account_ is tested below.
void UILoginWnd::WriteRegistry() {
  platform::SettingsStore* store = Store();
  if (!store) return;
  CRegistryKey key(*store);
  if (!key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey())) return;
  char name[51] = {};
  if (saveFlag_ == 1 && account_) {
    const std::string text = account_->GetText();
    // At most 50 bytes are copied into the zeroed 51-byte buffer, so a terminator always remains.
    std::memcpy(name, text.data(), std::min<size_t>(text.size(), 50));
  }
  // Written even when saving is off. The buffer is then all zeros, so a name remembered earlier is
  // overwritten and does not linger in the store.
  key.SetValue("ID", REG_SZ, name, 51);
  const uint32_t check = saveFlag_ == 1 ? 1 : 0, bitwise = 1;
  key.SetValue("CHECKSAVE", REG_DWORD, &check, 4);
  key.SetValue("BITWISE", REG_DWORD, &bitwise, 4);
}

// Swaps the grey hints in and out as focus moves. Each placeholder flag tells a hint from the same
// text typed by the player, and Login relies on that difference.
void UILoginWnd::OnProcess() {
  UIWindowMgr* m = Manager();
  if (!m || !account_ || !password_) return;
  if (m->GetFocusEdit() == account_) {
    account_->SetTextColor(0, 0, 0, -1);
    // This takes two passes: the first one with focus clears "ID" and the next finds other text
    // and drops the flag. An "ID" typed after that is the player's own and is not cleared.
    if (accountPlaceholder_ && std::string(account_->GetText()) == "ID") account_->SetText("");
    else accountPlaceholder_ = false;
  } else {
    if (account_->GetTextLength() == 0) {
      accountPlaceholder_ = true;
      account_->SetTextColor(156, 156, 156, -1);
      account_->SetText("ID");
    }
    if (!accountPlaceholder_) account_->SetTextColor(0, 0, 0, -1);
  }
  if (m->GetFocusEdit() == password_) {
    // Alphanumeric input for the password: the text-input port has no input
    // conversion modes to switch, so nothing else is needed here.
    password_->SetTextColor(0, 0, 0, -1);
    // The same two steps as for the account, with the mask added: it is off on the pass that
    // clears the hint and on from the next pass, when the flag drops.
    if (passwordPlaceholder_ && std::string(password_->GetText()) == "PASSWORD") {
      password_->SetText("");
      password_->passwordChar = 0;
    } else {
      passwordPlaceholder_ = false;
      password_->passwordChar = '*';
    }
  } else {
    // A field left empty gets its hint back with the mask off, so the word can be read; a typed
    // password falls through to the block below and stays masked.
    if (password_->GetTextLength() == 0) {
      passwordPlaceholder_ = true;
      password_->SetTextColor(156, 156, 156, -1);
      password_->SetText("PASSWORD");
      password_->passwordChar = 0;
    }
    if (!passwordPlaceholder_) {
      password_->SetTextColor(0, 0, 0, -1);
      password_->passwordChar = '*';
    }
  }
}

void UILoginWnd::OnDraw() { ClearDC(kKey); }

// Checks both fields, hands the values to the login mode, saves the settings and closes the
// window. A failed check returns before the mode is told anything and leaves the window open with
// its text.
void UILoginWnd::Login() {
  PlayButtonSound(*this);
  const std::string account = account_->GetText();
  std::string password = password_->GetText();
  // The grey placeholder is no password: it counts as an empty field.
  if (passwordPlaceholder_ && password == "PASSWORD") password.clear();
  const bool accountOk = account.size() >= size_t(kMinAccount) && !(accountPlaceholder_ && account == "ID");
  if (password.size() < size_t(kMinPassword) || !accountOk) {
    // One box is shown even if both fields fail, and the account comes first. Account "abc" with
    // password "12345" brings up message 3029 with 4; once the account passes, the password brings
    // up 3030 with 6.
    if (accountOk) Box(*this, FormatNumber(*this, 3030, kMinPassword), 0);
    else Box(*this, FormatNumber(*this, 3029, kMinAccount), 0);
    return;
  }
  ModeMsg(*this, LoginModeMsg::RequestState, 38);
  ModeMsg(*this, LoginModeMsg::SetPassword, reinterpret_cast<intptr_t>(password.c_str()));
  ModeMsg(*this, LoginModeMsg::SetAccountName, reinterpret_cast<intptr_t>(account.c_str()));
  ModeMsg(*this, LoginModeMsg::SetAccountClass, reinterpret_cast<intptr_t>(accountClass_));
  // The pointer sent with SetPassword leads into this buffer, so the overwriting has to wait until
  // that message has returned, and the pointer has no use afterwards.
  std::fill(password.begin(), password.end(), '\0');
  password_->SetText("");
  WriteRegistry();
  // Comes last because WriteRegistry still reads the account field, and no member is touched once
  // the window has been deleted.
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
}

intptr_t UILoginWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case 181: Login(); return 0;
        case 208:
          // Saved at once, so the option holds even if the player leaves without logging in.
          saveFlag_ = a2 == 1 ? 1 : 0;
          WriteRegistry();
          return 0;
        case 216: {
          // Runs before the question, so the settings are kept whether or not the player confirms
          // leaving.
          WriteRegistry();
          UIWindowMgr* m = Manager();
          if (m && m->ShowMessageBox(MsgText(17), 2, true, false, 0, kCaption, 280, 120, 0) == 182) {
            ModeMsg(*this, LoginModeMsg::Quit, 0);
            m->PostDeleteWindow(this);
          }
          return 0;
        }
        case 262: OpenSignUpPage(*this); return 0;
        case 280:
          if (UIWindowMgr* m = Manager()) {
            if (UIWindow* video = m->MakeWindow(WindowId::Video)) {
              video->SendMsg(this, WindowMsg::OpenVideo, reinterpret_cast<intptr_t>("openning.bik"));
              // The constructor lets facts_ be null, and the video then gets volume 0.
              video->SendMsg(this, WindowMsg::VideoVolume, facts_ ? facts_->MusicVolume() : 0, 0);
            }
          }
          return 0;
        default:
          return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
      }
    case WindowMsg::ChooseListRow:
      // OnCreate adds a single row, so row 0 is the one mapped; another index keeps the current
      // class. The pointer leads to a literal and stays valid after the window is gone.
      if (a1 == 0) accountClass_ = "G000";
      return 0;
    case WindowMsg::CancelWait:
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- UISelectServerWnd ----

void UISelectServerWnd::OnCreate(int width, int height) {
  list_ = NewChild<UIServerListBox>();
  // The list shares id 179 with the OK button, so a Command from either one takes the same
  // confirming path in HandleMsg.
  list_->SetId(179);
  list_->CreateList(12, 22, width - 24, height - 55, 0);
  list_->b0 = list_->b1 = list_->b2 = 240;
  AddChild(list_);
  const std::string art = "유저인터페이스\\";
  AddBitmapButton(*this, NewChild<UIBitmapButton>(), art + "btn_ok", 179, 189, height - 24, kOkLooks);
  AddBitmapButton(*this, NewChild<UIBitmapButton>(), art + "btn_cancel", 180, 234, height - 24, kOkLooks);
  exit_ = AddBitmapButton(*this, NewChild<UIBitmapButton>(), art + "login_interface\\btn_exit", 216, 434,
                          height - 24, kOkLooks);
  firstDefaultId = 179;
}

void UISelectServerWnd::OnDraw() {
  const int message = facts_ && facts_->LoginState() == 30 ? 2083 : 2082;
  DrawTitleBar(true, MsgText(message));
  DrawBodyBack(17);
  DrawButtonBar(2, width_, 1);
}

void UISelectServerWnd::ReadSelectedRow(const std::string& valueName) {
  // This is the fallback row: it stays in place if the store, the key or the value is missing, and
  // only a successful query replaces it.
  row_ = LanguageType();  // the service type
  platform::SettingsStore* store = StoreOf(*this);
  if (!store) return;
  CRegistryKey key(*store);
  if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey())) return;
  int32_t value = 0;
  if (key.QueryValue(valueName, REG_DWORD, &value, 4)) row_ = value;
}

void UISelectServerWnd::WriteSelectedRow(const std::string& valueName) {
  // row_ is updated before the store is looked up, so it holds the current choice even when
  // nothing can be saved; -1 stands for no list or no selection.
  row_ = list_ ? list_->GetSelected() : -1;
  platform::SettingsStore* store = StoreOf(*this);
  if (!store) return;
  CRegistryKey key(*store);
  if (!key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey())) return;
  key.SetValue(valueName, REG_DWORD, &row_, 4);
}

intptr_t UISelectServerWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  UIWindowMgr* m = Manager();
  switch (message) {
    // Sets the window up and has to arrive before SelectRow, which forwards the row read here. a1
    // is the mode message that will carry the answer, and a2 names the registry value, cut at 64
    // characters.
    case WindowMsg::SetModeMessage: {
      answer_ = static_cast<int32_t>(a1);
      const char* name = reinterpret_cast<const char*>(a2);
      valueName_ = name ? std::string(name, strnlen(name, 64)) : std::string();
      ReadSelectedRow(valueName_);
      return 0;
    }
    case WindowMsg::AddRow:
      if (list_ && a1) list_->AddItem(reinterpret_cast<const char*>(a1));
      return 0;
    case WindowMsg::SelectRow:
      if (list_) list_->SendMsg(this, WindowMsg::SelectRow, row_);
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (list_) list_->SendMsg(this, message);
      return 0;
    case WindowMsg::PlaceExit:
      if (exit_) exit_->Move(234, exit_->GetY());
      return 0;
    case WindowMsg::Command:
      switch (a1) {
        case 179: {
          const int row = list_ ? list_->GetSelected() : -1;
          // With nothing selected the click is ignored and the window stays open.
          if (row == -1) return 0;
          // The deletion is posted and not immediate, because WriteSelectedRow still reads the
          // list a few lines further on.
          if (m) m->PostDeleteWindow(this);
          ModeMsg(*this, static_cast<LoginModeMsg>(answer_), row);  // the number the window was given
          PlayButtonSound(*this);
          WriteSelectedRow(valueName_);
          return 0;
        }
        case 180:
          if (m) m->PostDeleteWindow(this);
          ModeMsg(*this, LoginModeMsg::Cancel);
          return 0;
        case 216:
          if (m && m->ShowMessageBox(MsgText(17), 2, true, false, 0, kCaption, 280, 120, 0) == 182) {
            ModeMsg(*this, LoginModeMsg::Quit);
            m->PostDeleteWindow(this);
          }
          return 0;
        default: return 0;
      }
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- UILoginOTPWnd ----

std::string UILoginOTPWnd::CountdownText(uint32_t now, uint32_t start) {
  // Subtracting unsigned values first keeps the result right when the millisecond clock wraps:
  // start 0xFFFFFF00 and now 0x00000100 give 512 ms.
  const double elapsed = double(int32_t(now - start)) * 0.001;
  const double remaining = 60.0 - elapsed;
  // Once the minute has run out the label stays at zero.
  const uint32_t seconds = remaining > 0.0 ? static_cast<uint32_t>(remaining) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02u : %02u", seconds / 60, seconds % 60);
  return text;
}

void UILoginOTPWnd::OnCreate(int, int) {
  field_ = NewChild<UIEditCtrl>();
  field_->Create(80, 16);
  field_->Move(99, 95);
  // Matches HandleMsg, which accepts a code of exactly 8 characters.
  field_->maxLength = 8;
  field_->passwordChar = '*';
  field_->SetBackColor(243, 243, 243);
  field_->SetText("");
  AddChild(field_);
  auto label = [&](int w, int h, int x, int y, const std::string& text) {
    auto* l = NewChild<UIStaticText>();
    l->Create(w, h);
    l->Move(x, y);
    l->SetText(text, false);
    AddChild(l);
    return l;
  };
  auto widthOf = [&](int message) { return GetTextWidth(MsgText(message), 0, 0, 12, false, false); };
  // Subtracting the full width makes the text end at x 141, so a width of 40 starts it at 101. The
  // two lines from 3385 and 3386 subtract half and are centred on 141.
  label(80, 20, 141 - widthOf(3410), 67, MsgText(3410));
  countdown_ = label(80, 20, 150, 66, MsgText(3410));
  countdown_->SetFont(0, 14, true, false);
  countdown_->SetTextColor(205, 19, 41);
  label(200, 40, 141 - widthOf(3385) / 2, 28, MsgText(3385));
  label(200, 40, 141 - widthOf(3386) / 2, 42, MsgText(3386));
  UIStaticText* fieldLabel = label(80, 20, 74 - widthOf(3255), 98, MsgText(3255));
  fieldLabel->SetFont(0, 12, true, false);
  fieldLabel->SetTextColor(64, 64, 64);
  auto* ok = NewChild<UIBmpTextButton>();
  AddBitmapButton(*this, ok, std::string(kLoginArt) + "bt_otp", 377, 186, 92, kLoginLooks);
  ok->text = MsgText(3384);
  for (int look = 0; look < 3; ++look) ok->AddCaptionLayout(look, 12, 0x313131, true, false, -1000, -1000);
  firstDefaultId = 377;
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(field_);
}

void UILoginOTPWnd::OnProcess() {
  const ui::WindowContext* c = Context();
  // The state time is read only while the current mode's type is 0; otherwise the label keeps its
  // last text.
  if (!c || c->mode.CurrentModeType() != 0 || !facts_ || !countdown_) return;
  countdown_->SetText(CountdownText(NowMs(), facts_->LoginStateTime()), false);
  Invalidate();
}

void UILoginOTPWnd::OnDraw() {
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, std::string(kLoginArt) + "bg_newotp1.bmp")) DrawBitmap(0, 0, bg, false);
  else ClearDC(0xF0F0F0);
  DrawTitleBar(true, MsgText(3254), 280);
}

intptr_t UILoginOTPWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::Command && a1 == 377 && field_) {
    PlayButtonSound(*this);
    const std::string text = field_->GetText();
    if (text.size() == 8) {
      ModeMsg(*this, LoginModeMsg::SetOtpCode, reinterpret_cast<intptr_t>(text.c_str()));
      ModeMsg(*this, LoginModeMsg::SendOtpCodeNewer);
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      // Returns at once instead of calling the base handler, because the window has just been
      // deleted. A code of another length shows message 3249 and does go on to the base.
      return 0;
    }
    Box(*this, MsgText(3249), 0);
  } else if (message == WindowMsg::Refresh && field_) {
    // Empties the field for a new code; the message still reaches the base handler below.
    field_->SetText("");
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterLoginWindows(WindowRegistry& registry, ui::LoginRoadFacts* facts) {
  // Each factory captures the facts pointer by value, so the object behind it has to outlive every
  // window made through the registry.
  registry.RegisterClass("UILoginWnd", [facts](int) { return new UILoginWnd(facts); });
  registry.RegisterClass("UISelectServerWnd", [facts](int) { return new UISelectServerWnd(facts); });
  registry.RegisterClass("UILoginOTPWnd", [facts](int) { return new UILoginOTPWnd(facts); });
  RegisterSelectCharWindow(registry, facts);
  RegisterMakeCharWindow(registry, facts);
  RegisterNoticeWindow(registry, {});
  RegisterPictureWindows(registry);
  RegisterOldMakeCharWindow(registry, facts);
}
