# Three plays whose state hashes are written down: a scripted walk through level 1, the bot on
# level 4, and the bot's first two battles of a campaign through the hub. Same-build determinism is
# checked elsewhere; this catches what that cannot: a change that quietly moves a random draw, a
# timer or a number the game keeps, and a compiler or build (gcc, or clang with the sanitizers,
# which runs this too) that plays the same input differently. Replays recorded before such a change
# would no longer play true. When the change of behaviour is meant, run the command printed and
# write the new hash here, saying in the commit what changed in play.
# The plays are pinned to one calendar day: the once-a-day bookkeeping goes into the hash, so
# without it the hashes would change at midnight.
function(expect_hash expected)
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${ZOMBIE} --headless ${ARGN} --date 1224 --save-dir ${WORK}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  string(REGEX MATCH "[^\n]+\n?$" report "${out}")
  string(JSON hash ERROR_VARIABLE bad GET "${report}" stateHash)
  string(REPLACE ";" " " shown "${ARGN}")
  if(NOT rc EQUAL 0 OR NOT hash STREQUAL expected)
    message(FATAL_ERROR "zombie --headless ${shown}: stateHash ${hash} (exit ${rc}), written down as ${expected}\n${report}")
  endif()
endfunction()

expect_hash(cbf214be240bffd2 --level 1 --frames 1500 --seed 3 --input ${SCRIPT})
expect_hash(33c4a158c5ab749a --level 4 --autoplay --frames 4000 --seed 7)
expect_hash(f256832a9b37f0f1 --campaign 2 --seed 1 --frames 30000)
