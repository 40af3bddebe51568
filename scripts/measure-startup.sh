#!/usr/bin/env bash
# Prints the first-frame time and the peak resident memory of the game, median of several runs, for level 1,
# a world-3 level and the menu, under the accelerated and the software renderer.
#   scripts/measure-startup.sh [BUILD_DIR] [RUNS]        (needs xvfb-run and GNU time)
# Each run starts with a fresh data folder, so the menu is a first start's.
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
game="$build/src/app/hopquill"
[[ -x "$game" ]] || { echo "no game at $game: build first" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (GNU time)" >&2; exit 2; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

# One run: prints "FIRST_FRAME_MS MAX_RSS_KB".
once() {
  local data log
  data="$(mktemp -d)"
  log="$(mktemp)"
  xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "rss %M" \
    "$game" --data-dir "$data" --no-sound --screenshot "$data/shot.png" "$@" >"$log" 2>&1 || true
  local ms rss
  ms="$(sed -n 's/.*First frame after \([0-9]*\) ms.*/\1/p' "$log" | head -n1)"
  rss="$(sed -n 's/^rss \([0-9]*\)$/\1/p' "$log" | tail -n1)"
  rm -rf "$data" "$log"
  echo "${ms:--} ${rss:--}"
}

printf '%-10s %-9s %16s %14s\n' scene renderer "first frame ms" "max RSS MB"
for renderer in gl software; do
  extra=()
  [[ "$renderer" == software ]] && extra=(--software)
  for scene in level1 level41 menu; do
    case "$scene" in
      level1) args=(--level 1 --frames 300) ;;
      level41) args=(--level 41 --frames 300) ;;
      menu) args=(--frames 60) ;;
    esac
    results=()
    for ((i = 0; i < runs; ++i)); do results+=("$(once "${args[@]}" "${extra[@]}")"); done
    ms="$(printf '%s\n' "${results[@]}" | awk '$1 != "-" { print $1 }' | median)"
    kb="$(printf '%s\n' "${results[@]}" | awk '$2 != "-" { print $2 }' | median)"
    mb="$([[ "$kb" == - ]] && echo - || awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')"
    printf '%-10s %-9s %16s %14s\n' "$scene" "$renderer" "$ms" "$mb"
  done
done
