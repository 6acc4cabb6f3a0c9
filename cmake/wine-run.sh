#!/bin/sh
# Runs a Windows program under Wine for CTest; the test script sets WINEPREFIX and DISPLAY.
: "${WINEPREFIX:?run the tests through scripts/test.sh, which sets up a private Wine prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
