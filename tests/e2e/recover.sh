#!/bin/sh
# End to end: a lesson is never lost. The program started with a lesson
# file, one more plot made, then killed with SIGKILL in the middle of the
# lesson; started again with --riapri, after the calibration the plot window
# shows the same plots with the same legend, pixel for pixel.
#   recover.sh <program> <lesson>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1
lesson=$2

start_display
# In the walk's own state folder (start_display).
kept="$XDG_STATE_HOME/cono-assonometria/ultima.cono"

# calibrate: the start window's AVANTI, the ratio 0,55, "OK - continua";
# sets form4 and its client area x4 y4 w4 h4.
calibrate() {
    form1=$(wait_window Form1)
    click "$form1" $FORM1_AVANTI
    form2=$(wait_window Form2)
    wait_maximised "$form2"
    click "$form2" $FORM2_SCROLL_RIGHT
    set -- $(geometry "$form2")
    cx=$(awk -v x="$1" -v w="$3" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
    inner=$(awk -v y="$2" -v h="$4" 'BEGIN { printf "%d", y + h / 2 - 36367.36328125 / (0.55 * 146367.359375) * h }')
    wait_for_rows "$E2E_TMP/calibration.png" $((cx - 3)) $((inner - 3)) 7 7 '#800000' >/dev/null \
        || fail "no flatter circle after the scroll click"
    click "$form2" $FORM2_OK
    form4=$(wait_window Form4)
    wait_maximised "$form4"
    set -- $(geometry "$form4")
    x4=$1 y4=$2 w4=$3 h4=$4
}

# drawing <png> <out>: the plot window's client area with its buttons
# blacked out (which has the focus differs), as an image.
drawing() {
    convert "$1" -crop "${w4}x${h4}+$x4+$y4" +repage -fill black -draw "$FORM4_BUTTONS" "$2"
}

# plots_kept: how many plots the kept lesson holds.
plots_kept() {
    grep -c '"figura"' "$kept" 2>/dev/null || echo 0
}

step "a lesson opened, then one more plot through RIPRENDI and AVANTI"
env QT_QPA_PLATFORM=xcb LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 "$program" "$lesson" >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS="$PROGRAM_PID $E2E_PIDS"
calibrate
wait_until 20 sh -c "[ \"\$(grep -c '\"figura\"' '$kept' 2>/dev/null)\" = 3 ]" \
    || fail "the opened lesson was not kept in $kept"
click "$form4" $FORM4_RIPRENDI
form3=$(wait_window Form3)
wait_maximised "$form3"
click "$form3" $FORM3_AVANTI
wait_until 20 sh -c "[ \"\$(grep -c '\"figura\"' '$kept' 2>/dev/null)\" = 4 ]" \
    || fail "the fourth plot was not kept ($(plots_kept) plots in $kept)"
settled_fingerprint "$E2E_TMP/before.png" "$form4" 0 0 "$w4" "$h4" >/dev/null
drawing "$E2E_TMP/before.png" "$E2E_TMP/before-area.png"
# The fourth plot's colour is on the screen.
[ "$(count_colour "$E2E_TMP/before.png" "$x4" "$y4" "$w4" "$h4" '#800000')" -gt 0 ] \
    || fail "no fourth plot on the screen"

step "SIGKILL in the middle of the lesson"
kill -9 "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Form4\$' | grep -q ." || fail "the plot window stayed"

step "--riapri: after the calibration, the same plots and legend"
env QT_QPA_PLATFORM=xcb LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 "$program" --riapri >"$E2E_TMP/program2.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS="$PROGRAM_PID $E2E_PIDS"
calibrate
[ -z "$(window_id Form3)" ] || fail "the parameter window showed"
end=$(($(date +%s) + 20))
while :; do
    settled_fingerprint "$E2E_TMP/after.png" "$form4" 0 0 "$w4" "$h4" >/dev/null
    drawing "$E2E_TMP/after.png" "$E2E_TMP/after-area.png"
    diff=$(compare -metric AE "$E2E_TMP/before-area.png" "$E2E_TMP/after-area.png" null: 2>&1 || true)
    [ "$diff" = "0" ] && break
    [ "$(date +%s)" -ge "$end" ] && fail "the reopened lesson differs from the killed one in $diff pixels"
    sleep 0.2
done
[ -z "${E2E_SHOTS:-}" ] || cp "$E2E_TMP/after.png" "$E2E_SHOTS/recover-reopened.png"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "ESCI did not end the program"
echo "e2e: passed"
