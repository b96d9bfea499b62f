#!/bin/sh
# End to end: the real program on a private X server with openbox, driven by
# clicks the way a user walks through it, checked on screenshots.
#   walk.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

# wait_for_rows <png> <x> <y> <w> <h> <colour>: takes screenshots until the
# colour shows in the rectangle; prints its rows.
wait_for_rows() {
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        rows=$(rows_with_colour "$@")
        [ -n "$rows" ] && { echo "$rows"; return 0; }
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.2
    done
}

start_display
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8

step "the start window opens at its normal size"
form1=$(wait_window Form1)
set -- $(geometry "$form1")
[ "$3" -eq 778 ] && [ "$4" -eq 571 ] || fail "Form1 client area is $3x$4, not 778x571"

step "AVANTI opens the calibration window maximised"
click "$form1" 394 548
form2=$(wait_window Form2)
wait_maximised "$form2"
set -- $(geometry "$form2")
x2=$1 y2=$2 w2=$3 h2=$4

step "the red test circle spans 97.4% of the client height"
cx=$(awk -v x="$x2" -v w="$w2" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
rows=$(wait_for_rows "$E2E_TMP/calibration.png" $((cx - 3)) "$y2" 7 "$h2" '#800000') \
    || fail "no test circle on the calibration window"
top=$(echo "$rows" | head -n 1)
bottom=$(echo "$rows" | tail -n 1)
extent=$(awk -v t="$top" -v b="$bottom" -v h="$h2" 'BEGIN { printf "%.4f", (b - t + 1) / h }')
echo "e2e:     circle from row $top to $bottom of a client $h2 high: $extent"
near "$extent" 0.974 0.006 || fail "circle spans $extent of the height, not 0.974"
[ "$(pixel "$E2E_TMP/calibration.png" "$cx" $((y2 + h2 / 4)))" = "#000000" ] \
    || [ "$(pixel "$E2E_TMP/calibration.png" $((cx - 1)) $((y2 + h2 / 4)))" = "#000000" ] \
    || fail "no black vertical axis at x $cx"

step "OK - continua before the bar has moved: the message box, closed by OK"
click "$form2" 260 212
box=$(wait_window "Cono in assonometria")
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -q ." \
    || fail "the message box did not close"
[ -z "$(window_id Form3)" ] || fail "Form3 opened although the bar had not moved"

step "one click on the right arrow: a flatter circle inside the first"
click "$form2" 417 80
inner=$(awk -v y="$y2" -v h="$h2" 'BEGIN { printf "%d", y + h / 2 - 36367.36328125 / (0.55 * 146367.359375) * h }')
end=$(($(date +%s) + 20))
while :; do
    shot "$E2E_TMP/calibration-055.png"
    rows=$(rows_with_colour "$E2E_TMP/calibration-055.png" $((cx - 3)) $((inner - 3)) 7 7 '#800000')
    [ -n "$rows" ] && break
    [ "$(date +%s)" -ge "$end" ] && fail "no flatter circle near row $inner after the scroll click"
    sleep 0.2
done
rows=$(rows_with_colour "$E2E_TMP/calibration-055.png" $((cx - 3)) "$top" 7 3 '#800000')
[ -n "$rows" ] || fail "the first circle was erased by a move to the right"

step "OK - continua goes on to the parameter window"
click "$form2" 260 212
form3=$(wait_window Form3)
wait_maximised "$form3"

step "ESCI ends the program"
click "$form3" 472 328
wait_until 20 sh -c "! kill -0 $PROGRAM_PID" || fail "the program did not end"
status=0
wait "$PROGRAM_PID" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

echo "e2e: all steps passed"
