// Stand-ins for the steps of the start-up loading and the resets whose full
// form comes with the client-state queries of other groups (the job-id maps,
// the query value table, the chat-ban log). Each does only what the rest of the
// client state relies on; its owner replaces it here.
#include "state/ClientState.h"

void CClientState::BuildJobIdMaps() {}

void CClientState::ResetValueTable() {}

void CClientState::LoadProhibitionLog() {}
