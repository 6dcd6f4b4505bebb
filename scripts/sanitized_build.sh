# Sourced by scripts/soak and scripts/monkey: brings the sanitizer build's runner and trace checker
# up to date and sets asan_dir. The build is the one scripts/test configures (build-asan); it is
# configured here the same way (with clang) only when it does not exist yet.
asan_dir=${GAME_ASAN_BUILD:-build-asan}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [ ! -f "$asan_dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=OFF >/dev/null ||
        return 1
fi
if ! cmake --build "$asan_dir" -j "${GAME_BUILD_JOBS:-4}" --target game_headless trace_check >"$asan_dir/gates_build.log" 2>&1; then
    cat "$asan_dir/gates_build.log"
    echo "the sanitizer build of game_headless and trace_check failed"
    return 1
fi
