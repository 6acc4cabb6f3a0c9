#!/usr/bin/env bash
# Installs what is missing, builds both architectures and runs every test under Wine in a
# private X server and a private Wine prefix. Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/package.sh"

ensure_packages
build mingw-i686
build mingw-x86_64
setup_prefix test

trap 'stop_wineserver; stop_private_display' EXIT
start_private_display
start_wineserver
warm_up_wine

status=0
for preset in mingw-i686 mingw-x86_64; do
  log "tests: $preset"
  ctest --preset "$preset" -j "$(nproc)" --timeout 120 || status=1
done
for preset in mingw-i686 mingw-x86_64; do
  log "package: $preset"
  check_package "$preset" || status=1
done
exit $status
