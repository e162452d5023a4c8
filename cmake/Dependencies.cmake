# Every outside library the client uses, found once; folders link the imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json REQUIRED)

pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# The client loads the video libraries when it first plays a clip: it takes their headers only.
add_library(video_library_headers INTERFACE)
target_include_directories(video_library_headers SYSTEM INTERFACE ${AVCODEC_INCLUDE_DIRS})
pkg_check_modules(JPEGTURBO REQUIRED IMPORTED_TARGET libjpeg libturbojpeg)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
# MicroType Express compressed embedded fonts, the wave codecs beyond PCM and IMA
# ADPCM, and the MISTY1 block cipher.
pkg_check_modules(LIBEOT REQUIRED IMPORTED_TARGET libeot)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(BOTAN REQUIRED IMPORTED_TARGET botan-2)
# Call stacks of the crash report.
pkg_check_modules(LIBUNWIND REQUIRED IMPORTED_TARGET libunwind)
# Zip archives (zipped interface skins).
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Libraries the client loads when first needed (the archive unpacker, the
# embedded-font decompressor and the spreadsheet reader): it takes their headers
# and the file name of the library (with its major version), as TV_<NAME>_FILE.
function(tirnavel_loaded_library target prefix stem define)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${${prefix}_INCLUDE_DIRS})
  find_library(${prefix}_FILE NAMES ${stem} HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
  get_filename_component(real_file "${${prefix}_FILE}" REALPATH)
  get_filename_component(real_name "${real_file}" NAME)
  string(REGEX MATCH "^lib${stem}\\.so\\.[0-9]+" soname "${real_name}")
  if(NOT soname)
    message(FATAL_ERROR "cannot tell the file name of lib${stem} from ${real_file}")
  endif()
  target_compile_definitions(${target} INTERFACE ${define}="${soname}")
endfunction()
tirnavel_loaded_library(zip_library_headers LIBZIP zip TV_LIBZIP_FILE)
tirnavel_loaded_library(eot_library_headers LIBEOT eot TV_LIBEOT_FILE)
tirnavel_loaded_library(freexl_library_headers FREEXL freexl TV_FREEXL_FILE)

if(TIRNAVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TIRNAVEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
