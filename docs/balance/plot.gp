DATA = "plot.dat"
if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) { set terminal pngcairo size 1400,900 } else { set terminal png size 1400,900 }
set output "report.png"
set datafile commentschars "#"
set grid ytics
set xtics rotate by -60 font ",8"
set key bottom left box opaque
set multiplot layout 2,1 title "Flotsam Fleet balance: the bot's plays per stage"
set ylabel "win rate"
set yrange [0:1.05]
# Half a stage of room at both ends, so that the first and last bars are drawn whole.
set xrange [0.5:*]
set offsets 0, 0.5, 0, 0
plot DATA using 1:3:4:5:xticlabels(2) with yerrorbars pointtype 7 title "win rate, 95 % Wilson interval"
set ylabel "stage time (s)"
set yrange [0:*]
set offsets 0, 0.5, graph 0.05, 0
plot DATA using 1:6:xticlabels(2) with linespoints pointtype 7 title "median", \
     DATA using 1:7 with linespoints pointtype 6 title "90th percentile"
unset multiplot
set terminal svg size 1400,900
set output "report.svg"
set datafile commentschars "#"
set grid ytics
set xtics rotate by -60 font ",8"
set key bottom left box opaque
set multiplot layout 2,1 title "Flotsam Fleet balance: the bot's plays per stage"
set ylabel "win rate"
set yrange [0:1.05]
# Half a stage of room at both ends, so that the first and last bars are drawn whole.
set xrange [0.5:*]
set offsets 0, 0.5, 0, 0
plot DATA using 1:3:4:5:xticlabels(2) with yerrorbars pointtype 7 title "win rate, 95 % Wilson interval"
set ylabel "stage time (s)"
set yrange [0:*]
set offsets 0, 0.5, graph 0.05, 0
plot DATA using 1:6:xticlabels(2) with linespoints pointtype 7 title "median", \
     DATA using 1:7 with linespoints pointtype 6 title "90th percentile"
unset multiplot
set output
