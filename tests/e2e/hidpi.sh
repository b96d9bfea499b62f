#!/bin/sh
# End to end: the real program on a 3840x2160 screen at two device pixels to
# a logical pixel (QT_SCALE_FACTOR=2). The windows keep their layout in
# logical pixels, twice as many device pixels each way, and the calibration
# circle is drawn at device resolution: dots placed on single device pixels,
# in pure palette colours, not a low-resolution picture blown up.
#   hidpi.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

start_display 3840x2160
start_program "$program" QT_SCALE_FACTOR=2 LC_ALL=C LANG=C

step "the start window opens at twice its size in device pixels"
form1=$(wait_window Form1)
set -- $(geometry "$form1")
[ "$3" -eq 1556 ] && [ "$4" -eq 1142 ] || fail "Form1 client area is $3x$4, not 1556x1142"

step "AVANTI (at twice its place) opens the calibration window maximised"
click "$form1" $(twice $FORM1_AVANTI)
form2=$(wait_window Form2)
wait_maximised "$form2"
set -- $(geometry "$form2")
x2=$1 y2=$2 w2=$3 h2=$4

step "the test circle spans 97.4% of the client height"
cx=$(awk -v x="$x2" -v w="$w2" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
rows=$(wait_for_rows "$E2E_TMP/calibration.png" $((cx - 6)) "$y2" 13 "$h2" '#800000') \
    || fail "no test circle on the calibration window"
check_circle_extent "$rows" "$h2"

step "the drawing has only the palette's pure colours"
# Right of the controls and the heading the client shows the background, the black axes and
# the circle, with no blended pixels between them.
left=$((x2 + 1400))
colours=$(convert "$E2E_TMP/calibration.png" -crop "$((w2 - 1400))x$h2+$left+$y2" +repage -alpha off \
    -unique-colors txt:- | grep -c '^[0-9]')
echo "e2e:     $colours colours right of the controls"
[ "$colours" -eq 3 ] || fail "$colours colours in the drawing, not background, black and the circle's"

step "the circle's dots stand on single device pixels, not on a 2x2 grid"
# A picture drawn at one pixel to the logical pixel and blown up is made of
# 2x2 blocks of one colour, aligned on the client's even rows and columns;
# taking every other pixel and doubling it back gives the same picture.
convert "$E2E_TMP/calibration.png" -crop "$((w2 - 1400))x$((h2 / 2 * 2))+$left+$y2" +repage -alpha off \
    "$E2E_TMP/drawing.png"
convert "$E2E_TMP/drawing.png" -sample 50% -sample 200% "$E2E_TMP/blocks.png"
unblocked=$(compare -metric AE "$E2E_TMP/drawing.png" "$E2E_TMP/blocks.png" null: 2>&1 || true)
echo "e2e:     $unblocked pixels differ from the drawing made of 2x2 blocks"
[ "$unblocked" -gt 1000 ] || fail "the drawing is made of 2x2 blocks ($unblocked pixels differ)"

step "ESCI (at twice its place) ends the program"
click "$form2" $(twice $FORM2_ESCI)
expect_clean_exit "the program did not end"

echo "e2e: all steps passed"
