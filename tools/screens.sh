#!/bin/sh
# Photographs the program's windows along one fixed walk, on a private X
# server with openbox, for comparing what a change does to the screen:
#   tools/screens.sh <program> <folder> [WIDTHxHEIGHT]
# writes <folder>/01-form1.png ... one picture a step, each taken once the
# screen has settled. Two runs of an unchanged program give the same files
# pixel for pixel; tools/compare-screens.sh compares two folders.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/e2e-lib.sh"
program=$1
out=$2
size=${3:-1920x1080}
mkdir -p "$out"

# settled <name>: a screenshot once two in a row agree. A text box's caret
# blinks, so the window with the focus in a text box is taken with the caret
# hidden (the focus is moved to a button first, see below).
settled() {
    last=""
    end=$(($(date +%s) + 20))
    while :; do
        import -window root "$E2E_TMP/now.png"
        now=$(convert "$E2E_TMP/now.png" rgb:- | md5sum)
        if [ "$now" = "$last" ]; then
            cp "$E2E_TMP/now.png" "$out/$1.png"
            echo "screens: $1"
            return 0
        fi
        [ "$(date +%s)" -ge "$end" ] && fail "the screen did not settle for $1"
        last=$now
        sleep 0.4
    done
}

start_display "$size"
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8

form1=$(wait_window Form1)
settled 01-form1
click "$form1" $FORM1_AVANTI
form2=$(wait_window Form2)
wait_maximised "$form2"
settled 02-form2
click "$form2" $FORM2_OK
box=$(wait_window "Cono in assonometria")
settled 03-messagebox
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -q ." \
    || fail "the message box did not close"
click "$form2" $FORM2_SCROLL_RIGHT
settled 04-form2-scrolled
click "$form2" $FORM2_OK
form3=$(wait_window Form3)
wait_maximised "$form3"
# The caret blinks in Text1: the focus goes to the help note first.
click "$form3" $FORM3_NOTE
settled 05-form3
click "$form3" $FORM3_ELLISSE
click "$form3" $FORM3_NOTE
settled 06-form3-ellipse
click "$form3" $FORM3_AVANTI
form4=$(wait_window Form4)
wait_maximised "$form4"
settled 07-form4-ellipse
click "$form4" $FORM4_RIPRENDI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "RIPRENDI did not bring back Form3"
click "$form3" $FORM3_IPERBOLE
click "$form3" $FORM3_AVANTI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "AVANTI did not bring back Form4"
settled 08-form4-overlay
click "$form4" $FORM4_CANCELLA
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "Cancella e riprendi did not bring back Form3"
click "$form3" $FORM3_PARABOLA
click "$form3" $FORM3_NOTE
settled 09-form3-parabola
click "$form3" $FORM3_AVANTI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "AVANTI did not bring back Form4"
settled 10-form4-parabola
click "$form4" $FORM4_ESCI
expect_clean_exit "the program did not end"
