#!/bin/sh
# End to end: the window manager's close (Alt+F4) and minimise on the real
# program. A closed window hides and comes back as it was; a minimised one
# comes back drawn; closing the last window ends the program with status 0.
#   close.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

visible() {
    [ -n "$(window_id "$1")" ]
}

alive() {
    kill -0 "$PROGRAM_PID" 2>/dev/null
}

# close_active <window>: brings the window to the front and closes it the
# way a user does, with the window manager's Alt+F4. A window that has only
# just appeared may take the key before it is ready for the window
# manager's close; the user then presses Alt+F4 again, and so does this.
close_active() {
    for attempt in 1 2 3 4; do
        xdotool windowactivate --sync "$1" 2>/dev/null || true
        wait_until 20 sh -c "xdotool getactivewindow | grep -qx $1" || fail "window $1 did not become active"
        xdotool key --clearmodifiers alt+F4
        wait_until 5 sh -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable" && return 0
        echo "e2e:     window $1 still shown after Alt+F4 (attempt $attempt)"
    done
    return 0
}

wm_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $NF}'
}

# red_pixels <window>: how many pixels of the calibration circle's colour
# the window's client area shows.
red_pixels() {
    shot "$E2E_TMP/red.png"
    set -- $(geometry "$1")
    count_colour "$E2E_TMP/red.png" "$1" "$2" "$3" "$4" '#800000'
}

circle_shown() {
    [ "$(red_pixels "$1")" -gt 1000 ]
}

# settled_bar <name>: a fingerprint of the calibration window's scroll bar
# (FORM2_SCROLL in its client area).
settled_bar() {
    settled_fingerprint "$E2E_TMP/bar-$1.png" "$(window_id Form2)" $FORM2_SCROLL
}

start_display
start_program "$program" LC_ALL=C LANG=C

step "AVANTI opens the calibration window with its test circle"
form1=$(wait_window Form1)
click "$form1" $FORM1_AVANTI
form2=$(wait_window Form2)
wait_maximised "$form2"
wait_until 20 circle_shown "$form2" || fail "no test circle on the calibration window"
xdotool mousemove --window "$form2" $FORM2_CLEAR
initial=$(settled_bar initial)

step "minimised, the calibration window is iconic and the program goes on"
xdotool windowminimize --sync "$form2"
wait_until 20 sh -c "xprop -id $form2 WM_STATE | grep -q Iconic" || fail "Form2 is $(wm_state "$form2"), not Iconic"
alive || fail "the program ended when a window was minimised"
visible Form1 || fail "the start window went with the minimised one"

step "restored, it is drawn again"
xdotool windowactivate --sync "$form2" 2>/dev/null || true
wait_until 20 sh -c "xprop -id $form2 WM_STATE | grep -q Normal" || fail "Form2 did not come back"
wait_until 20 circle_shown "$form2" || fail "the restored calibration window shows no test circle"

step "Alt+F4 on the message box closes it like OK"
click "$form2" $FORM2_OK
box=$(wait_window "Cono in assonometria")
close_active "$box"
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -q ." \
    || fail "the message box did not close"
alive || fail "the program ended with the message box"
visible Form3 && fail "the parameter window opened"

step "Alt+F4 on the calibration window hides it; the start window and the program stay"
click "$form2" $FORM2_SCROLL_RIGHT
xdotool mousemove --window "$form2" $FORM2_CLEAR
end=$(($(date +%s) + 20))
while moved=$(settled_bar moved); [ "$moved" = "$initial" ]; do
    [ "$(date +%s)" -ge "$end" ] && fail "the scroll bar did not move"
    sleep 0.2
done
close_active "$form2"
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Form2\$' | grep -q ." || fail "Form2 did not close"
alive || fail "the program ended although the start window is open"
visible Form1 || fail "the start window closed too"

step "AVANTI brings the calibration window back with its scroll bar where it was"
click "$form1" $FORM1_AVANTI
form2=$(wait_window Form2)
wait_maximised "$form2"
xdotool mousemove --window "$form2" $FORM2_CLEAR
wait_until 20 circle_shown "$form2" || fail "no test circle on the calibration window shown again"
[ "$(settled_bar back)" = "$moved" ] || fail "the scroll bar did not keep its position"

step "on to the plot: four windows open"
click "$form2" $FORM2_SCROLL_RIGHT
click "$form2" $FORM2_OK
form3=$(wait_window Form3)
wait_maximised "$form3"
click "$form3" $FORM3_ELLISSE
click "$form3" $FORM3_AVANTI
form4=$(wait_window Form4)
wait_maximised "$form4"

step "Alt+F4 closes the plot, parameter and calibration windows one by one"
for name in Form4 Form3 Form2; do
    wid=$(window_id "$name")
    close_active "$wid"
    wait_until 20 sh -c "! xdotool search --onlyvisible --name '^$name\$' | grep -q ." || fail "$name did not close"
    alive || fail "the program ended when $name closed, with the start window still open"
done

step "Alt+F4 on the last window ends the program with status 0"
close_active "$form1"
start_s=$(date +%s)
expect_clean_exit "the program is still running after its last window closed"
echo "e2e:     ended within $(($(date +%s) - start_s)) s of the last close"
[ -z "$(xdotool search --name '^Form[1-4]$' 2>/dev/null)" ] || fail "windows of the program are left on the screen"

echo "e2e: all steps passed"
