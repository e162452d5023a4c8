#pragma once
// Quests in the client: no adapter yet; the quest window and its marks are
// not built, so the quest port's calls stand in.

class ClientMapHandlers;

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterQuests(ClientMapHandlers& map);
