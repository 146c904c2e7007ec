# Common settings of the build scripts; sourced, not run.
HV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$HV_ROOT"
export CCACHE_NOHASHDIR=true
# No mtime/ctime sloppiness: a header changed while a file that includes it compiles (a merge or
# checkout during a build) must not be cached under the new header's contents.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# A miss then costs one compiler run: the included files are read from the compiler's dependency
# list instead of running the preprocessor first (about a third of a light file's compile).
export CCACHE_DEPEND=true
HV_JOBS="${HV_JOBS:-$(nproc)}"

# hv_configure <build dir> [cmake args...]: configures the folder when it has no build yet or
# when the arguments (or the compilers in CC and CXX) differ from those it was configured with;
# then the cache starts afresh, so that an option left out is not kept from before.
hv_configure() {
  local dir="$1"; shift
  local want="CC=${CC:-} CXX=${CXX:-} $*"
  local stamp="$dir/.hv_configure_args"
  if [ ! -f "$dir/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
    rm -f "$dir/CMakeCache.txt" "$stamp"
    cmake -S "$HV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || return 1
    printf '%s' "$want" > "$stamp"
  fi
}

# hv_configure_asan: the sanitizer build (build-asan/), clang with AddressSanitizer, UBSan and
# libFuzzer's coverage hooks on every object; the headless tests and the fuzz targets are made
# from the same objects, so the test command compiles the program once for both.
hv_configure_asan() {
  CC=clang CXX=clang++ hv_configure "$HV_ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHV_FUZZ=ON -DHV_BUILD_BENCH=OFF
}
