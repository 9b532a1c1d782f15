# A malformed input line stops the run with an error naming the line.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/script.txt "0 touch-begin 0 100 100\n12 touch-sideways 0 1 1\n")
execute_process(COMMAND ${ZOMBIE} --headless --frames 30 --input ${WORK}/script.txt --save-dir ${WORK}/save
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "a malformed script was accepted")
endif()
if(NOT err MATCHES "line 2")
  message(FATAL_ERROR "the error does not name the line: ${err}")
endif()
