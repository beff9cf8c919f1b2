#!/bin/sh
# check_deb.sh BUILD_DIR: makes the .deb of the build in a temporary folder
# and checks that it holds the programs, their manual pages and the
# documentation, and that its description tells how a show becomes a screen
# saver of xscreensaver.
set -eu
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$folder" >"$folder/cpack.log" 2>&1 || {
  cat "$folder/cpack.log"
  exit 1
}
package=$(ls "$folder"/*.deb)
dpkg-deb -c "$package" | awk '{print $6}' >"$folder/contents"
status=0
for path in ./usr/bin/tessavin ./usr/bin/orvendi ./usr/bin/showtool \
  ./usr/share/man/man1/tessavin.1 ./usr/share/man/man1/orvendi.1 ./usr/share/man/man1/showtool.1 \
  ./usr/share/doc/morphshows/show-format.md ./usr/share/doc/morphshows/README.Debian; do
  if ! grep -qx "$path" "$folder/contents"; then
    echo "missing from the package: $path"
    status=1
  fi
done
if ! dpkg-deb -f "$package" Description | grep -q "showtool screensaver"; then
  echo "the description does not say how a show becomes a screen saver"
  status=1
fi
exit "$status"
