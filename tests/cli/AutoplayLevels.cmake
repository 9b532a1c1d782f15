# The bot wins the first three levels from a fresh save, each for three seeds, and a seed played
# twice ends in the same report and state hash.
include(${CMAKE_CURRENT_LIST_DIR}/RunTwice.cmake)
foreach(level 1 2 3)
  foreach(seed 1 2 3)
    set(WORK ${WORK_ROOT}/l${level}-s${seed})
    run_twice(report --headless --level ${level} --autoplay --seed ${seed})
    string(JSON outcome GET "${report}" outcome)
    if(NOT outcome STREQUAL "won")
      message(FATAL_ERROR "level ${level}, seed ${seed}: the bot did not win: ${report}")
    endif()
  endforeach()
endforeach()
