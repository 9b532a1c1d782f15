# Two identical headless runs print the same final report, with the frames asked for.
include(${CMAKE_CURRENT_LIST_DIR}/RunTwice.cmake)
run_twice(report --headless --frames 600 --seed 7)
string(JSON frames GET "${report}" frames)
if(NOT frames EQUAL 600)
  message(FATAL_ERROR "expected 600 frames, report says: ${report}")
endif()
