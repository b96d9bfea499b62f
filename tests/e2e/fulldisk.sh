#!/bin/sh
# End to end: saving and printing to a file on a disk with 8 KB free (a
# small tmpfs). Each save that does not fit is called off with a message:
# an SVG saved over an older file leaves that file byte for byte, a new PDF
# or PNG leaves no file, printing to a PDF file leaves the old one; no
# temporary file is left behind. With room again, the same saves work.
# Needs to mount a tmpfs (root, and a system that lets it): skipped, with
# the reason, where it cannot.
#   fulldisk.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

export HOME="$E2E_TMP/home"
disk="$HOME/disco"
mkdir -p "$disk"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=2m,mode=0755 tmpfs "$disk" 2>/dev/null; then
    echo "e2e: skipped: a tmpfs cannot be mounted here (needs root and a system that allows mounts)"
    exit 77
fi
fulldisk_cleanup() {
    umount "$disk" 2>/dev/null || umount -l "$disk" 2>/dev/null || true
    e2e_cleanup
}
trap fulldisk_cleanup EXIT

# The old files, then the disk filled to 8 KB from full.
head -c 20000 /dev/urandom | base64 >"$disk/figura.svg"
head -c 12000 /dev/urandom | base64 >"$disk/Cono in assonometria.pdf"
cp "$disk/figura.svg" "$E2E_TMP/figura.svg.old"
cp "$disk/Cono in assonometria.pdf" "$E2E_TMP/stampa.pdf.old"
dd if=/dev/zero of="$disk/riempimento" bs=4096 2>/dev/null || true
size=$(stat -c %s "$disk/riempimento")
truncate -s $((size - 8192)) "$disk/riempimento"
echo "e2e:     $(df -k "$disk" | awk 'NR == 2 {print $4}') KB free on the disk"

listing() { ls -A "$disk" | sort | tr '\n' ' '; }
before=$(listing)

start_display
cd "$disk"
start_program "$program" LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 HOME="$HOME"

step "to the plot window: the ellipse"
walk_to_plot
wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "AVANTI did not bring Form4 to the front"

# message_then_ok <id to ignore>: a message box other than the given window
# appears; Enter closes it.
message_then_ok() {
    wait_until 20 sh -c "xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -vx '$1' | grep -q ." \
        || fail "$2: no message"
    box=$(xdotool search --onlyvisible --name '^Cono in assonometria$' | grep -vx "$1" | head -n 1)
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Cono in assonometria\$' | grep -q ." \
        || fail "$2: the message did not close"
}

# save <name> <existing|new> <full|room>
save() {
    xdotool key ctrl+e
    dialog=$(wait_window "Salva immagine")
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 5 "$disk/$1"
    xdotool key Return
    question=none
    if [ "$2" = existing ]; then
        question=$(wait_window "Cono in assonometria")
        xdotool windowactivate --sync "$question" 2>/dev/null || true
        xdotool key alt+s
    fi
    if [ "$3" = full ]; then
        message_then_ok "$question" "$1"
    else
        wait_until 20 sh -c "! xdotool search --onlyvisible --name '^(Salva immagine|Cono in assonometria)\$' | grep -q ." \
            || fail "$1: a dialog did not close"
    fi
    wait_until 20 sh -c "xdotool getactivewindow | grep -qx $form4" || fail "$1: the plot window is not active again"
}

step "an SVG over the old one: called off, the old file kept"
save figura.svg existing full
cmp -s "$disk/figura.svg" "$E2E_TMP/figura.svg.old" || fail "the old SVG was changed"
[ "$(listing)" = "$before" ] || fail "files left on the disk: $(listing)"

step "a new PDF, a new PNG: called off, no file"
save nuovo.pdf new full
save nuovo.png new full
[ "$(listing)" = "$before" ] || fail "files left on the disk: $(listing)"

# print_over: Ctrl+P, Print to the proposed file, the old one, and "Sì" to
# the print dialog's question whether to replace it.
print_over() {
    xdotool key ctrl+p
    printing=$(wait_window "Stampa")
    xdotool windowactivate --sync "$printing" 2>/dev/null || true
    xdotool key Return
    wait_until 20 sh -c "[ \$(xdotool search --onlyvisible --name '^Stampa\$' | wc -l) -ge 2 ]" \
        || fail "printing: no question about the existing file"
    question=$(xdotool search --onlyvisible --name '^Stampa$' | grep -vx "$printing" | head -n 1)
    xdotool windowactivate --sync "$question" 2>/dev/null || true
    xdotool key alt+s
}

step "printing to a PDF file over the old one: called off, the old file kept"
print_over
message_then_ok none "printing"
cmp -s "$disk/Cono in assonometria.pdf" "$E2E_TMP/stampa.pdf.old" || fail "the old printed file was changed"
[ "$(listing)" = "$before" ] || fail "files left on the disk: $(listing)"

step "with room again, the same saves and the print work"
rm "$disk/riempimento"
save figura.svg existing room
wait_until 20 sh -c "head -c 200 '$disk/figura.svg' | grep -q '<?xml'" || fail "figura.svg is no SVG"
save nuovo.pdf new room
wait_until 20 sh -c "head -c 4 '$disk/nuovo.pdf' | grep -q '%PDF'" || fail "nuovo.pdf is no PDF"
print_over
wait_until 20 sh -c "head -c 4 '$disk/Cono in assonometria.pdf' | grep -q '%PDF'" || fail "printing to the file wrote no PDF"

step "ESCI ends the program"
click "$form4" $FORM4_ESCI
expect_clean_exit "the program did not end"
echo "e2e: all steps passed"
