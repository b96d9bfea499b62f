#!/bin/sh
# End to end: the real program on a private X server with openbox, driven by
# clicks the way a user walks through it, checked on screenshots.
#   walk.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

start_display
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8

step "the start window opens at its normal size"
form1=$(wait_window Form1)
set -- $(geometry "$form1")
[ "$3" -eq 778 ] && [ "$4" -eq 571 ] || fail "Form1 client area is $3x$4, not 778x571"

step "AVANTI opens the calibration window maximised"
click "$form1" $FORM1_AVANTI
form2=$(wait_window Form2)
wait_maximised "$form2"
set -- $(geometry "$form2")
x2=$1 y2=$2 w2=$3 h2=$4

step "the red test circle spans 97.4% of the client height"
cx=$(awk -v x="$x2" -v w="$w2" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
rows=$(wait_for_rows "$E2E_TMP/calibration.png" $((cx - 3)) "$y2" 7 "$h2" '#800000') \
    || fail "no test circle on the calibration window"
check_circle_extent "$rows" "$h2"
[ "$(pixel "$E2E_TMP/calibration.png" "$cx" $((y2 + h2 / 4)))" = "#000000" ] \
    || [ "$(pixel "$E2E_TMP/calibration.png" $((cx - 1)) $((y2 + h2 / 4)))" = "#000000" ] \
    || fail "no black vertical axis at x $cx"

step "OK - continua before the bar has moved: the message box, closed by OK"
click "$form2" $FORM2_OK
box=$(wait_window "Cono in assonometria")
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -q ." \
    || fail "the message box did not close"
[ -z "$(window_id Form3)" ] || fail "Form3 opened although the bar had not moved"

step "one click on the right arrow: a flatter circle inside the first"
click "$form2" $FORM2_SCROLL_RIGHT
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
# A click is a press and a release. When they reach the program more than
# half a second apart (the machine is busy), the press counts as held and
# the arrow repeats its step: the bar goes on past 0.55, each step drawing a
# flatter circle. The plot follows the ratio the bar stops at, so that is
# the one its dots are looked for at.
incr=$(calibration_ratio "$E2E_TMP/calibration-settled.png" "$form2" "$cx")
[ "$incr" = "0.55" ] || echo "e2e:     the press on the arrow was held: the bar went on to $incr"

step "OK - continua goes on to the parameter window"
click "$form2" $FORM2_OK
form3=$(wait_window Form3)
wait_maximised "$form3"

# user_point <x> <dy> <client x> <client y> <width> <height> <user height>:
# the screen pixel of a plot point dy user units below the origin's image,
# which stands at half the user height; the user scale is 200 units across.
user_point() {
    awk -v ux="$1" -v dy="$2" -v x="$3" -v y="$4" -v w="$5" -v h="$6" -v uh="$7" \
        'BEGIN { printf "%d %d", x + ux / 200 * w, y + (uh / 2 + dy) / uh * h }'
}

# has_colour_near <png> <x> <y> <#RRGGBB>: the colour within 2 pixels.
has_colour_near() {
    [ "$(count_colour "$1" $(($2 - 2)) $(($3 - 2)) 5 5 "$4")" -gt 0 ]
}

# wait_plot <png> <x> <y> <#RRGGBB>: screenshots until the colour shows there.
wait_plot() {
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        has_colour_near "$@" && return 0
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.2
    done
}

step "q not a number: the message box, then the box is empty and red"
click "$form3" $FORM3_Q
xdotool key ctrl+a
xdotool type --delay 20 abc
click "$form3" $FORM3_AVANTI
box=$(wait_window "Cono in assonometria")
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -q ." \
    || fail "the message box did not close"
set -- $(geometry "$form3")
x3=$1 y3=$2
end=$(($(date +%s) + 20))
while :; do
    shot "$E2E_TMP/parameters-red.png"
    [ "$(pixel "$E2E_TMP/parameters-red.png" $((x3 + 700)) $((y3 + 104)))" = "#FF0000" ] && break
    [ "$(date +%s)" -ge "$end" ] && fail "Text1 is not red after the failed read"
    sleep 0.2
done
[ -z "$(window_id Form4)" ] || fail "the plot window opened after a failed read"

step "q back to 30, Ellisse, AVANTI: the plot window shows the ellipse's cone"
click "$form3" $FORM3_Q
xdotool key ctrl+a
xdotool type --delay 20 30
click "$form3" $FORM3_ELLISSE
click "$form3" $FORM3_AVANTI
form4=$(wait_window Form4)
wait_maximised "$form4"
set -- $(geometry "$form4")
x4=$1 y4=$2 w4=$3 h4=$4
# The plot's user height is Incr times its 200 units across (110 at 0.55).
uh=$(awk -v i="$incr" 'BEGIN { printf "%.6f", 200 * i }')
set -- $(user_point 88.79 21.21 "$x4" "$y4" "$w4" "$h4" "$uh")
wait_plot "$E2E_TMP/ellipse.png" "$1" "$2" '#000000' || fail "no black base dot at ellipse I=0 J=0 ($1, $2)"
set -- $(user_point 120.61 10.61 "$x4" "$y4" "$w4" "$h4" "$uh")
has_colour_near "$E2E_TMP/ellipse.png" "$1" "$2" '#000000' || fail "no black base dot at ellipse I=0 J=90"
set -- $(user_point 107.16 -23.14 "$x4" "$y4" "$w4" "$h4" "$uh")
navy_x=$1 navy_y=$2
has_colour_near "$E2E_TMP/ellipse.png" "$1" "$2" '#000080' || fail "no navy dot at ellipse I=60 J=0"

step "RIPRENDI, Iperbole, AVANTI: the hyperbola overlays the ellipse in green"
click "$form4" $FORM4_RIPRENDI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "RIPRENDI did not bring back Form3"
click "$form3" $FORM3_IPERBOLE
click "$form3" $FORM3_AVANTI
set -- $(user_point 90.61 40.61 "$x4" "$y4" "$w4" "$h4" "$uh")
wait_plot "$E2E_TMP/overlay.png" "$1" "$2" '#000000' || fail "no black base dot at hyperbola I=0 J=45"
[ "$(count_colour "$E2E_TMP/overlay.png" "$x4" "$y4" "$w4" "$h4" '#008000')" -gt 100 ] \
    || fail "no green dots of the second plot"
has_colour_near "$E2E_TMP/overlay.png" "$navy_x" "$navy_y" '#000080' || fail "the first plot was lost"

step "Cancella e riprendi, AVANTI: only the new plot, in the third colour"
click "$form4" $FORM4_CANCELLA
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "Cancella e riprendi did not bring back Form3"
click "$form3" $FORM3_AVANTI
end=$(($(date +%s) + 20))
while :; do
    shot "$E2E_TMP/cleared.png"
    [ "$(count_colour "$E2E_TMP/cleared.png" "$x4" "$y4" "$w4" "$h4" '#008080')" -gt 100 ] && break
    [ "$(date +%s)" -ge "$end" ] && fail "no teal dots after clearing"
    sleep 0.2
done
[ "$(count_colour "$E2E_TMP/cleared.png" "$x4" "$y4" "$w4" "$h4" '#000080')" -eq 0 ] || fail "navy dots survived the clear"
[ "$(count_colour "$E2E_TMP/cleared.png" "$x4" "$y4" "$w4" "$h4" '#008000')" -eq 0 ] || fail "green dots survived the clear"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "the program did not end"

echo "e2e: all steps passed"
