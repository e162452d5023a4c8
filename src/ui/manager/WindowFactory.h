#pragma once
// The window factory: how UIWindowMgr::MakeWindow builds each window id. The
// table rows name a window class, its size and place (written for a 640 x 480
// screen and converted to the real one), whether it is shown, and the notes
// that change the standard steps. Classes are made through the registry's
// constructors by name: an id whose class is not registered yields null.
//
// What the factory reads of the rest of the program (the interface mode, the
// login and replay state, the game mode's flags, the two script functions)
// comes through the WindowFactoryFacts port; what it hands a made window
// beyond the UIWindow operations goes through FactoryWindowParts.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "shell/WindowMsg.h"

class UIWindow;
class UIWindowMgr;
class WindowFactoryFacts;

namespace ui_factory {

// A coordinate of a row: kind and numbers (W, H: the screen's width and
// height; for y the same rules with H).
struct Coord {
  enum Kind : uint8_t {
    kNone,       // not moved
    kAbs,        // k
    kCentred,    // k + (W - 640) / 2, plus offset (x); k + (H - 480) / 2 for kCentredV
    kScaled,     // k * H / 480 plus offset (y); k * W / 640 for kScaledW
    kCentredV,
    kScaledW,
    kFromEnd,    // W - k
    kHalf,       // W / 2 + k
    kHalfRest,   // (W - k) / 2
    kCentre,     // (W - width) / 2
  };
  Kind kind = kNone;
  int32_t k = 0;
  int32_t offset = 0;
};

struct SizeKind {
  enum Kind : uint8_t { kFixed, kScreen };
};
struct Size {
  SizeKind::Kind kind = SizeKind::kFixed;
  int32_t value = 0;
};

enum ShowKind : uint8_t { kShowKeep, kShowYes, kShowNo };

enum RowFlags : uint32_t {
  kKept = 1u << 0,       // keeps its window in a named pointer
  kNew = 1u << 1,        // builds another window on every call
  kAsIs = 1u << 2,       // an open window is returned without being shown
  kOnce = 1u << 3,       // an open window: null and nothing else
  kToggle = 1u << 4,     // an open window is closed; null
  kSnap = 1u << 5,       // registered with the snap manager
  kShowFlag = 1u << 6,   // the record's SHOW value becomes 1
  kReplay = 1u << 7,     // a window-open event is recorded first
  kReplayNew = 1u << 8,  // ... only when a new window is built
};

class FactoryCall;
// A row's own way of making its window, in place of the standard steps (it
// may check the program first, set the steps and run them with
// FactoryCall::Run, or answer a window of its own). Null: the standard steps.
using MakeStep = UIWindow* (*)(FactoryCall& call);
// What a row does after its standard steps made the window.
using AfterMakeStep = void (*)(FactoryCall& call, UIWindow* window);

// One window id: how the standard steps build it, and the steps of its own.
// A row whose windowClass is empty builds no class of its own (its make step
// makes the windows).
struct FactoryRow {
  int32_t id;
  const char* windowClass;
  int32_t argument;  // the constructor's integer argument, -1 none
  Size width, height;
  Coord x, y;
  ShowKind show;
  uint32_t flags;
  const char* record;  // the layout record sent with message 34, or null
  int32_t classValue;  // the window class value set after adding, -1 none
  int32_t menu;        // the menu-icon value, -1 none
  int32_t closes;      // the id closed after showing, -1 none
  int32_t then;        // the id made after this one, -1 none
  MakeStep make = nullptr;
  AfterMakeStep afterMake = nullptr;
};

// What the standard steps of a row take from a make step in place of the
// row's own values.
struct RowSteps {
  int width = -1, height = -1;  // -1: the row's
  bool placed = false;          // place at (x, y) instead of the row's
  int x = 0, y = 0;
  int show = -1;                // -1: the row's show column
  int argument = -2;            // -2: the row's constructor argument
  bool atBottom = false;
  bool layoutMessage = false;        // layoutMsg with layoutValue after adding
  WindowMsg layoutMsg = WindowMsg::Layout;
  bool layoutMessageToOpen = false;  // ... also to an open window
  intptr_t layoutValue = 0;
  std::function<void(UIWindow*)> beforeCreate;
};

// One call of the factory for a row: what a row's steps work with.
class FactoryCall {
 public:
  FactoryCall(UIWindowMgr& manager, const FactoryRow& row, int id);

  UIWindowMgr& mgr;
  const FactoryRow& row;
  const int id;
  WindowFactoryFacts& facts;
  const int sw, sh;  // the screen's width and height
  RowSteps steps;
  // Cleared by a step that opens windows without registering one under the id.
  bool registerIt = true;

  // The standard steps of the row with the steps set so far, then its
  // afterMake step on the window made (null when none was).
  UIWindow* Run();
  // The standard steps of another row for this id (no afterMake step).
  UIWindow* RunRow(const FactoryRow& other);
  // Constructs a window class (null when it is not registered).
  UIWindow* Construct(const std::string& windowClass, int argument = -1);
  bool ReplayPlaying() const;
  // Forgets the named pointer of an id.
  void ForgetNamed(int windowId);
  // The windows that the manager itself builds in place of the standard steps.
  UIWindow* MakeStoreSubWindow(int index);
  UIWindow* MakeScriptPlacedWindow();
  UIWindow* MakeBasicInfoWindow();
};

// Every table row, by id.
std::span<const FactoryRow> FactoryRows();
const FactoryRow* FindFactoryRow(int id);
// The value of a coordinate on a W x H screen for a window of that extent.
int32_t Place(const Coord& c, int screen, int extent, bool vertical);
int32_t Extent(const Size& s, int screen);

}  // namespace ui_factory

// What the factory needs to know of the program.
class WindowFactoryFacts {
 public:
  virtual ~WindowFactoryFacts() = default;
  // The interface mode setting of the graphics settings.
  virtual int32_t InterfaceMode() = 0;
  // The client state's equipment-window mode flag.
  virtual int32_t EquipmentWindowMode() = 0;
  // Script "GetWindowInfo" (d>dddd): width, height, x (1024 wide), y (768 high).
  virtual bool GetWindowInfo(int id, int32_t* width, int32_t* height, int32_t* x, int32_t* y) = 0;
  // Script "IsBeHaviorOfWindow" (d>b) with the current key combination's behaviour.
  virtual bool IsBehaviorOfWindow() = 0;
  // The login mode's second-password value.
  virtual int32_t SecondPasswordValue() = 0;
  // The number of characters of the last character list.
  virtual int32_t CharacterCount() = 0;
  // The party's member count, and the pet, homunculus and mercenary ids (-1 none).
  virtual int32_t PartyMemberCount() = 0;
  virtual int32_t PetId() = 0;
  virtual int32_t HomunculusId() = 0;
  virtual int32_t MercenaryId() = 0;
  // Property 40 of the current map (vending allowed).
  virtual int32_t MapVendingProperty() = 0;
  // The memorial-dungeon name the map server set (empty: none).
  virtual std::string MemorialDungeonName() = 0;
  // The game mode's flags: the cash-call button, the mileage window, the
  // roulette button, the camera-information option and the map flag that
  // opens the minimap zoom window.
  virtual bool CashCallButtonShown() = 0;
  virtual bool MileageShown() = 0;
  virtual bool RouletteButtonShown() = 0;
  virtual bool CameraInfoShown() = 0;
  virtual bool MapOpensMinimap() = 0;
  // Window 0's reopen extras: the low-memory detail window, traced
  // achievements.
  virtual bool OpenDetailWindowForLowMemory() = 0;
  virtual bool HasTracedAchievement() = 0;
  // Rebuilds the mini-party windows.
  virtual void RebuildMiniPartyWindows() = 0;
  // A message text of the message table.
  virtual std::string MsgString(int number) = 0;
  // The C library's rand() for the keypad's place.
  virtual int Rand() = 0;
  // A row's window class is not built (the factory answers null).
  virtual void ClassMissing(int id, const std::string& windowClass) = 0;
};

// What a window class offers the factory beyond UIWindow (a class implements
// the parts it has; the factory skips the others).
class FactoryWindowParts {
 public:
  virtual ~FactoryWindowParts() = default;
  // The mode field of the equipment and skill-list windows.
  virtual void SetModeField(int32_t mode) { (void)mode; }
  // A storage sub-window's index and title.
  virtual void SetStoreIndex(int32_t index) { (void)index; }
  virtual void SetTitle(const std::string& title) { (void)title; }
  // The second-password keypads: the value and the mode (0 input, 1 edit).
  virtual void SetSecondPassword(int32_t value, int32_t mode) { (void)value; (void)mode; }
};
