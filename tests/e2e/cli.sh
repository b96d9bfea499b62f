#!/bin/sh
# End to end: the command line beside the windows. Started with a lesson
# file named, or the X11 platform asked for by the toolkit's own option, the
# program opens the same start window as without, pixel for pixel;
# --esporta, even with a display and the X11 platform asked for, opens no
# window, writes its figure and ends.
#   cli.sh <program>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-lib.sh"
program=$1

start_display

# start_with <argument>...: the program on the X server with the arguments.
start_with() {
    env QT_QPA_PLATFORM=xcb "$program" "$@" >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS="$PROGRAM_PID $E2E_PIDS"
}

# start_window_print <name>: the start window's client area, settled.
start_window_print() {
    form1=$(wait_window Form1)
    set -- "$1" $(geometry "$form1")
    settled_fingerprint "$E2E_TMP/$1.png" "$form1" 0 0 "$4" "$5"
}

stop_program() {
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
    wait_until 20 sh -c "! xdotool search --onlyvisible --name '^Form1\$' | grep -q ." || fail "Form1 stayed"
}

step "no arguments: the start window"
start_with
plain=$(start_window_print plain)
stop_program

step "a lesson file named: the same start window"
printf '{}\n' >"$E2E_TMP/lezione.cono"
start_with "$E2E_TMP/lezione.cono"
with_lesson=$(start_window_print lesson)
[ "$with_lesson" = "$plain" ] || fail "the start window differs when a lesson is named"
stop_program

step "the X11 platform asked for by the toolkit's option: the same start window, nothing on standard error"
env -u QT_QPA_PLATFORM "$program" -platform xcb >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS="$PROGRAM_PID $E2E_PIDS"
with_option=$(start_window_print option)
[ "$with_option" = "$plain" ] || fail "the start window differs with -platform xcb"
[ ! -s "$E2E_TMP/program.log" ] || fail "the start wrote: $(cat "$E2E_TMP/program.log")"
stop_program

step "--esporta on a display: no window, the figure written, status 0"
status=0
env QT_QPA_PLATFORM=xcb "$program" --esporta "$E2E_TMP/figura.png" --larghezza 300 >"$E2E_TMP/export.log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || fail "the export ended with status $status: $(cat "$E2E_TMP/export.log")"
[ ! -s "$E2E_TMP/export.log" ] || fail "the export wrote: $(cat "$E2E_TMP/export.log")"
[ "$(identify -format '%wx%h' "$E2E_TMP/figura.png")" = "300x192" ] || fail "the figure is not 300x192"
echo "e2e: passed"
