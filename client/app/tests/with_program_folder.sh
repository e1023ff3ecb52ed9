#!/usr/bin/env bash
# Runs a command with a copy of the built program folder whose yav.ini names the venue of the
# environment (with_venue.sh), as on a user's machine: the program, its libraries, its data
# files and the stand-in updater as liveupdate.exe, in a folder with a blank in its name.
#   with_program_folder.sh BIN_FOLDER -- COMMAND [ARGS ...]   (the folder, as Wine names it, is
#                                                              added as the last argument)
set -euo pipefail
bin=$1
shift
[ "$1" = "--" ] && shift
dir=$(mktemp -d "/tmp/yav program.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp "$bin"/YAVClient.exe "$bin"/*.dll "$bin"/language.dat "$bin"/trade.ini "$bin"/warninfo.txt \
   "$bin"/version.txt "$bin"/title.gif "$dir"/
# yav.ini as shipped, converted as the build converts it. The build folder's own copy is made
# once and then kept (a user's settings are never overwritten), and the tests that run beside it
# write to it: it can lack settings added to the source since, or carry a test's leftovers.
iconv -f UTF-8 -t GBK "$(dirname "$0")/../files/yav.ini" | sed 's/\r*$/\r/' > "$dir/yav.ini"
cp -r "$bin"/interface "$bin"/formula "$dir"/
cp "$bin"/liveupdate_standin.exe "$dir"/liveupdate.exe
# yav.ini is GBK with CRLF line ends: only ASCII values change.
sed -i -e "s/^SERVERPORT1=.*\r\$/SERVERPORT1=${YAV_VENUE_BALANCE_PORT}\r/" -e 's/^SHOWWARNINFO=.*\r$/SHOWWARNINFO=0\r/' \
       -e 's/^ISCLEAR=.*\r$/ISCLEAR=1\r/' -e 's/^UserID=.*\r$/UserID=trader01\r/' "$dir/yav.ini"
winpath="Z:$(echo "$dir" | tr / '\\')"
"$@" "$winpath"
