# The peer plot in gnuplot: the truncated cone over the chosen conic with
# q = 30, m = 15, p = 30, alfa = beta = 45 on a surface 200 x 110 units,
# the same 31 x 73 samples, projection and box test as the plot window,
# the base level in black and the other levels in navy, as dots on a
# 1920x1080 PNG with the three axis lines. gnuplot samples and projects the
# points itself, through the '+' pseudo-file.
#
#   gnuplot -e "figure=0; batches=5; plots=10; term='pngcairo'; out='/tmp/p.png'" peer_gnuplot.gp
#
# figure: 0 ellipse, 1 hyperbola, 2 parabola. Prints the point count of
# one plot, then for each batch the wall time per plot in seconds.
if (!exists("figure")) figure = 0
if (!exists("batches")) batches = 5
if (!exists("plots")) plots = 10
if (!exists("term")) term = "pngcairo"
if (!exists("out")) out = "/tmp/cono-peer-gnuplot.png"

set print "-"
if (term eq "pngcairo") {
    set terminal pngcairo size 1920,1080 background rgb "white" noenhanced
} else {
    set terminal png size 1920,1080 background rgb "white" noenhanced
}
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
# The sweeps' cosine, sine and tangent and the levels' sine, as the plot
# window takes them once per run.
array CJa[73]; array SJa[73]; array TJa[73]; array SIa[31]
do for [k = 0:72] { CJa[k + 1] = cos(rad(5 * k)); SJa[k + 1] = sin(rad(5 * k)); TJa[k + 1] = tan(rad(5 * k)) }
do for [l = 0:30] { SIa[l + 1] = sin(rad(2 * l)) }

# Sample s = 0 .. 2262: level I = 2 (s / 73), sweep J = 5 (s % 73).
# sample(s, mirror) sets U, V (surface position, NaN when the figure skips
# the sample or the box test fails) and C (colour); for the parabola's
# mirror image it gives a point only where the first one passed.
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
    C = L == 1 ? 0x000000 : 0x000080, U)

draw(out) = sprintf("set output '%s'", out)
if (figure == 2) {
    plotcmd = "plot sample [s=0:2262:1] '+' using (sample($1, 0)):(V):(C) with dots lc rgb variable, " . \
              "[s=0:2262:1] '+' using (sample($1, 1)):(V):(C) with dots lc rgb variable"
} else {
    plotcmd = "plot sample [s=0:2262:1] '+' using (sample($1, 0)):(V):(C) with dots lc rgb variable"
}

# One plot into a table, to count the points it draws.
set table $check
eval plotcmd
unset table
count = 0
do for [i = 1:|$check|] {
    if (strlen($check[i]) > 0 && $check[i][1:1] ne "#" && strstrt($check[i], " i") > 0) {
        count = count + 1
    }
}
print sprintf("points %d", count)

do for [b = 1:batches] {
    t0 = time(0.0)
    do for [k = 1:plots] {
        eval draw(out)
        eval plotcmd
    }
    set output
    t1 = time(0.0)
    print sprintf("batch %.9f", (t1 - t0) / plots)
}
