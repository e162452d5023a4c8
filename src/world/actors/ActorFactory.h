#pragma once
// The actor class that shows a non-player job: a character NPC for player
// jobs, a model actor for jobs whose name names a ".gr2" model, a sprite NPC
// for every other job. The makers of the NPC classes are handed in by
// whoever owns those classes; without one the plain actor is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "world/actors/Actor.h"

enum class NpcActorClass { CharacterNpc, GrannyModel, Npc };

// The class for a job and its name (the client state's job name).
NpcActorClass NpcActorClassOf(int32_t job, const std::string& jobName);

struct NpcActorMakers {
  std::function<std::unique_ptr<CGameActor>(const ObjectContext&)> characterNpc;
  std::function<std::unique_ptr<CGameActor>(const ObjectContext&)> npc;
};

// A new actor for the job (the caller sets the job and initialises it from
// its packet); null when none could be made.
std::unique_ptr<CGameActor> CreateNpcActorForJob(int32_t job, const ObjectContext& context,
                                                 const NpcActorMakers& makers = {});
