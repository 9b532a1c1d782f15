# A recording or a screenshot asked for inside the save folder is refused before anything runs:
# written there, it could take the place of the progress. The coins saved stay as they were.
file(REMOVE_RECURSE ${WORK})
set(save ${WORK}/save)
execute_process(COMMAND ${ZOMBIE} --headless --frames 5 --save-dir ${save} RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run exited with ${rc}")
endif()
execute_process(COMMAND ${SQLITE3} ${save}/progress.sqlite3 "UPDATE kv SET value = 590 WHERE key = 'GameMoney';")

file(MAKE_DIRECTORY ${WORK}/elsewhere)
file(CREATE_LINK ${save} ${WORK}/link-to-save SYMBOLIC)
# Each case: a name, the arguments (','-separated).
set(cases
    "record_over_the_store|--record,${save}/progress.sqlite3"
    "record_beside_it|--record,${save}/run.txt"
    "record_through_dots|--record,${WORK}/elsewhere/../save/progress.sqlite3"
    "record_through_a_link|--record,${WORK}/link-to-save/progress.sqlite3"
    "screenshot_in_it|--screenshot,${save}/shot.png")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${ZOMBIE} --headless --frames 5 --save-dir ${save} ${args}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${name}: expected exit status 2, got ${rc}\n${err}")
  endif()
  string(FIND "${err}" "is inside the save folder" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the message does not say why:\n${err}")
  endif()
endforeach()
foreach(made run.txt shot.png)
  if(EXISTS ${save}/${made})
    message(FATAL_ERROR "a refused ${made} was written into the save folder")
  endif()
endforeach()

# The per-user folder is the save folder when none is named.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
                        ${ZOMBIE} --headless --frames 5 --record ${WORK}/xdg/dead-street/progress.sqlite3
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a recording into the default save folder: expected exit status 2, got ${rc}\n${err}")
endif()

# A name that only starts like the folder is another folder, and is written.
execute_process(COMMAND ${ZOMBIE} --headless --frames 5 --save-dir ${save} --record ${save}-notes.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${save}-notes.txt)
  message(FATAL_ERROR "a recording beside the save folder was refused (${rc}):\n${err}")
endif()

execute_process(COMMAND ${SQLITE3} ${save}/progress.sqlite3 "SELECT value FROM kv WHERE key = 'GameMoney';"
                OUTPUT_VARIABLE coins OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT coins STREQUAL "590")
  message(FATAL_ERROR "the saved coins are ${coins}, not the 590 saved before")
endif()
