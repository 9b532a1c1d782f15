cmake_minimum_required(VERSION 3.16)
# The gun pack and the daily ladder as a player meets them, by widget names: a bought gun stays in
# the pack when its card is opened for the other slot and closed; a gun moved to the other slot
# leaves its old slot shown empty; and the daily claims go round the seven days, giving a gun the
# player already owns as its price, each toast saying what was given.
file(REMOVE_RECURSE ${WORK})
set(save ${WORK}/save)
set(db ${save}/progress.sqlite3)

set(run_options --lang zh)  # the texts checked are the Chinese ones
include(${CMAKE_CURRENT_LIST_DIR}/ReportChecks.cmake)
function(sql statement)
  execute_process(COMMAND ${SQLITE3} ${db} "${statement}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot run '${statement}' on ${db}")
  endif()
endfunction()
# A fresh player past the first visit's tutorial, with `coins`.
function(fresh_player coins)
  file(REMOVE_RECURSE ${save})
  zombie(first --frames 5 --date 1224)
  sql("UPDATE kv SET value = 1 WHERE key = 's_FirstHelp'; UPDATE kv SET value = ${coins} WHERE key = 'GameMoney';")
endfunction()

# A bought gun never leaves the pack: its card opened for the other slot and closed changes nothing.
fresh_player(1000)
zombie(kept --frames 480 --date 1224 --input ${SCRIPTS}/shop_buy_then_close_in_other_slot.txt)
expect("${kept}" 1 page)
expect("${kept}" 200 coins)
expect("${kept}" 0 pack 0)
expect("${kept}" 1 pack 1)
expect("${kept}" 0 packShown 0)
expect("${kept}" 1 packShown 1)
saved(s_RolePackList0 0)
saved(s_RolePackList1 1)
zombie(next --frames 100 --date 1224 --input ${SCRIPTS}/daily_claim.txt)
expect("${next}" 1 pack 1)
expect("${next}" 1 packShown 1)

# The pistol moved from the first slot to the second: the first slot is empty and shows so.
fresh_player(0)
zombie(moved --frames 280 --date 1224 --input ${SCRIPTS}/shop_move_pistol_to_second_slot.txt)
expect("${moved}" 1 page)
expect("${moved}" -1 pack 0)
expect("${moved}" 0 pack 1)
expect("${moved}" -1 packShown 0)
expect("${moved}" 0 packShown 1)
saved(s_RolePackList0 -1)
saved(s_RolePackList1 0)

# The daily ladder, claim after claim, each on a new day: (claims made before, date, the toast).
# The eighth claim is the first day's 500 coins again; the shotgun of the fourth day is given the
# first time round and as its 1600 coins the next; the seventh day's diamond-priced sniper rifle,
# already owned, as its 180 diamonds.
fresh_player(0)
zombie(claim --frames 200 --date 1225 --input ${SCRIPTS}/daily_claim.txt)
expect("${claim}" "领取成功 +500金币" toasts 0)
foreach(case "7;1226;领取成功 +500金币;1000;0" "10;1227;领取成功 获得雷明顿霰弹枪;1000;0"
             "17;1228;领取成功 +1600金币;2600;0" "13;1229;领取成功 +180钻石;2600;180")
  list(GET case 0 before)
  list(GET case 1 date)
  list(GET case 2 toast)
  list(GET case 3 coins)
  list(GET case 4 diamonds)
  sql("UPDATE kv SET value = ${before} WHERE key = 's_EveryDay_Index';")
  if(before EQUAL 13)
    sql("UPDATE kv SET value = 1 WHERE key = 's_gunlist_state6';")
  endif()
  zombie(claim --frames 200 --date ${date} --input ${SCRIPTS}/daily_claim.txt)
  expect("${claim}" "${toast}" toasts 0)
  expect("${claim}" ${coins} coins)
  expect("${claim}" ${diamonds} diamonds)
  math(EXPR after "${before} + 1")
  saved(s_EveryDay_Index ${after})
endforeach()
saved(s_gunlist_state2 1)
