file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the preview; fails the test unless it exits `want` with `said` on stderr, and writes a
# picture exactly when it succeeds (a blank or half-made one would pass for a preview).
function(preview name want said)
  execute_process(COMMAND ${ARTGEN} preview ${ARGN} ${WORK}/${name}.png
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL want OR NOT err MATCHES "${said}")
    message(FATAL_ERROR "preview ${name}: expected exit ${want} saying \"${said}\", got ${rc}\n${err}")
  endif()
  if(want EQUAL 0 AND NOT EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "preview ${name}: exit 0 but no picture")
  elseif(NOT want EQUAL 0 AND EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "preview ${name}: failed but still wrote a picture")
  endif()
endfunction()

# The soldier of the game's own content, and editor files of older versions: a 3.5 skeleton whose
# skins are written as a map, a 3.7 one posed by IK, transform and path constraints, a 4.3 one
# whose constraints come in one list (with its atlas named, as it has none beside it).
preview(soldier 0 "" zhujiao1 setup 0)
preview(old-skins 0 "" ${SPINE_DATA}/examples/test setup 0)
preview(constrained-3.7 0 "" ${SPINE_DATA}/examples/stretchyman-stretchy-ik all 3
        --atlas ${SPINE_DATA}/examples/stretchyman.atlas)
preview(constrained-4.3 0 "" ${SPINE_DATA}/twin-4.3 reach 0.5 --skin armed --atlas ${SPINE_DATA}/man.atlas)

# What cannot be drawn fails, naming why: poses that show no picture, a file the game's reader
# refuses (its own reason), a skeleton without its atlas, a skin or animation it does not have.
file(WRITE ${WORK}/bare.json [[{ "skeleton": { "spine": "3.7.94" }, "bones": [ { "name": "root" } ],
  "slots": [ { "name": "hand", "bone": "root" } ],
  "skins": { "default": { "hand": { "hat_red": { "width": 8, "height": 8 } } } },
  "animations": { "wave": { "bones": { "root": { "rotate": [ { "time": 1, "angle": 90 } ] } } } } }]])
preview(bare 1 "bare.json draws nothing in any pose asked for" ${WORK}/bare all 3 --atlas ${SPINE_DATA}/man.atlas)
file(WRITE ${WORK}/broken.json [[{ "skeleton": { "spine": "4.1.24" }, "bones": [ { "name": "root" } ],
  "slots": [ { "name": "hand", "bone": "arm", "attachment": "hat_red" } ] }]])
preview(broken 1 "broken.json: slot \"hand\": unknown bone \"arm\"" ${WORK}/broken setup 0 --atlas ${SPINE_DATA}/man.atlas)
preview(no-atlas 1 "its atlas .*/bare.atlas cannot be read" ${WORK}/bare setup 0)
preview(no-skin 1 "has no skin gun_99" zhujiao1 setup 0 --skin gun_99)
preview(no-animation 1 "has no animation fly" zhujiao1 fly 0)
file(WRITE ${WORK}/still.json [[{ "skeleton": { "spine": "4.2.09" }, "bones": [ { "name": "root" } ],
  "slots": [ { "name": "hand", "bone": "root", "attachment": "hat_red" } ],
  "skins": [ { "name": "default", "attachments": { "hand": { "hat_red": { "width": 8, "height": 8 } } } } ] }]])
preview(still 0 "" ${WORK}/still setup 0 --atlas ${SPINE_DATA}/man.atlas)
preview(none-to-show 1 "still.json has no animations to show" ${WORK}/still all 3 --atlas ${SPINE_DATA}/man.atlas)
