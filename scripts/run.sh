#!/usr/bin/env bash
# Installs what is missing, builds the program and starts the board in a folder holding the
# slot graphics and "open.wav". With no display it runs on a private one, saves a screenshot
# and ends.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build mingw-i686
setup_prefix

exe="$ZOLVANE_BUILD/mingw-i686/zolvane.exe"
# The program finds its graphics and sound by relative name: give it a working folder holding them.
workdir="$ZOLVANE_BUILD/board"
mkdir -p "$workdir"
cp -f "$ZOLVANE_ROOT"/assets/slots/*.jpg "$ZOLVANE_ROOT/assets/open.wav" "$workdir/"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  log "starting the board on $DISPLAY"
  cd "$workdir" && exec wine "$exe"
fi

trap 'stop_wineserver; stop_private_display' EXIT
start_private_display
start_wineserver
(cd "$workdir" && wine "$exe" >/dev/null 2>&1) &
app=$!
sleep 3
shot="$ZOLVANE_BUILD/board.png"
import -window root "$shot"
log "no display: the board ran on a private one; screenshot saved to $shot"
kill "$app" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wait "$app" 2>/dev/null || true
