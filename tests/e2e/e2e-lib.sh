# Helpers for driving the real program on a private X server with a window
# manager. Sourced by the end-to-end walks; everything started here is
# stopped by PID when the walk ends, passed or failed.

# Where the end-to-end walks click and look: places in logical pixels of a
# window's client area, "x y" (a point) or "x y width height" (a rectangle),
# to be expanded unquoted: click "$form1" $FORM1_AVANTI.
#
# Each comes from the window's layout table (src/ui/layout.h: twips, 15 to
# a logical pixel at the layouts' 96 dpi, a control in a frame placed from
# the frame's corner); the table's entry is given beside it. A point lies
# inside its control, near its middle. On a screen at two device pixels a
# logical pixel the walk clicks at twice the place: twice $FORM1_AVANTI.

# Form1, the start window.
FORM1_AVANTI="394 548"          # Command1 "AVANTI": 4440 7800 2895 855

# Form2, the calibration window.
FORM2_SCROLL="32 72 393 17"     # HScroll1: 480 1080 5895 255
FORM2_SCROLL_RIGHT="417 80"     # its right arrow, the last 17 pixels
FORM2_RATIO="24 192 49 25"      # Text1, the ratio shown: 360 2880 735 375
FORM2_OK="260 212"              # Command1 "OK - continua": 3120 2880 1575 615
FORM2_ESCI="80 292"             # Command3 "ESCI": 360 4080 1695 615
FORM2_CLEAR="1200 800"          # away from every control, over the drawing

# Form3, the parameter window.
FORM3_NOTE="400 420"            # OLE1, the note on the values: 330 5850 10815 2175
FORM3_Q="712 104"               # Text1 (q): 10320 1320 735 495
FORM3_ALFA="260 136"            # Text6 (alfa): 3240 600 615 495 in Frame1 at 360 1200
FORM3_BETA="260 192"            # Text7 (beta): 3240 1440 615 495 in Frame1
FORM3_ELLISSE="388 136"         # Option1 "Ellisse": 120 360 1095 495 in Frame2 at 5160 1440
FORM3_IPERBOLE="388 184"        # Option2 "Iperbole": 120 1080 1095 495 in Frame2
FORM3_PARABOLA="388 232"        # Option3 "Parabola": 120 1800 1095 375 in Frame2
FORM3_ESCI="472 328"            # Command1 "ESCI": 6120 4560 1935 735
FORM3_AVANTI="664 328"          # Command2 "AVANTI (attendere)": 9000 4560 1935 735

# Form4, the plot window.
FORM4_RIPRENDI="120 68"         # Command1 "RIPRENDI": 960 720 1695 615
FORM4_CANCELLA="256 68"         # Command2 "Cancella e riprendi": 3000 720 1695 615
FORM4_ESCI="120 140"            # Command3 "ESCI": 960 1800 1695 615
# The three buttons' rectangles as ImageMagick draws them, "left,top right,bottom".
FORM4_BUTTONS="rectangle 64,48 177,89 rectangle 200,48 313,89 rectangle 64,120 177,161"
FORM4_DRAWING="900 500"         # over the drawing, clear of the buttons

# twice <x> <y>...: the place at two device pixels a logical pixel.
twice() {
    for v in "$@"; do
        printf '%s ' $((v * 2))
    done
}

E2E_PIDS=""
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/cono-e2e.XXXXXX")
E2E_STEP=0

e2e_cleanup() {
    for pid in $E2E_PIDS; do
        kill "$pid" 2>/dev/null || true
    done
    sleep 0.2
    for pid in $E2E_PIDS; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${E2E_KEEP:-}" ]; then
        echo "e2e: screenshots kept in $E2E_TMP"
    else
        rm -rf "$E2E_TMP"
    fi
}
trap e2e_cleanup EXIT

fail() {
    echo "e2e: FAIL: $*" >&2
    if [ -n "${E2E_KEEP:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$E2E_TMP/failure.png" 2>/dev/null || true
    fi
    exit 1
}

step() {
    E2E_STEP=$((E2E_STEP + 1))
    echo "e2e: [$E2E_STEP] $*"
}

# Polls a command until it succeeds, up to the given seconds.
wait_until() {
    timeout_s=$1
    shift
    end=$(($(date +%s) + timeout_s))
    while ! "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.1
    done
    return 0
}

# start_display [WIDTHxHEIGHT]: a private X server, 1920x1080 unless told
# otherwise, with openbox on it.
start_display() {
    size=${1:-1920x1080}
    # The server picks a free display itself (its lock files make the
    # choice safe against walks started at the same moment) and writes its
    # number once it takes connections.
    # -noreset: the server must not start over when the last client (the
    # probe below) leaves, or the window manager may find it resetting.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -dpi 96 \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    xvfb=$!
    E2E_PIDS="$xvfb $E2E_PIDS"
    wait_until 20 sh -c "kill -0 $xvfb && grep -q '[0-9]' '$E2E_TMP/display'" \
        || fail "the X server did not start: $(tail -n 5 "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(tr -dc '0-9' <"$E2E_TMP/display")"
    wait_until 20 xdpyinfo || fail "the X server on $DISPLAY does not answer"
    openbox >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS="$! $E2E_PIDS"
    wait_until 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || fail "openbox did not start on $DISPLAY: $(tail -n 5 "$E2E_TMP/openbox.log")"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # The lesson the program keeps and its recent lessons: the walk's own,
    # never the user's.
    export XDG_STATE_HOME="$E2E_TMP/state" XDG_CONFIG_HOME="$E2E_TMP/config"
}

# start_program <binary> [VAR=value...]
start_program() {
    binary=$1
    shift
    env QT_QPA_PLATFORM=xcb "$@" "$binary" >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS="$PROGRAM_PID $E2E_PIDS"
}

# The id of the visible window whose title is exactly the name.
window_id() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

wait_window() {
    wait_until "${2:-20}" sh -c "xdotool search --onlyvisible --name '^$1\$' | grep -q ." \
        || fail "window $1 did not appear"
    window_id "$1"
}

# Prints "x y width height" of a window's client area on the screen.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF}
        /Height:/ {h = $NF}
        END {print x, y, w, h}'
}

# Waits until the window fills the screen's width and stops changing size.
wait_maximised() {
    wid=$1
    end=$(($(date +%s) + 20))
    last=""
    while :; do
        g=$(geometry "$wid")
        set -- $g
        if [ "$3" -ge 1900 ] && [ "$g" = "$last" ]; then
            return 0
        fi
        last=$g
        [ "$(date +%s)" -ge "$end" ] && fail "window $wid was not maximised ($g)"
        sleep 0.3
    done
}

# click <window> <x> <y>: a left click at client coordinates.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

shot() {
    import -window root "$1" || fail "screenshot failed"
}

# rows_with_colour <png> <x> <y> <width> <height> <#RRGGBB>: the screen rows
# (y) inside the rectangle that hold a pixel of the colour, one per line.
rows_with_colour() {
    convert "$1" -crop "$4x$5+$2+$3" +repage txt:- 2>/dev/null \
        | awk -v c="$6" -v oy="$3" 'index($0, c) { split($1, p, /[,:]/); print p[2] + oy }' | sort -un
}

# count_colour <png> <x> <y> <width> <height> <#RRGGBB>: how many pixels of
# the rectangle have exactly the colour.
count_colour() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -alpha off \
        -fill black +opaque "$6" -fill white -opaque "$6" \
        -format '%[fx:int(mean*w*h+0.5)]' info:- 2>/dev/null
}

# pixel <png> <x> <y>: the colour as #RRGGBB.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info:- 2>/dev/null | cut -c1-6 | sed 's/^/#/'
}

# The screen changes between two screenshots inside the rectangle.
differs() {
    a=$(convert "$1" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum)
    b=$(convert "$6" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum)
    [ "$a" != "$b" ]
}

# wait_differs <png> <x> <y> <width> <height> <reference png>: screenshots
# into <png> until the rectangle differs from the reference's; 1 if it still
# agrees after 20 s. wait_agrees: until it agrees.
wait_differs() {
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        differs "$6" "$2" "$3" "$4" "$5" "$1" && return 0
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.2
    done
}
wait_agrees() {
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        differs "$6" "$2" "$3" "$4" "$5" "$1" || return 0
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.2
    done
}

near() { # near <value> <expected> <tolerance>
    awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { d = v - e; if (d < 0) d = -d; exit !(d <= t) }'
}

# wait_for_rows <png> <x> <y> <w> <h> <colour>: takes screenshots until the
# colour shows in the rectangle; prints its rows.
wait_for_rows() {
    end=$(($(date +%s) + 20))
    while :; do
        shot "$1"
        rows=$(rows_with_colour "$@")
        [ -n "$rows" ] && { echo "$rows"; return 0; }
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.2
    done
}

# check_circle_extent <rows> <client height>: the test circle's rows, top to
# bottom, span 97.4% of the client height (its height at the start ratio).
check_circle_extent() {
    top=$(echo "$1" | head -n 1)
    bottom=$(echo "$1" | tail -n 1)
    extent=$(awk -v t="$top" -v b="$bottom" -v h="$2" 'BEGIN { printf "%.4f", (b - t + 1) / h }')
    echo "e2e:     circle from row $top to $bottom of a client $2 high: $extent"
    near "$extent" 0.974 0.006 || fail "circle spans $extent of the height, not 0.974"
}

# calibration_ratio <png> <window> <x>: the ratio Incr of the calibration
# window's latest figure, read off its flattest test circle, whose top in
# the column x (the vertical axis) stands 36367.36 / (Incr x 146367.36) of
# the client height above the middle. Waits until that top has stayed put
# for a second, and prints the ratio of a scroll value (0.53, 0.55 ... 1.11)
# that it fits; fails if none does.
calibration_ratio() {
    set -- "$1" $(geometry "$2") "$3"
    end=$(($(date +%s) + 20))
    last=""
    same=0
    while :; do
        shot "$1"
        top=$(rows_with_colour "$1" $(($6 - 3)) "$3" 7 $(($5 / 2)) '#800000' | tail -n 1)
        if [ -n "$top" ] && [ "$top" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 4 ] && break
        else
            same=0
        fi
        last=$top
        [ "$(date +%s)" -ge "$end" ] && fail "the calibration window did not settle"
        sleep 0.25
    done
    awk -v t="$top" -v y="$3" -v h="$5" 'BEGIN {
        measured = 36367.36328125 / 146367.359375 * h / (y + h / 2 - t)
        best = 0; off = 1
        for (k = 1; k <= 30; k++) {
            r = 0.51 + 0.02 * k; d = r - measured; if (d < 0) d = -d
            if (d < off) { off = d; best = r }
        }
        if (off > 0.005) exit 1
        printf "%.2f", best
    }' || fail "the flattest circle, its top at row $top, fits no ratio of the scroll bar"
}

# settled_fingerprint <png> <window> <x> <y> <w> <h>: a fingerprint of the
# rectangle of the window's client area once two screenshots in a row agree
# (a control is repainted a moment after its value changes).
settled_fingerprint() {
    end=$(($(date +%s) + 20))
    last=""
    set -- "$1" $(geometry "$2") "$3" "$4" "$5" "$6"
    while :; do
        shot "$1"
        now=$(convert "$1" -crop "$8x$9+$(($2 + $6))+$(($3 + $7))" +repage rgb:- | md5sum)
        if [ "$now" = "$last" ] || [ "$(date +%s)" -ge "$end" ]; then
            echo "$now"
            return 0
        fi
        last=$now
        sleep 0.2
    done
}

# expect_clean_exit <what failed to end it>: the program ends within 20 s,
# with status 0.
expect_clean_exit() {
    wait_until 20 sh -c "! kill -0 $PROGRAM_PID" || fail "$1"
    status=0
    wait "$PROGRAM_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# walk_to_plot: from the start window to the plot window showing the
# ellipse. AVANTI opens the calibration window, one click steps its scroll
# bar, "OK - continua" opens the parameter window, the ellipse is chosen and
# AVANTI opens the plot window. Sets form1 form2 form3 form4 and the plot
# window's client area x4 y4 w4 h4 once it is maximised.
walk_to_plot() {
    form1=$(wait_window Form1)
    click "$form1" $FORM1_AVANTI
    form2=$(wait_window Form2)
    wait_maximised "$form2"
    click "$form2" $FORM2_SCROLL_RIGHT
    click "$form2" $FORM2_OK
    form3=$(wait_window Form3)
    wait_maximised "$form3"
    click "$form3" $FORM3_ELLISSE
    click "$form3" $FORM3_AVANTI
    form4=$(wait_window Form4)
    wait_maximised "$form4"
    set -- $(geometry "$form4")
    x4=$1 y4=$2 w4=$3 h4=$4
}
