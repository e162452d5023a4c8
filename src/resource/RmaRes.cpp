/*
 * Reads the text settings line by line into the public fields: the first token of a line picks the
 * setting, and action lines go on to ReadAction. Load only fetches the bytes and hands them to
 * LoadFromText. The order of lines matters, because an action is tied to the last model name read
 * before it. The lists actions and modelOfAction grow together and keep the same length. A line
 * that can't be used raises an error box and reading goes on with the next.
 */
#include "resource/RmaRes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "resource/File.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"

namespace {

// The C conversion to int, with out-of-range values held at the int limits.
int32_t ToInt(const std::string& text) {
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // "3000000000" gives 2147483647; text without a leading number gives 0.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int32_t(value);
}

float ToFloat(const std::string& text) { return float(std::strtod(text.c_str(), nullptr)); }

// Compares only the keyword's length, so a token that goes on after the keyword matches too.
bool StartsWith(const std::string& token, const char* keyword) {
  return std::strncmp(token.c_str(), keyword, std::strlen(keyword)) == 0;
}
}  // namespace

bool CRmaRes::Load(const char* fullName) {
  CFile file(Files());
  std::string text;
  if (file.Open(fullName, 0) && file.Data()) text.assign(reinterpret_cast<const char*>(file.Data()), file.GetLength());
  file.Close();
  LoadFromText(text);
  return true;
}

void CRmaRes::Reset() {
  actions.clear();
  modelNames.clear();
  modelOfAction.clear();
}

void CRmaRes::LoadFromText(std::string_view text) {
  // The text ends at its first NUL byte.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::istringstream stream{std::string(text)};
  CTokenizer tokens(&ErrorBoxes());
  while (tokens.ReadLine(stream)) {
    if (tokens.GetCount() == 0 || tokens.Tokens()[0].empty()) continue;
    const std::string& key = tokens.Tokens()[0];
    if (StartsWith(key, "#rsxname")) {
      modelNames.push_back(tokens[1]);
    } else if (StartsWith(key, "#action")) {
      ReadAction(tokens);
    } else if (key == "#interiorzoom") {
      interiorZoom = ToFloat(tokens[1]);
    } else if (key == "#interioroffsetx") {
      interiorOffsetX = ToInt(tokens[1]);
    } else if (key == "#interioroffsety") {
      interiorOffsetY = ToInt(tokens[1]);
    } else if (key == "#interiorframes") {
      interiorFrames[0] = ToInt(tokens[1]);
      interiorFrames[1] = ToInt(tokens[2]);
    } else if (key == "#shadowzoom") {
      shadowZoom = ToFloat(tokens[1]);
    } else {
      ErrorBoxes().Show("Syntax Error in Rma");
    }
  }
}

void CRmaRes::ReadAction(const CTokenizer& tokens) {
  const int32_t n = ToInt(tokens[1]);
  // The action list is indexed from 0 and grows to the highest number.
  if (n < 0 || n > kMaxActionNumber) {
    ErrorBoxes().Show("Syntax Error in Rma");
    return;
  }
  // Action 7 on an empty list makes 8 entries; 0 to 6 keep the defaults that mark them as not
  // declared.
  if (size_t(n) >= actions.size()) {
    actions.resize(size_t(n) + 1);
    modelOfAction.resize(size_t(n) + 1, 0);
  }
  RmaAction& action = actions[size_t(n)];
  // The box only reports the repeat: the later line still overwrites the values.
  if (action.value3 != -1) ErrorBoxes().Show("중복되는 액션이 있음");
  action.value2 = ToInt(tokens[2]);
  action.value3 = ToInt(tokens[3]);
  action.value4 = ToInt(tokens[4]);
  // Six tokens are the keyword, the number, three values and at least one extra. A repeated action
  // without extras keeps its earlier list.
  if (tokens.GetCount() >= 6) {
    action.extra.clear();
    for (int i = 5; i < tokens.GetCount(); ++i) action.extra.push_back(ToInt(tokens[i]));
  }
  // With two model names read so far this stores 1.
  modelOfAction[size_t(n)] = int32_t(modelNames.size()) - 1;
}
