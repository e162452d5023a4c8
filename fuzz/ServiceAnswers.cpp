// Web-service answers: the first byte picks the reader (account settings,
// character skill levels, emblem upload), the rest is the answer text.
#include <string>

#include "FuzzSupport.h"
#include "contents/web/WebEmblems.h"
#include "contents/web/WebUserData.h"
#include "state/whisper/WhisperBlockList.h"
#include "fakes/contents/web/WebUserDataFakes.h"

namespace {

// One object fills every role the three managers ask for, which is why it is passed twice to each.
// What would be sent, shown or set is dropped, while the block list and the text lists are real
// members that a reader can fill and a later save can read back.
class Owners : public web::WebIdentity,
               public web::FakeAccountDataOwners,
               public web::FakeCharacterDataOwners,
               public web::EmblemOutlet {
 public:
  std::string ServiceAddress() override { return {}; }
  web::AuthToken Token() override { return {}; }
  uint32_t AccountId() override { return 1; }
  std::string WorldName() override { return "w"; }
  state::WhisperBlockList& WhisperBlocks() override { return blocks; }
  std::vector<std::string>& EmotionTexts() override { return texts; }
  std::vector<std::string>& LoadedEmotionTexts() override { return loaded; }
  int64_t InstantVar(int32_t) override { return 1; }
  void SetInstantVar(int32_t, int64_t) override {}
  void SetSelectedLevel(int32_t, int32_t) override {}
  void SetHomunSkillLevel(int32_t, int32_t) override {}
  // One pair here and none in HomunSkillLevels, so both a filled and an empty list are on offer.
  std::vector<std::pair<int32_t, int32_t>> TreeSkillLevels() override { return {{1, 1}}; }
  std::vector<std::pair<int32_t, int32_t>> HomunSkillLevels() override { return {}; }
  void InjectReceived(const std::vector<uint8_t>&) override {}
  void SendPacket(const std::vector<uint8_t>&) override {}
  void ShowUploadRefused() override {}
  // Handed out by reference, so the Owners object has to outlive the manager using it; it is
  // declared before the switch for that.
  state::WhisperBlockList blocks;
  std::vector<std::string> texts, loaded;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  web::WebWorkMgr work(0, nullptr);  // no workers: nothing is posted
  Owners owners;
  // The same result goes with every answer, so inputs differ only in the reader picked and the
  // answer text.
  const web::WorkResult good{"good", true};
  switch (data[0] % 3) {
    case 0: {
      web::AccountLinkedUserDataMgr account(work, owners, owners);
      // The 1 and "w" are the values AccountId() and WorldName() return above, so the answer
      // carries the account and world the owner reports.
      account.OnLoadComplete(good, 1, "w", text);
      account.SaveDocument();
      break;
    }
    case 1: {
      web::CharacterLinkedUserDataMgr character(work, owners, owners);
      character.OnLoadComplete(good, 1, 2, "w", text);
      // Saving runs on the same manager right after the load, whatever the load made of the text,
      // so it works on the state that answer left.
      character.SaveDocument();
      break;
    }
    default: {
      web::EmblemDataMgr emblems(work, owners, owners);
      emblems.OnUploadComplete(good, text, 7);
      break;
    }
  }
  return 0;
}
