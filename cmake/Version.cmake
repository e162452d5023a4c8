# The version the programs print: the project version, and where the sources
# stood (git describe) when the build was configured.
set(TIRNAVEL_VERSION "${PROJECT_VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --always
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE TIRNAVEL_GIT_DESCRIBE RESULT_VARIABLE git_result
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(git_result EQUAL 0 AND TIRNAVEL_GIT_DESCRIBE)
    set(TIRNAVEL_VERSION "${PROJECT_VERSION} (${TIRNAVEL_GIT_DESCRIBE})")
  endif()
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildVersion.h.in ${PROJECT_BINARY_DIR}/generated/BuildVersion.h @ONLY)
