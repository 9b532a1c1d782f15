# What the hub's scripted plays check, shared: a field of the run's report, and a value of the save
# `db` (the including script sets it).
function(expect report want)
  string(JSON got ERROR_VARIABLE missing GET "${report}" ${ARGN})
  if(missing OR NOT got STREQUAL want)
    message(FATAL_ERROR "\"${ARGN}\" is '${got}', expected '${want}': ${report}")
  endif()
endfunction()
function(saved key want)
  execute_process(COMMAND ${SQLITE3} ${db} "SELECT value FROM kv WHERE key = '${key}';" OUTPUT_VARIABLE got
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "saved ${key} is '${got}', expected '${want}'")
  endif()
endfunction()
