#!/usr/bin/env bash
# Pictures every screen of the game at every size a player may have and lays them out on one sheet:
#   tools/contact-sheet/contact-sheet.sh [OUT.png]        (default build/contact-sheet/sheet.png)
# The level, the home screen and the start come from the game itself played by its built-in player
# (headless); every other screen from build/bin/endscreen-shot. The single pictures stay beside the
# sheet as <screen>@<size>.png. CONTACT_SIZES and CONTACT_SCREENS choose fewer (space-separated).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$here/build/bin"
out="${1:-$here/build/contact-sheet/sheet.png}"
dir="$(dirname "$out")/pictures"
for program in trinket-trove endscreen-shot contact-sheet; do
  [ -x "$bin/$program" ] || { echo "contact-sheet: build first (./run.sh or scripts/build.sh): no $bin/$program" >&2; exit 1; }
done
# "720x1280-safe" is a phone with a notch: 90 pixels unsafe at the top, 60 at the bottom.
read -r -a sizes <<< "${CONTACT_SIZES:-720x1280 1080x1920 1440x3120 1280x720 1920x1080 2048x1536 720x1280-safe}"
# In-game pictures: name and frame of the built-in player's first run (level 1, its tutorial, pause).
game=(00-start:4 01-level:750 02-level-pause:900)
all_screens="SelectLevel WinGame BusySlots TimeLeft GameOver LeftGame Restart CompleteWorld StartBooster BuyHeart BuyHeartAds \
LoseHeart InfoBooster BuyBonus NotEnoughMoney Shop Leaderboard LeagueInfo CompleteLevelLeaderboard SettingsMenu"
read -r -a screens <<< "${CONTACT_SCREENS:-$all_screens}"
rm -rf "$dir"
mkdir -p "$dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for size in "${sizes[@]}"; do
  pixels="${size%-safe}"
  safe=()
  [ "$size" = "$pixels" ] || safe=(--safe-area "90,60,0,0")
  for shot in "${game[@]}"; do
    name="${shot%%:*}" frames="${shot##*:}"
    rm -rf "$work/data"
    "$bin/trinket-trove" --headless --autoplay --fixed-dt 16 --frames "$frames" --size "$pixels" "${safe[@]}" \
      --data-dir "$work/data" --screenshot "$dir/$name@$size.png" > "$work/log" 2>&1 ||
      { echo "contact-sheet: $name at $size failed:" >&2; tail -3 "$work/log" >&2; }
  done
  number=10
  for screen in "${screens[@]}"; do
    "$bin/endscreen-shot" "$screen" --size "$pixels" "${safe[@]}" --level 12 --coins 150 \
      --out "$dir/$number-$screen@$size.png" > "$work/log" 2>&1 ||
      { echo "contact-sheet: $screen at $size failed:" >&2; tail -3 "$work/log" >&2; }
    number=$((number + 1))
  done
  echo "contact-sheet: $size done"
done
"$bin/contact-sheet" --out "$out" --sizes "$(IFS=,; echo "${sizes[*]}")" "$dir"
