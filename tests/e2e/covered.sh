#!/bin/sh
# End to end: a window the program has moved on from gives back the shared
# memory its pixels were kept in while a window in front covers it whole.
# Brought forward, the start window shows exactly what it showed before; the
# calibration window shows its controls, its drawing erased where it was
# hidden, until its activation draws again.
#   covered.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

# The shared memory segments the program's windows are drawn into, as many
# as the windows that keep one: the X server hands them out as memfd
# segments, or SysV ones where it cannot.
stores() {
    grep -cE '/memfd:xorg|/SYSV' "/proc/$PROGRAM_PID/maps" || true
}

has_stores() {
    [ "$(stores)" -eq "$1" ]
}

# client_shot <png> <window> <out>: the window's client area cut from the
# screenshot.
client_shot() {
    set -- "$1" "$3" $(geometry "$2")
    convert "$1" -crop "$5x$6+$3+$4" +repage -alpha off "$2"
}

# same_pixels <a> <b>: no pixel differs.
same_pixels() {
    diff=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    echo "e2e:     $diff pixels differ"
    [ "$diff" = "0" ]
}

# pixels_of <png> <colour>: how many pixels have the colour; pixels_besides
# <png> <colour>: how many have another.
pixels_of() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
pixels_besides() {
    convert "$1" -alpha off -fill white +opaque "$2" -fill black -opaque "$2" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# drawing <name>: the part of $E2E_TMP/<name>.png right of the controls, as
# $E2E_TMP/<name>-drawing.png (the controls' focus shows only in the active
# window).
drawing() {
    convert "$E2E_TMP/$1.png" -crop +640+0 +repage "$E2E_TMP/$1-drawing.png"
}

# photograph <window> <name>: the window's client area once it settles, as
# $E2E_TMP/<name>.png.
photograph() {
    set -- "$1" "$2" $(geometry "$1")
    settled_fingerprint "$E2E_TMP/$2-screen.png" "$1" 0 0 "$5" "$6" >/dev/null
    client_shot "$E2E_TMP/$2-screen.png" "$1" "$E2E_TMP/$2.png"
}

# activate <window>: the window manager makes it the active window.
activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    wait_until 20 sh -c "xdotool getactivewindow | grep -qx $1" || fail "window $1 did not become active"
}

start_display
start_program "$program" LC_ALL=C LANG=C

step "the start window, photographed"
form1=$(wait_window Form1)
activate "$form1"
# The pointer where it lights up no control.
xdotool mousemove 1900 1060
photograph "$form1" form1-start
wait_until 20 has_stores 1 || fail "the start window keeps $(stores) segments, not 1"

step "AVANTI: the calibration window covers the start window, which gives its segment back"
click "$form1" $FORM1_AVANTI
form2=$(wait_window Form2)
wait_maximised "$form2"
set -- $(geometry "$form2")
cx=$(awk -v x="$1" -v w="$3" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
wait_for_rows "$E2E_TMP/calibration.png" $((cx - 3)) "$2" 7 "$4" '#800000' >/dev/null \
    || fail "no test circle on the calibration window"
wait_until 20 has_stores 1 || fail "$(stores) segments with the calibration window in front, not 1"
xdotool mousemove 1900 1060
photograph "$form2" form2-first
drawing form2-first

step "OK - continua: the parameter window covers both, and they give their segments back"
click "$form2" $FORM2_SCROLL_RIGHT
set -- $(geometry "$form2")
inner=$(awk -v y="$2" -v h="$4" 'BEGIN { printf "%d", y + h / 2 - 36367.36328125 / (0.55 * 146367.359375) * h }')
wait_for_rows "$E2E_TMP/calibration-settled.png" $((cx - 3)) $((inner - 3)) 7 7 '#800000' >/dev/null \
    || fail "no flatter circle after the scroll click"
xdotool mousemove 1900 1060
photograph "$form2" form2-before
click "$form2" $FORM2_OK
form3=$(wait_window Form3)
wait_maximised "$form3"
wait_until 20 has_stores 1 || fail "$(stores) segments with the parameter window in front, not 1"

step "raised over it, not made active, the calibration window comes back, its drawing erased"
xdotool mousemove 1900 1060 windowraise "$form2"
photograph "$form2" form2-raised
drawing form2-before
drawing form2-raised
background=$(convert "$E2E_TMP/form2-before-drawing.png" -format '%[pixel:p{0,0}]' info:)
before=$(pixels_of "$E2E_TMP/form2-before-drawing.png" '#800000')
drawn=$(pixels_besides "$E2E_TMP/form2-raised-drawing.png" "$background")
echo "e2e:     $before test-circle pixels before it was covered, $drawn drawn pixels after"
[ "$before" -gt 0 ] || fail "no test circle on the calibration window before it was covered"
[ "$drawn" -eq 0 ] || fail "the calibration window raised still shows its drawing"
has_stores 2 || fail "$(stores) segments with the calibration window shown again, not 2"

step "the parameter window made active covers both again, and they give their segments back"
activate "$form1"
activate "$form3"
wait_until 20 has_stores 1 || fail "$(stores) segments with the parameter window in front again, not 1"

step "raised again, the calibration window shows what it showed, no drawing"
xdotool mousemove 1900 1060 windowraise "$form2"
photograph "$form2" form2-raised-again
same_pixels "$E2E_TMP/form2-raised.png" "$E2E_TMP/form2-raised-again.png" \
    || fail "the calibration window raised shows other pixels than before it was covered"

step "made active, its activation draws the start ratio's circle again; photographed"
activate "$form2"
xdotool mousemove 1900 1060
photograph "$form2" form2-active
drawing form2-active
same_pixels "$E2E_TMP/form2-first-drawing.png" "$E2E_TMP/form2-active-drawing.png" \
    || fail "the calibration window made active shows another drawing than its first activation's"

step "the parameter window in front again: the calibration window gives its segment back again"
activate "$form3"
wait_until 20 has_stores 1 || fail "$(stores) segments with the parameter window in front again, not 1"

step "the calibration window made active again shows what it showed"
activate "$form2"
xdotool mousemove 1900 1060
photograph "$form2" form2-back
same_pixels "$E2E_TMP/form2-active.png" "$E2E_TMP/form2-back.png" \
    || fail "the calibration window shows other pixels than before it was covered again"

step "the parameter window in front; the start window raised shows what it showed at the start"
activate "$form3"
wait_until 20 has_stores 1 || fail "$(stores) segments with the parameter window in front, not 1"
xdotool mousemove 1900 1060 windowraise "$form1"
photograph "$form1" form1-raised
same_pixels "$E2E_TMP/form1-start.png" "$E2E_TMP/form1-raised.png" \
    || fail "the start window raised shows other pixels than at the start"

step "on to the plot window: the parameter window keeps its segment"
activate "$form3"
click "$form3" $FORM3_ELLISSE
click "$form3" $FORM3_AVANTI
form4=$(wait_window Form4)
wait_maximised "$form4"
wait_until 20 has_stores 2 || fail "$(stores) segments with the plot window in front, not 2 (parameters and plot)"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "the program did not end"

echo "e2e: all steps passed"
