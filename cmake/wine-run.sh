#!/bin/sh
# Runs the Windows tests under wine, for ctest:
#   wine-run.sh PREFIX --start      makes the wine prefix PREFIX when it is
#                                   missing and starts a wine server that
#                                   stays until --stop
#   wine-run.sh PREFIX --stop       ends that server and every wine process
#   wine-run.sh PREFIX PROGRAM ARGS runs PROGRAM, passing its exit status on
# Wine's output goes to files: a caller reading a pipe that the wine server
# inherited would wait for the server to end. The program's output is shown
# once it ended.
set -eu
export WINEPREFIX="$1"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
shift

# The prefix is made once, by whichever caller comes first; wineboot takes
# a while and the others wait for it.
make_prefix() {
  (
    flock 9
    if [ ! -e "$WINEPREFIX.made" ]; then
      wineboot -i >"$WINEPREFIX.log" 2>&1 </dev/null
      touch "$WINEPREFIX.made"
    fi
  ) 9>"$WINEPREFIX.lock"
}

case "$1" in
--start)
  make_prefix
  # Fails when a server is running already, which serves as well.
  wineserver -p >>"$WINEPREFIX.log" 2>&1 </dev/null || true
  ;;
--stop)
  wineserver -k >>"$WINEPREFIX.log" 2>&1 </dev/null || true
  ;;
*)
  make_prefix
  output=$(mktemp)
  status=0
  wine "$@" >"$output" 2>&1 </dev/null || status=$?
  cat "$output"
  rm -f "$output"
  exit "$status"
  ;;
esac
