#!/usr/bin/env bash
# Fuzzes the TMX reader with libFuzzer for a bounded time (default 60 s); exits non-zero on a crash.
#   scripts/fuzz-tmx.sh [seconds]
# Needs clang++ and libclang-rt-14-dev. The grown corpus stays in build-fuzz/tmx-corpus, crash
# inputs land in build-fuzz/tmx-artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$PWD
out=build-fuzz
mkdir -p "$out/tmx-corpus" "$out/tmx-artifacts"

clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I src -DHQ_FUZZ_TMX_DIR="\"$root/tests/data/tmx\"" \
  fuzz/tmx_fuzz.cpp src/platform/tmx/TmxDecode.cpp src/platform/tmx/TmxMap.cpp src/platform/tmx/TmxParser.cpp \
  -lpugixml -lz -o "$out/tmx_fuzz"

# Seed with every fixture map and tileset, good and bad.
while IFS= read -r f; do
  cp "$f" "$out/tmx-corpus/seed_$(echo "${f#tests/data/tmx/}" | tr '/' '_')"
done < <(find tests/data/tmx -type f \( -name '*.tmx' -o -name '*.tsx' \))

set +e
"$out/tmx_fuzz" "$out/tmx-corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/tmx.dict -artifact_prefix="$out/tmx-artifacts/" -print_final_stats=1
rc=$?
set -e
if [ "$rc" -ne 0 ]; then
  echo "fuzz-tmx: libFuzzer found a problem (exit $rc); see $out/tmx-artifacts/" >&2
  exit "$rc"
fi
echo "fuzz-tmx: no crash in ${seconds} s"
