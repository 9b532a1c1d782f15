# run_twice(<result-var> <zombie arguments>...): runs the game twice with the same arguments, each in a
# fresh save folder under WORK, fails unless both exit 0 and print the same final report, and sets
# <result-var> to that report (without the per-run "saveDir").
function(run_twice result)
  file(REMOVE_RECURSE ${WORK})
  foreach(run a b)
    execute_process(COMMAND ${ZOMBIE} ${ARGN} --save-dir ${WORK}/${run}
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "run ${run} exited with ${rc}")
    endif()
    string(REGEX MATCH "[^\n]+\n?$" last_${run} "${out}")
    string(JSON last_${run} REMOVE "${last_${run}}" saveDir)
  endforeach()
  if(NOT last_a STREQUAL last_b)
    message(FATAL_ERROR "two runs differ:\n${last_a}\n${last_b}")
  endif()
  message(STATUS "report: ${last_a}")
  set(${result} "${last_a}" PARENT_SCOPE)
endfunction()
