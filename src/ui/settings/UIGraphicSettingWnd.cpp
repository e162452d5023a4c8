/*
 * Builds a two-tab settings window and turns the messages of its controls into option changes.
 * OnCreate makes the controls of both tabs once; LayoutTab then moves those of the open tab into
 * place and the others out of sight. HandleMsg routes what the controls report: volumes and plain
 * switches go straight to facts_, while the render choices, the quality sliders and three advanced
 * boxes wait in the window until ApplyNow. UpdateApplyState compares the waiting values with the
 * stored ones, and its result decides whether Apply shows, which question is asked and whether the
 * client quits.
 */
#include "ui/settings/UIGraphicSettingWnd.h"

#include <algorithm>

#include "requests/settings/SettingsRequests.h"
#include "resource/BitmapRes.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

using W = UIGraphicSettingWnd;

// The button with the id kCommandList opens and closes this window, and SwitchChanged redraws it
// when it is open, after storing an option.
constexpr int kCommandListWindow = 112;
constexpr uint32_t kEmblemColour = 0x64FFFF;
// Controls that do not belong to the open tab are parked at this x and y instead of being hidden
// or destroyed, so they keep their state across tab changes.
constexpr int kOff = -200;

// Rows are found by position, so their order must match W::Switch exactly. A new switch needs its
// row at the same index; a row too few still compiles and leaves the last one with a null option
// name.
struct SwitchRow {
  const char* option;  // the client state's option
  int label;           // its message
  // With "/aura" stored as 1 the box is unticked; ticking it stores 0. RefreshFromSettings and
  // SwitchChanged both have to honour this flag.
  bool inverted;       // the box shows the opposite of the value
  int tab;             // 0 basic, 1 advanced
};

// By W::Switch.
constexpr SwitchRow kSwitches[W::kSwitchCount] = {
    {"/snap", 1999, false, 0},          {"/skillsnap", 2000, false, 0},   {"/itemsnap", 2001, false, 0},
    {"/fog", 3169, false, 0},           {"/aura", 3170, true, 0},         {"/aura2", 3171, true, 0},
    {"/effect", 3172, false, 0},        {"/lightmap", 3173, false, 0},    {"/noctrl", 2002, false, 0},
    {"/noshift", 3174, false, 0},       {"/bgm", 3089, false, 0},         {"/sound", 3089, false, 0},
    {"ZoomOut", 3089, false, 0},        {"bExtendDamage", 3576, false, 0}, {"bShowMapName", 3577, false, 0},
    {"EmblemFrame", 3089, false, 1},    {"MailAll", 3868, false, 0},      {"ISFULLSCREENMODE", 3177, false, 1},
    {"MouseExclusive", 3178, false, 1}, {"Trilinear", 1998, false, 1},
};

// The command switches a reset puts back, with the defaults used when the
// option script has none.
constexpr struct {
  // The fallback is the raw option value, not the state of the box: 1 for kAura, an inverted row,
  // leaves its box unticked.
  W::Switch which;
  int32_t fallback;
} kResetDefaults[] = {{W::kSnap, 0},   {W::kSkillSnap, 0}, {W::kItemSnap, 0}, {W::kFog, 1},     {W::kAura, 1},
                      {W::kAura2, 0},  {W::kEffect, 1},    {W::kLightmap, 1}, {W::kNoCtrl, 1},  {W::kNoShift, 0}};

// Limits a value to low..high, both included: Clamp(130, 0, 127) gives 127 and Clamp(-1, 0, 2)
// gives 0.
int Clamp(int value, int low, int high) { return std::max(low, std::min(high, value)); }

// A change of the interface theme: the map banner (350, made when missing)
// and the experience bar (349) show only in the new look; the navigation
// (203), minimap zoom (14), minimap (273), windows 140 and 1 take their art
// again, the basic information window (0) lays itself out and the menu bar
// (307) refreshes; every window is redrawn.
void ApplyUiTheme(UIWindowMgr& m, bool newLook) {
  if (newLook) {
    if (UIWindow* banner = m.MakeWindow(WindowId::MapName)) banner->SetShow(true);
  } else if (UIWindow* banner = m.GetWindow(WindowId::MapName)) {
    // The banner is looked up here, not made, so that going back to the old look does not create a
    // window merely to hide it.
    banner->SetShow(false);
  }
  // GetWindow can give null for any of these, in which case that window is passed over.
  for (int id : {203, 14, 273, 140, 1})
    if (UIWindow* window = m.GetWindow(id)) window->SendMsg(nullptr, WindowMsg::ArtChanged);
  if (UIWindow* basic = m.GetWindow(WindowId::BasicInfo)) basic->SendMsg(nullptr, WindowMsg::Resize);
  if (UIWindow* menu = m.GetWindow(WindowId::MenuIcon)) menu->SendMsg(nullptr, WindowMsg::Refresh);
  // Unlike the banner, the bar is not made when missing; an existing one is shown or hidden.
  if (UIWindow* bar = m.GetWindow(WindowId::ExpBar)) bar->SetShow(newLook);
  m.InvalidateAllWindows();
}

}  // namespace

// The order matters: the lists of back ends, displays and modes are filled first, then all
// controls are made, and RefreshFromSettings and LayoutTab come last because they use boxes,
// sliders and buttons without testing them for null.
void UIGraphicSettingWnd::OnCreate(int width, int height) {
  MakeBaseButton();
  closeButton_ = MakeCloseButton("Alt+D");
  tabs_ = NewChild<UITabControl>();
  tabs_->Create(1, 17, 20, 1, false, false, 0, 0, 0, 0, 0, 0);
  tabs_->AddTab(MsgText(3163), "");
  tabs_->AddTab(MsgText(3164), "");
  tabs_->Move(0, 17);
  tabs_->SelectTab(0);
  AddChild(tabs_);

  backEnds_ = facts_.BackEnds();
  backEnd_.applied = facts_.AppliedBackEnd();
  // An applied index past the end of the list counts as none. The selection then falls to the
  // first entry, or to -1 when the list is empty, which later code takes as "nothing to choose".
  if (backEnd_.applied >= int(backEnds_.size())) backEnd_.applied = -1;
  backEnd_.selected = backEnd_.applied >= 0 ? backEnd_.applied : (backEnds_.empty() ? -1 : 0);
  SelectBackEnd();

  reset_ = AddLookButton(*this, kReset, {ui_art::Ui("btn_reset.bmp"), ui_art::Ui("btn_reset_a.bmp"),
                                         ui_art::Ui("btn_reset_b.bmp")});
  reset_->SetToolTip(MsgText(3165));
  apply_ = AddLookButton(*this, kApply, {ui_art::Ui("btn_apply.bmp"), ui_art::Ui("btn_apply_a.bmp"),
                                         ui_art::Ui("btn_apply_b.bmp")});
  UIBitmapButton* close = AddLookButton(*this, kClose, {ui_art::Ui("btn_close.bmp"), ui_art::Ui("btn_close_a.bmp"),
                                                        ui_art::Ui("btn_close_b.bmp")});
  close->Move(width - close->GetWidth() - 5, height - close->GetHeight() - 3);
  // From here on closeButton_ means the button at the bottom, not the one made at the start;
  // UpdateApplyState places Apply to the left of it.
  closeButton_ = close;

  // The three arrays and lists_ share one order: back end, display, mode. A tip of -1 means no
  // tooltip.
  const int listIds[3] = {kBackEndList, kDisplayList, kModeList};
  const int listTips[3] = {-1, 3175, 3176};
  for (int i = 0; i < 3; ++i) {
    lists_[i] = NewChild<UIButton>();
    lists_[i]->Create(181, 16);
    lists_[i]->SetId(listIds[i]);
    if (listTips[i] >= 0) lists_[i]->SetToolTip(MsgText(listTips[i]));
    AddChild(lists_[i]);
  }

  skinList_ = NewChild<UIButton>();
  skinList_->Create(181, 16);
  skinList_->SetId(kSkinList);
  skinList_->SetToolTip(MsgText(3091));
  AddChild(skinList_);

  // The stored values are clamped because the sliders know just the positions 0 to 2. A stored 5
  // is held as 2 and so differs from the option, which makes UpdateApplyState report a change.
  spriteMode_ = Clamp(facts_.Option("SPRITEMODE"), 0, 2);
  textureMode_ = Clamp(facts_.Option("TEXTUREMODE"), 0, 2);
  // The ranges follow the Slider enum: two volumes up to 127, then two quality modes up to 2.
  const int ranges[kSliderCount] = {127, 127, 2, 2};
  for (int i = 0; i < kSliderCount; ++i) {
    sliders_[i] = NewChild<UIScrollBar>();
    sliders_[i]->Create(0, 0, 0, 181);
    sliders_[i]->SetRange(ranges[i], 1, ranges[i] + 1);
    AddChild(sliders_[i]);
  }
  sliders_[kSpriteMode]->SetPos(spriteMode_);
  sliders_[kTextureMode]->SetPos(textureMode_);

  for (int i = 0; i < kSwitchCount; ++i) {
    const SwitchRow& row = kSwitches[i];
    UICheckBox* box = NewChild<UICheckBox>();
    box->Create(16, 12);
    box->SetBitmapsAndText(ui_art::Ui("checkbox_1.bmp"), ui_art::Ui("checkbox_0.bmp"), MsgText(row.label));
    box->FitToText();
    // The boxes share one command id, so SwitchChanged tells them apart by the sender's pointer
    // and its index in boxes_.
    box->SetId(kSwitch);
    boxes_[i] = box;
  }
  // These are set before they join the window, so that setting them sends nothing.
  for (Switch quiet : {kFullScreen, kMouseLock, kTrilinear, kMail})
    boxes_[quiet]->SetCheckQuiet(facts_.Option(kSwitches[quiet].option) != 0);
  for (UICheckBox* box : boxes_) AddChild(box);
  theme_ = NewChild<UICheckBox>();
  theme_->Create(34, 9);
  theme_->SetBitmaps(ui_art::Ui("UIRenewal\\BasicInfo\\btn_tema_1.bmp"), ui_art::Ui("UIRenewal\\BasicInfo\\btn_tema_0.bmp"));
  theme_->SetId(kTheme);
  theme_->SetCheckQuiet(facts_.Option("NewUI_Dakk") != 0);
  AddChild(theme_);
  commandList_ = NewChild<UIBasicButton>();
  commandList_->Create(10, 20);
  // The button is as wide as its message text plus 10, so a longer translation still fits;
  // LayoutTab puts it beside Reset.
  commandList_->SetText(GetTextWidth(MsgText(3195), 0, 0, 12, false, false) + 10, MsgText(3195));
  commandList_->SetId(kCommandList);
  AddChild(commandList_);
  RefreshFromSettings();
  LayoutTab();
}

// Brings the controls that act at once back in line with the stored settings, at creation, after a
// reset and on a Rebuild message.
void UIGraphicSettingWnd::RefreshFromSettings() {
  for (int i = 0; i < kSwitchCount; ++i) {
    // The mail box follows the server's answer in HandleMsg, and the advanced boxes may hold picks
    // that are not applied yet, which a refresh would throw away. The emblem box is handled after
    // the loop.
    if (i == kEmblemFrame || i == kMail || kSwitches[i].tab == 1) continue;
    // The option is reduced to 0 or 1 first, so that a stored 5 still reads as on and the
    // inversion below gives a proper box state.
    const int32_t value = facts_.Option(kSwitches[i].option) != 0;
    boxes_[i]->SetCheck(kSwitches[i].inverted ? !value : value);
  }
  if (theme_) theme_->SetCheck(facts_.Option("NewUI_Dakk") != 0 ? 1 : 0);
  // Set quietly, since a change that reaches SwitchChanged raises the chat window and prints a
  // line there.
  boxes_[kEmblemFrame]->SetCheckQuiet(facts_.Option(kSwitches[kEmblemFrame].option) != 0);
  boxes_[kEmblemFrame]->Invalidate();
  sliders_[kMusicVolume]->SetPos(facts_.MusicVolume());
  sliders_[kEffectVolume]->SetPos(facts_.EffectVolume());
  Invalidate();
}

// Parks the controls of both tabs, then moves those of tab_ back into place. A control added to
// the window must join the list here as well, or it stays visible on the wrong tab.
void UIGraphicSettingWnd::LayoutTab() {
  std::vector<UIWindow*> all(std::begin(boxes_), std::end(boxes_));
  all.insert(all.end(), std::begin(sliders_), std::end(sliders_));
  all.insert(all.end(), std::begin(lists_), std::end(lists_));
  all.push_back(skinList_);
  all.push_back(apply_);
  all.push_back(reset_);
  all.push_back(theme_);
  all.push_back(commandList_);
  for (UIWindow* w : all)
    if (w) w->Move(kOff, kOff);
  if (tabs_) tabs_->SelectTab(tab_);
  if (tab_ == 0) {
    reset_->Move(5, kHeight - reset_->GetHeight() - 3);
    commandList_->Move(reset_->GetX() + reset_->GetWidth() + 5, reset_->GetY());
    theme_->Move(190, 47);
    skinList_->Move(95, 68);
    // The basic tab's switches sit on a grid counted from this corner, with columns 100 apart:
    // kAura2 lands at 95 + 200 = 295 and 104 + 32 = 136.
    const int x0 = 95, y0 = 104;
    const struct {
      Switch which;
      int x, y;
    } places[] = {{kSnap, x0, y0},          {kSkillSnap, x0 + 100, y0},     {kItemSnap, x0 + 200, y0},
                  {kFog, x0, y0 + 32},      {kAura, x0 + 100, y0 + 32},     {kAura2, x0 + 200, y0 + 32},
                  {kEffect, x0, y0 + 50},   {kLightmap, x0 + 100, y0 + 50}, {kExtendDamage, x0 + 200, y0 + 50},
                  {kShowMapName, x0, y0 + 68}, {kNoCtrl, x0, y0 + 96},      {kNoShift, x0 + 100, y0 + 96},
                  {kMusic, x0 + 181 + 55, y0 + 128}, {kSound, x0 + 181 + 55, y0 + 160},
                  {kZoomOut, x0, y0 + 192}, {kMail, x0, y0 + 215}};
    for (const auto& p : places) boxes_[p.which]->Move(p.x, p.y);
    sliders_[kMusicVolume]->Move(x0 + 50, y0 + 128);
    sliders_[kEffectVolume]->Move(x0 + 50, y0 + 160);
  } else {
    lists_[0]->Move(150, 43);
    lists_[1]->Move(150, 75);
    lists_[2]->Move(150, 107);
    sliders_[kSpriteMode]->Move(150, 139);
    sliders_[kTextureMode]->Move(150, 171);
    boxes_[kFullScreen]->Move(150, 203);
    boxes_[kMouseLock]->Move(150, 235);
    boxes_[kTrilinear]->Move(150, 267);
    boxes_[kEmblemFrame]->Move(150, 299);
    // Apply was parked with the rest above, so this call brings it back if changes are still
    // waiting. On the basic tab it stays parked.
    UpdateApplyState();
  }
  Invalidate();
}

// All three values must match; the first such mode wins, and -1 means that the display does not
// offer it.
int UIGraphicSettingWnd::FindMode(int32_t width, int32_t height, int32_t depth) const {
  for (size_t i = 0; i < modes_.size(); ++i)
    if (modes_[i].width == width && modes_[i].height == height && modes_[i].depth == depth) return int(i);
  return -1;
}

// Reads the displays of the selected back end again and then, through SelectDisplay, the modes.
// The later lists depend on the earlier choice, so the order back end, display, mode must be kept.
void UIGraphicSettingWnd::SelectBackEnd() {
  displays_ = backEnd_.selected >= 0 ? facts_.Displays(backEnd_.selected) : std::vector<std::string>{};
  display_.applied = facts_.AppliedDisplay();
  if (display_.applied >= int(displays_.size())) display_.applied = -1;
  // A selection that still fits the new list is kept; otherwise the applied display is taken, then
  // the first one, then -1 for an empty list.
  if (display_.selected < 0 || display_.selected >= int(displays_.size()))
    display_.selected = display_.applied >= 0 ? display_.applied : (displays_.empty() ? -1 : 0);
  SelectDisplay();
}

void UIGraphicSettingWnd::SelectDisplay() {
  modes_ = display_.selected >= 0 ? facts_.Modes(backEnd_.selected, display_.selected) : std::vector<ui::DisplayMode>{};
  // The applied mode is not kept as an index but found again from width, height and depth, as the
  // position of a mode can differ between displays.
  const int32_t depth = facts_.Option("BITPERPIXEL");
  mode_.applied = FindMode(facts_.Option("WIDTH"), facts_.Option("HEIGHT"), depth);
  // When the stored size is not offered, 1600 x 900 at the same depth stands in as the applied
  // mode, if the display has it.
  if (mode_.applied < 0) mode_.applied = FindMode(1600, 900, depth);
  if (mode_.selected < 0 || mode_.selected >= int(modes_.size()))
    mode_.selected = mode_.applied >= 0 ? mode_.applied : (modes_.empty() ? -1 : 0);
}

// Compares the window's choices with the applied ones and shows or parks Apply to suit. It is
// called after each change on the advanced tab that waits for Apply.
int UIGraphicSettingWnd::UpdateApplyState() {
  int state = 0;
  // The restart-level choices are tested first, so 2 wins when changes of both kinds are waiting.
  // The box states are compared with 0 or 1, not with the raw option.
  if (backEnd_.selected != backEnd_.applied || display_.selected != display_.applied ||
      mode_.selected != mode_.applied || boxes_[kFullScreen]->GetState() != (facts_.Option("ISFULLSCREENMODE") != 0))
    state = 2;
  else if (spriteMode_ != facts_.Option("SPRITEMODE") || textureMode_ != facts_.Option("TEXTUREMODE") ||
           boxes_[kMouseLock]->GetState() != (facts_.Option("MouseExclusive") != 0) ||
           boxes_[kTrilinear]->GetState() != (facts_.Option("Trilinear") != 0))
    state = 1;
  if (apply_) {
    if (state != 0 && tab_ == 1)
      apply_->Move(closeButton_->GetX() - apply_->GetWidth() - 10, kHeight - apply_->GetHeight() - 3);
    else
      apply_->Move(kOff, kOff);
  }
  return state;
}

// A preset questionAnswer skips the message box altogether. Without a window manager nobody can be
// asked, which counts as no.
bool UIGraphicSettingWnd::Answered(int message) {
  if (questionAnswer != 0) return questionAnswer == kAnswerYes;
  UIWindowMgr* manager = Manager();
  return manager && manager->AskYesNo(MsgText(message)) == kAnswerYes;
}

// Takes the state afresh instead of trusting the caller; with nothing to apply it does nothing.
void UIGraphicSettingWnd::ApplyNow() {
  const int state = UpdateApplyState();
  if (state == 1) {
    facts_.SetOption("SPRITEMODE", spriteMode_);
    // Mode 0 passes true, true; mode 1 false, true; mode 2 false, false.
    facts_.SetSpriteQuality(spriteMode_ == 0, spriteMode_ <= 1);
    facts_.SetOption("TEXTUREMODE", textureMode_);
    const int32_t divisor = textureMode_ == 0 ? 4 : textureMode_ == 1 ? 2 : 1;
    // Must be read before the new divisor is set, or the two would no longer differ and the
    // textures would not be reloaded. Mode 0 gives 4, mode 1 gives 2 and mode 2 gives 1.
    const bool divisorChanged = divisor != facts_.TextureDivisor();
    facts_.SetTextureDivisor(divisor);
    const int32_t trilinear = boxes_[kTrilinear]->GetState();
    // A trilinear change resets the device and reloads the textures, which also covers a new
    // divisor; the branch below reloads for the divisor alone, so the textures are read once at
    // the most.
    if (trilinear != (facts_.Option("Trilinear") != 0)) {
      facts_.SetOption("Trilinear", trilinear);
      facts_.ResetDevice();
      facts_.ReloadTextures();
    } else if (divisorChanged) {
      facts_.ReloadTextures();
    }
    facts_.SetOption("MouseExclusive", boxes_[kMouseLock]->GetState());
    // Compares again now that the values are stored, so that Apply disappears once nothing
    // differs.
    UpdateApplyState();
    Invalidate();
  } else if (state == 2) {
    // If any of the three is -1, none of them is stored and modes_ is not indexed. The full screen
    // flag is stored and the client quits in either case.
    const bool valid = backEnd_.selected >= 0 && display_.selected >= 0 && mode_.selected >= 0;
    if (valid) {
      backEnd_.applied = backEnd_.selected;
      display_.applied = display_.selected;
      mode_.applied = mode_.selected;
      facts_.SetOption("RENDERSYSTEM", backEnd_.selected);
      facts_.SetOption("DISPLAY", display_.selected);
      const ui::DisplayMode& mode = modes_[size_t(mode_.selected)];
      facts_.SetOption("WIDTH", mode.width);
      facts_.SetOption("HEIGHT", mode.height);
      facts_.SetOption("BITPERPIXEL", mode.depth);
    }
    // Everything has to be stored before QuitForRestart, because the new values take effect at the
    // next start.
    facts_.SetOption("ISFULLSCREENMODE", boxes_[kFullScreen]->GetState());
    facts_.QuitForRestart();
  }
}

void UIGraphicSettingWnd::ResetNow() {
  if (UIWindowMgr* manager = Manager()) manager->InvalidateAllWindows();
  facts_.SelectSkin(0);
  // Extended damage, map names, zoom-out, mail, the theme and the advanced tab are not in this
  // table and keep their values.
  for (const auto& d : kResetDefaults) {
    const char* option = kSwitches[d.which].option;
    facts_.SetOption(option, facts_.DefaultOption(option, d.fallback));
  }
  facts_.SetOption("/bgm", facts_.DefaultOption("/bgm", 1));
  // Called after "/bgm" is stored, as it gets no argument and the new state can be had from the
  // option alone.
  facts_.MusicSwitched();
  facts_.SetOption("/sound", facts_.DefaultOption("/sound", 1));
  // With the effect sounds on, every sound plays again (not the chat-room
  // entry sound alone).
  if (facts_.Option("/sound") != 0) facts_.SetOption("/tingonly", 0);
  facts_.SetMusicVolume(facts_.DefaultOption("Bgm_Volume", 100));
  facts_.SetEffectVolume(facts_.DefaultOption("Effect_Volume", 100));
  // Comes last, so that the boxes and volume sliders show the values just stored.
  RefreshFromSettings();
}

// The box's index in boxes_ is its Switch, which also picks the row in kSwitches. A sender that is
// not among the boxes is ignored.
void UIGraphicSettingWnd::SwitchChanged(UICheckBox* box, int state) {
  const auto* found = std::find(std::begin(boxes_), std::end(boxes_), box);
  if (found == std::end(boxes_)) return;
  const Switch which = Switch(found - std::begin(boxes_));
  const SwitchRow& row = kSwitches[which];
  const int32_t value = row.inverted ? !state : state;
  switch (which) {
    case kMail: {
      // The server's answer changes the flag; the box only asks.
      const requests::Packet packet = requests::RequestMailReceptionSetting(state);
      if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
      return;
    }
    case kFullScreen:
    case kMouseLock:
    case kTrilinear:
      // These three store nothing here; the box itself holds the pick until ApplyNow reads it.
      UpdateApplyState();
      Invalidate();
      return;
    default: break;
  }
  // Stored before the reactions below, since RefreshJobEffects and MusicSwitched are not told the
  // new value.
  facts_.SetOption(row.option, value);
  switch (which) {
    case kFog: facts_.ApplyFog(value != 0); break;
    case kAura:
    case kAura2: facts_.RefreshJobEffects(); break;
    case kEffect: facts_.MapSnowEffect(value != 0); break;
    case kLightmap: facts_.SetShading(value != 0); break;
    case kMusic: facts_.MusicSwitched(); break;
    case kZoomOut: facts_.SetZoomOutDistance(value ? 480.0f : 400.0f); break;
    case kEmblemFrame:
      // The chat window comes up with the line.
      if (UIWindowMgr* manager = Manager()) manager->SendMsg(WindowMgrMsg::RaiseChat);
      if (const ui::WindowContext* context = Context())
        context->chat.PrintChatLine(MsgText(value ? 3527 : 3528), kEmblemColour);
      break;
    default: break;
  }
  // The command list window is redrawn if it is open, after any switch that stored its option.
  if (UIWindowMgr* manager = Manager())
    if (UIWindow* commands = manager->GetWindow(kCommandListWindow)) commands->Invalidate();
}

// Moves a slider by delta and returns how far it really went: a volume of 120 moved by 10 stops at
// 127 and returns 7.
intptr_t UIGraphicSettingWnd::SliderChanged(UIScrollBar* bar, int delta) {
  if (bar == sliders_[kMusicVolume] || bar == sliders_[kEffectVolume]) {
    const bool music = bar == sliders_[kMusicVolume];
    const int old = music ? facts_.MusicVolume() : facts_.EffectVolume();
    const int now = Clamp(old + delta, 0, 127);
    bar->SetPos(now);
    if (music) facts_.SetMusicVolume(now);
    else facts_.SetEffectVolume(now);
    Invalidate();
    return now - old;
  }
  // Any bar that is neither a volume nor the sprite slider is taken as the texture one. The new
  // mode stays in the window until Apply, whereas volumes are set at once.
  int32_t& mode = bar == sliders_[kSpriteMode] ? spriteMode_ : textureMode_;
  const int old = mode;
  mode = Clamp(mode + delta, 0, 2);
  bar->SetPos(mode);
  UpdateApplyState();
  Invalidate();
  return mode - old;
}

// Fills the shared combo box window with the lines of one list and opens it under that list's
// field. A combo box still open from another list is deleted first, so rows do not mix.
void UIGraphicSettingWnd::OpenList(int control) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  std::vector<std::string> lines;
  int selected = -1;
  UIButton* at = nullptr;
  int height = 0;
  if (control == kSkinList) {
    lines.push_back(MsgText(3090));
    for (const std::string& name : facts_.Skins()) lines.push_back(name);
    selected = facts_.CurrentSkin() + 1;
    at = skinList_;
    height = std::min(int(lines.size()) * 16, 80);
  }
  if (control == kBackEndList) lines = backEnds_, selected = backEnd_.selected, at = lists_[0];
  if (control == kDisplayList) lines = displays_, selected = display_.selected, at = lists_[1];
  if (control == kModeList) {
    for (const ui::DisplayMode& mode : modes_) lines.push_back(mode.text);
    selected = mode_.selected, at = lists_[2];
  }
  UIWindow* list = m->MakeWindow(WindowId::ComboBox);
  if (!list || !at) return;
  // The ChooseListRow message brings just a row number, so the window has to remember which list
  // it belongs to.
  openList_ = control;
  for (const std::string& line : lines)
    list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(line.c_str()));
  list->SendMsg(this, WindowMsg::SelectRow, selected);
  // Rows are 16 high and at most five show: three lines give 48, nine give 80.
  if (control != kSkinList) height = 16 * std::min<int>(int(lines.size()), 5);
  list->Resize(181, height);
  list->SendMsg(this, WindowMsg::SetTarget, kWindowId);
  int ax = 0, ay = 0;
  // The list is a window of its own, so it needs the field's absolute place; 18 is the height of
  // the field that OnDraw paints.
  at->GetAbsolutePos(&ax, &ay);
  list->Move(ax + 1, ay + 18);
}

// Choosing the entry already selected changes nothing. A skin acts at once, while the other three
// choices wait for Apply.
void UIGraphicSettingWnd::ChooseFromList(int control, int index) {
  if (control == kSkinList) {
    // The first line is the basic skin (-1).
    if (index - 1 == facts_.CurrentSkin()) return;
    if (UIWindowMgr* manager = Manager()) manager->InvalidateAllWindows();
    facts_.SelectSkin(index - 1);
    Invalidate();
    return;
  }
  if (control != kBackEndList && control != kDisplayList && control != kModeList) return;
  Choice* choice = control == kBackEndList ? &backEnd_ : control == kDisplayList ? &display_ : &mode_;
  if (index == choice->selected) return;
  choice->selected = index;
  // A new back end brings new displays and modes, a new display new modes; a new mode has nothing
  // below it to reload.
  if (control == kBackEndList) SelectBackEnd();
  if (control == kDisplayList) SelectDisplay();
  UpdateApplyState();
  Invalidate();
}

// Without a Layout message that brought a record there is nowhere to write, and the place is not
// kept.
void UIGraphicSettingWnd::StoreLayout() {
  // The place only: the record keeps the size its rule asks for (400 x 350),
  // and the window's own height would make the rule reject the record.
  if (!layout_) return;
  layout_->Set("X", x_);
  layout_->Set("Y", y_);
}

void UIGraphicSettingWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, "");
  DrawBodyBack(17);
  FillRect(tabs_ ? tabs_->GetX() + tabs_->GetWidth() : 0, 34, width_, 1, 0xC3C3C3);
  DrawButtonBar(2);
  // The title is drawn twice, white first and then black one pixel up and to the left, which gives
  // it a light edge.
  DrawText(17, 4, MsgText(2374), 0, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 3, MsgText(2374), 0, 0, 12, 0x000000, false, false);
  auto label = [&](int x, int y, int message) { DrawText(x, y, MsgText(message), 0, 0, 12, 0x000000, false, false); };
  const CBitmapRes* arrow = ui_art::Bitmap(*this, ui_art::Ui("basic_interface\\txtbox_btn_a.bmp"));
  // Paints the field around a list button: frame, arrow at the right edge and current text. A
  // missing arrow bitmap leaves out the arrow alone.
  auto listBox = [&](UIButton* button, const std::string& text) {
    DrawBox(button->GetX(), button->GetY(), 181, 18, 0xC0C0C0);
    if (arrow) DrawBitmap(button->GetX() + 181 - arrow->GetWidth(), button->GetY(), arrow, true);
    DrawText(button->GetX() + 3, button->GetY() + 4, text, 0, 0, 12, 0x000000, false, false);
  };
  // Labels mostly take their y from the control beside them, so they follow when LayoutTab moves a
  // row. The other tab's labels must not be drawn, as its controls are parked at negative places.
  if (tab_ == 0) {
    label(18, 47, 3882);
    label(18, skinList_->GetY() + 3, 3885);
    listBox(skinList_, facts_.CurrentSkinName());
    label(139, 47, 3883);
    label(237, 47, 3884);
    label(18, boxes_[kSnap]->GetY(), 278);
    label(18, boxes_[kFog]->GetY(), 3179);
    label(18, boxes_[kNoCtrl]->GetY(), 3180);
    label(18, sliders_[kMusicVolume]->GetY() + 2, 1485);
    label(95, sliders_[kMusicVolume]->GetY() + 2, 1495);
    label(95, sliders_[kEffectVolume]->GetY() + 2, 1496);
    label(18, boxes_[kZoomOut]->GetY() + 2, 3509);
  } else {
    label(18, lists_[0]->GetY() + 3, 4097);
    label(18, lists_[1]->GetY() + 3, 3181);
    label(18, lists_[2]->GetY() + 3, 3182);
    // The test for -1 comes before the cast to size_t, which would turn it into a huge index; an
    // empty field is drawn instead.
    listBox(lists_[0], backEnd_.selected >= 0 ? backEnds_[size_t(backEnd_.selected)] : "");
    listBox(lists_[1], display_.selected >= 0 ? displays_[size_t(display_.selected)] : "");
    listBox(lists_[2], mode_.selected >= 0 ? modes_[size_t(mode_.selected)].text : "");
    label(18, sliders_[kSpriteMode]->GetY() + 2, 324);
    label(18, sliders_[kTextureMode]->GetY() + 2, 325);
    label(18, boxes_[kFullScreen]->GetY(), 3183);
    label(18, boxes_[kMouseLock]->GetY(), 3184);
    label(18, boxes_[kTrilinear]->GetY(), 1998);
    label(18, boxes_[kEmblemFrame]->GetY(), 3526);
  }
}

// For a Command, a1 is the control's id and a2 its new state. Messages not dealt with here go on
// to UIFrameWnd.
intptr_t UIGraphicSettingWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  UIWindowMgr* manager = Manager();
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case kSwitch:
          // Without a box, the server's answer to the mail switch: the box
          // shows the setting the server now keeps, and asks nothing.
          if (sender) SwitchChanged(dynamic_cast<UICheckBox*>(sender), int(a2));
          else if (UICheckBox* mail = boxes_[kMail]) mail->SetCheckQuiet(a2 != 0 ? 1 : 0);
          return 0;
        case kClose:
        case kCancel:
          if (manager) manager->DeleteWindow(kWindowId);
          return 0;
        case kApply:
          // State 1 asks question 3167 and state 2 asks 3168; a no leaves the choices waiting in
          // the window.
          if (UpdateApplyState() != 0 && Answered(UpdateApplyState() == 1 ? 3167 : 3168)) ApplyNow();
          return 0;
        case kReset:
          if (Answered(3166)) ResetNow();
          return 0;
        case kSkinList:
        case kBackEndList:
        case kDisplayList:
        case kModeList: OpenList(int(a1)); return 0;
        case kTheme:
          facts_.SetOption("NewUI_Dakk", int32_t(a2));
          if (manager) ApplyUiTheme(*manager, a2 != 0);
          return 0;
        case kCommandList:
          if (manager) {
            if (manager->GetWindow(kCommandListWindow)) manager->DeleteWindow(kCommandListWindow);
            else manager->MakeWindow(kCommandListWindow);
          }
          return 0;
        default: return 0;
      }
    case WindowMsg::ScrollHorizontallyBy:
    case WindowMsg::ScrollLeft:
    case WindowMsg::ScrollRight: {
      auto* bar = dynamic_cast<UIScrollBar*>(sender);
      if (!bar) return 0;
      // The one-step messages carry no distance, so they become -1 and 1; ScrollHorizontallyBy
      // brings its own in a1.
      const int delta = message == WindowMsg::ScrollLeft ? -1 : message == WindowMsg::ScrollRight ? 1 : int(a1);
      return SliderChanged(bar, delta);
    }
    case WindowMsg::TabChanged:
      // A report of the tab already open is dropped, so the SelectTab call inside LayoutTab cannot
      // start the layout over again.
      if (a1 != tab_) {
        tab_ = int(a1);
        LayoutTab();
      }
      return 0;
    case WindowMsg::Rebuild:
      RefreshFromSettings();
      return 0;
    case WindowMsg::ChooseListRow:
      ChooseFromList(openList_, int(a1));
      return 0;
    case WindowMsg::Refresh:
      Invalidate();
      return 0;
    case WindowMsg::Layout:
      // The remembered place (the default one when the record is not usable).
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        layout_->Validate();
        Move(layout_->Get("X"), layout_->Get("Y"));
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Without facts the class is not registered at all. Windows made by the factory hold a reference
// to *facts, so it must outlive them.
void RegisterGraphicSettingWindow(WindowRegistry& registry, ui::GraphicSettingsFacts* facts) {
  if (!facts) return;
  registry.RegisterClass("UIGraphicSettingWnd", [facts](int) -> UIWindow* { return new UIGraphicSettingWnd(*facts); });
}
