# Shared by run.sh, test.sh and bench.sh: install what is missing, build, and set up a private
# Wine prefix and display. Source it; it defines functions only.

ZOLVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZOLVANE_BUILD="$ZOLVANE_ROOT/build"

log() { printf '[zolvane] %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Debian packages the build, the tests and the run need.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in cmake ninja-build googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
             wine wine64 xvfb xauth x11-utils imagemagick xdotool unzip fonts-liberation fonts-lato fonts-comfortaa; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' || missing+=("wine32:i386")
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  if [[ " ${missing[*]} " == *" wine32:i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}" >/dev/null
}

# build ARCH [extra cmake args...]: configures and builds one preset (mingw-i686 or mingw-x86_64).
build() {
  local preset="$1"; shift
  if [ ! -f "$ZOLVANE_BUILD/$preset/build.ninja" ]; then
    cmake --preset "$preset" -S "$ZOLVANE_ROOT" -DZOLVANE_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}

# setup_prefix NAME: a private Wine prefix, never the user's own, with settings that make Wine
# behave under a bare X server. Tests get a prefix of their own: programs of one prefix share
# one desktop, and the tests' stand-in taskbar must not meet anybody else's.
setup_prefix() {
  export WINEPREFIX="$ZOLVANE_BUILD/wine-${1:-run}"
  export WINEDEBUG=-all
  # No Mono or Gecko prompts; a crash ends the program instead of waiting in a debugger.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  local marker="$WINEPREFIX/.zolvane-ready"
  if [ -f "$marker" ]; then return 0; fi
  log "creating a Wine prefix in $WINEPREFIX (once; takes a few seconds)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1
  wineserver -w
  # Without a window manager, hiding a managed window blocks for seconds and frames go undrawn.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # No audio device here: keep ALSA quiet.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
  # Faces the program names, to metric-compatible or look-alike fonts from Debian.
  local key='HKCU\Software\Wine\Fonts\Replacements'
  wine reg add "$key" /v 'Arial' /d 'Liberation Sans' /f >/dev/null 2>&1
  wine reg add "$key" /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null 2>&1
  wine reg add "$key" /v 'Times New Roman MT Extra Bold' /d 'Liberation Serif' /f >/dev/null 2>&1
  wine reg add "$key" /v 'Arial Black' /d 'Lato Black' /f >/dev/null 2>&1
  wine reg add "$key" /v 'Arial Rounded MT Bold' /d 'Comfortaa' /f >/dev/null 2>&1
  wineserver -w
  # This Wine build does not find its own fonts (MS Sans Serif, Small Fonts, Marlett...).
  ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  touch "$marker"
}

# start_private_display [WIDTHxHEIGHT]: starts a private X server (1024x768 unless told) and
# points DISPLAY at it.
ZOLVANE_XVFB_PID=""
start_private_display() {
  local fdfile
  fdfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  ZOLVANE_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  log "private display $DISPLAY"
}

stop_private_display() {
  if [ -n "$ZOLVANE_XVFB_PID" ]; then kill "$ZOLVANE_XVFB_PID" 2>/dev/null; wait "$ZOLVANE_XVFB_PID" 2>/dev/null; fi
  ZOLVANE_XVFB_PID=""
}

# Lets Wine start its services for both architectures before anything is clocked.
warm_up_wine() {
  wine cmd.exe /c exit >/dev/null 2>&1 || true
  wine 'C:\windows\syswow64\cmd.exe' /c exit >/dev/null 2>&1 || true
}

# One wineserver for the whole run: each program then starts in milliseconds.
start_wineserver() { wineserver -p >/dev/null 2>&1 || true; }  # one may be running already
stop_wineserver() { wineserver -k 2>/dev/null || true; }
