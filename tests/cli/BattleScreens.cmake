cmake_minimum_required(VERSION 3.16)
# The battle's screens driven by keys and widget names: P pauses and the continue button resumes;
# starving ends the run, and the save read back with sqlite3 holds the campaign reset and a new
# run's hunger.
include(${CMAKE_CURRENT_LIST_DIR}/RunTwice.cmake)

# expect_popups(<report> [names...]): the report's "popups" are exactly these, in order.
function(expect_popups report)
  string(JSON count LENGTH "${report}" popups)
  list(LENGTH ARGN want)
  set(got "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${report}" popups ${i})
      list(APPEND got ${name})
    endforeach()
  endif()
  if(NOT "${got}" STREQUAL "${ARGN}")
    message(FATAL_ERROR "popups are [${got}], expected [${ARGN}]: ${report}")
  endif()
endfunction()

function(expect report key want)
  string(JSON got GET "${report}" ${key})
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "\"${key}\" is ${got}, expected ${want}: ${report}")
  endif()
endfunction()

run_twice(paused --headless --level 1 --frames 330 --seed 4 --input ${PAUSE_SCRIPT})
expect_popups("${paused}" PauseLayer)
string(JSON flag GET "${paused}" paused)
if(NOT flag STREQUAL "ON" AND NOT flag STREQUAL "1" AND NOT flag STREQUAL "true")
  message(FATAL_ERROR "P did not pause: ${paused}")
endif()
run_twice(resumed --headless --level 1 --frames 400 --seed 4 --input ${PAUSE_SCRIPT})
expect_popups("${resumed}")
string(JSON flag GET "${resumed}" paused)
if(NOT flag STREQUAL "OFF" AND NOT flag STREQUAL "0" AND NOT flag STREQUAL "false")
  message(FATAL_ERROR "the continue button did not resume: ${resumed}")
endif()

# A save one hunger point from starving, two levels into the campaign.
set(save ${WORK}/starve)
file(REMOVE_RECURSE ${save})
execute_process(COMMAND ${ZOMBIE} --headless --frames 2 --save-dir ${save} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first start exited with ${rc}")
endif()
execute_process(COMMAND ${SQLITE3} ${save}/progress.sqlite3
                "UPDATE kv SET value = 1 WHERE key = 's_HargHp'; UPDATE kv SET value = 3 WHERE key = 's_LevelSave';"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sqlite3 could not prepare the save")
endif()

function(play frames result)
  execute_process(COMMAND ${ZOMBIE} --headless --level 1 --frames ${frames} --seed 4 --input ${STARVE_SCRIPT}
                          --save-dir ${save}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run exited with ${rc}")
  endif()
  string(REGEX MATCH "[^\n]+\n?$" last "${out}")
  set(${result} "${last}" PARENT_SCOPE)
endfunction()
function(saved key want)
  execute_process(COMMAND ${SQLITE3} ${save}/progress.sqlite3 "SELECT value FROM kv WHERE key = '${key}';"
                  OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "saved ${key} is '${got}', expected ${want}")
  endif()
endfunction()

play(600 starved)
expect_popups("${starved}" HugOverLayer)
expect("${starved}" outcome "starved")
saved(s_HargHp 900)
saved(s_LevelSave 1)
saved(s_max_day 0)

# The new run starts fed, as a new game does: the next battle on that save (no food, no diamonds
# to buy any) does not starve at its first hunger step.
play(600 next)
expect_popups("${next}")
string(JSON running TYPE "${next}" outcome)
if(NOT running STREQUAL "NULL")
  message(FATAL_ERROR "the battle after the starved run has ended: ${next}")
endif()

# Its button leads to the hub (run again from one hunger point).
execute_process(COMMAND ${SQLITE3} ${save}/progress.sqlite3 "UPDATE kv SET value = 1 WHERE key = 's_HargHp';")
play(760 hub)
expect("${hub}" scene "OutScene")
