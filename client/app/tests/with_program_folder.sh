#!/usr/bin/env bash
# Runs a command with a copy of the built program folder whose yav.ini names the venue of the
# environment (with_venue.sh), as on a user's machine: what the program folder ships (the list
# client/app/program_files.txt) and the stand-in updater as liveupdate.exe, in a folder with a
# blank in its name.
#   with_program_folder.sh BIN_FOLDER -- COMMAND [ARGS ...]   (the folder, as Wine names it, is
#                                                              added as the last argument)
set -euo pipefail
bin=$1
shift
[ "$1" = "--" ] && shift
dir=$(mktemp -d "/tmp/yav program.XXXXXX")
trap 'rm -rf "$dir"' EXIT
# Every file and folder the build ships, by the list the build checks itself against.
while IFS= read -r entry; do
  entry=${entry%$'\r'}
  case $entry in ''|'#'*) continue ;; esac
  if [ ! -e "$bin/$entry" ]; then
    echo "with_program_folder: the program folder lacks $entry (listed in program_files.txt)" >&2
    exit 1
  fi
  cp -r "$bin/${entry%/}" "$dir/"
done < "$(dirname "$0")/../program_files.txt"
# yav.ini as shipped, converted as the build converts it. The build folder's own copy is made
# once and then kept (a user's settings are never overwritten), and the tests that run beside it
# write to it: it can lack settings added to the source since, or carry a test's leftovers.
iconv -f UTF-8 -t GBK "$(dirname "$0")/../files/yav.ini" | sed 's/\r*$/\r/' > "$dir/yav.ini"
cp "$bin"/liveupdate_standin.exe "$dir"/liveupdate.exe
# yav.ini is GBK with CRLF line ends: only ASCII values change.
sed -i -e "s/^SERVERPORT1=.*\r\$/SERVERPORT1=${YAV_VENUE_BALANCE_PORT}\r/" -e 's/^SHOWWARNINFO=.*\r$/SHOWWARNINFO=0\r/' \
       -e 's/^ISCLEAR=.*\r$/ISCLEAR=1\r/' -e 's/^UserID=.*\r$/UserID=trader01\r/' "$dir/yav.ini"
winpath="Z:$(echo "$dir" | tr / '\\')"
"$@" "$winpath"
