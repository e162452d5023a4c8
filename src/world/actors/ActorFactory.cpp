/*
 * Sorts a job and its name into a class, then builds the actor for that class.
 */
#include "world/actors/ActorFactory.h"

#include <new>

#include "state/jobs/JobPredicates.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/GrannyActor.h"

NpcActorClass NpcActorClassOf(int32_t job, const std::string& jobName) {
  // Tested first, so a player job wins over any name.
  if (IsPcJob(job)) return NpcActorClass::CharacterNpc;
  if (jobName.find(".gr2") != std::string::npos) return NpcActorClass::GrannyModel;
  return NpcActorClass::Npc;
}

std::unique_ptr<CGameActor> CreateNpcActorForJob(int32_t job, const ObjectContext& context,
                                                 const NpcActorMakers& makers) {
  const ActorClient* client = context.actors ? context.actors->client : nullptr;
  // The name stays empty for player jobs or without a client, so the ".gr2" test then fails.
  const std::string name = client && !IsPcJob(job) ? client->JobName(job) : std::string();
  try {
    switch (NpcActorClassOf(job, name)) {
      case NpcActorClass::CharacterNpc:
        if (makers.characterNpc) return makers.characterNpc(context);
        break;
      case NpcActorClass::GrannyModel: return std::make_unique<C3dGrannyGameActor>(context, name);
      case NpcActorClass::Npc:
        if (makers.npc) return makers.npc(context);
        break;
    }
    // Reached when the chosen maker is empty. A maker's own null result is returned unchanged.
    return std::make_unique<CGameActor>(context);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
