# The caption table (assets/languages.json) is checked by keyhole-captions before the shell or the
# level engine embeds it: a table that the game would refuse at run time (bytes that are not
# UTF-8, broken JSON, a missing text, a NUL, a caption longer than any box) fails the build with
# the file, the byte offset and the reason, instead of leaving every caption without its texts.
if(TARGET keyhole-captions)
  set(KEYHOLE_CAPTION_TABLE ${CMAKE_SOURCE_DIR}/assets/languages.json)
  set(caption_stamp ${CMAKE_BINARY_DIR}/languages.json.checked)
  add_custom_command(
    OUTPUT ${caption_stamp}
    COMMAND $<TARGET_FILE:keyhole-captions> ${KEYHOLE_CAPTION_TABLE}
    COMMAND ${CMAKE_COMMAND} -E touch ${caption_stamp}
    DEPENDS ${KEYHOLE_CAPTION_TABLE} keyhole-captions
    COMMENT "Checking the caption table"
    VERBATIM)
  add_custom_target(keyhole_caption_table_check DEPENDS ${caption_stamp})
  foreach(embedder keyhole_shell keyhole_engine)
    if(TARGET ${embedder})
      add_dependencies(${embedder} keyhole_caption_table_check)
    endif()
  endforeach()
endif()
