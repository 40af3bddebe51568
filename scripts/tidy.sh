#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: function size, named rule numbers) on the game folders.
#   scripts/tidy.sh [BUILD_DIR]    a configured build folder with compile_commands.json (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; configure first" >&2; exit 2; }
folders=(settings registry services enemies player world level flow session sim)
mapfile -t files < <(for d in "${folders[@]}"; do git ls-files "src/$d/*.cpp"; done)
# The art catalogue is generated during the build; headers that include it must find it.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
