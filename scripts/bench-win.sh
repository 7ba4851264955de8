#!/usr/bin/env bash
# Figures of the Windows programs under Wine, in a virtual X server: the platform beside the
# simulated desktop (parlo_win32_bench.exe), parlo.exe as a user runs it (parlo_exe_bench.exe),
# then the CPU share of parlo.exe while nothing happens, as Linux counts it (Wine 8 does not give
# one process another's times as they are). The argument is the seconds of each idle
# measurement (default 60).
#   bash scripts/bench-win.sh [idle-seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${PARLO_IN_XVFB:-}" ]]; then
  exec env PARLO_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
idle="${1:-60}"
source scripts/wine-env.sh
parlo_wine_prefix
# The platform figures start bots, which save Parlo.ini in the folder they run in.
run_folder="$(mktemp -d)"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$run_folder"' EXIT
parlo_wine_server
(cd "$run_folder" && wine "$OLDPWD/build-win/parlo_win32_bench.exe" "$idle")
wine build-win/parlo_exe_bench.exe
(( idle > 0 )) || exit 0

# The percent of one core the Linux process of a Wine program matching $1, and started after the
# processes $2, uses over `idle` seconds, from its CPU ticks (user and system, every thread), once
# it has settled.
cpu_share() {
  local pid=""
  for _ in $(seq 1 100); do
    pid="$(pgrep -n -f "$1")" || true
    [[ -n "$pid" && " $2 " != *" $pid "* ]] && break
    pid=""
    sleep 0.1
  done
  [[ -n "$pid" ]] || { echo "not running"; return; }
  sleep 5
  local before after
  read -ra before <"/proc/$pid/stat"
  sleep "$idle"
  read -ra after <"/proc/$pid/stat"
  awk -v t="$(( after[13] + after[14] - before[13] - before[14] ))" -v hz="$(getconf CLK_TCK)" \
    -v s="$idle" 'BEGIN { printf "%.2f %%\n", t * 100 / (hz * s) }'
}
row() { printf '%-62s %12s\n' "$1" "$2"; }

for interval in 1000 100; do
  earlier="$(pgrep -f '[\\/]trivial_window\.exe' | tr '\n' ' ')" || true
  wine build-win/trivial_window.exe "$interval" &
  row "CPU share of one core, a trivial window program, ${interval} ms timer" \
    "$(cpu_share '[\\/]trivial_window\.exe' "$earlier")"
  kill %% 2>/dev/null || true
  wait 2>/dev/null || true
done
# The room and the bot of each measurement, from a scenario zone-sim plays in real time.
banner="••• Parlo v1.0 : Loaded - free chat bots for the Zone - made by the Parlo team •••"
for delivery in message keystroke; do
  for bot in none EchoBOT; do
    script="$run_folder/idle-$delivery-$bot.parlo"
    {
      [[ "$delivery" == keystroke ]] && echo "os 4.10 platform 1"
      echo "room FreeLobby"
      echo "start"
      echo "expect post FreeLobby $banner"
      if [[ "$bot" == EchoBOT ]]; then
        echo "menu EchoBOT"
        echo "option EchoBOT FreeLobby"
        echo "press EchoBOT"
        echo "expect post FreeLobby \"••• Parlo v1.0 - EchoBOT: On •••\""
      fi
      echo "wait $(( idle + 10 ))s"
    } >"$script"
    earlier="$(pgrep -f '[\\/]parlo\.exe' | tr '\n' ' ')" || true
    wine build-win/zone-sim.exe "$script" >/dev/null 2>&1 &
    what="no bot running"
    [[ "$bot" == EchoBOT ]] && what="EchoBOT in an idle room"
    row "CPU share of one core, $what, $delivery delivery" \
      "$(cpu_share '[\\/]parlo\.exe' "$earlier")"
    # zone-sim ends the run itself and gives Wine back the Windows version it found.
    wait
  done
done
