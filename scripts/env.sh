# Common settings of the build scripts; sourced, not run.
HV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$HV_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
HV_JOBS="${HV_JOBS:-$(nproc)}"

hv_configure() {  # hv_configure <build dir> [cmake args...]
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$HV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  fi
}
