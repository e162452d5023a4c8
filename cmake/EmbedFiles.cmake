# tirnavel_embed_scripts(<target> <folder>): compiles every "*.lua" file of a folder of the
# repository into the target as the built-in scripts (state::BuiltinScripts()). The files
# stay data files in the repository; the build turns their bytes into a generated source.
function(tirnavel_embed_scripts target folder)
  file(GLOB files CONFIGURE_DEPENDS ${folder}/*.lua)
  list(SORT files)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/BuiltinScriptsData.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DFILES=${files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    COMMENT "Embedding the built-in scripts"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
