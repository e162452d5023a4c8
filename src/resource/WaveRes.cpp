#include "resource/WaveRes.h"

#include <string>

#include "platform/audio/AudioWave.h"
#include "resource/File.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

bool CWave::Load(const char* fullName) {
  CFile file(Files());
  if (!file.Open(fullName ? fullName : "", 0)) {
    ReportMissingFile("Wave :: Cannot find File : ", fullName);
    return false;
  }
  Reset();
  std::vector<uint8_t> image(file.Data(), file.Data() + file.GetLength());
  file.Close();

  switch (platform::GetAudioFileType(image)) {
    case platform::kAudioFileAdpcmWave:
    case platform::kAudioFileMpegLayer3: {
      // Only the decompressed image is kept; a sound that does not decode
      // leaves no data, and the sound manager skips it.
      auto decoded = platform::DecompressToPcmWave(image);
      if (decoded) data_ = std::move(*decoded);
      decompressed_ = 1;
      break;
    }
    default:
      data_ = std::move(image);  // plain PCM and anything else: the file as read
      break;
  }
  return true;
}

void CWave::Reset() {
  data_.clear();
  data_.shrink_to_fit();
  decompressed_ = 0;
}
