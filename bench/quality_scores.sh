#!/bin/sh
# The as-built score of the three sample pictures with the default settings and with each option
# beyond the wizard's page: 60 x 40 caps, the packaged library, the default pattern, seed 1.
# Usage: bench/quality_scores.sh [BUILD_DIR]   (prints a Markdown table)
set -e
build=${1:-build}
bin="$build/src/app/verlanto"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VERLANTO_HOME="$work/home"
samples="$(dirname "$0")/../content/samples"

score() { # picture, options...: the as-built mean, one sample per cap
    picture=$1
    shift
    "$bin" create "$samples/$picture.png" --out "$work/out" --grid 60x40 --seed 1 "$@" 2>/dev/null |
        sed -n 's/^  as built: \([0-9.]*\) .*/\1/p'
}

echo "| picture | default | --match lab | --optimise | --grout-color auto | all three |"
echo "|---|---|---|---|---|---|"
for picture in astronaut coffee chelsea; do
    base=$(score $picture)
    lab=$(score $picture --match lab)
    opt=$(score $picture --optimise)
    grout=$(score $picture --grout-color auto)
    all=$(score $picture --match lab --optimise --grout-color auto)
    echo "| $picture | $base | $lab | $opt | $grout | $all |"
done
