# Runs the game with a play script from an empty save folder and checks its exit status and output.
#   -DCOMMAND="prog|arg|..."  the game (and anything in front of it, such as xvfb-run)
#   -DSCRIPT=FILE -DSAVE=DIR  the script and the save folder, emptied first
#   -DARGS="a|b|..."          more options of the game
#   -DSTATUS=N                the expected exit status (default 0)
#   -DOUTPUT=REGEX            a text the output must hold
string(REPLACE "|" ";" command "${COMMAND}")
string(REPLACE "|" ";" args "${ARGS}")
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
file(REMOVE_RECURSE "${SAVE}")
execute_process(COMMAND ${command} --script "${SCRIPT}" --save-dir "${SAVE}"
  --set server.baseAddress=http://127.0.0.1:1/ ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT "${status}" STREQUAL "${STATUS}")
  string(REGEX MATCHALL "skijump:[^\n]*" lines "${all}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}: ${lines}")
endif()
if(DEFINED OUTPUT AND NOT all MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output lacks \"${OUTPUT}\":\n${all}")
endif()
