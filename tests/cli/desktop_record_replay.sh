#!/bin/sh
# The desktop game, played in a virtual X display with real window input (keys and mouse clicks
# sent by xdotool), records its input with --record; the headless simulator replaying that file
# with the same seed ends in the same state: the same report, stateHash included.
# usage: desktop_record_replay.sh ZOMBIE WORKDIR
set -u
ZOMBIE=$1
WORK=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (Debian package xvfb): the desktop record test is skipped"
    exit 77
fi
rm -rf "$WORK"
mkdir -p "$WORK"
FRAMES=600
SEED=11

if command -v xdotool >/dev/null 2>&1; then
    cat > "$WORK/drive.sh" <<DRIVE
#!/bin/sh
"$ZOMBIE" --level 1 --frames $FRAMES --seed $SEED --record "$WORK/record.txt" --save-dir "$WORK/desktop" \
    > "$WORK/desktop.out" 2> "$WORK/desktop.err" &
game=\$!
win=\$(xdotool search --sync --name "Dead Street" | head -1)
sleep 2
# Clicks through the level's opening talk, then walks right with the trigger held for a while.
for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window \$win 427 380 click 1; sleep 0.3; done
xdotool keydown --window \$win Right; sleep 1
xdotool keydown --window \$win j; sleep 1.5; xdotool keyup --window \$win j
sleep 0.5; xdotool keyup --window \$win Right
wait \$game
DRIVE
    driven=window
else
    # Without xdotool the window gets no input of its own: the desktop records its input script.
    echo "xdotool is not installed: the desktop plays an input script instead of window input"
    printf '60 key-down right\n100 key-down j\n200 key-up j\n300 key-up right\n' > "$WORK/script.txt"
    cat > "$WORK/drive.sh" <<DRIVE
#!/bin/sh
exec "$ZOMBIE" --level 1 --frames $FRAMES --seed $SEED --input "$WORK/script.txt" --record "$WORK/record.txt" \
    --save-dir "$WORK/desktop" > "$WORK/desktop.out" 2> "$WORK/desktop.err"
DRIVE
    driven=script
fi
chmod +x "$WORK/drive.sh"
if ! timeout 120 xvfb-run -a "$WORK/drive.sh"; then
    echo "the desktop run failed:"; cat "$WORK/desktop.err"; exit 1
fi

desktop=$(tail -n 1 "$WORK/desktop.out")
"$ZOMBIE" --headless --level 1 --frames $FRAMES --seed $SEED --input "$WORK/record.txt" --save-dir "$WORK/headless" \
    > "$WORK/headless.out" 2> "$WORK/headless.err" || { echo "the replay failed:"; cat "$WORK/headless.err"; exit 1; }
replay=$(tail -n 1 "$WORK/headless.out")

# The reports agree in everything but the save folder each run was given.
strip() { echo "$1" | sed 's/"saveDir":"[^"]*",//'; }
if [ "$(strip "$desktop")" != "$(strip "$replay")" ]; then
    echo "the replay does not end where the desktop run did:"
    echo "desktop: $desktop"
    echo "replay:  $replay"
    exit 1
fi
case "$desktop" in *'"stateHash":"'*) ;; *) echo "no stateHash in the report: $desktop"; exit 1 ;; esac
if [ "$driven" = window ]; then
    grep -q "key-down right" "$WORK/record.txt" || { echo "the window's keys were not recorded:"; cat "$WORK/record.txt"; exit 1; }
    grep -q "touch-begin 0 " "$WORK/record.txt" || { echo "the window's clicks were not recorded:"; cat "$WORK/record.txt"; exit 1; }
fi
echo "desktop and replay agree ($driven input): $desktop"
