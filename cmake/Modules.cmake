# Compile options shared by every target of the project.
add_library(tv_options INTERFACE)
target_compile_options(tv_options INTERFACE
  -Wall -Wextra
  -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Korean literals become their CP949 bytes. TRANSLIT lets system headers that
  # hold characters outside CP949 (the micro sign in <chrono>) still compile.
  target_compile_options(tv_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=CP949//TRANSLIT>)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The clang build exists for the fuzz targets (fuzz/); its narrow literals
  # get their CP949 bytes from the launcher CMakeLists.txt puts before clang.
  # Everything is instrumented for libFuzzer's coverage but the pixel loops
  # that fuzz/coverage-ignore.txt names.
  # Neither ninja nor the compiler cache sees the list itself, so the build
  # reads a copy whose name holds the list's hash: a changed list changes the
  # flags, and every object is made again. (A hash in a definition was not
  # enough: the cache, missing on the flags, found the old object by the
  # preprocessed source, which no unused definition changes.)
  set(coverage_ignore ${PROJECT_SOURCE_DIR}/fuzz/coverage-ignore.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${coverage_ignore})
  file(SHA1 ${coverage_ignore} coverage_ignore_hash)
  string(SUBSTRING ${coverage_ignore_hash} 0 12 coverage_ignore_hash)
  set(coverage_ignore_copy ${PROJECT_BINARY_DIR}/coverage-ignore-${coverage_ignore_hash}.txt)
  configure_file(${coverage_ignore} ${coverage_ignore_copy} COPYONLY)
  target_compile_options(tv_options INTERFACE -fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${coverage_ignore_copy})
  target_link_options(tv_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(tv_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
if(TIRNAVEL_SANITIZE)
  target_compile_options(tv_options INTERFACE -fsanitize=${TIRNAVEL_SANITIZERS} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(tv_options INTERFACE -fsanitize=${TIRNAVEL_SANITIZERS})
endif()

# tirnavel_module(<folder> [DEPS ...] [EXCLUDE <subfolder>...]): the library tv_<folder> from every .cpp under
# the current source folder, but those of the excluded subfolders (libraries of their own).
function(tirnavel_module folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(sources)
    add_library(tv_${folder} STATIC ${sources})
    target_link_libraries(tv_${folder} PUBLIC tv_options ${ARG_DEPS})
  else()
    add_library(tv_${folder} INTERFACE)
    target_link_libraries(tv_${folder} INTERFACE tv_options ${ARG_DEPS})
  endif()
endfunction()

# tirnavel_path_definitions(<target> NAME=VALUE...): each definition given only
# to the target's sources that use NAME (or include a header of tests/ that
# does, directly or through other headers of tests/). Such values are paths of
# this checkout and build folder; a source that does not see them compiles
# alike in every checkout, so the compiler cache shares its object between them.
function(tirnavel_path_definitions target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  file(GLOB_RECURSE headers ${PROJECT_SOURCE_DIR}/tests/*.h)
  foreach(definition IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" name "${definition}")
    set(pattern "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
    set(users_of "${pattern}")
    # The headers that use the name, then those that include one of them,
    # until no header is added.
    set(user_headers "")
    set(added TRUE)
    while(added)
      set(added FALSE)
      foreach(header IN LISTS headers)
        if(header IN_LIST user_headers)
          continue()
        endif()
        file(READ ${header} text)
        if(text MATCHES "${users_of}")
          list(APPEND user_headers ${header})
          get_filename_component(header_name ${header} NAME)
          string(REPLACE "." "[.]" header_name "${header_name}")
          string(APPEND users_of "|#include \"([^\"]*/)?${header_name}\"")
          set(added TRUE)
        endif()
      endforeach()
    endwhile()
    set(used FALSE)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      file(READ ${source} text)
      if(text MATCHES "${users_of}")
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
        set(used TRUE)
      endif()
    endforeach()
    if(NOT used)
      message(FATAL_ERROR "${target}: no source uses ${name}")
    endif()
  endforeach()
endfunction()

set(TIRNAVEL_GL_TEST_FOLDERS platform shell 3dlib ui mode world effect client)
set(TIRNAVEL_CRASH_TEST_FOLDERS platform shell)

# tirnavel_tests(<folder> [LIBS ...]): one test program per folder, every .cpp under tests/<folder>,
# each test case registered with CTest under the folder's label.
function(tirnavel_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE tv_${folder} tv_testsupport ${ARG_LIBS}
    GTest::gtest GTest::gmock GTest::gtest_main)
  # The client's log files of the tests stay in the build folder, and so does
  # any settings file a test writes without naming its own: the player's own
  # ~/.config/tirnavel is never touched by a test run.
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;TIRNAVEL_HEADLESS=1;XDG_STATE_HOME=${PROJECT_BINARY_DIR}/tests/state;XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/tests/config")
  # Mesa's software renderer unloads its driver before the leak check runs, so
  # its own allocations show up as leaks from an unknown module that cannot be
  # suppressed by name: folders that open GL contexts run without the leak check.
  # The crash report's tests (platform, shell) install their own handlers of
  # fatal signals and check what they write: the sanitizer leaves those
  # signals to them.
  set(asan_options "")
  if(TIRNAVEL_SANITIZE AND folder IN_LIST TIRNAVEL_GL_TEST_FOLDERS)
    list(APPEND asan_options detect_leaks=0)
  endif()
  if(TIRNAVEL_SANITIZE AND folder IN_LIST TIRNAVEL_CRASH_TEST_FOLDERS)
    list(APPEND asan_options handle_segv=0 handle_sigbus=0 handle_sigfpe=0 handle_sigill=0 handle_abort=0)
  endif()
  if(asan_options)
    list(JOIN asan_options ":" asan_options)
    list(APPEND env "ASAN_OPTIONS=${asan_options}")
  endif()
  gtest_discover_tests(test_${folder}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${folder})
  # The environment is set by a script that CTest runs after discovery: a list
  # value does not survive being passed through gtest_discover_tests.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}_environment.cmake)
  file(WRITE ${env_script}
    "if(test_${folder}_TESTS)\n"
    "  set_tests_properties(\${test_${folder}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()

# tirnavel_bench(<folder> [LIBS ...]): one benchmark program per folder under bench/<folder>
# (sources under bench/<folder>/programs/ are helper programs the folder builds itself).
function(tirnavel_bench folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/programs/")
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${folder} ${sources})
  target_link_libraries(bench_${folder} PRIVATE tv_${folder} ${ARG_LIBS} benchmark::benchmark_main)
  # The neutral ports the benchmarks derive from (tests/support/fakes, headers only).
  target_include_directories(bench_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
endfunction()

# tirnavel_tool(<name> [LIBS ...]): a command-line tool from every .cpp under tools/<name>.
function(tirnavel_tool name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE tv_options ${ARG_LIBS})
endfunction()
