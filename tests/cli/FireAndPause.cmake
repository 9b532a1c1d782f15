# Fire and the battle's pauses, played by keys on level 1: a trigger held into the pause screen
# fires nothing under it and fires again once the battle goes on; a trigger pressed while a talk
# is read fires once the talk is over.
function(play result script frames)
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${ZOMBIE} --headless --level 1 --frames ${frames} --seed 4 --input ${script}
                          --save-dir ${WORK}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  string(REGEX MATCH "[^\n]+\n?$" report "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} for ${frames} frames exited with ${rc}: ${report}")
  endif()
  set(${result} "${report}" PARENT_SCOPE)
endfunction()

play(paused ${HELD_SCRIPT} 310)
string(JSON popup ERROR_VARIABLE none GET "${paused}" popups 0)
if(NOT popup STREQUAL "PauseLayer")
  message(FATAL_ERROR "P did not open the pause screen: ${paused}")
endif()
string(JSON shotsAtPause GET "${paused}" shots)
string(JSON clipAtPause GET "${paused}" soldier clip)
if(NOT shotsAtPause GREATER 0)
  message(FATAL_ERROR "the trigger fired nothing before the pause: ${paused}")
endif()

play(underPause ${HELD_SCRIPT} 1200)
string(JSON shots GET "${underPause}" shots)
string(JSON clip GET "${underPause}" soldier clip)
if(NOT shots EQUAL shotsAtPause OR NOT clip EQUAL clipAtPause)
  message(FATAL_ERROR "under the pause screen the held trigger fired on: ${shotsAtPause} shots and ${clipAtPause} "
                      "in the magazine when it opened, ${shots} and ${clip} fifteen seconds later: ${underPause}")
endif()

play(goneOn ${HELD_SCRIPT} 1300)
string(JSON shots GET "${goneOn}" shots)
if(NOT shots GREATER shotsAtPause)
  message(FATAL_ERROR "the trigger held through the pause did not fire when the battle went on: ${goneOn}")
endif()

play(talked ${TALK_SCRIPT} 400)
string(JSON shots GET "${talked}" shots)
string(JSON popups LENGTH "${talked}" popups)
if(NOT popups EQUAL 0 OR NOT shots GREATER 2)
  message(FATAL_ERROR "fire pressed during the talk and held fired ${shots} shots after it: ${talked}")
endif()
