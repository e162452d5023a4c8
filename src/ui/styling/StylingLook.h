#pragma once
// The look the styling shop works with (hair, palettes, costume body and the
// three headgears with the goods that put them on), its seven categories
// and their script names, stepping through a category's goods, and the
// change list: the categories whose tried value differs from the current
// look, in the order they were first changed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/styling/StylingPurchase.h"

namespace styling {

struct Look {
  int32_t robe = 0, headStyle = 0, bodyStyle = 0, headPalette = 0, bodyPalette = 0;
  int32_t top = 0, middle = 0, bottom = 0;                 // headgear views
  int32_t topGoods = 0, middleGoods = 0, bottomGoods = 0;  // goods item ids
  // Head style and palette, body palette, headgear views and body style;
  // robe, goods and direction are not compared.
  bool SameLook(const Look& o) const {
    return headStyle == o.headStyle && headPalette == o.headPalette && bodyPalette == o.bodyPalette &&
           top == o.top && middle == o.middle && bottom == o.bottom && bodyStyle == o.bodyStyle;
  }
};

// The script table of a category (1-7); "Doram" goes in front of the hair
// style, body palette and costume body tables (and of any number outside
// 1-7, which has no table of its own) for a Doram character.
std::string CategoryName(int category, bool doram);

// The goods value of a category in a look (palette, style or goods item id).
int32_t GoodsValue(const Look& look, int category);

// The goods questions asked of the data scripts; a failed call keeps the
// value the caller set before.
class GoodsScripts {
 public:
  virtual ~GoodsScripts() = default;
  virtual int32_t SizeInTable(const std::string& category) = 0;
  virtual int32_t GoodsAt(const std::string& category, int32_t sequence) = 0;
  // The sequence number of a goods value, 0 when not sold.
  virtual int32_t SequenceOf(const std::string& category, int32_t goods) = 0;
  virtual bool HairDyeable(int32_t headStyle) = 0;
  // Whether a Doram character may wear it; 'failed' when the script has no answer.
  virtual bool DoramMayWear(const std::string& category, int32_t goods, bool failed) = 0;
  // Zeny price, coupon item id and coupon-box item id (0 each by default).
  virtual void Payment(const std::string& category, int32_t goods, int32_t* zeny, int32_t* coupon, int32_t* box) = 0;
};

// One step forward (+1) or back (-1) through a category's goods from a
// value; below the fourth jobs the body palettes stop at the third.
int32_t StepGoods(GoodsScripts& scripts, const std::string& category, int32_t value, int step, bool fourthJob);

// The change list of a tried look against the current one.
class ChangeList {
 public:
  static constexpr int kRows = 7;
  void Clear();
  // Drops the whole list when a listed category went back (or the hair dye
  // became impossible), then adds every newly differing category.
  void Build(const Look& tried, const Look& current, GoodsScripts& scripts, bool doram);
  const std::vector<int>& Categories() const { return rows_; }
  bool Listed(int category) const { return category >= 1 && category <= kRows && listed_[size_t(category - 1)]; }
  bool Checked(size_t row) const { return row < kRows && checked_[row]; }
  void SetChecked(size_t row, bool on) {
    if (row < kRows) checked_[row] = on;
  }
  // The purchase rows of the checked entries (sequence numbers by the
  // category's table).
  std::vector<PurchaseRow> Purchase(const Look& tried, GoodsScripts& scripts, bool doram) const;

 private:
  void Add(int category);
  std::vector<int> rows_;
  std::array<bool, kRows> listed_{};
  std::array<bool, kRows> checked_{};
};

}  // namespace styling
