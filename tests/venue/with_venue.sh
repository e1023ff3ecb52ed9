#!/usr/bin/env bash
# Runs a command beside a freshly started venue:
#   with_venue.sh VENUE_PROGRAM [venue options ...] -- COMMAND [ARGS ...]
# The venue listens on free ports of 127.0.0.1; the command sees them as
# YAV_VENUE_BALANCE_PORT, YAV_VENUE_QUOTE_PORTS, YAV_VENUE_TRADE_PORT and YAV_VENUE_UPDATE_PORT,
# the file the venue logs every quote login to as YAV_VENUE_REQUEST_LOG, and the file it takes
# commands from as YAV_VENUE_CONTROL; its control port is YAV_VENUE_CONTROL_PORT (see yav_venue --help). Exits with the
# command's status, or 77 (a skipped test) when the venue program has not been built.
set -u
venue=$1
shift
opts=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  opts+=("$1")
  shift
done
[ $# -gt 0 ] && shift
if [ ! -x "$venue" ]; then
  echo "with_venue: no venue program at $venue (build the native configuration first)" >&2
  exit 77
fi
dir=$(mktemp -d)
"$venue" "${opts[@]}" --port-file "$dir/ports" --request-log "$dir/requests.log" --control-file "$dir/control" \
  --control-port 0 \
  >"$dir/venue.log" 2>&1 &
vpid=$!
for _ in $(seq 100); do
  [ -s "$dir/ports" ] && break
  kill -0 "$vpid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$dir/ports" ]; then
  echo "with_venue: the venue did not start" >&2
  cat "$dir/venue.log" >&2
  kill "$vpid" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
set -a
. "$dir/ports"
YAV_VENUE_REQUEST_LOG=$dir/requests.log
YAV_VENUE_CONTROL=$dir/control
set +a
echo "with_venue: balance port $YAV_VENUE_BALANCE_PORT, quote ports $YAV_VENUE_QUOTE_PORTS"
"$@"
rc=$?
kill "$vpid" 2>/dev/null
wait "$vpid" 2>/dev/null
rm -rf "$dir"
exit $rc
