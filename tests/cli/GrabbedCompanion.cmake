# Level 3 with a grabber placed to the right: the soldier steps back and stands, and the grabber
# takes hold of his companion instead and holds it until it dies. Then it lets go of the body and
# comes on at the soldier, instead of holding a dead companion for the rest of the battle.
function(play frames result)
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${ZOMBIE} --headless --level 3 --spawn 6 --seed 1 --frames ${frames} --input ${SCRIPT}
                          --save-dir ${WORK}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  string(REGEX MATCH "[^\n]+\n?$" report "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc} after ${frames} frames: ${report}")
  endif()
  set(${result} "${report}" PARENT_SCOPE)
endfunction()

play(1500 holding)
string(JSON held GET "${holding}" companion held)
string(JSON hp GET "${holding}" companion hp)
if(NOT held OR hp LESS 1)
  message(FATAL_ERROR "frame 1500: the companion is not in the grabber's hold; the play no longer shows it: ${holding}")
endif()

play(2400 after)
string(JSON held GET "${after}" companion held)
string(JSON hp GET "${after}" companion hp)
string(JSON state GET "${after}" companion state)
string(JSON soldierHp GET "${after}" soldier hp)
if(hp GREATER 0 OR NOT state EQUAL 4)
  message(FATAL_ERROR "frame 2400: the companion was to have died in the hold by now: ${after}")
endif()
if(held)
  message(FATAL_ERROR "frame 2400: the grabber still holds the dead companion: ${after}")
endif()
if(NOT soldierHp LESS 1000)
  message(FATAL_ERROR "frame 2400: the grabber let go but never came on at the soldier: ${after}")
endif()
