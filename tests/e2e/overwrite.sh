#!/bin/sh
# End to end: saving over the same file again and again, as a teacher does
# while preparing a worksheet. After each save (the dialog, the question
# whether to replace the file, "Sì") the plot window is the active window
# again, and a click on it plots nothing: the file saved last is, byte for
# byte, the file saved first.
#   overwrite.sh <program> [times]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1
times=${2:-25}

start_display
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 HOME="$HOME"

step "to the plot window: one ellipse"
walk_to_plot
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "AVANTI did not bring Form4 to the front"
end=$(($(date +%s) + 20))
until [ "$(count_colour "$(shot "$E2E_TMP/plot.png"; echo "$E2E_TMP/plot.png")" "$x4" "$y4" "$w4" "$h4" '#000080')" -gt 100 ]; do
    [ "$(date +%s)" -ge "$end" ] && fail "no plot"
    sleep 0.2
done

target="$E2E_TMP/figura.png"
# save [replace]: Ctrl+E, the name typed, Enter, and "Sì" to the question
# when the file is there.
save() {
    xdotool key ctrl+e
    dialog=$(wait_window "Salva immagine")
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 5 "$target"
    xdotool key Return
    if [ "${1:-}" = replace ]; then
        question=$(wait_window "Cono in assonometria")
        xdotool windowactivate --sync "$question" 2>/dev/null || true
        xdotool key alt+s
    fi
    wait_until 20 sh -c "! xdotool search --onlyvisible --name '^(Salva immagine|Cono in assonometria)\$' | grep -q ." \
        || fail "a dialog did not close"
}

step "the first save, then $times saves over it, each followed by a click on the drawing"
save
wait_until 20 test -s "$target" || fail "$target was not written"
cp "$target" "$E2E_TMP/first.png"
i=0
while [ "$i" -lt "$times" ]; do
    i=$((i + 1))
    rm -f "$E2E_TMP/first-again.png"
    save replace
    wait_until 5 sh -c "xdotool getactivewindow | grep -qx $form4" \
        || fail "save $i: the plot window is not the active window after the dialogs (active: $(xdotool getactivewindow))"
    click "$form4" $FORM4_DRAWING
done
save replace
cmp -s "$target" "$E2E_TMP/first.png" || fail "a plot was added: the last file differs from the first"
echo "e2e:     $times overwrites, the plot window active after each, no plot added"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "the program did not end"
echo "e2e: all steps passed"
