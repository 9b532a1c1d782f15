# The language of the texts: the system's locale when nothing is chosen (LC_ALL before LC_MESSAGES
# before LANG, anything not Chinese in English), --lang for one run; the report says which, and
# --ui lists the texts on screen in it.
function(title_report result)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG ${ARGN}
                          --headless --frames 30 --ui --save-dir ${WORK}/save
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${rc}: ${err}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

function(expect_language arguments language shown absent)
  title_report(out ${arguments})
  string(JSON said GET "${out}" language)
  if(NOT said STREQUAL language)
    message(FATAL_ERROR "${arguments}: the report says \"${said}\", not \"${language}\"")
  endif()
  # The report as printed: CMake's own JSON reader would spell the Chinese as escapes.
  string(FIND "${out}" "\"text\":\"${shown}\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "${arguments}: the title does not show \"${shown}\": ${out}")
  endif()
  string(FIND "${out}" "${absent}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "${arguments}: the title shows \"${absent}\" in ${language}: ${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
expect_language("LANG=zh_CN.UTF-8;${ZOMBIE}" zh "死亡街区" "Dead Street")
expect_language("LANG=en_GB.UTF-8;${ZOMBIE}" en "Dead Street" "死亡街区")
expect_language("LANG=de_DE.UTF-8;${ZOMBIE}" en "Dead Street" "死亡街区")
expect_language("LANG=zh_CN.UTF-8;LC_ALL=fr_FR.UTF-8;${ZOMBIE}" en "Dead Street" "死亡街区")
expect_language("LANG=en_US.UTF-8;LC_MESSAGES=zh_TW.UTF-8;${ZOMBIE}" zh "死亡街区" "Dead Street")
expect_language("${ZOMBIE}" en "Stay alive. Cross the city." "活下去")
expect_language("LANG=en_US.UTF-8;${ZOMBIE};--lang;zh" zh "活下去，穿过这座城市" "Stay alive")

execute_process(COMMAND ${ZOMBIE} --headless --frames 1 --lang fr --save-dir ${WORK}/save
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--lang")
  message(FATAL_ERROR "--lang fr exited with ${rc}, saying: ${err}")
endif()
