# Every outside library the client uses, found once; folders link the imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json REQUIRED)
# The web-service posts (multipart HTTP over TLS).
find_package(CURL REQUIRED)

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
# The desktop's input method (IBus, or Fcitx 5 over GDBus), spoken to
# directly for its candidate lists.
pkg_check_modules(IBUS REQUIRED ibus-1.0)
pkg_check_modules(GLIB REQUIRED glib-2.0)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# The hosted web browser's pages (WebKitGTK, with GTK 3).
pkg_check_modules(WEBKIT REQUIRED webkit2gtk-4.1)
# Right-to-left text: the visual order and the Arabic letters' joined forms.
pkg_check_modules(FRIBIDI REQUIRED fribidi)
# The keyboard's layout group on an X display (XKB, through Xlib).
pkg_check_modules(XLIB REQUIRED x11)
# Libraries the client loads when first needed (the archive unpacker, the
# embedded-font decompressor, the spreadsheet reader, OpenAL, WebKitGTK, Xlib, the
# input methods' libraries, the crypto library and the web posts' library): it takes their headers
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
tirnavel_loaded_library(openal_library_headers OPENAL openal TV_OPENAL_FILE)
tirnavel_loaded_library(fribidi_library_headers FRIBIDI fribidi TV_FRIBIDI_FILE)
tirnavel_loaded_library(webkit_library_headers WEBKIT webkit2gtk-4.1 TV_WEBKIT_FILE)
tirnavel_loaded_library(ibus_library_headers IBUS ibus-1.0 TV_IBUS_FILE)
tirnavel_loaded_library(glib_library_headers GLIB glib-2.0 TV_GLIB_FILE)
tirnavel_loaded_library(gio_library_headers GIO gio-2.0 TV_GIO_FILE)
tirnavel_loaded_library(x11_library_headers XLIB X11 TV_X11_FILE)
# The crypto library (the login's digests and cipher) and the web-service
# posts' library: with what they pull in, they would be a third of the
# libraries the program starts with.
tirnavel_loaded_library(botan_library_headers BOTAN botan-2 TV_BOTAN_FILE)
tirnavel_loaded_library(curl_library_headers CURL curl TV_CURL_FILE)

if(TIRNAVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TIRNAVEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Libraries with static archives are linked into the program: every shared
# library it starts with is one more place each later symbol look-up passes
# (the OpenGL driver's, loaded at start-up, make tens of thousands of them).
# Lua stays shared: linked in, plain calls into it gained more than the script
# bridge's calls, whose cost over plain calls is held to a limit.
function(tirnavel_static_archive variable name)
  find_library(${variable} NAMES lib${name}.a REQUIRED NO_CACHE)
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()
tirnavel_static_archive(TV_Z_A z)
tirnavel_static_archive(TV_PNG_A png16)
tirnavel_static_archive(TV_TURBOJPEG_A turbojpeg)
tirnavel_static_archive(TV_JPEG_A jpeg)
tirnavel_static_archive(TV_FREETYPE_A freetype)
tirnavel_static_archive(TV_BROTLIDEC_A brotlidec)
tirnavel_static_archive(TV_BROTLICOMMON_A brotlicommon)
tirnavel_static_archive(TV_FONTCONFIG_A fontconfig)
tirnavel_static_archive(TV_EXPAT_A expat)
foreach(config "" _RELEASE _DEBUG _RELWITHDEBINFO _MINSIZEREL)
  foreach(target ZLIB::ZLIB PNG::PNG)
    get_target_property(location ${target} IMPORTED_LOCATION${config})
    if(location)
      if(target STREQUAL "ZLIB::ZLIB")
        set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION${config} "${TV_Z_A}")
      else()
        set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION${config} "${TV_PNG_A}")
      endif()
    endif()
  endforeach()
endforeach()
set_property(TARGET PNG::PNG PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB m)
set_property(TARGET PkgConfig::JPEGTURBO PROPERTY INTERFACE_LINK_LIBRARIES "${TV_TURBOJPEG_A}" "${TV_JPEG_A}")
set_property(TARGET PkgConfig::FREETYPE PROPERTY INTERFACE_LINK_LIBRARIES "${TV_FREETYPE_A}" PNG::PNG ZLIB::ZLIB
  "${TV_BROTLIDEC_A}" "${TV_BROTLICOMMON_A}" m)
set_property(TARGET PkgConfig::FONTCONFIG PROPERTY INTERFACE_LINK_LIBRARIES "${TV_FONTCONFIG_A}" "${TV_FREETYPE_A}"
  "${TV_PNG_A}" "${TV_Z_A}" "${TV_BROTLIDEC_A}" "${TV_BROTLICOMMON_A}" "${TV_EXPAT_A}" m)
