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

# The screen that says the game cannot start speaks the player's language, chosen as the game
# chooses it (--lang, the saved choice, the system's locale, else English), with words it carries
# itself: with no content folder there is no string table to read them from.
function(cannot_start_screen arguments language shown absent)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG ${arguments}
                          --headless --ui
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${arguments}: expected exit status 1, got ${rc}\n${err}")
  endif()
  string(JSON scene GET "${out}" scene)
  string(JSON said GET "${out}" language)
  if(NOT scene STREQUAL "ContentProblemScene" OR NOT said STREQUAL language)
    message(FATAL_ERROR "${arguments}: not the cannot-start screen in \"${language}\": ${out}")
  endif()
  # Looked for in the report as printed: CMake's own JSON reader would spell the Chinese as escapes.
  foreach(text ${shown})
    string(FIND "${out}" "\"text\":\"${text}\"" at)
    if(at LESS 0)
      message(FATAL_ERROR "${arguments}: the screen does not show \"${text}\": ${out}")
    endif()
  endforeach()
  string(FIND "${out}" "${absent}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "${arguments}: the screen shows \"${absent}\" in ${language}: ${out}")
  endif()
endfunction()

set(nowhere --content;${WORK}/nowhere;--save-dir;${WORK}/save-language)
set(folder_en "the content folder ${WORK}/nowhere does not exist (give the game's content/ with --content)")
set(folder_zh "内容文件夹 ${WORK}/nowhere 不存在（请用 --content 指定游戏的 content/ 文件夹）")
cannot_start_screen("${ZOMBIE};${nowhere}" en "The game cannot start;${folder_en}" "游戏无法启动")
cannot_start_screen("LANG=de_DE.UTF-8;${ZOMBIE};${nowhere}" en "The game cannot start" "游戏无法启动")
cannot_start_screen("LANG=zh_CN.UTF-8;${ZOMBIE};${nowhere}" zh "游戏无法启动;${folder_zh}" "cannot start")
cannot_start_screen("LANG=en_GB.UTF-8;${ZOMBIE};${nowhere};--lang;zh" zh "游戏无法启动" "cannot start")
cannot_start_screen("LANG=zh_CN.UTF-8;${ZOMBIE};${nowhere};--lang;en" en "The game cannot start" "游戏无法启动")
# With the content there but a level's map broken, the table's own language is the one spoken.
cannot_start_screen("${ZOMBIE};--content;${WORK}/broken_map;--level;3;--lang;zh;--save-dir;${WORK}/save-language"
                    zh "游戏无法启动;第 3 关无法进行：${WORK}/broken_map/tile/map3.tmx:2: <objectgroup> inside <object> is not where Tiled writes it"
                    "cannot be played")
# A choice made in the settings and kept in the save (Chinese, the table's first language) holds
# over the system's locale.
if(SQLITE3)
  execute_process(COMMAND ${ZOMBIE} --headless --frames 2 --save-dir ${WORK}/save-chosen OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${SQLITE3} ${WORK}/save-chosen/progress.sqlite3
                          "INSERT OR REPLACE INTO kv(key, value) VALUES('language', 1);" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not keep the choice in the save")
  endif()
  cannot_start_screen("LANG=en_GB.UTF-8;${ZOMBIE};--content;${WORK}/nowhere;--save-dir;${WORK}/save-chosen" zh
                      "游戏无法启动;${folder_zh}" "cannot start")
endif()
