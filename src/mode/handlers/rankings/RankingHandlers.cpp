// The ranking and bank group: chat lines of the rankings, the bank's balance
// and the results of deposits and withdrawals.
#include "mode/handlers/rankings/RankingHandlers.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/rankings/BankPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = RankingContext;

constexpr uint16_t kRankingList = 0x097D, kRankingPoint = 0x097E, kBankBalance = 0x09A6,
                   kBankDeposit = 0x09A8, kBankWithdraw = 0x09AA;
constexpr int kPlaces = 10;
constexpr size_t kNameSize = 24;
constexpr char kSeparator[] = "===========================================";
constexpr uint32_t kRed = 0x0000FF;

// A ranking kind's header, its colour and the colour of its lines; the
// message of a point change and its colour.
struct RankingKind {
  const char* header;
  uint32_t headerColour;
  uint32_t lineColour;
  int pointMessage;
};
constexpr RankingKind kKinds[] = {
    {"========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD, 901},
    {"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD, 902},
    {"============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD, 926},
    {"=========== KILLER RANK ==============", 0x9B9B9B, 0xCDCDCD, 953},
};
constexpr RankingKind kOtherKind = {kSeparator, 0, 0, 0};

const RankingKind& KindOf(int kind) {
  return kind >= 0 && kind < static_cast<int>(std::size(kKinds)) ? kKinds[kind] : kOtherKind;
}

// 0x097D: i16 kind, ten 24-byte names, ten u32 points, u32 own points.
void OnRankingList(PacketReader& in, Ctx& c) {
  const RankingKind& kind = KindOf(in.I16());
  std::string names[kPlaces];
  for (std::string& name : names) name = std::string(in.FixedText(kNameSize));
  uint32_t points[kPlaces];
  for (uint32_t& p : points) p = in.U32();
  const uint32_t own = in.U32();
  if (!in.Ok()) return;
  ChatLine(c.windows, kind.header, kind.headerColour);
  char line[128];
  for (int i = 0; i < kPlaces; ++i) {
    std::snprintf(line, sizeof line, "[ %2d ] %-18s  :  %4d POINT", i + 1, names[i].c_str(),
                  static_cast<int32_t>(points[i]));
    ChatLine(c.windows, line, kind.lineColour);
  }
  ChatLine(c.windows, kSeparator, kind.headerColour);
  std::snprintf(line, sizeof line, "MY POINT    :  %4d POINT ", static_cast<int32_t>(own));
  ChatLine(c.windows, line, kind.lineColour);
  ChatLine(c.windows, kSeparator, kind.headerColour);
}

// 0x097E: i16 kind, u32 points gained, u32 points in total.
void OnRankingPoint(PacketReader& in, Ctx& c) {
  const int kind = in.I16();
  const uint32_t gained = in.U32(), total = in.U32();
  if (!in.Ok()) return;
  const RankingKind& k = KindOf(kind);
  if (!k.pointMessage) return;
  ChatLine(c.windows, FormatMessage(c.texts.Msg(k.pointMessage), {int64_t{gained}, int64_t{total}}), k.lineColour);
}

// A bank notice: the message's text as it stands (the format takes no values).
void BankNotice(Ctx& c, int message) { ChatLine(c.windows, FormatMessage(c.texts.Msg(message), {}), kRed); }

// 0x09A6: u64 balance, u16 result. Result 0 keeps the balance and opens the
// bank window, or closes it when it is open.
void OnBankBalance(PacketReader& in, Ctx& c) {
  const uint64_t balance = in.U64();
  const uint16_t result = in.U16();
  if (!in.Ok()) return;
  if (result == 0) {
    c.bank.SetBankBalance(static_cast<int64_t>(balance));
    if (c.windows.HasWindow(WindowId::Bank))
      c.windows.DeleteWindow(WindowId::Bank);
    else
      c.windows.MakeWindow(WindowId::Bank);
  } else if (result == 2) {
    ChatLine(c.windows, c.texts.Msg(3031), kRed);
  } else {
    BankNotice(c, 2454);
  }
}

// The notices of a failed deposit and withdrawal by result 1 to 4.
constexpr int kDepositNotices[] = {2454, 2456, 2465, 2489};
constexpr int kWithdrawNotices[] = {2455, 2454, 2489, 2454};

// 0x09A8 and 0x09AA: u16 result, u64 balance, u32 money.
void OnBankResult(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  const uint64_t balance = in.U64();
  const uint32_t money = in.U32();
  if (!in.Ok()) return;
  if (result == 0) {
    c.bank.SetBankBalance(static_cast<int64_t>(balance));
    c.bank.SetMoney(static_cast<int32_t>(money));
    c.bank.RefreshMoney();
    return;
  }
  const int* notices = in.Id() == kBankDeposit ? kDepositNotices : kWithdrawNotices;
  BankNotice(c, result <= 4 ? notices[result - 1] : 2454);
}

}  // namespace

void RegisterRankings(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(RankingContext{p.Get<BankPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("rankings", c)
      .On<&OnRankingList>(kRankingList)
      .On<&OnRankingPoint>(kRankingPoint)
      .On<&OnBankBalance>(kBankBalance)
      .On<&OnBankResult>(kBankDeposit, kBankWithdraw);
}
