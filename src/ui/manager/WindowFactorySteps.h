/*
 * Declares the functions that a table row of the window factory can name when the standard way of
 * making a window does not fit it. The functions come in two shapes: a make step takes the
 * FactoryCall and returns the window, while an afterMake step also takes a window and returns
 * nothing. A make step therefore decides which window comes out, and an afterMake step can only
 * work on the one it is handed. Both take the call by non-const reference, so a step may change
 * it.
 */
#pragma once
// The window factory's rows with steps of their own: each row of the table
// names its make step (in place of the standard steps) or its afterMake step
// (after them), defined in WindowFactorySteps.cpp.
#include "ui/manager/WindowFactory.h"

namespace ui_factory::steps {

// Make steps.
UIWindow* MakeBasicInfo(FactoryCall& c);
// The make steps share one signature, so a row can hold any of them in the same member; a step
// that needs more input has to get it through the FactoryCall, not through a further parameter.
UIWindow* MakeChat(FactoryCall& c);
UIWindow* MakeEquipment(FactoryCall& c);  // also the other player's equipment
UIWindow* MakeItemCollection(FactoryCall& c);
UIWindow* MakeMessengerGroup(FactoryCall& c);
UIWindow* MakeMerchantItem(FactoryCall& c);
UIWindow* MakePartySetting(FactoryCall& c);
UIWindow* MakePartySettingShared(FactoryCall& c);
UIWindow* MakeCandidate(FactoryCall& c);
UIWindow* MakeGuild(FactoryCall& c);
UIWindow* MakeGuildPage(FactoryCall& c);
UIWindow* MakeChatRoom(FactoryCall& c);
UIWindow* MakeMessenger(FactoryCall& c);
UIWindow* MakeIllustration(FactoryCall& c);
UIWindow* MakePetInfo(FactoryCall& c);
UIWindow* MakeSpellList(FactoryCall& c);
UIWindow* MakeHomunculusInfo(FactoryCall& c);
UIWindow* MakeMercenaryInfo(FactoryCall& c);
UIWindow* MakeCharacterSelect(FactoryCall& c);
UIWindow* MakeChatHistory(FactoryCall& c);
UIWindow* MakeMemorialDungeon(FactoryCall& c);
UIWindow* MakeStoreSub(FactoryCall& c);
UIWindow* MakeStoreFind(FactoryCall& c);
UIWindow* MakeEscOption(FactoryCall& c);
UIWindow* MakeScriptPlaced(FactoryCall& c);
UIWindow* MakeSeekPartyMessage(FactoryCall& c);
UIWindow* MakeCashCall(FactoryCall& c);
UIWindow* MakeReplayRecordControl(FactoryCall& c);
UIWindow* MakeSecondPasswordKeypad(FactoryCall& c);
UIWindow* MakeQuestDisplay(FactoryCall& c);
UIWindow* MakeSelfPlaced(FactoryCall& c);
UIWindow* MakeShown(FactoryCall& c);
UIWindow* MakeReplacingOpen(FactoryCall& c);
UIWindow* MakeWithLayoutMessage(FactoryCall& c);  // also to an open window
UIWindow* MakeOpenMailBox(FactoryCall& c);
UIWindow* MakeMileage(FactoryCall& c);
UIWindow* MakeRoulette(FactoryCall& c);
UIWindow* MakeAchievement(FactoryCall& c);
UIWindow* MakeMiniMap(FactoryCall& c);
UIWindow* MakeEditCtrl(FactoryCall& c);
UIWindow* MakeBank(FactoryCall& c);
UIWindow* MakeViewCameraInfo(FactoryCall& c);
UIWindow* MakeTransMenu(FactoryCall& c);
UIWindow* MakeRenderTarget(FactoryCall& c);
UIWindow* MakeItemWorkBeside(FactoryCall& c);  // refining, grade enchant, enchant
UIWindow* MakeNavigationPart(FactoryCall& c);
UIWindow* MakeMenuIcon(FactoryCall& c);
UIWindow* MakeCashShop(FactoryCall& c);
UIWindow* MakeQuestDetail(FactoryCall& c);
UIWindow* MakeNote(FactoryCall& c);
UIWindow* MakePrivateAirplane(FactoryCall& c);
UIWindow* MakeExpandedBarterMarket(FactoryCall& c);
UIWindow* MakeExpandedBarterPurchase(FactoryCall& c);
UIWindow* MakeMapName(FactoryCall& c);
UIWindow* MakeDialog(FactoryCall& c);

// AfterMake steps.
void AfterMinimapZoom(FactoryCall& c, UIWindow* window);
void AfterShowFlag(FactoryCall& c, UIWindow* window);
void AfterSkillListMode(FactoryCall& c, UIWindow* window);
// This name has a make step above too, as has the dialog; a change to how such a window is set up
// has to look at both functions.
void AfterMemorialDungeon(FactoryCall& c, UIWindow* window);
void AfterWorldMap(FactoryCall& c, UIWindow* window);
void AfterNavigation(FactoryCall& c, UIWindow* window);
void AfterMacroReporter(FactoryCall& c, UIWindow* window);
// Returns nothing, so the caller keeps the window pointer it passed in; replacing the window
// belongs in MakeDialog.
void AfterDialog(FactoryCall& c, UIWindow* window);

}  // namespace ui_factory::steps
