# Content the game cannot start without: the run stops with exit status 1 and a message naming
# the file; nothing is played. Each case links the repository's content into WORK but for the
# one file it breaks or leaves out.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# content_without(<dir> <folder> <file>): DIR holds links to every entry of CONTENT, except that
# <folder> is a real folder of links without <file>.
function(content_without dir folder left_out)
  file(MAKE_DIRECTORY ${dir}/${folder})
  file(GLOB entries RELATIVE ${CONTENT} ${CONTENT}/*)
  foreach(e ${entries})
    if(NOT e STREQUAL folder)
      file(CREATE_LINK ${CONTENT}/${e} ${dir}/${e} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB inner RELATIVE ${CONTENT}/${folder} ${CONTENT}/${folder}/*)
  foreach(e ${inner})
    if(NOT e STREQUAL left_out)
      file(CREATE_LINK ${CONTENT}/${folder}/${e} ${dir}/${folder}/${e} SYMBOLIC)
    endif()
  endforeach()
endfunction()

content_without(${WORK}/broken_map tile map3.tmx)
file(WRITE ${WORK}/broken_map/tile/map3.tmx
     "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\">\n<objectgroup><object><objectgroup/></object></objectgroup>\n</map>\n")
content_without(${WORK}/no_map tile map4.tmx)
content_without(${WORK}/no_soldier role zhujiao1.json)

# Each case: a name, the arguments (','-separated), what the message must say.
set(cases
    "no_folder|--content,${WORK}/nowhere|the content folder ${WORK}/nowhere does not exist"
    "broken_map|--content,${WORK}/broken_map,--level,3|level 3 cannot be played: ${WORK}/broken_map/tile/map3.tmx:2: <objectgroup> inside <object>"
    "no_map|--content,${WORK}/no_map,--level,4|level 4 cannot be played: cannot read ${WORK}/no_map/tile/map4.tmx"
    "no_soldier|--content,${WORK}/no_soldier,--level,1|the soldier's skeleton ${WORK}/no_soldier/role/zhujiao1.json is missing")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 says)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${ZOMBIE} --headless --frames 120 ${args} --save-dir ${WORK}/save
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${name}: expected exit status 1, got ${rc}\n${err}")
  endif()
  string(FIND "${err}" "the game cannot start: ${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the message does not say \"${says}\":\n${err}")
  endif()
endforeach()

# A battle whose map breaks is found when the player reaches it, not at start: the run goes back
# to the title, says why, and still ends with status 1.
content_without(${WORK}/broken_first_map tile map1.tmx)
file(WRITE ${WORK}/broken_first_map/tile/map1.tmx
     "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\">\n<objectgroup><object><objectgroup/></object></objectgroup>\n</map>\n")
execute_process(COMMAND ${ZOMBIE} --headless --frames 1140 --seed 5 --date 1224 --content ${WORK}/broken_first_map
                        --input ${TITLE_TO_BATTLE} --save-dir ${WORK}/save-first-map
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT err MATCHES "tile/map1.tmx:2: <objectgroup> inside <object>" OR
   NOT err MATCHES "zombie: the battle could not be built")
  message(FATAL_ERROR "a battle with a broken map: expected exit status 1 naming the map, got ${rc}\n${err}")
endif()

# A layout asked for a preview that cannot be read: the screen says why and the run fails with it.
content_without(${WORK}/broken_layout Zom menu.csb)
file(WRITE ${WORK}/broken_layout/Zom/menu.csb "{\"root\": ")
execute_process(COMMAND ${ZOMBIE} --headless --frames 5 --content ${WORK}/broken_layout --preview-layout menu
                        --save-dir ${WORK}/save-layout
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT err MATCHES "zombie: the layout menu cannot be shown: layout \"Zom/menu.csb\"")
  message(FATAL_ERROR "a broken layout's preview: expected exit status 1 naming the layout, got ${rc}\n${err}")
endif()
