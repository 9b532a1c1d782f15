file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The soldier of the game's own content: posed and drawn.
execute_process(COMMAND ${ARTGEN} preview zhujiao1 setup 0 ${WORK}/soldier.png
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/soldier.png)
  message(FATAL_ERROR "the soldier's preview: exit ${rc}\n${err}")
endif()
# An editor example whose skins the preview does not read: no picture, exit 1, and why.
execute_process(COMMAND ${ARTGEN} preview ${UNREAD} setup 0 ${WORK}/unread.png
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1 OR NOT err MATCHES "test.json shows no attachment in any pose asked for")
  message(FATAL_ERROR "a preview showing nothing: expected exit 1 saying why, got ${rc}\n${err}")
endif()
if(EXISTS ${WORK}/unread.png)
  message(FATAL_ERROR "a preview showing nothing still wrote a picture")
endif()
