#!/usr/bin/env bash
# Plays the shipped levels with the built-in player, headless, and reports every win with its time
# left. Two runs:
#   all      one run from a new player through every level of every world (--autoplay);
#   human    each sample level (default 1 30 60 120 180) from a save placed just before it, at the
#            careful player's pace (--autoplay=human).
# usage: scripts/play-levels.sh [all|human] [LEVEL...]    (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/trinket-trove
savetool=build/bin/savetool
mode="${1:-all}"
shift || true
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
echo "play-levels: working in $work" >&2
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() {  # data folder, frames, autoplay mode
  "$game" --headless --size 360x640 --fixed-dt 16 --frames "$2" --autoplay="$3" --data-dir "$1" 2>&1
}
levels_per_world() {  # world file -> its level count
  jq '.levels | length' "assets/data/$1"
}
mapfile -t worlds < <(jq -r '.worlds[]' assets/data/hidden_game.json)
total=0
for w in "${worlds[@]}"; do total=$((total + $(levels_per_world "$w"))); done

if [ "$mode" = all ]; then
  # About two minutes of game time a level at 16 ms a frame, and some to spare.
  start=$(date +%s)
  run "$work/all" $((total * 12000)) win >"$work/all.log" || true
  won=$(grep -o 'Level [0-9]* won with [0-9]* s of [0-9]* s left' "$work/all.log" |
    awk -v n="$total" '$2 <= n' | sort -u -k2,2n | wc -l)
  # Losses before the last level was first won (the run goes on into the repeated levels).
  lost=$(awk -v n="$total" '/ won with /{ if ($4 + 0 >= n) exit } /BusySlots: press|TimeLeft: press/{ l++ }
    END { print l + 0 }' "$work/all.log")
  echo "play-levels: $won of $total levels won in one run ($lost lost on the way and played again), $(($(date +%s) - start)) s"
  grep -o 'Level [0-9]* won with .*' "$work/all.log" | awk -v n="$total" '$2 <= n' | sort -u -k2,2n
  [ "$won" -eq "$total" ]
  exit
fi

[ "$mode" = human ] || { echo "usage: $0 [all|human] [LEVEL...]" >&2; exit 2; }
[ $# -gt 0 ] || set -- 1 30 60 120 180
# A save past the first level, to edit: the first run wins level 1 and goes home.
run "$work/base" 6000 win >/dev/null || true
"$savetool" decode "$work/base/sav_pl.bin" >"$work/base.json"
failed=0
for level in "$@"; do
  # The world holding the level and its index in that world.
  world=0 index=$((level - 1))
  for w in "${worlds[@]}"; do
    n=$(levels_per_world "$w")
    [ "$index" -lt "$n" ] && break
    index=$((index - n)) world=$((world + 1))
  done
  data="$work/level_$level"
  mkdir -p "$data"
  cp "$work/base/sav_mn.bin" "$data/"
  jq --arg index "$index" --arg world "$world" '
    with_entries(.value |= map(if .key == "level_index" then .value = $index
                               elif .key == "world_index" then .value = $world
                               elif .key == "level_process" then .value = "False" else . end))' \
    "$work/base.json" >"$data/pl.json"
  "$savetool" encode "$data/pl.json" "$data/sav_pl.bin" >/dev/null
  run "$data" 40000 human >"$data.log" || true
  result=$(grep -o "Level $level won with .*" "$data.log" | head -1 || true)
  if [ -n "$result" ]; then
    echo "play-levels: human pace: $result"
  else
    echo "play-levels: human pace: level $level was not won"
    failed=1
  fi
done
exit "$failed"
