# Run by tirnavel_embed_scripts: writes OUTPUT, a C++ source that holds the bytes of FILES.
set(body "")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
         "\\1\n" bytes "${bytes}")
  string(APPEND body "const unsigned char kFile${index}[] = {\n${bytes}0x00};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(reinterpret_cast<const char*>(kFile${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(entries "    {\"\", std::string_view()},\n")
endif()
file(WRITE ${OUTPUT}.tmp "// Generated from data/scripts by the build; do not edit.
#include \"state/BuiltinScripts.h\"

namespace state {
namespace {
${body}
const BuiltinScript kScripts[] = {
${entries}};
}  // namespace

std::span<const BuiltinScript> BuiltinScripts() {
  return std::span<const BuiltinScript>(kScripts, ${index});
}

}  // namespace state
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
