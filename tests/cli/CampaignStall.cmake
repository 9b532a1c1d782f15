cmake_minimum_required(VERSION 3.16)
# The campaign bot between battles. Hungry with no food and diamonds to spare, it buys food in the
# supply shop it opened for that (it used to close the shop again at once, for ever) and goes on
# to its battle. On a hub it cannot get out of (here a level map without its level button), it
# gives up after 20 000 frames with exit status 1 and a message, rather than idling on.
file(REMOVE_RECURSE ${WORK})

# campaign(<out> <rc> <err> args...): one battle of the campaign on the save in ${WORK}/save.
function(campaign out_var rc_var err_var)
  execute_process(COMMAND ${ZOMBIE} --headless --campaign 1 --seed 3 --save-dir ${WORK}/save --frames 40000 ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REGEX MATCH "[^\n]+\n?$" report "${out}")
  set(${out_var} "${report}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# Past the story and the tutorial: the first battle of a fresh save.
campaign(first rc err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first battle's campaign exited with ${rc}: ${err}")
endif()
file(COPY ${WORK}/save/ DESTINATION ${WORK}/pristine)

execute_process(COMMAND ${SQLITE3} ${WORK}/save/progress.sqlite3
                "UPDATE kv SET value = 100 WHERE key = 's_HargHp'; UPDATE kv SET value = 200 WHERE key = 'GameGod';
                 UPDATE kv SET value = 0 WHERE key LIKE 's_HargData%';"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sqlite3 could not prepare the hungry save")
endif()
campaign(hungry rc err)
string(JSON played LENGTH "${hungry}" campaign)
string(JSON diamonds GET "${hungry}" diamonds)
if(NOT rc EQUAL 0 OR NOT played EQUAL 1)
  message(FATAL_ERROR "hungry with diamonds and no food, the campaign played ${played} battles (exit ${rc}): ${hungry}\n${err}")
endif()
if(NOT diamonds LESS 200)
  message(FATAL_ERROR "the campaign went on without buying food: ${hungry}")
endif()

# A level map whose level button is missing: the rest of the content as it is.
set(content ${WORK}/content)
file(MAKE_DIRECTORY ${content}/Zom)
file(GLOB entries RELATIVE ${CONTENT} ${CONTENT}/*)
foreach(e ${entries})
  if(NOT e STREQUAL "Zom")
    file(CREATE_LINK ${CONTENT}/${e} ${content}/${e} SYMBOLIC)
  endif()
endforeach()
file(GLOB layouts RELATIVE ${CONTENT}/Zom ${CONTENT}/Zom/*)
foreach(e ${layouts})
  if(NOT e STREQUAL "level.csb")
    file(CREATE_LINK ${CONTENT}/Zom/${e} ${content}/Zom/${e} SYMBOLIC)
  endif()
endforeach()
file(READ ${CONTENT}/Zom/level.csb map)
string(REPLACE "\"Button_sign0\"" "\"Button_gone\"" map "${map}")
file(WRITE ${content}/Zom/level.csb "${map}")

file(REMOVE_RECURSE ${WORK}/save)
file(COPY ${WORK}/pristine/ DESTINATION ${WORK}/save)
campaign(stuck rc err --content ${content})
string(JSON frames GET "${stuck}" frames)
string(JSON played LENGTH "${stuck}" campaign)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a campaign that cannot reach a battle should exit 1, not ${rc}: ${stuck}\n${err}")
endif()
string(FIND "${err}" "the campaign played no battle for 20000 frames (in OutScene" at)
if(at EQUAL -1 OR NOT played EQUAL 0 OR frames GREATER 20100)
  message(FATAL_ERROR "the stuck campaign ran ${frames} frames and said:\n${err}\n${stuck}")
endif()
