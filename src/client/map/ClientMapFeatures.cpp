// The map features of the client, one row each: the row makes the feature's
// root adapters and installs them as its ports (the handler groups come from
// the mode's one list of groups and reach these ports), and lists the port
// methods its adapters leave standing in. A feature added later adds its row.
#include "client/actors/ClientActors.h"
#include "client/chat/ClientChat.h"
#include "client/companions/ClientCompanions.h"
#include "client/effects/ClientMapEffects.h"
#include "client/ground/ClientGround.h"
#include "client/guild/ClientGuild.h"
#include "client/looks/ClientLooks.h"
#include "client/map/ClientMap.h"
#include "client/names/ClientNames.h"
#include "client/party/ClientParty.h"
#include "client/session/ClientGame.h"
#include "client/session/ClientSession.h"
#include "client/shops/ClientShops.h"
#include "client/skills/ClientSkills.h"
#include "client/status/ClientStatus.h"
#include "client/texts/ClientTexts.h"
#include "client/windows/ClientMapWindows.h"

// The table is built on the first call and the same one is returned from then on, so the reference
// stays valid for the rest of the run.
const std::vector<ClientMapFeature>& ClientMapFeatures() {
  static const std::vector<ClientMapFeature> features = {
      {"windows", [](ClientMapHandlers& m) { m.Add<ClientMapWindows, WindowsPort>(); }, {}},
      {"texts",
       [](ClientMapHandlers& m) {
         // Add takes the adapter type first and then the ports it is installed as. Two calls make
         // two separate objects, which share state only through the handlers' one ClientMapAccess.
         m.Add<ClientTexts, TextsPort>();
         m.Add<ClientNames, NamesPort>();
       },
       {{"decode link", "item links"}}},
      {"session",
       [](ClientMapHandlers& m) {
         // Adapters are also stored under their concrete type. RegisterMapServer later asks for
         // ClientGame by that exact type to set its replay hand-over, so a subclass registered
         // here in its place would not be found.
         m.Add<ClientSession, SessionPort>();
         m.Add<ClientGame, GamePort>();
       },
       {{"replay hand-over", "replay"},
        {"replay packet recording", "replay"},
        {"the navigation guide", "navigation"},
        {"clear pending use", "item use"}}},
      {"actors",
       [](ClientMapHandlers& m) { m.Add<ClientActors, ActorsPort>(); },
       {{"actor value", "player figures"}, {"clear player state refresh", "player state refresh"}}},
      {"looks", [](ClientMapHandlers& m) { m.Add<ClientLooks, LooksPort>(); }, {}},
      {"ground", [](ClientMapHandlers& m) { m.Add<ClientGround, GroundPort>(); }, {}},
      {"chat",
       [](ClientMapHandlers& m) {
         // Chat and whispers are two ports with an adapter each, and both have to be installed
         // before the dispatcher is made over the port set.
         m.Add<ClientChat, ChatPort>();
         m.Add<ClientWhispers, WhisperPort>();
       },
       {}},
      {"status",
       [](ClientMapHandlers& m) { m.Add<ClientStatus, StatusPort>(); },
       {{"status icons", "status icons"}, {"refresh player aura", "status aura"}}},
      {"effects", [](ClientMapHandlers& m) { m.Add<ClientMapEffects, EffectsPort>(); }, {{"warning area", "effects"}}},
      {"party", [](ClientMapHandlers& m) { m.Add<ClientParty, PartyPort>(); }, {}},
      {"companions",
       [](ClientMapHandlers& m) { m.Add<ClientCompanions, CompanionsPort>(); },
       {{"pet death reaction", "pets"}}},
      {"guild",
       [](ClientMapHandlers& m) { m.Add<ClientGuild, GuildPort>(); },
       {{"guild member name", "guild"}, {"pending online notice", "guild"}, {"emblem version", "guild"}}},
      {"quests", [](ClientMapHandlers&) {}, {{"quest active", "quests"}, {"quest mark", "quests"}}},
      {"shops",
       [](ClientMapHandlers& m) { m.Add<ClientShops, ShopPort>(); },
       {{"browsing shop of", "other players' shops"}}},
      {"skills", [](ClientMapHandlers& m) { m.Add<ClientSkills, SkillsPort>(); }, {}},
  };
  return features;
}
