# Level 1 with its enemies: a minute of walking right with the trigger held kills walkers and
# moves the level past its first screen, the same way twice; standing still beside three walkers
# costs the soldier health; a kind outside the table is refused by name.
include(${CMAKE_CURRENT_LIST_DIR}/RunTwice.cmake)
run_twice(report --headless --level 1 --frames 3950 --seed 3 --input ${SCRIPT})
string(JSON killed GET "${report}" enemies killed)
string(JSON spawned GET "${report}" enemies spawned)
string(JSON screen GET "${report}" screen)
if(NOT killed GREATER 3)
  message(FATAL_ERROR "hardly any walker died: ${report}")
endif()
if(NOT spawned GREATER_EQUAL killed)
  message(FATAL_ERROR "more killed than spawned: ${report}")
endif()
if(NOT screen GREATER 0)
  message(FATAL_ERROR "the level did not move past its first screen: ${report}")
endif()

run_twice(still --headless --level 1 --frames 900 --seed 3 --spawn 0x3 --input ${STAND_SCRIPT})
string(JSON hp GET "${still}" soldier hp)
string(JSON spawned GET "${still}" enemies spawned)
if(NOT spawned EQUAL 3)
  message(FATAL_ERROR "--spawn 0x3 placed ${spawned}: ${still}")
endif()
if(NOT hp LESS 1000)
  message(FATAL_ERROR "three walkers beside him and his health did not fall: ${still}")
endif()

execute_process(COMMAND ${ZOMBIE} --headless --frames 10 --spawn 0,12x2 --save-dir ${WORK}/bad
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0 OR NOT err MATCHES "0 to 10")
  message(FATAL_ERROR "--spawn 12 was not refused with the allowed range (${rc}): ${err}")
endif()
