#!/usr/bin/env bash
# gnuplot peer: line|scatter N OUTPUT.png. The timed process includes writing the data
# (peer-gendata in the peers' build folder, raw float64 pairs, same LCG) to a temp file, then gnuplot reading it.
set -euo pipefail
[[ $# -eq 3 && ($1 == line || $1 == scatter) ]] || { echo "usage: $0 line|scatter N OUTPUT.png" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/builddir.sh"; build="$(peers_build "$here")"
tmp="$(mktemp "${TMPDIR:-/tmp}/gnuplot-peer.XXXXXX.bin")"
trap 'rm -f "$tmp"' EXIT
"$build/peer-gendata" "$2" "$tmp"
gnuplot -e "workload='$1'; datafile='$tmp'; outfile='$3'" "$here/gnuplot_peer.gp"
