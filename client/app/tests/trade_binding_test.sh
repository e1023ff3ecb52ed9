#!/usr/bin/env bash
# The program against a trade library that cannot be bound, from copies of the program folder:
# without trade.dll it reports text 10015, with an older trade.dll lacking RegRecvWnd 10016.
# Each time the box has an empty caption (the settings are read after the binding) and the
# program reports Trade unbound.
#   trade_binding_test.sh BIN_FOLDER WINE_RUN STANDIN_DLL
set -u
bin=$1 run=$2 standin=$3
dir=$(mktemp -d /tmp/yav-binding.XXXXXX)
trap 'rm -rf "$dir"' EXIT
status=0
expect() {  # what, text id, output
  local text
  text=$(grep -a "^$2=" "$bin/language.dat" | head -1 | cut -d= -f2- | tr -d '\r')
  if ! grep -aqF "box [] $text" <<<"$3"; then echo "FAIL $1: no box with text $2"; status=1; fi
  if ! grep -aqF "trade not bound ($2)" <<<"$3"; then echo "FAIL $1: Trade not reported unbound ($2)"; status=1; fi
}
for case in missing older; do
  rm -rf "${dir:?}"/*
  cp "$bin"/YAVClient.exe "$bin"/*.dll "$bin"/language.dat "$bin"/yav.ini "$dir"/
  cp -r "$bin"/interface "$bin"/formula "$dir"/
  rm "$dir/trade.dll"
  [ "$case" = older ] && cp "$standin" "$dir/trade.dll"
  out=$("$run" "$dir/YAVClient.exe" --check-libraries 2>/dev/null)
  code=$?
  printf '%s: exit %d\n%s\n' "$case" "$code" "$out"
  [ "$code" -ne 0 ] || { echo "FAIL $case: the check passed"; status=1; }
  if [ "$case" = missing ]; then expect "$case" 10015 "$out"; else expect "$case" 10016 "$out"; fi
done
exit $status
