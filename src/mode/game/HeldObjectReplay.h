#pragma once
// The game mode's held object as a recorded drop carries it.
#include "mode/game/GameMode.h"
#include "ui/replay/ReplayEvents.h"

// The inverse of HeldObjectOfReplay: the eight values, the identified byte,
// the three texts, the skill level and the four card words, the is-skill byte
// and at most five options.
replay_events::HeldObject ReplayOfHeldObject(const GameHeldObject& held);
