#!/bin/sh
# End to end: the program started with a lesson file, as a double click on
# it starts it. The start window and the calibration come as always; after
# "OK - continua" the plot window shows the lesson's three plots; Ctrl+Z
# takes back the opening, one step, and Ctrl+Y brings the plots again; the
# context menu names the step.
#   lesson.sh <program> <lesson>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1
lesson=$2

start_display
env QT_QPA_PLATFORM=xcb LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 "$program" "$lesson" >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS="$PROGRAM_PID $E2E_PIDS"

step "the start window, then the calibration, as without a lesson"
form1=$(wait_window Form1)
[ -z "$(window_id Form4)" ] || fail "the plot window opened before the calibration"
click "$form1" $FORM1_AVANTI
form2=$(wait_window Form2)
wait_maximised "$form2"
click "$form2" $FORM2_SCROLL_RIGHT
# The flatter circle of the ratio 0,55 is drawn.
set -- $(geometry "$form2")
cx=$(awk -v x="$1" -v w="$3" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
inner=$(awk -v y="$2" -v h="$4" 'BEGIN { printf "%d", y + h / 2 - 36367.36328125 / (0.55 * 146367.359375) * h }')
wait_for_rows "$E2E_TMP/calibration.png" $((cx - 3)) $((inner - 3)) 7 7 '#800000' >/dev/null \
    || fail "no flatter circle after the scroll click"

step "OK - continua: the plot window with the lesson's three colours"
click "$form2" $FORM2_OK
form4=$(wait_window Form4)
wait_maximised "$form4"
set -- $(geometry "$form4")
x4=$1 y4=$2 w4=$3 h4=$4
# colours <png>: how many pixels of the palette's colours 1, 2 and 3.
colours() {
    for c in '#000080' '#008000' '#008080'; do
        printf '%s ' "$(count_colour "$1" "$x4" "$y4" "$w4" "$h4" "$c")"
    done
}
# wait_colours <png> <test>: screenshots until the counts pass the test.
wait_colours() {
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        set -- "$1" "$2" $(colours "$1")
        sh -c "$2" -- "$3" "$4" "$5" && return 0
        [ "$(date +%s)" -ge "$end" ] && fail "the colours are $3 $4 $5 on $1"
        sleep 0.2
    done
}
wait_colours "$E2E_TMP/lesson.png" '[ "$1" -gt 0 ] && [ "$2" -gt 0 ] && [ "$3" -gt 0 ]'
[ -z "$(window_id Form3)" ] || fail "the parameter window showed"

step "Ctrl+Z: the opening undone, the surface clear"
xdotool key --window "$form4" ctrl+z 2>/dev/null || xdotool key ctrl+z
wait_colours "$E2E_TMP/undone.png" '[ "$1" -eq 0 ] && [ "$2" -eq 0 ] && [ "$3" -eq 0 ]'

step "the context menu names the step to redo; Ctrl+Y redoes it"
shot "$E2E_TMP/no-menu.png"
mx=$((x4 + w4 / 2)) my=$((y4 + h4 / 2))
xdotool mousemove --window "$form4" $((w4 / 2)) $((h4 / 2)) click 3
wait_differs "$E2E_TMP/menu.png" "$mx" "$my" 200 120 "$E2E_TMP/no-menu.png" || fail "no menu after the right click"
# Once it is drawn whole.
settled_fingerprint "$E2E_TMP/menu.png" "$form4" $((w4 / 2)) $((h4 / 2)) 200 120 >/dev/null
[ -z "${E2E_SHOTS:-}" ] || cp "$E2E_TMP/menu.png" "$E2E_SHOTS/lesson-menu.png"
xdotool key Escape
wait_agrees "$E2E_TMP/menu-gone.png" "$mx" "$my" 200 120 "$E2E_TMP/no-menu.png" || fail "the menu stayed after Escape"
xdotool key --window "$form4" ctrl+y 2>/dev/null || xdotool key ctrl+y
wait_colours "$E2E_TMP/redone.png" '[ "$1" -gt 0 ] && [ "$2" -gt 0 ] && [ "$3" -gt 0 ]'
cmp -s "$E2E_TMP/lesson.png" "$E2E_TMP/redone.png" || {
    a=$(convert "$E2E_TMP/lesson.png" -crop "${w4}x${h4}+$x4+$y4" +repage rgb:- | md5sum)
    b=$(convert "$E2E_TMP/redone.png" -crop "${w4}x${h4}+$x4+$y4" +repage rgb:- | md5sum)
    [ "$a" = "$b" ] || fail "the redone drawing differs from the lesson as first shown"
}
[ -z "${E2E_SHOTS:-}" ] || cp "$E2E_TMP/redone.png" "$E2E_SHOTS/lesson-redone.png"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "ESCI did not end the program"
echo "e2e: passed"
