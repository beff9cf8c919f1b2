# stamp_payload_offset(target): after every link of the program `target`,
# records its file length as its payload offset (tools/stamp_payload_offset.cpp),
# so that the program finds a show appended to it. Include this file, then
# call the function on each program.
function(stamp_payload_offset target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND stamp-payload-offset $<TARGET_FILE:${target}>
    COMMENT "Stamping the payload offset of ${target}"
    VERBATIM)
endfunction()
