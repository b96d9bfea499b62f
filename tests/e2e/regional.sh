#!/bin/sh
# End to end: the real program under four regional settings, given the way a
# desktop session gives them (LC_ALL, LANG, LC_NUMERIC). The calibration box
# must look the same under the settings that write a comma and differ from
# those that write a point; the q entry must refuse the other separator and
# take the user's.
#   regional.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

# text1 <window>: a fingerprint of the calibration box (FORM2_RATIO in the
# client area), once two screenshots in a row agree.
text1() {
    settled_fingerprint "$E2E_TMP/text1.png" "$1" $FORM2_RATIO
}

box_shown() {
    xdotool search --onlyvisible --name '^Cono in assonometria$' | grep -q .
}

# The settings come from each run alone.
unset LC_ALL LC_NUMERIC LANG LANGUAGE LC_MESSAGES

start_display
comma_print=""
point_print=""

# The settings of each run, and the separator they give numbers.
while read -r separator settings <&3; do
    step "$settings: numbers with a $separator"
    # shellcheck disable=SC2086 # the settings are separate words
    start_program "$program" $settings
    form1=$(wait_window Form1)
    click "$form1" $FORM1_AVANTI
    form2=$(wait_window Form2)
    wait_maximised "$form2"
    click "$form2" $FORM2_SCROLL_RIGHT
    # A click that reaches the program as a held press steps the bar more
    # than once: read the ratio it stopped at off the test circle, and step
    # back with the keyboard (the bar has the focus) to the first click's.
    set -- $(geometry "$form2")
    cx=$(awk -v x="$1" -v w="$3" 'BEGIN { printf "%d", x + 93183.6796875 / 146367.359375 * w }')
    ratio=$(calibration_ratio "$E2E_TMP/ratio.png" "$form2" "$cx")
    back=$(awk -v r="$ratio" 'BEGIN { printf "%d", (r - 0.55) / 0.02 + 0.5 }')
    if [ "$back" -gt 0 ]; then
        echo "e2e:     the press was held: the bar stopped at $ratio, $back steps back"
        i=0
        while [ "$i" -lt "$back" ]; do
            xdotool key Left
            i=$((i + 1))
        done
        [ "$(calibration_ratio "$E2E_TMP/ratio.png" "$form2" "$cx")" = "0.55" ] || fail "the bar did not come back to 0.55"
    fi
    xdotool mousemove --window "$form2" $FORM2_CLEAR
    print=$(text1 "$form2")
    if [ "$separator" = comma ]; then
        mine=, other=.
        [ -z "$comma_print" ] || [ "$print" = "$comma_print" ] || fail "the calibration box differs from the other comma run"
        [ "$print" != "$point_print" ] || fail "the calibration box looks the same as under a point"
        comma_print=$print
    else
        mine=. other=,
        [ -z "$point_print" ] || [ "$print" = "$point_print" ] || fail "the calibration box differs from the other point run"
        [ "$print" != "$comma_print" ] || fail "the calibration box looks the same as under a comma"
        point_print=$print
    fi

    click "$form2" $FORM2_OK
    form3=$(wait_window Form3)
    wait_maximised "$form3"
    click "$form3" $FORM3_ELLISSE

    # 2,5 or 2.5 in q: the other separator is refused with the message.
    click "$form3" $FORM3_Q
    xdotool key ctrl+a
    xdotool type --delay 20 "2${other}5"
    click "$form3" $FORM3_AVANTI
    box=$(wait_window "Cono in assonometria")
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    wait_until 20 sh -c '! xdotool search --onlyvisible --name "^Cono in assonometria\$" | grep -q .' \
        || fail "the message box did not close"
    [ -z "$(window_id Form4)" ] || fail "2${other}5 was taken as a number"

    # The user's own separator is taken: the plot window opens.
    click "$form3" $FORM3_Q
    xdotool key ctrl+a
    xdotool type --delay 20 "2${mine}5"
    click "$form3" $FORM3_AVANTI
    form4=$(wait_window Form4)
    box_shown && fail "2${mine}5 was refused"
    wait_maximised "$form4"

    click "$form4" $FORM4_ESCI
    expect_clean_exit "ESCI did not end the program"
done 3<<EOF
comma LC_ALL=it_IT.UTF-8
comma LANG=de_DE.UTF-8
point LANG=it_IT.UTF-8 LC_NUMERIC=en_US.UTF-8
point LC_ALL=C LANG=it_IT.UTF-8
EOF

[ -n "$comma_print" ] && [ -n "$point_print" ] || fail "not every run finished"
echo "e2e: all steps passed"
