/*
 * Three adapters answer the barter, item conversion and dress room windows by reaching into the
 * client when asked, so none of them stores a list of its own. The barter adapter is also the
 * object that stands for the whole window family, and it has owning slots for the other two. The
 * registration function returns that one object, so its lifetime bounds the lifetime of the
 * adapters it owns.
 */
#pragma once
// The barter windows (334, 335, 341, 342) and the merge window (227) the
// window manager opens, over the client's barter lists, the client state and
// the running game mode's held object.
#include <functional>
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/barter/UIBarterWnds.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/dressroom/UISecondCostumeWnd.h"

class CClientState;
class CGameMode;
class ClientBarter;
class ClientObjects;
class UIWindowMgr;
class WindowRegistry;

class ClientConversionWindows;
class ClientDressRoom;
class CharacterLooks;
class LayerFiles;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;

// Two bases for two readers: the barter windows see the data interface, while whoever keeps the
// window families holds the object as family facts.
class ClientBarterWindows : public BarterWindowData, public ClientWindowFamilyFacts {
 public:
  ClientBarterWindows(ClientBarter* barter, CClientState& state, UIWindowMgr& windows,
                      std::function<CGameMode*()> game)
      : barter_(barter), state_(state), windows_(windows), game_(std::move(game)) {}
  state::BarterMarketItems* Barter() override;
  state::ExpandedBarterMarketItems* Expanded() override;
  state::BarterHolder Holder() override;
  ui::HeldItemFacts Held() override;
  void BeginDrag(int kind, const std::string& itemIdText, int32_t itemType, int32_t index, int32_t amount,
                 bool expanded) override;
  bool ExchangeOpen() override;

 private:
  // Borrowed, like the two references below: this class deletes none of them, so they must outlive
  // it.
  ClientBarter* barter_;
  CClientState& state_;
  UIWindowMgr& windows_;
  // A callback instead of a stored pointer, so the mode is looked up at the moment of use and not
  // fixed at construction.
  std::function<CGameMode*()> game_;
  // The conversion windows' facts, kept with the family.
  std::unique_ptr<ClientConversionWindows> conversion_;
  std::unique_ptr<ClientDressRoom> dressRoom_;
  // The constructor leaves conversion_ and dressRoom_ null and there is no setter, so the
  // registration function needs friendship to reach them.
  friend std::unique_ptr<ClientWindowFamilyFacts> RegisterBarterWindowFamily(RunRecord&, ServicesRecord&, WindowsRecord&,
                                                                             MapRecord&, ModesRecord&, WindowRegistry&);
};

// The item conversion windows (160, 161) over the client state's trade lists.
class ClientConversionWindows : public ConversionWindowData {
 public:
  ClientConversionWindows(CClientState& state, UIWindowMgr& windows, std::function<CGameMode*()> game)
      : state_(state), windows_(windows), game_(std::move(game)) {}
  // Never null, since it is the address of the reference given at construction.
  CClientState* State() override { return &state_; }
  ui::HeldItemFacts Held() override;
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override;
  bool ExchangeOpen() override;
  replay_events::HeldObject HeldForReplay() override;

 private:
  CClientState& state_;
  UIWindowMgr& windows_;
  std::function<CGameMode*()> game_;
};

// The dress room (259): its lists from the client's scripts, the player's
// present look, whose figure the window's character renderer draws.
class ClientDressRoom : public DressRoomData {
 public:
  ClientDressRoom(CClientState& state, std::function<const CharacterLooks*()> looks,
                  std::function<LayerFiles*()> files)
      : state_(state), looks_(std::move(looks)), files_(std::move(files)) {}
  std::vector<DressEntry> Entries(int category) override;
  int32_t CurrentValue(int category) override;
  void DrawFigure(UIWindow& window, int x, int y, const DressLook& look) override;

 private:
  CClientState& state_;
  // The looks come through a pointer to const, so the dress room can read the player's look but
  // not change it here.
  std::function<const CharacterLooks*()> looks_;
  std::function<LayerFiles*()> files_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterBarterWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, MapRecord& map,
                                                                    ModesRecord& modes, WindowRegistry& registry);
