#!/usr/bin/env bash
# The Wine runner: a heap warning or error in a program's error output fails the run; the
# program's own status, its output, its error output and its input pass through unchanged.
#   wine_run_test.sh WINE_RUN PROBE_EXE
set -u
run=$1 probe=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/yav-wine-run.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }
# case name, expected status ("fail": any but 0), expected text in the error output, probe args
check() {
  local name=$1 want=$2 errtext=$3 code
  shift 3
  echo "input line" | "$run" "$probe" "$@" >"$dir/out.raw" 2>"$dir/err.raw"
  code=$?
  # The program writes Windows line ends.
  tr -d '\r' <"$dir/out.raw" >"$dir/out"
  tr -d '\r' <"$dir/err.raw" >"$dir/err"
  echo "--- $name: exit $code"; cat "$dir/out"; sed 's/^/stderr: /' "$dir/err"
  if [ "$want" = fail ]; then
    [ "$code" -ne 0 ] || fail "$name: the run passed"
  else
    [ "$code" -eq "$want" ] || fail "$name: exit $code, not $want"
  fi
  grep -qx "probe output" "$dir/out" || fail "$name: the program's output is missing"
  grep -qx "probe error output" "$dir/err" || fail "$name: the program's error output is missing"
  [ -z "$errtext" ] || grep -q -- "$errtext" "$dir/err" || fail "$name: no '$errtext' in the error output"
}
check "clean" 0 "" 0
check "own status" 3 "" 3
check "input" 0 "" echo
grep -qx "echo input line" "$dir/out" || fail "input: the program did not read its input"
check "heap warning" fail ":warn:heap:" badfree 0
check "heap warning, own status kept" 7 ":warn:heap:" badfree 7
check "heap error line" fail "" errline 0
# Other channels stay quiet: a clean run says nothing but the program's own line.
check "quiet" 0 "" 0
[ "$(grep -vc '^probe error output$' "$dir/err")" -eq 0 ] || fail "quiet: other lines in the error output"
# A run killed outright, as a time-out kills it with all it started, has shown the error output
# said before.
setsid "$run" "$probe" hang </dev/null >"$dir/out.raw" 2>"$dir/err.raw" &
runner=$!
for _ in $(seq 300); do grep -aq "probe output" "$dir/out.raw" && break; sleep 0.1; done
grep -aq "probe output" "$dir/out.raw" || fail "killed: the program did not start"
for _ in $(seq 50); do grep -aq "probe error output" "$dir/err.raw" && break; sleep 0.1; done
kill -KILL -- "-$runner"
wait "$runner" 2>/dev/null
echo "--- killed"; cat "$dir/out.raw"; sed 's/^/stderr: /' "$dir/err.raw"
grep -aq "probe error output" "$dir/err.raw" || fail "killed: the program's error output was never shown"
[ "$failed" -eq 0 ] && echo "all cases passed"
exit "$failed"
