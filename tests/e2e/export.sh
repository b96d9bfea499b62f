#!/bin/sh
# End to end: the plot window's figure leaves the window. A right click
# opens the context menu; Ctrl+E with a typed name writes a PNG holding the
# drawing area's pixels as the screen shows them, and an SVG and a PDF;
# Ctrl+C puts the same image on the clipboard.
#   export.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1
command -v xclip >/dev/null || { echo "e2e: xclip missing: skipped"; exit 0; }

start_display
# The file dialog starts in the pictures folder of a home of our own.
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 HOME="$HOME"

step "to the plot window: the ellipse, then the hyperbola over it"
walk_to_plot
click "$form4" $FORM4_RIPRENDI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "RIPRENDI did not bring back Form3"
click "$form3" $FORM3_IPERBOLE
click "$form3" $FORM3_AVANTI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "AVANTI did not bring back Form4"
set -- $(geometry "$form4")
x4=$1 y4=$2 w4=$3 h4=$4
# The second plot is drawn once its level colour, green, shows; looked for
# anywhere, since the ratio the plot follows is the one the scroll bar
# stopped at (a click can reach the program as a held press).
end=$(($(date +%s) + 20))
until [ "$(count_colour "$(shot "$E2E_TMP/plot.png"; echo "$E2E_TMP/plot.png")" "$x4" "$y4" "$w4" "$h4" '#008000')" -gt 100 ]; do
    [ "$(date +%s)" -ge "$end" ] && fail "no second plot"
    sleep 0.2
done
before=$(settled_fingerprint "$E2E_TMP/before.png" "$form4" $FORM4_DRAWING 300 200)

step "a right click on the drawing opens the menu; Escape closes it"
click_right() { xdotool mousemove --window "$1" "$2" "$3" click 3; }
click_right "$form4" $FORM4_DRAWING
end=$(($(date +%s) + 20))
while :; do
    shot "$E2E_TMP/menu.png"
    differs "$E2E_TMP/before.png" $((x4 + ${FORM4_DRAWING% *})) $((y4 + ${FORM4_DRAWING#* })) 200 120 "$E2E_TMP/menu.png" && break
    [ "$(date +%s)" -ge "$end" ] && fail "no menu after the right click"
    sleep 0.2
done
xdotool key Escape
[ "$(settled_fingerprint "$E2E_TMP/after.png" "$form4" $FORM4_DRAWING 300 200)" = "$before" ] \
    || fail "the menu left something behind on the drawing"

# save_as <name>: Ctrl+E, the name typed over the proposed one, Enter.
save_as() {
    xdotool key ctrl+e
    dialog=$(wait_window "Salva immagine")
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_until 20 test -s "$1" || fail "$1 was not written"
    wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Salva immagine\$' | grep -q ." \
        || fail "the save dialog did not close"
    # The dialog gives the focus back to the plot window itself, through
    # the window manager: not merely raised, and its activation no plot.
    wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" \
        || fail "after the save dialog closed the plot window is not the active window"
}

step "Ctrl+E, a typed name: the PNG holds the drawing area as the screen shows it, on white"
save_as "$E2E_TMP/figura.png"
[ "$(identify -format '%wx%h' "$E2E_TMP/figura.png")" = "${w4}x${h4}" ] || fail "the PNG is not ${w4}x${h4}"
shot "$E2E_TMP/screen.png"
# The buttons stand over the drawing on the screen, not in the figure; the
# window's background (its top right corner) is white on paper.
buttons=$FORM4_BUTTONS
convert "$E2E_TMP/screen.png" -crop "${w4}x${h4}+$x4+$y4" +repage "$E2E_TMP/area-screen.png"
face=$(convert "$E2E_TMP/area-screen.png" -format "%[pixel:p{$((w4 - 3)),3}]" info:)
[ "$(convert "$E2E_TMP/figura.png" -format "%[pixel:p{$((w4 - 3)),3}]" info:)" = "srgb(255,255,255)" ] \
    || fail "the PNG is not on white"
convert "$E2E_TMP/area-screen.png" -fill white -opaque "$face" -fill black -draw "$buttons" "$E2E_TMP/area.png"
convert "$E2E_TMP/figura.png" -fill black -draw "$buttons" "$E2E_TMP/figura-masked.png"
diff=$(compare -metric AE "$E2E_TMP/area.png" "$E2E_TMP/figura-masked.png" null: 2>&1 || true)
echo "e2e:     $diff pixels differ between the PNG and the screen"
[ "$diff" = "0" ] || fail "the PNG differs from the screen in $diff pixels"

step "Ctrl+C: the clipboard holds the same image"
xdotool key ctrl+c
wait_until 20 sh -c "xclip -selection clipboard -t TARGETS -o | grep -q image/png" || fail "no image on the clipboard"
xclip -selection clipboard -t image/png -o >"$E2E_TMP/clipboard.png"
diff=$(compare -metric AE "$E2E_TMP/clipboard.png" "$E2E_TMP/figura.png" null: 2>&1 || true)
[ "$diff" = "0" ] || fail "the clipboard's image differs from the PNG in $diff pixels"

step "the name's suffix chooses the type: an SVG, a PDF page"
save_as "$E2E_TMP/figura.svg"
head -c 200 "$E2E_TMP/figura.svg" | grep -q '<svg\|<?xml' || fail "figura.svg is no SVG"
save_as "$E2E_TMP/figura.pdf"
if command -v pdftotext >/dev/null; then
    pdftotext "$E2E_TMP/figura.pdf" - | grep -q "Cono in assonometria" || fail "the PDF has no title"
fi

step "after the dialogs no plot was added; then one click on AVANTI gives one plot"
# The third plot is cyan, a fourth would be dark red.
plots_shown() { count_colour "$(shot "$E2E_TMP/plots.png"; echo "$E2E_TMP/plots.png")" "$x4" "$y4" "$w4" "$h4" "$1"; }
settled_fingerprint "$E2E_TMP/settled.png" "$form4" $FORM4_DRAWING 300 200 >/dev/null
[ "$(plots_shown '#008080')" = "0" ] || fail "giving the focus back after a dialog plotted"
click "$form4" $FORM4_RIPRENDI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form3" || fail "RIPRENDI did not bring back Form3"
click "$form3" $FORM3_AVANTI
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "AVANTI did not bring back Form4"
end=$(($(date +%s) + 20))
until [ "$(plots_shown '#008080')" -gt 100 ]; do
    [ "$(date +%s)" -ge "$end" ] && fail "one click on AVANTI after the dialogs gave no plot"
    sleep 0.2
done
settled_fingerprint "$E2E_TMP/settled.png" "$form4" $FORM4_DRAWING 300 200 >/dev/null
[ "$(plots_shown '#800000')" = "0" ] || fail "one click on AVANTI after the dialogs gave two plots"

# arrows_shown <png> <test> <count>: a screenshot, and whether the plot
# window's pixels in the arrows' colour pass the test.
arrows_shown() {
    import -window root "$1" 2>/dev/null || return 1
    [ "$(count_colour "$1" "$x4" "$y4" "$w4" "$h4" "#C85000")" "$2" "$3" ]
}

step "the menu's 'Mostra gli assi x, y, z' (above 'Vista') turns the model's axes on: arrows on the screen and in the PNG; off again, the screen as it was"
shot "$E2E_TMP/axes-off.png"
off=$(count_colour "$E2E_TMP/axes-off.png" "$x4" "$y4" "$w4" "$h4" "#C85000")
[ "$off" = "0" ] || fail "arrows on the screen before the option is on"
# menu_at <window> <x> <y>: a right click there, and the menu once shown.
menu_at() {
    shot "$E2E_TMP/no-menu.png"
    xdotool mousemove --window "$1" "$2" "$3" click 3
    wait_differs "$E2E_TMP/menu.png" $((x4 + $2)) $((y4 + $3)) 200 120 "$E2E_TMP/no-menu.png" \
        || fail "no menu after the right click"
}
menu_at "$form4" $FORM4_DRAWING
xdotool key Up Up Up Up Return
wait_until 20 arrows_shown "$E2E_TMP/axes-on.png" -gt 300 || fail "no arrows on the screen with the option on"
save_as "$E2E_TMP/assi.png"
[ "$(count_colour "$E2E_TMP/assi.png" 0 0 "$w4" "$h4" "#C85000")" -gt 300 ] || fail "no arrows in the PNG"
menu_at "$form4" $FORM4_DRAWING
xdotool key Up Up Up Up Return
wait_until 20 arrows_shown "$E2E_TMP/axes-again.png" -eq 0 || fail "the arrows stayed with the option off"
xdotool mousemove --window "$form4" 1900 20
# The screen as it was, once the pointer's highlight has gone.
wait_agrees "$E2E_TMP/axes-again.png" 0 0 1920 1080 "$E2E_TMP/axes-off.png" || true
diff=$(compare -metric AE "$E2E_TMP/axes-off.png" "$E2E_TMP/axes-again.png" null: 2>&1 || true)
[ "$diff" = "0" ] || fail "the screen differs in $diff pixels after the option went off again"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "the program did not end"
echo "e2e: all steps passed"
