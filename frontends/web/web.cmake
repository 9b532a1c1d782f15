# build-web/zombie.html (+ .js, .wasm, .data): the game in a browser page, built by scripts/web.sh.
# The SDL side is the desktop front end's own code on SDL's Emscripten port; WebRunner.cpp stands
# in for the desktop loop. SDL2 and its companions are static libraries in ZOMBIE_WEB_DEPS.
set(ZOMBIE_WEB_DEPS "" CACHE PATH "Where scripts/web.sh installed the WebAssembly libraries")
set(ZOMBIE_WEB_FONT "" CACHE FILEPATH "The font file packed into the page")
set(ZOMBIE_WEB_LATIN_FONT "" CACHE FILEPATH "The Latin face packed into the page (Play)")
set(ZOMBIE_WEB_CONTENT "${CMAKE_SOURCE_DIR}/content" CACHE PATH "The content folder packed into the page (web.sh packs a compacted copy)")
if(NOT ZOMBIE_WEB_DEPS OR NOT ZOMBIE_WEB_FONT OR NOT ZOMBIE_WEB_LATIN_FONT)
  message(FATAL_ERROR "the browser build is made by scripts/web.sh (ZOMBIE_WEB_DEPS, ZOMBIE_WEB_FONT, ZOMBIE_WEB_LATIN_FONT)")
endif()

add_library(web_sdl INTERFACE)
target_include_directories(web_sdl INTERFACE ${ZOMBIE_WEB_DEPS}/include/SDL2 ${ZOMBIE_WEB_DEPS}/include/freetype2)
foreach(lib SDL2_ttf SDL2_mixer SDL2_image webp freetype SDL2)
  find_library(web_lib_${lib} NAMES ${lib} PATHS ${ZOMBIE_WEB_DEPS}/lib NO_DEFAULT_PATH REQUIRED)
  target_link_libraries(web_sdl INTERFACE ${web_lib_${lib}})
endforeach()
target_link_libraries(web_sdl INTERFACE ZLIB::ZLIB)

file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/desktop/*.cpp)
list(FILTER DESKTOP_SOURCES EXCLUDE REGEX "/DesktopRunner\\.cpp$")
file(GLOB COMMON_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/headless/*.cpp)

add_executable(zombie-web ${COMMON_SOURCES} ${DESKTOP_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/web/WebRunner.cpp)
set_target_properties(zombie-web PROPERTIES OUTPUT_NAME zombie SUFFIX .html)
target_compile_definitions(zombie-web PRIVATE ZOMBIE_WITH_SDL=1)
target_include_directories(zombie-web PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zombie-web PRIVATE game engine host_desktop CLI11::CLI11 web_sdl)
set(WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
target_link_options(zombie-web PRIVATE
  "SHELL:--shell-file ${WEB_SHELL}"
  "SHELL:--preload-file ${ZOMBIE_WEB_CONTENT}@/content"
  # The cut font keeps the name the game looks for; it is a TrueType file of the characters used.
  "SHELL:--preload-file ${ZOMBIE_WEB_FONT}@/fonts/wqy-microhei.ttc"
  "SHELL:--preload-file ${ZOMBIE_WEB_LATIN_FONT}@/fonts/Play-Regular.ttf"
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']"
  "-sEXPORTED_FUNCTIONS=['_main','_zombie_state']"
  # SDL's audio resumes the browser's audio context on the first touch, through the functions named
  # in this file (a file, because a dollar sign does not survive CMake's link scripts).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.txt)
set_property(TARGET zombie-web APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL})
