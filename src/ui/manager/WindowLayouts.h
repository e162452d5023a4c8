#pragma once
// Saved window layouts: the rectangles and a few interface settings that the
// window manager keeps under the program's settings key "\UIRectInfo" from
// one run to the next. The values live in the manager by name
// ("ITEMWNDINFO.X", "M_MINIMAPARGB", ...); a window reaches the values of its
// kind through its LayoutRecord, which the factory hands it with window
// message 34. When the window is made, the record's rule checks the stored
// rectangle against the screen and the window's sizes and puts the default in
// place of an unusable one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UIWindowMgr;
struct WndInfo;

// One value of the stored order: its registry name and how it is read.
struct LayoutValueSpec {
  std::string name;     // the registry value name
  std::string field;    // the manager's value it loads (differs only for the first detail-level record)
  bool byteFlag = false;  // only the low byte of the stored value counts
};

// The values in the order in which they are read and written (the four
// detail-level values twice), the eight storage sub-window records included.
const std::vector<LayoutValueSpec>& LayoutValueOrder();

// The layout record of one window kind: named values of the manager.
class LayoutRecord {
 public:
  LayoutRecord(UIWindowMgr& manager, std::string name) : manager_(manager), name_(std::move(name)) {}
  // A value of the record by its suffix ("X", "Y", "W", "H", "SHOW", ...).
  int32_t Get(std::string_view suffix) const;
  void Set(std::string_view suffix, int32_t value);
  WndInfo Rect() const;
  void SetRect(const WndInfo& rect);
  void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);
  // Checks the record with its window's rule and, when the rule rejects it,
  // puts the window's default in its place; true when it was accepted.
  bool Validate();

 private:
  UIWindowMgr& manager_;
  std::string name_;
};

// The rule of a record name: whether the stored values are usable on a screen
// of sw x sh, and the default values (rule names are the record names; the
// first detail-level record is "DETAILLEVELWNDINFO:1").
bool LayoutRecordAccepted(const UIWindowMgr& manager, const std::string& record, int sw, int sh);
void SetLayoutRecordDefault(UIWindowMgr& manager, const std::string& record, int sw, int sh);

// The guild window's record (one for all its tabs): the stored place, size
// and tab when the size is 400 x 317, the window lies on a screen of sw x sh
// and the tab is 0 to 6; else the default (0, 34, 400 x 317, tab 0) is put
// in its place.
void ValidateGuildLayout(LayoutRecord& layout, int sw, int sh);

// The navigation windows' rule: height 338, width 272 on the screen setting
// (228 without), the place clamped into the screen.
void ClampNavigationLayout(WndInfo& record, bool screenFlag, int sw, int sh);
