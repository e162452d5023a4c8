/*
 * Answers what the game overlays ask about the screen, windows, names, emblems, status icons and
 * scripts by reading the client state, the current game mode and the window manager on demand.
 * Name plates, tips and emblem windows are made here when first wanted, but the manager holds them
 * and may delete them at other times. For that reason a pointer and a serial are kept for each,
 * and Alive has to confirm the pair before a kept window is used. The game mode comes through a
 * callable and may be null, as may its world, so lookups fall back to zero, empty or false.
 */
#include "client/game/ClientGameOverlay.h"

#include <algorithm>

#include "mode/game/GameMode.h"
#include "script/ItemInstance.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/jobs/JobPredicates.h"
#include "state/queries/IdPredicates.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/overlay/UIEmblemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/ground/GroundItem.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

// A name plate of the window manager as the balloons see it.
class ClientGameOverlay::NameBalloonWnd : public NameBalloon {
 public:
  // The wrapper does not own the window: destroying it leaves the window with the manager. The
  // serial is copied once, here, so a wrapper belongs to one window for its whole life.
  NameBalloonWnd(UINameBalloonText* window, int layout) : window(window), serial(window->GetSerial()), layout(layout) {}
  void SetNameCard(const CActorNameCard& card, bool flag, int bossKind) override {
    window->SetLines(card, flag, bossKind);
  }
  void SetEmblem(const std::string& fileName, bool flag) override { window->SetEmblem(fileName, flag); }
  void SetItemText(const std::string& text) override { window->SetName(text); }
  void SetColours(uint32_t text, uint32_t outline) override {
    window->textColour = text;
    window->shadowColour = outline;
  }
  int Width() const override { return window->GetWidth(); }
  int Height() const override { return window->GetHeight(); }
  void Move(int x, int y) override { window->Move(x, y); }
  UINameBalloonText* window;
  uint32_t serial;  // the window's, to find it again
  int layout;
};

// A translucent balloon of the window manager as the tips see it.
class ClientGameOverlay::TipBalloonWnd : public TipBalloon {
 public:
  explicit TipBalloonWnd(UITransBalloonText* window) : window(window), serial(window->GetSerial()) {}
  void SetBlank() override { window->SetText(" ", 35); }
  void Clear() override { window->ClearLines(); }
  void SetColorText(const std::string& text, uint32_t colour) override { window->SetColorText(text, colour); }
  void AddColorLine(const std::string& text, uint32_t colour) override { window->AddColorLine(text, colour); }
  void AddLine(const std::string& text) override { window->AddLine(text); }
  void SetLine(const std::string& text, int n) override { window->SetLine(text, n); }
  // An index outside the window's lines gives an empty string instead of reading past the vector:
  // with two lines, 0 and 1 are valid while -1 and 2 give "".
  std::string Line(int n) const override {
    const std::vector<std::string>& lines = window->Lines();
    return n >= 0 && static_cast<size_t>(n) < lines.size() ? lines[static_cast<size_t>(n)] : std::string();
  }
  void Show(bool shown) override { window->SetShow(shown); }
  void Move(int x, int y) override { window->Move(x, y); }
  int Width() const override { return window->GetWidth(); }
  void SetColours(uint32_t text, uint32_t second) override {
    window->textColour = text;
    window->shadowColour = second;
  }
  UITransBalloonText* window;
  uint32_t serial;  // the window's, to find it again
};

// The state and window manager are held by reference and must outlive the overlay. The game mode
// is not stored, only the callable that finds it, so a changed or missing mode is noticed at the
// next call.
ClientGameOverlay::ClientGameOverlay(UIWindowMgr& windows, CClientState& state, std::function<CGameMode*()> game,
                                     std::function<const StatusIconList&()> states, RenderObjects& render,
                                     Sources sources)
    : windows_(windows),
      state_(state),
      game_(std::move(game)),
      states_(std::move(states)),
      sources_(std::move(sources)),
      canvas_(render) {}

ClientGameOverlay::~ClientGameOverlay() = default;

// Both manager lookups must agree on the same pointer. The pointer may be stale, so this function
// only compares it and never reads through it; callers dereference the window only after a true
// answer.
bool ClientGameOverlay::Alive(const UIWindow* window, uint32_t serial) const {
  // The serial tells the kept window from a later one the manager made at
  // the address of a window it deleted (on a map change, say).
  return window && windows_.IsTopLevel(window) && windows_.FindWindowBySerial(serial) == window;
}

// The player's actor keeps the rank and the points (actor message 114).
void ClientGameOverlay::Ranking(int32_t& points, int32_t& position, uint32_t& firstRankTime) {
  CGameMode* game = game_();
  // Between maps or modes any link of this chain can be null, and then both values are 0.
  const CPlayer* player = game && game->World() ? game->World()->player : nullptr;
  points = player ? player->value114B : 0;
  position = player ? player->value114A : 0;
  firstRankTime = sources_.firstRankTaken ? sources_.firstRankTaken() : 0;
}

bool ClientGameOverlay::HasWindow(int id) { return windows_.GetWindow(id) != nullptr; }

void ClientGameOverlay::SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  // With no such window open the message is dropped, and the caller is not told.
  if (UIWindow* window = windows_.GetWindow(id)) window->SendMsg(nullptr, message, a, b, c, d);
}

void ClientGameOverlay::Invalidate(int id) {
  if (UIWindow* window = windows_.GetWindow(id)) window->Invalidate();
}

int ClientGameOverlay::ScreenWidth() { return windows_.ScreenWidth(); }
int ClientGameOverlay::ScreenHeight() { return windows_.ScreenHeight(); }

float ClientGameOverlay::MinimapZoom() { return minimapZoom ? minimapZoom() : 1.0f; }

// The saved minimap colour: opaque or translucent by the minimap hot key.
uint32_t ClientGameOverlay::MinimapColour() { return static_cast<uint32_t>(windows_.GetLayoutValue("M_MINIMAPARGB")); }

uint32_t ClientGameOverlay::PlayerId() { return state_.Character().accountId; }
int16_t ClientGameOverlay::PlayerLevel() { return static_cast<int16_t>(state_.Status().baseLevel); }
bool ClientGameOverlay::IsYellowAccount(uint32_t id) { return IsYellowAID(state_.ClientInfo(), static_cast<int32_t>(id)); }
bool ClientGameOverlay::IsAdminAccount(uint32_t id) { return IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(id)); }
bool ClientGameOverlay::IsNpcActor(uint32_t id, int32_t job) {
  // The leading :: is needed because the member of the same name hides the free function, which
  // takes the queries as an extra first argument.
  return ::IsNpcActor(state_.Services().Queries(), id, job);
}
bool ClientGameOverlay::IsMonsterJob(int32_t job) { return IsMonsterJobId(job); }
// Without the leading :: this call would find the member itself and recurse without end.
bool ClientGameOverlay::IsNpcJob(int32_t job) { return ::IsNpcJob(job); }
bool ClientGameOverlay::IsPcJob(int32_t job) { return ::IsPcJobId(job); }

bool ClientGameOverlay::NameCard(uint32_t id, CActorNameCard& card) {
  CGameMode* game = game_();
  if (!game) return false;
  // A card the server has not filled waits for the frame's name request;
  // until then the plates show nothing of it (not even the name the actor
  // appeared with).
  game->nameCards.Want(id);
  // Complete must be tested before Find, whose result is dereferenced without a check. On false
  // the card is left untouched, so the caller has to heed the return value.
  if (!game->nameCards.Complete(id)) return false;
  card = *game->nameCards.Find(id);
  return true;
}

void ClientGameOverlay::ShopSearchCell(int& x, int& y) {
  x = state_.Shops().searchedShop[0];
  y = state_.Shops().searchedShop[1];
}

// Unlike NameCard, this takes a name even from an incomplete card and does not ask for one with
// Want. An unknown id gives an empty string, except for the player's own account, which falls back
// to the character name in the client state.
std::string ClientGameOverlay::ActorName(uint32_t id) {
  // The name-card holder's name for the id (the player's own is put there at map entry).
  if (CGameMode* game = game_(); game && !game->nameCards.Name(id).empty()) return game->nameCards.Name(id);
  return id == state_.Character().accountId ? state_.GetCharName() : std::string();
}

int32_t ClientGameOverlay::MapFlag(int which) {
  CGameMode* game = game_();
  // Only indices 0 to 3 reach the array; 4, -1 or a missing world read as 0, the same as a flag
  // that is not set.
  return game && game->World() && which >= 0 && which < 4 ? game->World()->mapFlags[which] : 0;
}

std::string ClientGameOverlay::GuildEmblemFile(int32_t guildId) {
  CGameMode* game = game_();
  return state_.GuildEmblemFile(guildId, game && game->ReplayPlaying());
}

// Runs before the first plate is made, because the window constructors take plates_. A choice
// already made through SetNameFontFlags survives: on service type 1 with the flags turned on
// beforehand, the size becomes 12 and bold stays on, while type 6 without a choice gives 13, bold
// and short.
void ClientGameOverlay::SettlePlates() {
  if (platesSettled_) return;
  platesSettled_ = true;
  // Service types 0 and 6 write names larger, in bold and in the short layout.
  const int service = state_.Services().Language().ServiceType();
  const bool large = service == 0 || service == 6;
  plates_.serviceType = service;
  plates_.fontSize = large ? 13 : 12;
  if (!fontFlagsChosen_) plates_.bold = plates_.shortLayout = large;
}

// Reuses the slot's window if it is alive and has the same orientation, otherwise makes one.
// Layouts 2 and 3 are vertical and the rest horizontal: a plate made for layout 0 also serves
// layout 1, but a request for layout 2 gets a new vertical window.
NameBalloon* ClientGameOverlay::Balloon(int which, int layout) {
  if (which < 0 || which > 1) return nullptr;
  SettlePlates();
  std::unique_ptr<NameBalloonWnd>& slot = nameBalloons_[which];
  const bool vertical = layout == 2 || layout == 3;
  if (slot && Alive(slot->window, slot->serial) && (slot->layout == 2 || slot->layout == 3) == vertical) return slot.get();
  UINameBalloonText* window =
      vertical ? new UIVerticalNameBalloonText(plates_) : new UINameBalloonText(plates_);
  window->Create(8, 8);
  windows_.AddWindowAtBottom(window);
  slot = std::make_unique<NameBalloonWnd>(window, layout);
  return slot.get();
}

// Never makes a window and does not ask whether it is visible. A wrapper whose window the manager
// has deleted is dropped here, so the caller gets null and not a stale pointer.
NameBalloon* ClientGameOverlay::ShownBalloon(int which) {
  if (which < 0 || which > 1) return nullptr;
  std::unique_ptr<NameBalloonWnd>& slot = nameBalloons_[which];
  if (slot && !Alive(slot->window, slot->serial)) slot.reset();
  return slot.get();
}

void ClientGameOverlay::RemoveBalloon(int which) {
  if (which < 0 || which > 1) return;
  std::unique_ptr<NameBalloonWnd>& slot = nameBalloons_[which];
  // The manager is told only about a window it still holds; the slot is emptied in either case, so
  // the next Balloon call starts afresh.
  if (slot && Alive(slot->window, slot->serial)) windows_.RemoveWindow(slot->window);
  slot.reset();
}

std::optional<BalloonActor> ClientGameOverlay::Actor(uint32_t id) {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  if (!world) return std::nullopt;
  // The account id goes along so that the player can be found by the same call as the other
  // actors.
  const CGameActor* actor = world->GetActorOrPlayer(id, state_.Character().accountId);
  if (!actor) return std::nullopt;
  return game->BalloonFactsOf(*actor);
}

bool ClientGameOverlay::GroundItem(uint32_t id, std::string& name, BalloonActor& where) {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  const CItem* item = world ? world->GetItem(id) : nullptr;
  if (!item) return false;
  // Only the id, screen position and scale of the output are written; its other fields keep what
  // the caller put there. When no item is found nothing is written at all.
  name = item->label;
  where.id = id;
  where.screenX = item->screenX, where.screenY = item->screenY;
  where.screenScale = item->screenScale;
  return true;
}

// In the call's format the letters before > match the arguments and those after it the results.
// The results land in 32-bit locals and are copied out only on success, so a missing bridge or
// failed call leaves limited and timeLine alone.
bool ClientGameOverlay::TimeLimitInfo(int state, bool& limited, int& timeLine) {
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  int32_t has = 0, line = -1;
  if (!scripts || !scripts->Call("GetTimeLimitInfo", "d>dd", state, &has, &line)) return false;
  limited = has != 0;
  timeLine = line;
  return true;
}

bool ClientGameOverlay::Descript(int state, int line, std::string& text, int& r, int& g, int& b) {
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  int32_t cr = 0, cg = 0, cb = 0;
  // The text is handed to the script call directly, while the colours go through locals, so only
  // the colours are certain to be unchanged when this returns false.
  if (!scripts || !scripts->Call("GetStateIconDescript", "dd>sddd", state, line, &text, &cr, &cg, &cb)) return false;
  r = cr, g = cg, b = cb;
  return true;
}

// The icon order table of 400 positions: the statuses the status-icon row
// drew, in its order; -1 for an empty position.
int ClientGameOverlay::IconOrder(int index) {
  // The whole list is fetched anew for each position asked, so a loop over the table pays for a
  // vector every time. With three statuses, indices 0 to 2 give them and 3 gives -1; entries past
  // 399 are ignored even if the list is longer.
  const std::vector<int32_t> order = sources_.iconOrder ? sources_.iconOrder() : std::vector<int32_t>{};
  return index >= 0 && index < 400 && static_cast<size_t>(index) < order.size() ? order[static_cast<size_t>(index)] : -1;
}

bool ClientGameOverlay::RowLayout() { return windows_.interfaceStyle == 1; }

std::string ClientGameOverlay::Msg(int number) { return state_.MsgStrings().Text(number); }

bool ClientGameOverlay::Ammunition(std::string& name, int& count) {
  const int32_t index = state_.Items().ammoIndex;
  if (index <= 0) return false;
  const ITEM_INSTANCE item = state_.Items().inventory.Get(index);
  // The ammunition index alone is not enough: the entry found must carry a positive index of its
  // own. Either refusal leaves name and count unwritten.
  if (item.index <= 0) return false;
  item.GetDisplayName(state_.m_itemTables, name);
  count = item.count;
  return true;
}

// The status record's value of state 373, as the status packets set it.
int32_t ClientGameOverlay::TimedIconValue(uint32_t& setAt) {
  setAt = state_.Status().timedIconTime;
  return state_.Status().timedIconValue;
}

// Clears the value only; the time it was set stays as it was and is still reported by
// TimedIconValue.
void ClientGameOverlay::ResetTimedIconValue() { state_.Status().timedIconValue = 0; }

// Shared by the state, quest and skill balloons. A live window is returned as it is, and a dead
// one empties the slot even when make is false. Size and the bottom flag matter only when a window
// is made, so they never change an existing balloon.
TipBalloon* ClientGameOverlay::KeptTip(std::unique_ptr<TipBalloonWnd>& slot, bool make, int width, int height,
                                       bool bottom) {
  if (slot && Alive(slot->window, slot->serial)) return slot.get();
  slot.reset();
  if (!make) return nullptr;
  auto* window = new UITransBalloonText();
  window->Create(width, height);
  if (bottom)
    windows_.AddWindowAtBottom(window);
  else
    windows_.AddWindow(window);
  slot = std::make_unique<TipBalloonWnd>(window);
  return slot.get();
}

TipBalloon* ClientGameOverlay::StateBalloon(bool make) {
  // Has to be worked out before KeptTip, which refills the slot and would hide that the window is
  // new. The font size and text colour are then set once per window, so colours given later
  // through SetColours are not overwritten on each call.
  const bool fresh = !(stateBalloon_ && Alive(stateBalloon_->window, stateBalloon_->serial));
  TipBalloon* balloon = KeptTip(stateBalloon_, make, 50, 50, false);
  if (balloon && fresh) {
    stateBalloon_->window->SetFontSize(11);
    stateBalloon_->window->textColour = 0xC0C0C0;
  }
  return balloon;
}

bool ClientGameOverlay::StateBalloonShown() const {
  // Alive comes before IsShown because the window may already be deleted. Being const, this leaves
  // a dead wrapper in place for StateBalloon to clear.
  return stateBalloon_ && Alive(stateBalloon_->window, stateBalloon_->serial) && stateBalloon_->window->IsShown();
}

TipBalloon* ClientGameOverlay::QuestBalloon(bool make) { return KeptTip(questBalloon_, make, 8, 8, true); }

TipBalloon* ClientGameOverlay::SkillBalloon(int which, bool make) {
  if (which < 0 || which > 1) return nullptr;
  return KeptTip(skillBalloons_[which], make, 8, 8, false);
}

void ClientGameOverlay::RemoveSkillBalloons() {
  // Both slots end up empty, so SkillBalloon with make false returns null until one is asked for
  // with make true.
  for (std::unique_ptr<TipBalloonWnd>& slot : skillBalloons_) {
    if (slot && Alive(slot->window, slot->serial)) windows_.RemoveWindow(slot->window);
    slot.reset();
  }
}

// The guild emblems as the emblem windows draw them: the emblem cache's file
// of the guild (found as the name plates find it), shown on maps with world
// property 9 and without property 19.
class ClientGameOverlay::EmblemArt : public ui::GuildEmblems {
 public:
  explicit EmblemArt(ClientGameOverlay& overlay) : o_(overlay) {}
  const CBitmapRes* Emblem(int32_t guildId, bool* animated) override {
    if (animated) *animated = false;
    CGameMode* game = o_.game_();
    const std::string name = o_.state_.GuildEmblemFile(guildId, game && game->ReplayPlaying());
    ui::UiResources& resources = o_.windows_.Context().resources;
    // The empty name is ruled out before the resources are asked, and existence is tested before
    // loading, so a guild without an emblem file yields null.
    return !name.empty() && resources.Exists(name) ? resources.GetBitmap(resources.GetUIPath(name)) : nullptr;
  }
  bool MapShowsEmblems() override {
    CGameMode* game = o_.game_();
    const CWorld* world = game ? game->World() : nullptr;
    // The first flag must be set and the second clear: 1 and 0 show the emblems, 1 and 1 hide
    // them, and so does a missing world.
    return world && world->mapFlags[1] != 0 && world->mapFlags[2] == 0;
  }
  bool FrameSwitch() override { return o_.sources_.emblemFrame && o_.sources_.emblemFrame(); }

 private:
  ClientGameOverlay& o_;
};

// Asking can change the map: an entry whose window is gone is erased on the way, so a false answer
// means the id is free for MakeEmblemWnd.
bool ClientGameOverlay::HasEmblemWnd(uint32_t gid) {
  const auto it = emblemWnds_.find(gid);
  if (it == emblemWnds_.end()) return false;
  if (Alive(it->second.window, it->second.serial)) return true;
  // The manager deleted it (with the map's windows, say): the game mode's
  // emblem list must not keep telling it either.
  if (CGameMode* game = game_()) game->RemoveEmblemWindow(it->second.window);
  // The erase comes last because it invalidates the iterator whose window pointer the game mode's
  // list still needs above.
  emblemWnds_.erase(it);
  return false;
}

// A 24 x 24 emblem window bound to the actor and its guild, beneath every
// other window, kept by the actor's id and in the game mode's emblem list.
bool ClientGameOverlay::MakeEmblemWnd(uint32_t gid, int32_t guildId) {
  // One art object, made with the first window, serves all emblem windows through a raw pointer,
  // so it has to outlive them.
  if (!emblemArt_) emblemArt_ = std::make_unique<EmblemArt>(*this);
  auto* window = new UIEmblemWnd(emblemArt_.get());
  windows_.Adopt(window);
  window->Create(UIEmblemWnd::kSide, UIEmblemWnd::kSide);
  // The actor and guild are given after Create and before the window is put at the bottom of the
  // manager's windows.
  window->SendMsg(nullptr, WindowMsg::SetupRecord, static_cast<intptr_t>(gid), guildId);
  windows_.AddWindowAtBottom(window);
  emblemWnds_[gid] = {window, window->GetSerial()};
  if (CGameMode* game = game_()) game->AddEmblemWindow(window);
  return true;
}

void ClientGameOverlay::RemoveEmblemWnd(uint32_t gid) {
  const auto it = emblemWnds_.find(gid);
  if (it == emblemWnds_.end()) return;
  // Copied because the erase below invalidates the iterator. The window leaves the game mode's
  // list before its deletion is requested, so the list never points at a deleted one.
  const KeptWindow kept = it->second;
  emblemWnds_.erase(it);
  if (CGameMode* game = game_()) game->RemoveEmblemWindow(kept.window);
  if (Alive(kept.window, kept.serial)) windows_.PostDeleteWindow(kept.window);
}

bool ClientGameOverlay::NewInterface() { return state_.Options().saved.newUiDakk != 0; }

int ClientGameOverlay::ServiceType() { return state_.Services().Language().ServiceType(); }

std::optional<int> ClientGameOverlay::PlayerGaugeY() {
  CGameMode* game = game_ ? game_() : nullptr;
  // No gauge is reported as an empty optional and not as 0, since 0 is a valid position at the top
  // of the screen.
  if (!game || !game->hpSpGaugeWnd) return std::nullopt;
  return game->hpSpGaugeWnd->GetY();
}

void ClientGameOverlay::SelectChatName(const std::string& name) { windows_.SelectChatListText(name.c_str()); }

// Asks the replay service, whereas the emblem file lookups above ask the game mode.
bool ClientGameOverlay::ReplayPlaying() { return state_.Services().Replay().IsPlayingBack(); }
