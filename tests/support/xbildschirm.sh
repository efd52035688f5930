#!/bin/sh
# Runs a command on a real X server with a screen of 1366 x 768 pixels and a window manager that
# keeps 40 pixels free for a desktop panel, as a laptop shows the windows:
# xbildschirm.sh <dpi> <command> [arguments...]. At 120 dpi the desktop's font resolution (Xft.dpi)
# is set as a desktop set to 120 dpi sets it.
set -eu
dpi=$1
shift
rc=$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml
exec xvfb-run -a -s "-screen 0 1366x768x24 -dpi $dpi -nolisten tcp -noreset" sh -c '
  dpi=$1; rc=$2; shift 2
  openbox --config-file "$rc" >/dev/null 2>&1 &
  wm=$!
  # The window manager owns the screen before the first window appears.
  for _ in $(seq 1 50); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q ", 728" && break; sleep 0.1; done
  printf "Xft.dpi:\t%s\n" "$dpi" | xrdb -nocpp -merge
  "$@"
  rc=$?
  kill $wm 2>/dev/null || true
  exit $rc
' sh "$dpi" "$rc" "$@"
