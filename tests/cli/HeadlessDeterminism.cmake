# Two identical headless runs print the same final report, with the frames asked for.
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(COMMAND ${ZOMBIE} --headless --frames 600 --seed 7 --save-dir ${WORK}/${run}
                  OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}")
  endif()
  string(REGEX MATCH "[^\n]+\n?$" last_${run} "${out_${run}}")
  string(JSON last_${run} REMOVE "${last_${run}}" saveDir)  # each run has a fresh save folder
endforeach()
if(NOT last_a STREQUAL last_b)
  message(FATAL_ERROR "reports differ:\n${last_a}\n${last_b}")
endif()
string(JSON frames GET "${last_a}" frames)
if(NOT frames EQUAL 600)
  message(FATAL_ERROR "expected 600 frames, report says: ${last_a}")
endif()
message(STATUS "report: ${last_a}")
