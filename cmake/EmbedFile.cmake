# ecu_embed_file(<target> <file> <symbol>)
# Compiles the bytes of <file> into <target> as `extern const unsigned char <symbol>[]` (with a
# zero byte after them) and `extern const unsigned long <symbol>_size` (without it), so that a
# data table or a picture kept as a file in the source tree ships inside the binary using it.
function(ecu_embed_file target file symbol)
  get_filename_component(abs ${file} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFileRun.cmake
    DEPENDS ${abs} ${PROJECT_SOURCE_DIR}/cmake/EmbedFileRun.cmake
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()
