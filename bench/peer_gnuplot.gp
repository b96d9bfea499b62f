# The peer plot in gnuplot: the truncated cone over the chosen conic with
# q = 30, m = 15, p = 30, alfa = beta = 45 on a surface 200 x 110 units,
# the same 31 x 73 samples, projection and box test as the plot window,
# the base level in black and the other levels in the plot's colour, with
# the three axis lines. gnuplot samples and projects the points itself,
# through the '+' pseudo-file. Loaded by run_bench.py in one of two ways:
#
#   gnuplot -e "figure=0; mode='ppm'" bench/peer_gnuplot.gp -
#       then reads commands from standard input: run_bench.py sends each
#       plot as a command line that times itself with time(0.0) and prints
#       the time on standard error, so that it can interleave gnuplot's
#       plots with the program's, one by one. Three plots are defined:
#       @whole    sampling and drawing into a 1920x1080 PPM (pbm terminal)
#       @sampling the same plot on the `unknown` terminal: no output at all
#       @render   drawing the table of points $pts that one sampling made
#                 (done once at load), into the same PPM
#   gnuplot -e "figure=0; mode='x11'; width=1920; height=1061" bench/peer_gnuplot.gp
#       opens an X11 window of that size and then, at every press of the
#       mouse's first button in it, samples and plots again in the next of
#       the seven plot colours (navy first), as the program's plot window
#       does at every AVANTI after RIPRENDI.
#
# figure: 0 ellipse, 1 hyperbola, 2 parabola.
if (!exists("figure")) figure = 0
if (!exists("mode")) mode = "ppm"
if (!exists("width")) width = 1920
if (!exists("height")) height = 1080

unset border
unset tics
unset key
set lmargin at screen 0
set rmargin at screen 1
set tmargin at screen 1
set bmargin at screen 0
set xrange [0:200]
set yrange [110:0]

# The angle in radians of whole degrees, with the program's factor.
P1 = 0.01745329238474369
PQ = 30.0; PM = 15.0; PP = 30.0
CA = cos(P1 * 45); SA = sin(P1 * 45); CB = CA; SB = SA
CX = 110.0; CY = 55.0

# The axes: down from the top edge to the origin's image, then to the images
# of (CX, CY, 0) and of the same with M and N exchanged.
AM = -CX * CA + CY * CB
AN = CX * SA + CY * SB
set arrow 1 from CX, 0 to CX, CY nohead lw 2 lc rgb "black" front
set arrow 2 from CX, CY to CX + AM, CY + AN nohead lw 2 lc rgb "black" front
set arrow 3 from CX, CY to CX + AN, CY + AM nohead lw 2 lc rgb "black" front

# The program forms each angle P1 x degrees in single precision before the
# sine, cosine and tangent take it: f32 rounds a positive double to the
# nearest single-precision value, ties to even.
f32(x) = (E = floor(log(x) / log(2)), Q = x * 2.0**(23 - E), F = floor(Q), \
    R = Q - F > 0.5 ? F + 1 : Q - F < 0.5 ? F : (int(F) % 2 == 0 ? F : F + 1), R / 2.0**(23 - E))
rad(d) = d == 0 ? 0.0 : f32(P1 * d)
array CJa[73]; array SJa[73]; array TJa[73]; array SIa[31]
do for [k = 0:72] { CJa[k + 1] = cos(rad(5 * k)); SJa[k + 1] = sin(rad(5 * k)); TJa[k + 1] = tan(rad(5 * k)) }
do for [l = 0:30] { SIa[l + 1] = sin(rad(2 * l)) }

# The seven plot colours in turn, as the program's plot window takes them.
array PAL[7] = [0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0]
colour = 1
# Dot diameters in pixels: 4 on the base level, 2 on the others; `dot`
# turns a diameter into the point size of the terminal.
dot(d) = d

# Sample s = 0 .. 2262: level I = 2 (s / 73), sweep J = 5 (s % 73).
# sample(s, mirror) sets U, V (surface position, NaN when the figure skips
# the sample or the box test fails), C (colour) and D (point size); for
# the parabola's mirror image it gives a point only where the first one
# passed.
inbox(m, n) = abs(m) <= CX && abs(n) <= CY
sample(s, mirror) = (L = int(s) / 73 + 1, W = int(s) % 73 + 1, \
    SI = SIa[L], K = 1.0 - SI, CJ = CJa[W], SJ = SJa[W], TJ = TJa[W], \
    ok = figure == 0 ? 1 : figure == 1 ? CJ >= 0 : TJ > 0, \
    X = !ok ? 0 : figure == 0 ? K * PQ * CJ : figure == 1 ? K * PQ / CJ : 2 * PQ * K / (TJ * TJ), \
    Y = !ok ? 0 : figure == 0 ? K * PM * SJ : figure == 1 ? K * PM * TJ : 2 * PQ * K / TJ, \
    Z = SI * PP, \
    M = -X * CA + Y * CB, N = X * SA + Y * SB - Z, \
    ok = ok && inbox(M, N), \
    ok = mirror ? ok && (M = -X * CA - Y * CB, N = X * SA - Y * SB - Z, inbox(M, N)) : ok, \
    U = ok ? CX + M : NaN, V = ok ? CY + N : NaN, \
    C = L == 1 ? 0x000000 : PAL[colour], D = L == 1 ? dot(4) : dot(2), U)

style = "with points pt 7 ps variable lc rgb variable"
first = "sample [s=0:2262:1] '+' using (sample($1, 0)):(V):(D):(C) "
mirror = ", [s=0:2262:1] '+' using (sample($1, 1)):(V):(D):(C) "
plotwith(w) = "plot " . first . w . (figure == 2 ? mirror . w : "")
plus = plotwith(style)

if (mode eq "x11") {
    # Point type 7 is a filled disc here; its size in pixels is about 4.5
    # times the point size.
    dot(d) = d / 4.5
    set terminal x11 size width, height noenhanced title "Peer gnuplot"
    eval plus
    while (1) {
        pause mouse button1
        colour = colour % 7 + 1
        eval plus
    }
}

# The PPM plots. The pbm terminal cannot fill a disc, nor take a colour
# other than its own for each line type: point type 7 is a cross 5 pixels
# across for the disc of 4 and 3 pixels across for the disc of 2, in the
# terminal's first colour.
dot(d) = d / 10.0
pbm = "set terminal pbm color size 1920,1080"
set terminal unknown
set table $pts
eval plotwith("with table")
unset table
whole = plus
sampling = plus
render = "plot $pts using 1:2:3:4 " . style
count = 0
do for [i = 1:|$pts|] {
    if (strlen($pts[i]) > 0 && $pts[i][1:1] ne "#" && strstrt($pts[i], "nan") == 0) {
        count = count + 1
    }
}
print sprintf("points %d", count)
