cmake_minimum_required(VERSION 3.16)
# Three launches in one save folder, driven by widget names alone: a day's reward is claimed once on
# 24 December, cannot be claimed again that day, and is claimed again on the 25th; a pistol the
# coins do not reach is refused with a toast and changes nothing. The save holds the claim's keys.
file(REMOVE_RECURSE ${WORK})
set(save ${WORK}/save)
set(db ${save}/progress.sqlite3)

# expect(<report> <wanted value> <path>...): the value at the report's JSON path.
include(${CMAKE_CURRENT_LIST_DIR}/ReportChecks.cmake)
function(expect_popups report want)
  string(JSON n LENGTH "${report}" popups)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected the one popup ${want}: ${report}")
  endif()
  expect("${report}" ${want} popups 0)
endfunction()

# A player past the first visit's tutorial.
zombie(first --frames 5 --date 1224)
execute_process(COMMAND ${SQLITE3} ${db} "UPDATE kv SET value = 1 WHERE key = 's_FirstHelp';" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot mark the tutorial done in ${db}")
endif()

zombie(claimed --frames 360 --date 1224 --input ${SCRIPT})
expect("${claimed}" OutScene scene)
expect("${claimed}" 3 page)
expect("${claimed}" 500 coins)
expect_popups("${claimed}" TostLayer)
expect("${claimed}" 0 pack 0)
expect("${claimed}" -1 pack 1)

zombie(again --frames 200 --ui --date 1224 --input ${AGAIN_SCRIPT})
expect_popups("${again}" EverDayLayer)
if(again MATCHES "Button_lingqu")
  message(FATAL_ERROR "the reward can be claimed twice on one day: ${again}")
endif()

zombie(next --frames 360 --date 1225 --input ${SCRIPT})
expect("${next}" 500 coins)
expect("${next}" 20 diamonds)

saved(s_EveryDay_Index 2)
saved(s_EveryDayDate0 1224)
saved(s_EveryDayDate1 1225)
saved(s_EveryDayDate2 0)
saved(GameMoney 500)
saved(GameGod 20)
saved(s_gunlist_state1 0)
