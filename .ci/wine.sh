# What the Windows legs share, sourced after .ci/lib.sh: wine runs as root
# here, each build folder with its prefix inside it (build/PRESET/wine), its
# diagnostics off, and one wineserver kept for each prefix while the leg
# needs it, ended by stop_wineservers or, at the latest, when the leg ends.
export WINEDEBUG=-all
wine_prefixes=()

# start_wineserver PREFIX: makes the prefix's folder and keeps a wineserver
# for it.
start_wineserver() {
  mkdir -p "$1"
  WINEPREFIX=$1 wineserver -p
  wine_prefixes+=("$1")
}

stop_wineservers() {
  local prefix
  for prefix in "${wine_prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  wine_prefixes=()
}
at_exit stop_wineservers
