#!/usr/bin/env bash
# Fuzzes level files with libFuzzer for a bounded time; exits non-zero on a crash.
#   scripts/fuzz-tmx.sh [seconds]    (default 60, shared by the two targets)
# tmx_fuzz feeds the map reader alone (fast, deep into the formats); level_fuzz feeds the whole path
# a level file takes (reader, loader checks, spawning, a few physics steps). Both are built by the
# -DHQ_FUZZ=ON configuration below (clang++ and libclang-rt-14-dev). Grown corpora stay in
# build-fuzz/<target>-corpus, crash inputs land in build-fuzz/<target>-artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
# The reader is cheap per input and the level path is not: give the level path the larger share.
reader_seconds=$((seconds / 3))
level_seconds=$((seconds - reader_seconds))

cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHQ_FUZZ=ON -DHQ_SANITIZE=ON -DHQ_TESTS=OFF -DHQ_BENCH=OFF >/dev/null
cmake --build "$out" -j8 --target tmx_fuzz level_fuzz >/dev/null

seed() {  # seed CORPUS FILES...
  local corpus=$1
  shift
  mkdir -p "$corpus"
  for f in "$@"; do cp "$f" "$corpus/seed_$(echo "$f" | tr '/' '_')"; done
}
mapfile -t fixtures < <(find tests/data/tmx -type f \( -name '*.tmx' -o -name '*.tsx' \) | sort)
mapfile -t shipped < <(find data/Maps -type f \( -name '*.tmx' -o -name '*.tsx' \) | sort)
mapfile -t levels < <(find data/Maps -type f -name '*.tmx' | sort)
seed "$out/tmx-corpus" "${fixtures[@]}" "${shipped[@]}"
seed "$out/level-corpus" "${levels[@]}" tests/data/tmx/level.tmx
cat fuzz/tmx.dict fuzz/level.dict > "$out/level-all.dict"

run() {  # run TARGET SECONDS DICT
  local target=$1 secs=$2 dict=$3
  mkdir -p "$out/$target-artifacts"
  set +e
  "$out/fuzz/${target}_fuzz" "$out/$target-corpus" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -dict="$dict" -artifact_prefix="$out/$target-artifacts/" -print_final_stats=1
  local rc=$?
  set -e
  if [ "$rc" -ne 0 ]; then
    echo "fuzz-tmx: ${target}_fuzz found a problem (exit $rc); see $out/$target-artifacts/" >&2
    exit "$rc"
  fi
}
run tmx "$reader_seconds" fuzz/tmx.dict
run level "$level_seconds" "$out/level-all.dict"
echo "fuzz-tmx: no crash in ${seconds} s (reader ${reader_seconds} s, whole level ${level_seconds} s)"
