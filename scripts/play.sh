#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Hopquill and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHQ_TESTS=OFF -DHQ_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target hopquill
exec build/src/app/hopquill "$@"
