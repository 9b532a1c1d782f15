# Input and arguments a run cannot honour stop it at once with exit 2 and a message that names the
# fault; nothing is played.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/missing_tap.txt "30 tap menuStar\n100 tap Button_9999\n")
file(WRITE ${WORK}/bad_key.txt "10 key-down right\n20 key-down rigth\n")
file(MAKE_DIRECTORY ${WORK}/a_folder)
# A tap naming a widget with terminal control bytes in it (colour, bell), then a broken line.
string(ASCII 27 esc)
string(ASCII 7 bell)
file(WRITE ${WORK}/control_bytes.txt "1 tap ${esc}[31mred${bell}\n2 wiggle${esc}c\n")
# Each case: a name, the arguments (','-separated), what the message must say.
set(cases
    "tap_missing|--input,${WORK}/missing_tap.txt|frame 100: cannot tap \"Button_9999\""
    "unknown_key|--input,${WORK}/bad_key.txt|line 2: unknown key \"rigth\""
    "input_folder|--input,${WORK}/a_folder|is a folder"
    "record_folder|--record,${WORK}/a_folder|is a folder"
    "jpeg_name|--screenshot,${WORK}/x.jpg|ending in .png"
    "bad_date|--date,0230|MMDD"
    "bad_frames|--frames,ten|--frames: expects a whole number"
    "level_beyond_int|--level,4294967297|--level: expects a whole number from 1 to 2147483647, not \"4294967297\""
    "unknown_option|--fast|--fast"
    "control_bytes_escaped|--input,${WORK}/control_bytes.txt|line 2: unknown event kind \"wiggle\\x1Bc\""
    "input_device|--input,/dev/zero|/dev/zero is not a regular file"
    "spawn_beyond_bound|--spawn,0x99999999|at most 300 may be placed in all"
    "frames_with_blank|--frames, 5|--frames: expects a whole number from 0 to"
    "frames_with_plus|--frames,+5|not \"+5\""
    "level_not_in_content|--level,11|there is no level 11: the content's levels are 1 to 10 and 1001 to 1005"
    "no_such_layout|--preview-layout,nosuch|/Zom/nosuch.csb to preview"
    "autoplay_without_level|--autoplay|--autoplay plays one battle: name its level with --level")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts -1 says)
  list(SUBLIST parts 1 -1 args)
  list(REMOVE_AT args -1)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${ZOMBIE} --headless --frames 150 ${args} --save-dir ${WORK}/save
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${name}: expected exit status 2, got ${rc}\n${err}")
  endif()
  string(FIND "${err}" "${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the message does not say \"${says}\":\n${err}")
  endif()
endforeach()
if(err MATCHES "${esc}|${bell}")
  message(FATAL_ERROR "control bytes of a script reached the terminal raw")
endif()
if(EXISTS ${WORK}/x.jpg)
  message(FATAL_ERROR "a refused screenshot was written anyway")
endif()

# Counts that each pass but together exceed what may be placed; an empty record name.
execute_process(COMMAND ${ZOMBIE} --headless --frames 10 --spawn 0x150,1x151 --save-dir ${WORK}/save
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "asks for 301 enemies; at most 300")
  message(FATAL_ERROR "--spawn 0x150,1x151: expected exit status 2 and the bound, got ${rc}\n${err}")
endif()
execute_process(COMMAND ${ZOMBIE} --headless --frames 10 --record "" --save-dir ${WORK}/save
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--record: expects a file name, not an empty name")
  message(FATAL_ERROR "--record \"\": expected exit status 2 and a message, got ${rc}\n${err}")
endif()

# An empty folder name is refused, not taken as the default folder: nothing is saved there.
foreach(option --save-dir --content)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_DATA_HOME=${WORK}/xdg
                          ${ZOMBIE} --headless --frames 10 ${option} ""
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${option}: expects a folder, not an empty name")
    message(FATAL_ERROR "an empty ${option}: expected exit status 2 and a message, got ${rc}\n${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/home/.local OR EXISTS ${WORK}/xdg)
  message(FATAL_ERROR "an empty folder name saved into the default folder")
endif()

# An option left without its value at the end says so.
execute_process(COMMAND ${ZOMBIE} --headless --save-dir ${WORK}/save --frames RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--frames needs a value")
  message(FATAL_ERROR "a missing value: exit ${rc}, said: ${err}")
endif()
# An option given twice takes its last value.
execute_process(COMMAND ${ZOMBIE} --headless --save-dir ${WORK}/save --frames 10 --frames 20 RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_QUIET)
string(REGEX MATCH "[^\n]+\n?$" out "${out}")
string(JSON frames GET "${out}" frames)
if(NOT rc EQUAL 0 OR NOT frames EQUAL 20)
  message(FATAL_ERROR "--frames 10 --frames 20: exit ${rc}, report: ${out}")
endif()
