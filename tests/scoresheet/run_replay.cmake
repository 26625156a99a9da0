# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scorix-replay on GAME and compares its output with EXPECTED, or, with
# ERROR set, checks that it fails with a message matching ERROR.
execute_process(COMMAND ${TOOL} INPUT_FILE ${GAME}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(DEFINED ERROR)
  if(rc EQUAL 0)
    message(FATAL_ERROR "scorix-replay accepted ${GAME}:\n${out}")
  endif()
  if(NOT err MATCHES "${ERROR}")
    message(FATAL_ERROR "unexpected message: ${err}")
  endif()
  return()
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scorix-replay failed on ${GAME}: ${err}")
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${out}")
endif()
