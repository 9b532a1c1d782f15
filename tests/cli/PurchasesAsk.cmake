cmake_minimum_required(VERSION 3.16)
# A purchase asks first, by widget names: the gun shop's and the supply shop's questions answered
# no spend nothing; answered yes they spend the price once, deliver, and the toast says what was
# bought. The save holds what was paid and what was given.
file(REMOVE_RECURSE ${WORK})
set(save ${WORK}/save)
set(db ${save}/progress.sqlite3)

set(run_options --lang zh)  # the texts checked are the Chinese ones
include(${CMAKE_CURRENT_LIST_DIR}/ReportChecks.cmake)

# A player past the tutorial with 1000 coins and 300 diamonds.
zombie(first --frames 5 --date 1224)
execute_process(COMMAND ${SQLITE3} ${db} "UPDATE kv SET value = 1 WHERE key = 's_FirstHelp';
  UPDATE kv SET value = 1000 WHERE key = 'GameMoney'; UPDATE kv SET value = 300 WHERE key = 'GameGod';" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot set up the player in ${db}")
endif()
execute_process(COMMAND ${SQLITE3} ${db} "SELECT value FROM kv WHERE key = 's_HargData0';" OUTPUT_VARIABLE meat
                OUTPUT_STRIP_TRAILING_WHITESPACE)

zombie(cancelled --frames 450 --date 1224 --input ${SCRIPTS}/purchases_cancelled.txt)
expect("${cancelled}" 1000 coins)
expect("${cancelled}" 300 diamonds)
string(JSON popups LENGTH "${cancelled}" popups)
if(NOT popups EQUAL 0)
  message(FATAL_ERROR "every question, card and shop was closed: ${cancelled}")
endif()
saved(GameMoney 1000)
saved(GameGod 300)
saved(s_gunlist_state1 0)
saved(s_HargData0 ${meat})

zombie(confirmed --frames 430 --date 1224 --input ${SCRIPTS}/purchases_confirmed.txt)
expect("${confirmed}" 200 coins)
expect("${confirmed}" 200 diamonds)
expect("${confirmed}" 1 pack 1)
expect("${confirmed}" "购买成功 +1罐头肉" toasts 0)
string(JSON toasts LENGTH "${confirmed}" toasts)
if(NOT toasts EQUAL 1)
  message(FATAL_ERROR "one purchase, one toast: ${confirmed}")
endif()
math(EXPR meat "${meat} + 1")
saved(GameMoney 200)
saved(GameGod 200)
saved(s_gunlist_state1 1)
saved(s_HargData0 ${meat})
