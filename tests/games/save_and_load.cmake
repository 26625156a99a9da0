# SPDX-License-Identifier: GPL-3.0-or-later
# Replays GAME with scorix-replay --save, checks the PGN export with
# pgn-extract, loads the game back with --load and compares the two outputs.
# Arguments: TOOL, PGN_EXTRACT, GAME, WORK (a folder of its own), NAME.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${TOOL} --save ${WORK} ${NAME} INPUT_FILE ${GAME}
  OUTPUT_VARIABLE saved ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scorix-replay --save failed on ${GAME}: ${err}")
endif()
foreach(ext bin txt cgn pgn)
  if(NOT EXISTS ${WORK}/${NAME}.${ext})
    message(FATAL_ERROR "no ${NAME}.${ext} was written")
  endif()
endforeach()

# pgn-extract exits 0 whatever it rejects: the game must come out whole and
# nothing may be said on standard error.
if(NOT PGN_EXTRACT)
  message(FATAL_ERROR "pgn-extract is not installed (scripts/setup.sh installs it)")
endif()
execute_process(COMMAND ${PGN_EXTRACT} -s -w1000 ${WORK}/${NAME}.pgn
  OUTPUT_VARIABLE extracted ERROR_VARIABLE complaints RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "pgn-extract rejects ${NAME}.pgn:\n${complaints}")
endif()
string(REGEX MATCHALL "\\[Event " games "${extracted}")
list(LENGTH games count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "pgn-extract found ${count} games in ${NAME}.pgn:\n${extracted}")
endif()
file(READ ${WORK}/${NAME}.pgn pgn)
foreach(text pgn extracted)
  string(REGEX REPLACE "\\[[^\n]*\\]\r?\n" "" ${text} "${${text}}")
  string(REGEX REPLACE "[ \r\n]+" " " ${text} "${${text}}")
  # pgn-extract pads a comment's braces with blanks and numbers the move
  # after a comment again ("6... Nf6").
  string(REPLACE "{ " "{" ${text} "${${text}}")
  string(REPLACE " }" "}" ${text} "${${text}}")
  string(REGEX REPLACE "[0-9]+\\.\\.\\. " "" ${text} "${${text}}")
  string(STRIP "${${text}}" ${text})
endforeach()
if(NOT pgn STREQUAL extracted)
  message(FATAL_ERROR "pgn-extract reads the moves otherwise:\n${pgn}\n${extracted}")
endif()

execute_process(COMMAND ${TOOL} --load ${WORK} ${NAME} INPUT_FILE /dev/null
  OUTPUT_VARIABLE loaded ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scorix-replay --load failed: ${err}")
endif()
# A draw comes back in both lists, whichever list it was written in.
foreach(text saved loaded)
  string(REGEX MATCHALL "(white|black): +1/2-1/2\n" draws_${text} "${${text}}")
  string(REGEX REPLACE "(white|black): +1/2-1/2\n" "" ${text} "${${text}}")
endforeach()
if(draws_saved AND NOT draws_loaded MATCHES "white.*black")
  message(FATAL_ERROR "the draw did not come back in both lists: ${draws_loaded}")
endif()
if(NOT loaded STREQUAL saved)
  message(FATAL_ERROR "the loaded game differs from the saved one:\n${saved}\n---\n${loaded}")
endif()
