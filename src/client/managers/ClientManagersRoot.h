#pragma once
// The game's managers in the client (the chain of the run's long-lived
// managers: scheduler, tables, effects, sky, ...).

class ClientObjects;

// Makes the managers' chain and hands it to the ports that reach it.
void RegisterManagers(ClientObjects& root);
