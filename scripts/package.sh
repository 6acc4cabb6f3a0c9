# Makes the ZIP of one preset and checks it as a Windows PC would get it: only system DLLs
# imported, and the board run from the unpacked folder with every graphic. Sourced by test.sh
# after common.sh, with the private display and wineserver running.

# System DLLs the program may import: what every Windows has.
ZOLVANE_SYSTEM_DLLS="advapi32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleacc.dll oleaut32.dll user32.dll winmm.dll windowscodecs.dll"

# check_package PRESET: non-zero when the package cannot be made or does not run.
check_package() {
  local preset="$1" dir="$ZOLVANE_BUILD/$1"
  (cd "$dir" && cpack -G ZIP >/dev/null) || { log "$preset: cpack failed"; return 1; }
  local zip
  zip="$(ls "$dir"/zolvane-*-win*.zip)"
  local objdump=x86_64-w64-mingw32-objdump dll bad=0
  for dll in $("$objdump" -p "$dir/zolvane.exe" | awk '/DLL Name:/ {print tolower($3)}'); do
    [[ " $ZOLVANE_SYSTEM_DLLS " == *" $dll "* ]] || { log "$preset: zolvane.exe imports $dll"; bad=1; }
  done
  [ $bad = 0 ] || return 1
  local unpacked
  unpacked="$(mktemp -d)"
  unzip -q "$zip" -d "$unpacked"
  local top="$unpacked/$(basename "$zip" .zip)"
  local count
  count="$(ls "$top"/*.jpg | wc -l)"
  log "$preset: $(basename "$zip"), $(stat -c %s "$zip") bytes; $count graphics, $(ls "$top" | wc -l) files"
  local status=0
  wine "$dir/tests/package_check.exe" "$(winepath -w "$top")" || status=1
  rm -rf "$unpacked"
  return $status
}
