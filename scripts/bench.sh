#!/usr/bin/env bash
# Installs what is missing, builds the 32-bit program and its benchmarks, and measures under Wine
# in a private X server and Wine prefix: slot click to painted graphic, what the board holds over
# many display cycles, and start-up against a minimal program. Prints a short report and keeps
# it in build/bench-report.txt. Also the About window's closing animation, from "OK" to the board
# back; "about" measures that alone.
#   scripts/bench.sh [CLICKS [CYCLES [STARTS [ABOUTS]]]]   (defaults 240, 10000, 20, 10)
#   scripts/bench.sh about [ABOUTS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

only_about=
if [ "${1:-}" = about ]; then
  only_about=1
  shift
  set -- 240 10000 20 "${1:-10}"
fi
clicks="${1:-240}"
cycles="${2:-10000}"
starts="${3:-20}"
abouts="${4:-10}"
preset=mingw-i686  # the program is 32-bit at heart

ensure_packages
build "$preset"
# A prefix of its own, hence a wineserver of its own: a test run at the same time shares no
# windows, desktop state or clock with the measurements, and stopping ours leaves its alone.
setup_prefix bench

bin="$ZOLVANE_BUILD/$preset"
# The board finds its graphics and sound by relative name.
workdir="$(mktemp -d)"
cp -f "$ZOLVANE_ROOT"/assets/slots/*.jpg "$ZOLVANE_ROOT/assets/open.wav" "$workdir/"

trap 'stop_wineserver; stop_private_display; rm -rf "$workdir"' EXIT
# Wide enough that bench_board's bare window sits beside the board rather than over it.
start_private_display 1600x900
start_wineserver
warm_up_wine

win() { winepath -w "$1" 2>/dev/null; }
report="$ZOLVANE_BUILD/bench-report.txt"
{
  echo "Zolvane benchmarks, $preset, tree $(git -C "$ZOLVANE_ROOT" describe --always --dirty 2>/dev/null)," \
    "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(wine --version 2>/dev/null)"
  if [ -z "$only_about" ]; then
    echo
    wine "$bin/bench/bench_board.exe" "$(win "$workdir")" "$clicks" "$cycles"
    echo
    wine "$bin/bench/bench_startup.exe" "$(win "$workdir")" "$starts" "$(win "$bin/zolvane.exe")" \
      "$(win "$bin/bench/bench_minimal.exe")"
  fi
  echo
  (cd "$workdir" && wine "$bin/bench/bench_about.exe" "$abouts")
} 2>&1 | stdbuf -oL tr -d '\r' | tee "$report"
log "report saved to $report"
