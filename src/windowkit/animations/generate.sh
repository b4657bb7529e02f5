#!/bin/sh
# Regenerates the wait window's two looping animations (needs ImageMagick's convert):
#   transfer.gif (resource 10000): a dot travels from the PC to the control unit;
#   busy.gif     (resource 10001): a ring of dots with one lit dot going round.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

teal='#008080'
lit='#e07000'
dim='#9fcfcf'

# Transfer: a screen on the left, a box with pins on the right, five dots between them.
frames=""
for step in 0 1 2 3 4 5; do
  draw="fill none stroke $teal stroke-width 2 rectangle 3,9 23,25 line 13,25 13,31 line 7,31 19,31"
  draw="$draw rectangle 57,11 77,29"
  draw="$draw stroke-width 1 line 61,8 61,11 line 67,8 67,11 line 73,8 73,11"
  draw="$draw line 61,29 61,32 line 67,29 67,32 line 73,29 73,32 stroke none"
  for dot in 0 1 2 3 4; do
    x=$((28 + dot * 6))
    if [ "$dot" -eq "$step" ]; then colour=$lit; else colour=$dim; fi
    draw="$draw fill $colour circle $x,19 $((x + 2)),19"
  done
  convert -size 80x40 xc:none -draw "$draw" "$work/transfer$step.png"
  frames="$frames $work/transfer$step.png"
done
# shellcheck disable=SC2086
convert -delay 15 -dispose background -loop 0 $frames transfer.gif

# Busy: eight dots on a circle; the lit one moves a step clockwise per frame.
frames=""
for step in 0 1 2 3 4 5 6 7; do
  draw=""
  for dot in 0 1 2 3 4 5 6 7; do
    x=$(awk "BEGIN { printf \"%d\", 20 + 13 * sin($dot * 3.14159265 / 4) }")
    y=$(awk "BEGIN { printf \"%d\", 20 - 13 * cos($dot * 3.14159265 / 4) }")
    if [ "$dot" -eq "$step" ]; then colour=$lit; else colour=$teal; fi
    draw="$draw fill $colour circle $x,$y $((x + 3)),$y"
  done
  convert -size 40x40 xc:none -draw "$draw" "$work/busy$step.png"
  frames="$frames $work/busy$step.png"
done
# shellcheck disable=SC2086
convert -delay 10 -dispose background -loop 0 $frames busy.gif
