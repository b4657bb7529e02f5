#!/usr/bin/env bash
# The acquisition chart beside gnuplot on the same recordings: makes recordings of 18,000 samples
# (an hour) and 1,000,000 samples with two probes, runs chart_bench on each and, when gnuplot is
# installed, times gnuplot drawing the same ten traces of the same file into a 1024x768 PNG (its
# gd terminal: no smoothing, as the chart draws) and prints how many times longer gnuplot took
# than the chart's first paint. gnuplot is only measured here; the tool does not use it.
#
#   bench/chart_compare.sh [BUILD_DIR]
set -euo pipefail

build=${1:-build}
bench="$build/bin/chart_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten traces as the chart draws them: column, scale.
traces=("2:0.001" "3:1" "4:1" "5:1" "6:1" "7:0.1" "8:0.1" "9:1" "10:1" "11:1")

gnuplot_ms() {
  local file=$1 plot="" sep=""
  for trace in "${traces[@]}"; do
    plot+="${sep}'$file' using (\$1*0.001):(\$${trace%%:*}*${trace##*:}) with lines lw 2 notitle"
    sep=", "
  done
  local start end
  start=$(date +%s%N)
  gnuplot -e "set datafile separator '\t'; set datafile commentschars 'VT'; \
set terminal png size 1024,768; set output '$work/gnuplot.png'; plot $plot"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

for samples in 18000 1000000; do
  file="$work/recording-$samples.txt"
  "$bench" --make "$samples" "$file"
  echo "== $samples samples ($(($(stat -c %s "$file") / 1024)) KiB)"
  line=$("$bench" "$file" 2>/dev/null | tail -n 1)
  echo "chart:   $line"
  if command -v gnuplot > /dev/null; then
    ms=$(gnuplot_ms "$file")
    first=$(sed -E 's/^first paint ([0-9.]+) ms.*/\1/' <<< "$line")
    echo "gnuplot: $ms ms"
    awk -v a="$first" -v b="$ms" 'BEGIN { printf "gnuplot / chart first paint: %.1f\n", b / a }'
  else
    echo "gnuplot: not installed"
  fi
done
