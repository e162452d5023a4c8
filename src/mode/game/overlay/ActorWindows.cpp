/*
 * Builds the UI windows an actor shows over itself and hands the actor a small handle for each
 * one. Make creates the window, passes it to the manager and files a Handle; calls on the handle
 * then look the window up again through Live, so once the manager has dropped it they do nothing
 * or give 0. As narrows a call to the one window class that supports it. Companion gauges work the
 * other way round: SetCompanion gives them sources that they read when drawing. After Delete the
 * actor's pointer is dangling and must not be used.
 */
#include "mode/game/overlay/ActorWindows.h"

#include <algorithm>

#include "state/ClientState.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"

// A handle over one UI window of an actor.
class ActorWindowHost::Handle : public ActorWindow {
 public:
  // The serial is read here once, so the window must still be alive when its handle is built.
  Handle(UIWindowMgr& windows, const CClientState* state, ActorWindowHost::OwnUnitValues ownUnit,
         ActorWindowKind kind, UIWindow* window)
      : windows_(windows), state_(state), ownUnit_(std::move(ownUnit)), kind_(kind), window_(window),
        serial_(window ? window->GetSerial() : 0) {}

  // A top-level window at that address is a live object; its serial tells
  // whether it is still the window made here (a later one can take the
  // memory of one the manager deleted).
  UIWindow* Live() const {
    // The order of the tests matters: window_ may point to freed memory, so GetSerial may be
    // called only after IsTopLevel has found that address among the manager's windows.
    return window_ && windows_.IsTopLevel(window_) && window_->GetSerial() == serial_ ? window_ : nullptr;
  }

  void Move(int x, int y) override {
    if (UIWindow* w = Live()) w->Move(x, y);
  }
  int Width() const override {
    UIWindow* w = Live();
    return w ? w->GetWidth() : 0;
  }
  int Height() const override {
    UIWindow* w = Live();
    return w ? w->GetHeight() : 0;
  }
  void Show(bool shown) override {
    if (UIWindow* w = Live()) w->SetShow(shown);
  }
  // The counts are unsigned but the gauge takes signed values, so both are capped first:
  // 3000000000 becomes 2147483647 instead of turning negative.
  void SetProgress(uint32_t done, uint32_t total) override {
    if (auto* gauge = As<UIRechargeGage>(ActorWindowKind::CastGauge))
      gauge->SetValue(static_cast<int32_t>(std::min<uint32_t>(done, INT32_MAX)),
                      static_cast<int32_t>(std::min<uint32_t>(total, INT32_MAX)));
  }
  // False for the other kinds of window, for a window that is gone, and for a monster gauge whose
  // maximum is still 0.
  bool HasHp() const override {
    auto* gauge = As<UIMonsterGage>(ActorWindowKind::MonsterGauge);
    return gauge && gauge->hpMax > 0;
  }
  int32_t MaxHp() const override {
    auto* gauge = As<UIMonsterGage>(ActorWindowKind::MonsterGauge);
    return gauge ? gauge->hpMax : 0;
  }
  int32_t Hp() const override {
    auto* gauge = As<UIMonsterGage>(ActorWindowKind::MonsterGauge);
    return gauge ? gauge->hp : 0;
  }
  // A handle has a single kind, so at most one of the two lines acts; on other kinds the call has
  // no effect.
  void SetHp(int32_t hp, int32_t maxHp) override {
    if (auto* gauge = As<UIMonsterGage>(ActorWindowKind::MonsterGauge)) gauge->SetHp(hp, maxHp);
    if (auto* gauge = As<UIPcGage>(ActorWindowKind::HpGauge)) gauge->SetHp(hp, maxHp);
  }
  void SetSp(int32_t sp, int32_t maxSp) override {
    if (auto* gauge = As<UIPcGage>(ActorWindowKind::HpGauge)) gauge->SetSp(sp, maxSp);
  }
  void SetCompanion(int actorKind, uint32_t actorId) override;
  void Refresh() override {
    if (UIWindow* w = Live()) w->Invalidate();
  }
  // A balloon takes the text directly, and without the coloured flag its textColour is left as it
  // was. Other kinds get the text through a SetupRecord message.
  void SetText(const std::string& text, int font, bool coloured, uint32_t colour) override {
    if (auto* balloon = As<UITransBalloonText>(ActorWindowKind::ChatBalloon)) {
      balloon->fontKind = static_cast<int16_t>(font);
      if (coloured) balloon->textColour = colour;
      balloon->SetText(text, 35);
      return;
    }
    // What SetupRecord's first value points to depends on the kind: a ChatRoomRecord for a room
    // title, plain characters otherwise. The record is a local and dies when its block ends, so
    // the receiver must not keep the pointer.
    UIWindow* w = Live();
    if (!w) return;
    if (kind_ == ActorWindowKind::ChatRoomTitle) {
      // The actor knows only the room's title: it is shown without counts.
      ChatRoomRecord room;
      room.title = text;
      room.type = 3;
      w->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room), font);
    } else {
      w->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(text.c_str()), font);
    }
  }
  // The full form of a room title, with member count, limit and id. It goes out as a Layout
  // message, unlike the title-only form in SetText, and again points to a local record.
  void SetRoom(const state::ChatRoom& room, int font) override {
    UIWindow* w = kind_ == ActorWindowKind::ChatRoomTitle ? Live() : nullptr;
    if (!w) return;
    ChatRoomRecord record;
    record.title = room.title;
    record.type = room.type;
    record.members = room.members;
    record.limit = room.limit;
    record.roomId = room.roomId;
    w->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(&record), font);
  }
  // For the word display, SetupRecord carries the id itself as a number, not a pointer as in
  // SetText. The shop titles have a message of their own, and other kinds ignore the call.
  void SetOwnerId(uint32_t actorId) override {
    UIWindow* w = Live();
    if (!w) return;
    if (kind_ == ActorWindowKind::WordDisplay)
      w->SendMsg(nullptr, WindowMsg::SetupRecord, static_cast<intptr_t>(actorId));
    if (kind_ == ActorWindowKind::ShopTitle || kind_ == ActorWindowKind::BuyShopTitle)
      w->SendMsg(nullptr, WindowMsg::SetOwnerId, static_cast<intptr_t>(actorId));
  }

 private:
  template <class T>
  T* As(ActorWindowKind kind) const {
    // static_cast checks nothing at run time, so the kind test is what makes the cast valid. It
    // relies on Make pairing each kind with the class its callers name here; change the two
    // together.
    return kind_ == kind ? static_cast<T*>(Live()) : nullptr;
  }

  UIWindowMgr& windows_;
  const CClientState* state_;
  // Holds the shared slot rather than a copy of the function, so a reader set later through
  // SetOwnUnitValues also reaches gauges that already exist.
  ActorWindowHost::OwnUnitValues ownUnit_;  // the host's fourth own-unit values
  ActorWindowKind kind_;
  UIWindow* window_;
  uint32_t serial_;
 public:
  // The window system's gauges keep no display flag: an HP gauge is always
  // enabled and the monster gauge's flag has no reader.
  bool Enabled() const override { return true; }
  void SetFlag(int flag) override { (void)flag; }
};

// Make leaves a companion gauge without a size; the case for the actor kind gives it its sources
// and then creates it in the size its bars need. The id matters only for summoned units.
void ActorWindowHost::Handle::SetCompanion(int actorKind, uint32_t id) {
  auto* gauge = As<UIPlayerGage>(ActorWindowKind::CompanionGauge);
  if (!gauge) return;
  // Copied to a local so that the sources capture the state pointer and not this handle: Delete
  // frees the handle at once, while the window is only posted for deletion and may still draw.
  const CClientState* state = state_;
  // Each source reads the client state whenever the gauge draws.
  auto value = [state](auto read) -> GaugeValueSource {
    return [state, read] { return state ? static_cast<int64_t>(read(*state)) : int64_t{0}; };
  };
  // A constant source, used as the maximum of hunger: a hunger of 35 is measured against 100.
  auto fixed = [](int64_t v) -> GaugeValueSource { return [v] { return v; }; };
  switch (actorKind) {
    case 7:  // the pet: its hunger
      gauge->SetExtraSources(value([](const CClientState& s) { return s.Companions().pet.hunger; }), fixed(100));
      gauge->mode = 7;
      gauge->Create(62, 5);
      return;
    case 8:  // the homunculus: HP, SP and hunger
      gauge->SetHpSources(value([](const CClientState& s) { return s.Companions().homun.hp; }),
                          value([](const CClientState& s) { return s.Companions().homun.maxHp; }));
      gauge->SetSpSources(value([](const CClientState& s) { return s.Companions().homun.sp; }),
                          value([](const CClientState& s) { return s.Companions().homun.maxSp; }));
      gauge->SetExtraSources(value([](const CClientState& s) { return s.Companions().homun.hunger; }), fixed(100));
      gauge->mode = 8;
      gauge->Create(62, 13);
      return;
    case 9:  // the mercenary: HP and SP, the record's first and second pair
      gauge->SetHpSources(value([](const CClientState& s) { return s.Companions().merc.counters[0]; }),
                          value([](const CClientState& s) { return s.Companions().merc.counters[1]; }));
      gauge->SetSpSources(value([](const CClientState& s) { return s.Companions().merc.counters[2]; }),
                          value([](const CClientState& s) { return s.Companions().merc.counters[3]; }));
      gauge->Create(62, 9);
      return;
    case 10: {  // the fourth own-unit slot: HP and SP
      // Captures the shared slot by value, which keeps it alive for the gauge, and tests for an
      // empty function on every read, giving 0.
      auto own = [read = ownUnit_](int which) -> GaugeValueSource {
        return [read, which]() -> int64_t { return *read ? (*read)(which) : 0; };
      };
      gauge->SetHpSources(own(0), own(1));
      gauge->SetSpSources(own(2), own(3));
      gauge->Create(62, 9);
      return;
    }
    case 13:
    case 14: {
      // A summoned unit's HP and maximum, looked up by its id on every draw (-1 once it is gone).
      const int32_t unit = static_cast<int32_t>(id);
      auto summon = [state, unit](bool maximum) -> GaugeValueSource {
        return [state, unit, maximum]() -> int64_t {
          if (!state) return -1;
          const auto& values = state->Companions().summonedUnitValues;
          const auto it = values.find(unit);
          if (it == values.end()) return -1;
          // The pair holds the present HP first and the maximum second.
          return maximum ? it->second.second : it->second.first;
        };
      };
      gauge->SetHpSources(summon(false), summon(true));
      gauge->mode = actorKind;
      gauge->Create(62, 5);
      return;
    }
    default: return;  // placed without bars
  }
}

ActorWindowHost::ActorWindowHost(UIWindowMgr& windows, const CClientState* state,
                                 std::function<int64_t(int)> ownUnitValues, std::function<bool()> playerDead)
    : windows_(windows), state_(state), playerDead_(std::move(playerDead)) {
  *ownUnit_ = std::move(ownUnitValues);
}

// Defined here because destroying the handles needs the complete Handle class, which the header
// only declares. The handles go, but no window is posted for deletion.
ActorWindowHost::~ActorWindowHost() = default;

ActorWindow* ActorWindowHost::Make(ActorWindowKind kind) {
  UIWindow* window = nullptr;
  int width = 0, height = 0;
  switch (kind) {
    case ActorWindowKind::ChatBalloon: window = new UITransBalloonText(), width = 8, height = 8; break;
    case ActorWindowKind::ChatRoomTitle: window = new UIChatRoomTitle(), width = 140, height = 34; break;
    case ActorWindowKind::ShopTitle: window = new UIMerchantShopTitle(false), width = 140, height = 34; break;
    case ActorWindowKind::BuyShopTitle: window = new UIMerchantShopTitle(true), width = 140, height = 34; break;
    case ActorWindowKind::CastGauge: window = new UIRechargeGage(), width = 62, height = 6; break;
    case ActorWindowKind::MonsterGauge: {
      auto* gauge = new UIMonsterGage();
      // Hands over the question, not its present answer, so the gauge can ask again later.
      gauge->playerHidden = playerDead_;
      window = gauge, width = 60, height = 5;
      break;
    }
    case ActorWindowKind::CompanionGauge: window = new UIPlayerGage(); break;  // made by its set-up
    case ActorWindowKind::HpGauge: window = new UIPcGage(), width = 62, height = 5; break;
    case ActorWindowKind::WordDisplay: window = new UIWordDisplayWnd(), width = 24, height = 24; break;
  }
  if (!window) return nullptr;
  windows_.Adopt(window);
  // The companion gauge keeps width 0 and is skipped here, as its size depends on the actor kind
  // that only SetCompanion learns.
  if (width > 0) window->Create(width, height);
  if (kind == ActorWindowKind::WordDisplay)
    windows_.AddWindow(window);
  else
    windows_.AddWindowAtBottom(window);
  // Each handle is allocated on its own, so the pointer given out stays valid when the vector
  // grows.
  made_.push_back(std::make_unique<Handle>(windows_, state_, ownUnit_, kind, window));
  return made_.back().get();
}

// The search compares addresses without reading through the pointer, so null or an already deleted
// handle simply finds nothing.
void ActorWindowHost::Delete(ActorWindow* window) {
  auto it = std::find_if(made_.begin(), made_.end(), [window](const auto& h) { return h.get() == window; });
  if (it == made_.end()) return;
  // Only a window that is still the one made here is posted; a later window at the same address is
  // left alone.
  if (UIWindow* live = (*it)->Live()) windows_.PostDeleteWindow(live);
  made_.erase(it);
}
