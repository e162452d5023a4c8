// Small services of the window manager: behaviour flags, the screen size,
// refresh broadcasts, predicates, chat sub-windows and the formatters.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/ClientState.h"
#include "ui/core/UIFormat.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Ids whose flag 3 (works during replay playback) is 0.
constexpr int kNoPlaybackIds[] = {15,  16,  17,  22,  23,  24,  25,  27,  28,  31,  32,  35,  39,  41,  44,  45,
                                  56,  70,  73,  74,  79,  80,  88,  90,  94,  99,  100, 105, 107, 109, 110, 111,
                                  113, 119, 125, 157, 174, 176, 177, 178, 179, 203, 209, 210, 275, 315, 351};
// These ids get flag 5. Like the other tables here, each entry must stay below kBehaviorIdCount,
// because InitBehaviorFlags indexes with it unchecked.
constexpr int kItemEventIds[] = {8, 22, 23, 24, 31, 33, 36, 40, 41, 42, 43, 44, 80, 159, 160, 161, 174, 175, 178};
constexpr int kEditTextIds[] = {1,   4,   15,  27,  28,  31,  41,  55,  56,  84,  88,  100, 101, 113,
                                116, 120, 121, 125, 128, 130, 145, 168, 169, 174, 181, 191, 203};
constexpr int kStateIds[] = {16,  17,  23,  24,  25,  28,  31,  32,  33,  35,  39,  41,  43,  44,
                             45,  70,  73,  74,  79,  80,  94,  105, 107, 109, 110, 111, 119, 157,
                             161, 174, 176, 177, 178, 179, 203, 209, 210, 247, 307, 316, 321, 322, 351};

}  // namespace

// Rebuilds the whole table, so a second call discards earlier contents. Rows start at zero and the
// id tables then switch single flags.
void UIWindowMgr::InitBehaviorFlags() {
  behaviorFlags_.assign(size_t(kBehaviorIdCount), std::array<int32_t, 8>{});
  // Flag 3 is opt-out while flags 5, 6 and 7 are opt-in. Id 15, for instance, ends with flag 3 at
  // 0 and flag 6 at 1.
  for (auto& flags : behaviorFlags_) flags[3] = 1;
  for (int id : kNoPlaybackIds) behaviorFlags_[size_t(id)][3] = 0;
  for (int id : kItemEventIds) behaviorFlags_[size_t(id)][5] = 1;
  for (int id : kEditTextIds) behaviorFlags_[size_t(id)][6] = 1;
  for (int id : kStateIds) behaviorFlags_[size_t(id)][7] = 1;
}

int UIWindowMgr::GetBehaviorFlag(int flag, int id) {
  // This comes before the range check on purpose of order: outside a replay flag 3 reads 1 even
  // for an id the table does not hold.
  if (flag == 3 && !IsReplayPlaying()) return 1;
  // An id outside the table reads 0, so EscapeOrder can pass -1 for "no recent window" during
  // playback and get a plain no.
  if (flag < 0 || flag > 7 || id < 0 || id >= kBehaviorIdCount) return 0;
  return behaviorFlags_[size_t(id)][size_t(flag)];
}

// Only the stored chat position is recomputed, at the left edge with 10 pixels free below. With
// height 768 and chatHeight 120, chatY becomes 638.
void UIWindowMgr::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
  chatX = 0;
  chatY = height - chatHeight - 10;
}

void UIWindowMgr::InvalidateAllWindows() {
  ForEachWindow(false, [](UIWindow* w) { w->InvalidateAll(); });
}

void UIWindowMgr::RefreshCharacterWnds() {
  if (refreshPassDone_) return;
  // Set before the broadcast, so a call made from inside it returns at once. Nothing here clears
  // the flag again, so later calls do nothing until it is reset.
  refreshPassDone_ = true;
  ForEachWindow(false, [](UIWindow* w) {
    if (w->WantsRefresh()) w->InvalidateAll();
  });
}

// The caller must provide room for one id per window, since no capacity is passed in. A null
// buffer gives 0, and the ids follow the order of windows_.
int UIWindowMgr::GetWindowIds(int32_t* out) const {
  if (!out) return 0;
  int n = 0;
  for (UIWindow* w : windows_) out[n++] = w->GetId();
  return n;
}

bool UIWindowMgr::IsNpcDialogOpen() { return GetWindow(WindowId::SayDialog) || GetWindow(WindowId::Choose) || GetWindow(WindowId::Dialog); }

bool UIWindowMgr::IsBarterWndOpen() { return GetWindow(WindowId::Bartermarket) || GetWindow(WindowId::BarterItemPurchase) || GetWindow(WindowId::ExpandedBartermarket) || GetWindow(WindowId::ExpandedBarterItemPurchase); }

// Probes the ids upwards, so with several of these windows open the one with the lowest id is
// returned.
UIWindow* UIWindowMgr::GetOpenGuildWnd() {
  for (int id = 60; id <= 66; ++id)
    if (UIWindow* w = GetWindow(id)) return w;
  return nullptr;
}

// Every id is looked up just before its send, so a window that an earlier handler removed is
// skipped.
void UIWindowMgr::RefreshGuildWnds() {
  for (int id = 60; id <= 66; ++id)
    if (UIWindow* w = GetWindow(id)) w->SendMsg(nullptr, WindowMsg::Refresh);
}

void UIWindowMgr::RefreshClanWnd() {
  if (UIWindow* w = GetWindow(WindowId::ClanInfoManage)) w->SendMsg(nullptr, WindowMsg::Refresh);
}

void UIWindowMgr::RefreshRouletteWnd() {
  if (UIWindow* w = GetWindow(WindowId::Roulette)) w->SendMsg(nullptr, WindowMsg::Refresh);
}

bool UIWindowMgr::IsFriend(const std::string& name) const { return context_.state.IsFriendName(name); }

void UIWindowMgr::NotifyWindowClosed() {
  if (context_.mode.CurrentModeType() == 1) context_.mode.SendModeMsg(GameModeMsg::WindowClosed);
}

// An index that already has a window just gets it shown again: the size and position arguments
// then have no effect. Null comes back when there is no constructor or it yields nothing.
UIWindow* UIWindowMgr::MakeSubChatWnd(int index, int x, int y, int width, int height) {
  const int sw = screenWidth_, sh = screenHeight_;
  // Both coordinates at -1 ask for the cascade place: index 2 gives x 120 and y 140. A single -1
  // is taken as a real coordinate.
  if (x == -1 && y == -1) {
    x = index * 10 + 100;
    y = index * 20 + 100;
  }
  if (width == 0 || width > sw) width = 300;
  if (height == 0 || height > sh) height = 95;
  // Uses the width already corrected above. On a screen 1024 wide with width 300, an x of 1100
  // becomes 724.
  if (x > sw) x = sw - width;
  UIWindow* window = nullptr;
  auto it = chatSubs_.find(index);
  if (it != chatSubs_.end()) {
    window = it->second;
  } else {
    if (!registry_.constructors.subChatWindow) return nullptr;
    window = registry_.constructors.subChatWindow(*this, index);
    if (!window) return nullptr;
    Adopt(window);
    window->Create(width, height);
    window->Move(x, y > sh ? 100 : y);
    AddWindow(window);
    chatSubs_[index] = window;
  }
  window->SetShow(true);
  return window;
}

void UIWindowMgr::HideChatWnd() {
  if (UIWindow* chat = GetWindow(WindowId::Chat)) chat->SetShow(false);
}

// Zero digits means the plain number. Otherwise the value is padded to ten digits and the last
// ones are kept: 42 with 3 gives "042", and 12345 with 3 gives "345", losing its high digits. A
// negative count returns the padded text whole.
std::string IntToStringFixedDigits(int32_t value, int digits) {
  if (digits == 0) return std::to_string(value);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.10d", value);
  std::string text = buffer;
  if (digits > 0 && size_t(digits) < text.size()) text = text.substr(text.size() - size_t(digits));
  return text;
}

// Without commas the plain number is returned at once, so showPlus has no effect there. Zero gets
// no plus sign.
std::string FormatNumberWithCommas(int64_t value, bool useCommas, bool showPlus) {
  if (!useCommas) return std::to_string(value);
  // Negating in unsigned arithmetic keeps the lowest int64_t value correct, whose magnitude does
  // not fit in the signed type.
  uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  std::string digits = std::to_string(magnitude), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to come form whole groups of three. For 1234567 that
    // is at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  if (value < 0) return "-" + out;
  if (showPlus && value != 0) return "+" + out;
  return out;
}

const char* UIWindowMgr::MsgText(int number) const { return context_.state.MsgStrings().Text(number); }

// The layout store holds 32-bit integers, so the zoom is kept there as the bit pattern of a float.
// A stored 0 reads as 0.0 and is raised to 1.0.
float UIWindowMgr::MinimapZoom() const {
  const int32_t bits = GetLayoutValue("m_minimapZoomWnd");
  float zoom = 1.0f;
  std::memcpy(&zoom, &bits, sizeof zoom);
  // Needed before the clamp, because NaN fails both of its comparisons and would come out
  // unchanged.
  if (!std::isfinite(zoom)) return 1.0f;
  return std::clamp(zoom, 1.0f, 4.0f);
}

// Applies the same limits as the reader before storing the bits, so a zoom of 9 is saved as 4 and
// NaN as 1.
void UIWindowMgr::SetMinimapZoom(float zoom) {
  zoom = std::isfinite(zoom) ? std::clamp(zoom, 1.0f, 4.0f) : 1.0f;
  int32_t bits = 0;
  std::memcpy(&bits, &zoom, sizeof bits);
  SetLayoutValue("m_minimapZoomWnd", bits);
}
