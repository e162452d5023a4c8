/*
 * Names the script tables of the styling categories, steps through a table's goods and keeps the
 * change list. Build compares a tried look with the current one and records the categories that
 * differ; Purchase later turns those records into rows with sequence numbers for the purchase
 * request. Categories count from 1 and the arrays from 0, so a category used as an index carries a
 * - 1.
 */
#include "ui/styling/StylingLook.h"

namespace styling {

std::string CategoryName(int category, bool doram) {
  static const char* const kNames[] = {"HeadPalette", "HeadStyle", "BodyPalette", "TopAccessory",
                                       "MidAccessory", "BottomAccessory", "BodyStyle"};
  const bool inRange = category >= kHeadPalette && category <= kBodyStyle;
  std::string name = inRange ? kNames[category - 1] : "";
  const bool doramTable = category == kHeadStyle || category == kBodyPalette || category == kBodyStyle || !inRange;
  if (doram && doramTable) name = "Doram" + name;
  return name;
}

int32_t GoodsValue(const Look& l, int category) {
  switch (category) {
    case kHeadPalette: return l.headPalette;
    case kHeadStyle: return l.headStyle;
    case kBodyPalette: return l.bodyPalette;
    case kTopHeadgear: return l.topGoods;
    case kMiddleHeadgear: return l.middleGoods;
    case kBottomHeadgear: return l.bottomGoods;
    case kBodyStyle: return l.bodyStyle;
    default: return 0;
  }
}

// The sequence numbers form a ring from 1 to cap: with cap 3, forward from 3 gives 4, past the
// cap, so 1; back from 1 gives 0, so 3. A value that is not sold has sequence 0: forward then
// starts at 1, back at the cap.
int32_t StepGoods(GoodsScripts& scripts, const std::string& category, int32_t value, int step, bool fourthJob) {
  const int32_t n = scripts.SizeInTable(category);
  if (n <= 0) return value;
  int32_t cap = n;
  if ((category == "BodyPalette" || category == "DoramBodyPalette") && !fourthJob) cap = 3;
  const int32_t s = scripts.SequenceOf(category, value);
  int32_t next;
  if (step > 0) {
    next = s + 1 > cap ? 1 : s + 1;
  } else {
    next = s - 1;
    if (next < 1) next = cap;
    if (next <= 0) next = 1;
  }
  return scripts.GoodsAt(category, next);
}

void ChangeList::Clear() {
  rows_.clear();
  listed_.fill(false);
  checked_.fill(false);
}

// checked_ goes by row position, listed_ by category. Build calls this only for categories not yet
// listed, so the rows never outgrow the seven entries.
void ChangeList::Add(int category) {
  checked_[rows_.size()] = true;
  rows_.push_back(category);
  listed_[size_t(category - 1)] = true;
}

void ChangeList::Build(const Look& tried, const Look& current, GoodsScripts& scripts, bool doram) {
  const bool dyeable = !doram || scripts.HairDyeable(tried.headStyle);
  auto headgearBack = [](int32_t t, int32_t c) { return t == c || t == 0; };
  const bool back = (Listed(kHeadPalette) && tried.headPalette == current.headPalette) ||
                    (Listed(kHeadStyle) && tried.headStyle == current.headStyle) ||
                    (Listed(kBodyStyle) && tried.bodyStyle == current.bodyStyle) ||
                    (Listed(kBodyPalette) && tried.bodyPalette == current.bodyPalette) ||
                    (Listed(kTopHeadgear) && headgearBack(tried.top, current.top)) ||
                    (Listed(kMiddleHeadgear) && headgearBack(tried.middle, current.middle)) ||
                    (Listed(kBottomHeadgear) && headgearBack(tried.bottom, current.bottom));
  // Clearing also forgets the order and the ticks: rows 5, 2, 1 with hair style (2) back at its
  // current value become 1, 5, both checked, as the loop below adds in category order.
  if (!dyeable || back) Clear();
  auto headgear = [&](int category, int32_t t, int32_t c, int32_t goods) {
    return t != c && t != 0 && scripts.SequenceOf(CategoryName(category, doram), goods) != 0;
  };
  const bool differs[kRows] = {
      tried.headPalette != current.headPalette && dyeable,
      tried.headStyle != current.headStyle,
      tried.bodyPalette != current.bodyPalette,
      headgear(kTopHeadgear, tried.top, current.top, tried.topGoods),
      headgear(kMiddleHeadgear, tried.middle, current.middle, tried.middleGoods),
      headgear(kBottomHeadgear, tried.bottom, current.bottom, tried.bottomGoods),
      tried.bodyStyle != current.bodyStyle,
  };
  for (int category = 1; category <= kRows; ++category)
    if (!Listed(category) && differs[category - 1]) Add(category);
}

std::vector<PurchaseRow> ChangeList::Purchase(const Look& tried, GoodsScripts& scripts, bool doram) const {
  std::vector<PurchaseRow> out;
  for (size_t i = 0; i < rows_.size(); ++i) {
    PurchaseRow row;
    row.category = rows_[i];
    row.checked = checked_[i];
    // Looked up from the tried look now, so a category listed earlier under another value gets the
    // sequence of the latest one.
    row.sequence =
        static_cast<int16_t>(scripts.SequenceOf(CategoryName(row.category, doram), GoodsValue(tried, row.category)));
    out.push_back(row);
  }
  return out;
}

}  // namespace styling
