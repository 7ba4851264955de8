#!/usr/bin/env bash
# Pictures of parlo.exe under Wine in a virtual X server, as PNG files: a bot answering in a
# zone-sim room, the tray menu, each bot's settings window, the Options window and the tray menu
# with two bots running at once; overview.png shows the first three together.
#   bash scripts/screenshots.sh [folder]      (default: build-win/screenshots)
#   PARLO_DPI=144 bash scripts/screenshots.sh [folder]   the same on a 150 % screen
set -euo pipefail
cd "$(dirname "$0")/.."
dpi="${PARLO_DPI:-96}"
# The screen grows with the DPI, so that every window fits as it would on such a monitor.
width=$((1024 * dpi / 96))
height=$((768 * dpi / 96))
if [[ -z "${PARLO_IN_XVFB:-}" ]]; then
  bash scripts/install-deps.sh imagemagick
  bash scripts/build-win.sh
  exec env PARLO_IN_XVFB=1 xvfb-run -a -s "-screen 0 ${width}x${height}x24 -dpi $dpi" bash "$0" "$@"
fi
out="${1:-build-win/screenshots}"
mkdir -p "$out"
# Another DPI has a Wine prefix of its own: Wine takes the DPI from its LogPixels value.
[[ "$dpi" == 96 ]] || export PARLO_WINEPREFIX="$PWD/build-win/wine-$dpi"
source scripts/wine-env.sh
parlo_wine_prefix
if [[ "$dpi" != 96 ]]; then
  parlo_wine_step "wine reg add (the DPI)" parlo_wine_settled \
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  parlo_wine_step "wine reg add (the desktop's size)" parlo_wine_settled \
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${width}x${height}" /f
fi
trap 'wineserver -k 2>/dev/null || true' EXIT
parlo_wine_server

# parlo-screens poses each picture and says where it is on the screen; it goes on at our word.
coproc SCREENS { wine build-win/parlo-screens.exe; }
while read -r word name x y w h <&"${SCREENS[0]}"; do
  [[ "$word" == POSE ]] || continue
  h="${h%$'\r'}"
  sleep 0.3
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$name.png"
  echo "$out/$name.png"
  echo next >&"${SCREENS[1]}"
done
wait || true
# One picture of the three together, for the README.
montage -background '#3a6ea5' -geometry +8+8 -tile 3x "$out/room.png" "$out/menu.png" \
  "$out/echobot.png" "$out/overview.png"
echo "$out/overview.png"
