// The item and shop messages of the game mode reach their groups on the
// router: each message by the group of its feature, none added twice.
#include "GameMsgFixture.h"
#include "mode/game/GameModeMessages.h"

namespace modetest {
namespace {

using GameMsgItemShopGroupsTest = GameMsgTest;

// Compares a hand-written table of groups with the router of a started mode, then goes the other
// way and walks the message numbers, so a message absent from the table is still caught if its
// number has an item or shop letter.
TEST_F(GameMsgItemShopGroupsTest, EveryItemAndShopMessageHasItsGroup) {
  using M = GameModeMsg;
  const struct {
    const char* group;
    std::vector<GameModeMsg> messages;
  } groups[] = {
      {"items",
       {M::DropItem, M::DropHeldObject, M::ClearHeldObject, M::DropHeldItems, M::UseItem, M::UsePackageItem,
        M::IdentifyItem, M::MakeItem, M::HoldItemByName, M::PickUpItem}},
      {"equipment", {M::EquipItem, M::EquipUnchecked, M::UnequipItem}},
      {"swapset", {M::AddSwapItem, M::RemoveSwapItem, M::WearSwapSet, M::EquipFromSwapSet}},
      {"exchange",
       {M::RequestTrade, M::AnswerTrade, M::AddExchangeItem, M::LockExchange, M::CancelExchange, M::ConfirmExchange}},
      {"storage", {M::MoveToStorage, M::MoveFromStorage, M::CloseStorage}},
      {"cart", {M::MoveToCart, M::MoveFromCart, M::MoveStorageToCart, M::MoveCartToStorage}},
      {"mail", {M::SendMail, M::MailRequest0246, M::ReturnMailAttachments, M::AttachMailItem}},
      {"shortcuts", {M::UpdateShortcutSlot}},
      {"shops",
       {M::BuyFromNpc, M::SellToNpc, M::ChooseNpcBuy, M::ChooseNpcSell, M::BuyWithSecondCurrency,
        M::BuyInSpecialShop, M::BuyInSpecialShopByIndex, M::SellToNpcBySecondPath, M::CloseNpcSale}},
      {"vending",
       {M::OpenVending, M::OpenBuyingStore, M::OpenVendingNewer, M::OpenBuyingStoreNewer, M::CloseVending,
        M::WithdrawCellShop, M::ReturnCellShopGrant, M::ReturnCellStoreGrant, M::BrowseVending,
        M::BrowseBuyingStore, M::BuyFromVending, M::SellToBuyingStore}},
      {"barter", {M::BuyInBarter, M::BuyInExpandedBarter}},
      {"cashshop", {M::OpenCashShop}},
      {"party join", {M::AnswerPartyJoinRequest, M::RequestPartyJoin}},
  };
  const CGameMode& mode = Start();
  // Counts the table's own rows. A row deleted by mistake would otherwise just go unchecked.
  size_t count = 0;
  for (const auto& group : groups) {
    for (GameModeMsg message : group.messages) {
      EXPECT_EQ(mode.Messages().GroupOf(message), group.group) << "message " << static_cast<int>(message);
      ++count;
    }
  }
  // The groups from items to shortcuts hold 10 + 3 + 4 + 6 + 3 + 4 + 4 + 1 = 35 messages, those
  // from shops to party join 9 + 12 + 2 + 1 + 2 = 26. A new message needs its row and a new sum
  // here.
  EXPECT_EQ(count, 35u + 26u);
  EXPECT_TRUE(mode.Messages().Check().empty());
  // No number of the item and shop letters is left to the old answer of 0.
  for (int number = 1; number <= 329; ++number) {
    const GameMsgGroup letter = GameMsgGroupOf(number);
    // Numbers of other letters are skipped, as they may lack a name or a handler without failing
    // this test.
    if (letter != GameMsgGroup::kItem && letter != GameMsgGroup::kShop) continue;
    const std::optional<GameModeMsg> named = ToGameModeMsg(number);
    // Stops the test here on a number without a name, because the next line dereferences the
    // optional.
    ASSERT_TRUE(named.has_value()) << number;
    EXPECT_TRUE(mode.Messages().Handles(*named)) << number;
  }
}

}  // namespace
}  // namespace modetest
