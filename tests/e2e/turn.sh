#!/bin/sh
# End to end: a drag with the left button over the plot window's drawing
# turns the last plot live, with the angles beside the pointer; on release
# the parameter window's alfa and beta entries hold the new angles.
#   turn.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1
command -v xclip >/dev/null || { echo "e2e: xclip missing: skipped"; exit 0; }

start_display
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8

step "to the plot window: the ellipse at alfa 45, beta 45"
walk_to_plot
end=$(($(date +%s) + 20))
while :; do
    shot "$E2E_TMP/before.png"
    [ "$(count_colour "$E2E_TMP/before.png" "$x4" "$y4" "$w4" "$h4" '#000080')" -gt 100 ] && break
    [ "$(date +%s)" -ge "$end" ] && fail "no navy dots of the plot"
    sleep 0.2
done
# settle <png>: a screenshot once two in a row agree.
settle() {
    last=""
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        now=$(convert "$1" rgb:- | md5sum)
        [ "$now" = "$last" ] && return 0
        [ "$(date +%s)" -ge "$end" ] && fail "the screen did not settle"
        last=$now
        sleep 0.3
    done
}
settle "$E2E_TMP/before.png"

# differs_from_before <png>: the drawing area differs from before the drag.
differs_from_before() {
    a=$(convert "$E2E_TMP/before.png" -crop "${w4}x${h4}+${x4}+${y4}" rgb:- | md5sum)
    b=$(convert "$1" -crop "${w4}x${h4}+${x4}+${y4}" rgb:- | md5sum)
    [ "$a" != "$b" ]
}

step "a press and release without movement changes nothing"
cx=$((w4 / 2)) cy=$((h4 / 2))
xdotool mousemove --window "$form4" $cx $cy mousedown 1
sleep 0.2
xdotool mouseup 1
settle "$E2E_TMP/click.png"
differs_from_before "$E2E_TMP/click.png" && fail "a click over the drawing changed it"

step "a drag of 40 pixels to the right turns the plot live"
xdotool mousemove --window "$form4" $cx $cy mousedown 1
for dx in 8 16 24 32 40; do
    xdotool mousemove --window "$form4" $((cx + dx)) $cy
    sleep 0.05
done
end=$(($(date +%s) + 20))
while :; do
    shot "$E2E_TMP/dragging.png"
    differs_from_before "$E2E_TMP/dragging.png" && break
    [ "$(date +%s)" -ge "$end" ] && fail "the drawing did not change during the drag"
    sleep 0.2
done
[ "$(count_colour "$E2E_TMP/dragging.png" "$x4" "$y4" "$w4" "$h4" '#000080')" -gt 100 ] \
    || fail "the turned plot is not drawn during the drag"
xdotool mouseup 1
settle "$E2E_TMP/after.png"
differs_from_before "$E2E_TMP/after.png" || fail "the drawing went back on release"

# entry_text <x> <y>: the text of the parameter window's entry there.
entry_text() {
    printf '' | xclip -selection clipboard
    click "$form3" "$1" "$2"
    xdotool key ctrl+a ctrl+c
    wait_until 20 sh -c 'xclip -selection clipboard -o | grep -q .' || fail "nothing copied from the entry"
    xclip -selection clipboard -o
}

step "RIPRENDI: the parameter window's entries show alfa 55 and beta 45"
click "$form4" $FORM4_RIPRENDI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "RIPRENDI did not bring back Form3"
alfa=$(entry_text $FORM3_ALFA)
beta=$(entry_text $FORM3_BETA)
[ "$alfa" = "55" ] || fail "alfa shows '$alfa', not 55"
[ "$beta" = "45" ] || fail "beta shows '$beta', not 45"

step "ESCI ends the program"
click "$form3" $FORM3_ESCI
expect_clean_exit "the program did not end"
echo "e2e: all steps passed"
