/*
 * Hands the scripts' calls to the effects, the modes, the client state, the manager chain and the
 * resources. Most of these targets are made after this object, so they are looked up again on each
 * call instead of being kept. A call that comes before its target exists is dropped or gets a
 * null, false or empty answer. Nothing is queued, so a skill or entry added too early does not
 * turn up later.
 */
#include "client/ports/ScriptGameServices.h"

#include "client/effects/ClientEffects.h"
#include "client/ports/ClientManagerChain.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/EffectParams.h"
#include "resource/ResMgr.h"
#include "script/EntryQueue.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"

CEffectMgr* ScriptGameServices::EffectManager() const { return effects_ ? effects_->Manager() : nullptr; }

void ScriptGameServices::SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (modes_) modes_->SendModeMsg(message, a, b, c, d);
}

void ScriptGameServices::SetEffectInfo(int setterKind, int type, int index, int property,
                                       const std::vector<script::ScriptValue>& values) {
  if (CEffectMgr* manager = EffectManager())
    SetIndexedEffectInfo(*manager, setterKind, type, index, property, values);
}

// The sign is tested before the cast: an index of -1 would otherwise become 4294967295 and be
// looked up as a huge index.
bool ScriptGameServices::HasIndexedEffect(int type, int index) {
  CEffectMgr* manager = EffectManager();
  return manager && index >= 0 && manager->GetIndexedEffect(type, static_cast<uint32_t>(index)) != nullptr;
}

// 0 picks the tab lists and any other number the tab options. The caller gets the live object, not
// a copy, so its changes take effect at once.
script::SubChatTabList* ScriptGameServices::ChatTabList(int which) {
  if (!state_) return nullptr;
  return which == 0 ? &state_->Chat().tabLists : &state_->Chat().tabOptions;
}

void ScriptGameServices::AddSkill(int job, const script::SkillListEntry& entry) {
  if (state_) state_->Skills().skillLists.AddSkill(job, entry);
}

void ScriptGameServices::AddNeedSkill(int skillId, int neededSkillId, int neededLevel) {
  if (state_) state_->Skills().skillLists.AddNeedSkill(skillId, neededSkillId, neededLevel);
}

void ScriptGameServices::AddEntryQueue(const ENTRY_QUEUE_INFO& record) {
  if (CTableMng* table = managers_ ? managers_->EntryQueues() : nullptr) table->AddEntry(record.id, record);
}

CPlayerNameDictionary* ScriptGameServices::NameDictionary() {
  return managers_ ? managers_->NameDictionary() : nullptr;
}

std::string ScriptGameServices::MessageText(int number) {
  return MsgStringTable::TextOf(state_ ? &state_->MsgStrings() : nullptr, number);
}

bool ScriptGameServices::ResourceExists(std::string_view name) {
  return resources_.IsExistStr(std::string(name));
}

// The lookup is told true only while the current mode type is 1; without modes it is told false.
std::string ScriptGameServices::SelectedSkinFolder() {
  if (!skins_) return {};
  return skins_->SkinFolderForLookup(modes_ && modes_->CurrentModeType() == 1);
}
