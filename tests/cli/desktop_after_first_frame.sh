#!/bin/sh
# The desktop window's first frame does not wait for the sound or the shared picture pages: a run
# that ends with its first frame never loads the sound library, and a run that goes on opens it
# and starts its sound (SDL's dummy sound driver stands in for a sound card), and from its second
# frame draws from the shared pages, in fewer calls than the first frame's picture by picture.
# usage: desktop_after_first_frame.sh ZOMBIE_DESKTOP WORKDIR
set -u
GAME=$1
WORK=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (Debian package xvfb): the desktop sound test is skipped"
    exit 77
fi
rm -rf "$WORK"
mkdir -p "$WORK"
export SDL_AUDIODRIVER=dummy
failed=0

LD_DEBUG=files xvfb-run -a "$GAME" --frames 0 --save-dir "$WORK/save" >"$WORK/first.out" 2>"$WORK/first.err"
if grep -q "file=libSDL2_mixer" "$WORK/first.err"; then
    echo "the first frame alone loaded the sound library" >&2
    failed=1
fi

ZOMBIE_FRAME_LOG="$WORK/frames.txt" LD_DEBUG=files xvfb-run -a "$GAME" --frames 30 --save-dir "$WORK/save" \
    >"$WORK/run.out" 2>"$WORK/run.err"
if ! grep -q "file=libSDL2_mixer.*dynamically loaded" "$WORK/run.err"; then
    echo "a run past its first frame never opened the sound library" >&2
    failed=1
fi
if grep -q "playing silent" "$WORK/run.err"; then
    echo "the sound did not start: $(grep 'playing silent' "$WORK/run.err")" >&2
    failed=1
fi
grep -q '"frames":30' "$WORK/run.out" || { echo "the run did not play its 30 frames" >&2; failed=1; }
# The frame log's fifth column is the frame's draw calls.
first=$(awk 'NR == 1 { print $5 }' "$WORK/frames.txt")
last=$(awk 'END { print $5 }' "$WORK/frames.txt")
if [ -z "$first" ] || [ -z "$last" ] || [ "$last" -ge "$first" ]; then
    echo "the title drew in $first calls in its first frame and $last in its last: the shared pages never came" >&2
    failed=1
fi
exit $failed
