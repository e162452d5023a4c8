// The pet talk, monster skill and monster talk documents of the client state,
// (re)loaded with the start-up tables.
#include <string>

#include "resource/File.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"

void CClientState::LoadXmlTables() {
  using companions::TalkTables;
  TalkTables& talk = *Companions().talk;
  talk.SetUnscramble([this](std::string& text) {
    if (!text.empty()) msgStrings_.Unscramble(text.data());
  });
  script::LanguageServices& language = ports_.Language();
  const struct {
    TalkTables::Table table;
    std::string name;
  } files[] = {
      {TalkTables::Table::PetTalk,
       language.HasLanguageObject() ? language.LocalizedPath("PetTalkTable.xml") : std::string("PetTalkTable.xml")},
      {TalkTables::Table::MonsterSkill, "MonsterSkillInfo.xml"},
      {TalkTables::Table::MonsterTalk, "MonsterTalkTable.xml"},
  };
  for (const auto& file : files) {
    CFile in(Files());
    // A missing file leaves its document empty.
    const bool open = in.Open(file.name, 0) && in.Data();
    talk.Load(file.table, open ? std::string_view(reinterpret_cast<const char*>(in.Data()), in.GetLength())
                               : std::string_view());
  }
}
