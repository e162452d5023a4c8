// The para shop, the choice box, the captcha windows and the macro reporter
// in the composed client: the goods lists open windows 254 and 255 over the
// client state's lists with their stock and unit weight, a result opens 256
// with its entries, the captcha preview completes from its pieces, and the
// reporter's window takes the server's candidates only for characters in the
// world.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "state/macro/CaptchaPicture.h"
#include "ui/macro/UICaptchaWnds.h"
#include "ui/macro/UIMacroReporterWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/parashop/ParaShopPicks.h"
#include "ui/parashop/UIParaShopWnds.h"

namespace {

class ClientParaShopTest : public roottest::FieldClientTest {};

void Put(std::vector<uint8_t>& b, size_t at, int64_t value, int width) {
  if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

}  // namespace

TEST_F(ClientParaShopTest, GoodsListsOpenTheShopAndAResultListsItsEntries) {
  // struct.pack('<HHIBIIH', 0x09D5, 19, 501, 0, 50, 5, 70)
  std::vector<uint8_t> older;
  Put(older, 0, 0x09D5, 2), Put(older, 2, 19, 2), Put(older, 4, 501, 4), Put(older, 8, 0, 1), Put(older, 9, 50, 4),
      Put(older, 13, 5, 4), Put(older, 17, 70, 2);
  Deliver(older);
  UIWindowMgr& windows = client.WindowManager();
  auto* shop = dynamic_cast<UIParaItemShopWnd*>(windows.GetWindow(WindowId::ParaItemShop));
  ASSERT_NE(shop, nullptr);
  EXPECT_NE(dynamic_cast<UIParaItemPurchaseWnd*>(windows.GetWindow(WindowId::ParaItemPurchase)), nullptr);
  ASSERT_EQ(shop->Entries().size(), 1u);
  EXPECT_EQ(shop->Entries()[0].count, 5);
  EXPECT_EQ(shop->Entries()[0].weight, 7);
  EXPECT_EQ(shop->Entries()[0].hasIndex, 0);

  // struct.pack('<HHhIHI', 0x0B4E, 16, 0, 501, 5, 50)
  std::vector<uint8_t> result;
  Put(result, 0, 0x0B4E, 2), Put(result, 2, 16, 2), Put(result, 4, 0, 2), Put(result, 6, 501, 4), Put(result, 10, 5, 2),
      Put(result, 12, 50, 4);
  Deliver(result);
  auto* bought = dynamic_cast<UIParaResultWnd*>(windows.GetWindow(WindowId::ParaResult));
  ASSERT_NE(bought, nullptr);
  ASSERT_EQ(bought->Entries().size(), 1u);
  EXPECT_EQ(bought->TotalText(), "Total : 250 Reze");
}

TEST_F(ClientParaShopTest, TheCaptchaPreviewAndTheReporterTakeTheirPackets) {
  // A preview of a picture compressed whole, in two pieces.
  std::vector<uint8_t> bitmap(54 + 1024 + 220 * 90, 0);
  bitmap[0] = 'B', bitmap[1] = 'M';
  Put(bitmap, 10, 54 + 1024, 4), Put(bitmap, 14, 40, 4), Put(bitmap, 18, 220, 4), Put(bitmap, 22, 90, 4),
      Put(bitmap, 26, 1, 2), Put(bitmap, 28, 8, 2), Put(bitmap, 46, 256, 4);
  const std::optional<std::vector<uint8_t>> compressed = state::macro::CompressPicture(bitmap);
  ASSERT_TRUE(compressed);
  std::vector<uint8_t> begin;
  Put(begin, 0, 0x0A6A, 2), Put(begin, 2, 0, 4), Put(begin, 6, int64_t(compressed->size()), 2);
  for (int i = 0; i < 4; ++i) Put(begin, 8 + size_t(i), "PV01"[i], 1);
  Deliver(begin);
  auto* preview = dynamic_cast<UICaptchaPreviewWnd*>(client.WindowManager().GetWindow(WindowId::CaptchaPreview));
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->IsShown());
  for (size_t at = 0; at < compressed->size(); at += 1024) {
    const size_t n = std::min<size_t>(1024, compressed->size() - at);
    std::vector<uint8_t> piece;
    Put(piece, 0, 0x0A6B, 2), Put(piece, 2, int64_t(8 + n), 2);
    for (int i = 0; i < 4; ++i) Put(piece, 4 + size_t(i), "PV01"[i], 1);
    piece.insert(piece.end(), compressed->begin() + std::ptrdiff_t(at), compressed->begin() + std::ptrdiff_t(at + n));
    Deliver(piece);
  }
  EXPECT_TRUE(preview->IsShown());

  // The reporter opened by the server (0x0A38 kind 3) lists only characters
  // the world holds: outside a map nobody is.
  std::vector<uint8_t> open;
  Put(open, 0, 0x0A38, 2), Put(open, 2, 3, 1);
  Deliver(open);
  auto* reporter = dynamic_cast<UIMacroReporterWnd*>(client.WindowManager().GetWindow(WindowId::MacroReporter));
  ASSERT_NE(reporter, nullptr);
  std::vector<uint8_t> candidates;
  Put(candidates, 0, 0x0A6D, 2), Put(candidates, 2, 12, 2), Put(candidates, 4, 77777777, 4);
  Put(candidates, 8, client.State().Character().accountId, 4);
  Deliver(candidates);
  EXPECT_TRUE(reporter->Users().empty());
}
