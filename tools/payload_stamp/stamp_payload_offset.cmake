# stamp_payload_offset(target [NEEDS_PANEL_RECORD]): after every link of the
# program `target`, records its file length as its payload offset
# (stamp_payload_offset.cpp beside this file), so that the program finds a
# show appended to it; NEEDS_PANEL_RECORD records that it reads only shows
# with a panel record, as the player does. Include this file, then call the
# function on each program.
function(stamp_payload_offset target)
  cmake_parse_arguments(PARSE_ARGV 1 STAMP "NEEDS_PANEL_RECORD" "" "")
  set(needs)
  if(STAMP_NEEDS_PANEL_RECORD)
    set(needs --needs-panel-record)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND stamp-payload-offset $<TARGET_FILE:${target}> ${needs}
    COMMENT "Stamping the payload offset of ${target}"
    VERBATIM)
endfunction()
