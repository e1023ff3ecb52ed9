# Sourced by scripts/test and scripts/demo.

# Configures and builds one configuration.
#   yav_build CONFIG DIR JOBS  -> 0 when built; the logs are DIR.configure.log and DIR.build.log
yav_build() {
  local c=$1 dir=$2 jobs=$3 gen=() target=()
  local root; root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  case $c in
    native|tsan|bench) gen=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
    fuzz) gen=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    win) gen=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake") ;;
    *) echo "unknown configuration $c" >&2; return 1 ;;
  esac
  # The partial configurations build only what their tests need.
  case $c in tsan|fuzz|bench) target=(--target yav_tests) ;; esac
  export CCACHE_DIR=${CCACHE_DIR:-/var/cache/yav/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  # Every configuration compiles with -g, which would put the build folder into every hash: a
  # clone in another folder (CI's) would then find nothing the last build left.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # The Windows build's precompiled headers: ccache may use a source compiled against one.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  mkdir -p "$CCACHE_DIR" "$(dirname "$dir")"
  if ! cmake -S "$root" -B "$dir" -G Ninja -DYAV_CONFIG="$c" "${gen[@]}" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"
    return 1
  fi
  # A precompiled header holds the paths of the tree it was made in: the Windows build (which
  # uses them) keeps its cache entries to its own folder, or a header made in another clone is
  # reused and crashes the compiler.
  local nohash=()
  [ "$c" = win ] && nohash=(-u CCACHE_NOHASHDIR)
  if ! env "${nohash[@]}" cmake --build "$dir" -j "$jobs" "${target[@]}" > "$dir.build.log" 2>&1; then
    grep -E 'error|Error|FAILED' "$dir.build.log" | head -60
    return 1
  fi
}

# Starts a virtual display on the first free number and exports DISPLAY; the server's
# process id is left in YAV_XVFB_PID for the caller to stop.
yav_start_xvfb() {
  local n
  for n in $(seq 91 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    YAV_XVFB_PID=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    export DISPLAY=":$n"
    return 0
  done
  return 1
}
