#!/usr/bin/env bash
# The Wine prefix's set-up (scripts/wine-env.sh) against stand-ins for wine, wineboot and
# wineserver: a step that fails is shown with its output and tried once more, the Wine server is
# waited for after every step, and a step that fails twice ends the run with the step's name,
# never silently, under the `set -e` of the scripts that source it.
set -uo pipefail
env_script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-env.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Each stand-in logs its call; the first STUB_FAIL_TIMES calls that match the pattern STUB_FAIL
# fail with a word of their own; STUB_HANG_WAIT makes `wineserver -w` never end.
mkdir "$work/bin"
for tool in wine wineboot wineserver; do
  cat >"$work/bin/$tool" <<'STUB'
#!/usr/bin/env bash
call="$(basename "$0") $*"
echo "$call" >>"$STUB_LOG"
[[ "$call" == "wineserver -w" && -n "${STUB_HANG_WAIT:-}" ]] && exec sleep 1000
[[ "$call" == "wineboot -i" ]] && mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
if [[ -n "${STUB_FAIL:-}" && "$call" == $STUB_FAIL ]]; then
  failed=$(($(cat "$STUB_LOG.failed" 2>/dev/null || echo 0) + 1))
  echo "$failed" >"$STUB_LOG.failed"
  if ((failed <= STUB_FAIL_TIMES)); then
    echo "$call: stand-in failure number $failed"
    exit 3
  fi
fi
exit 0
STUB
  chmod +x "$work/bin/$tool"
done

# run CASE SNIPPET [VAR=VALUE...]: runs SNIPPET after sourcing wine-env.sh under set -e, in the
# case's own prefix; leaves the status, standard output and error and the stand-ins' calls.
run() {
  local dir="$work/$1" snippet="$2"
  shift 2
  mkdir -p "$dir"
  status=0
  env PATH="$work/bin:$PATH" STUB_LOG="$dir/calls" PARLO_WINEPREFIX="$dir/prefix" "$@" \
    bash -c 'set -euo pipefail; source "$1"; '"$snippet"'; echo done' _ "$env_script" \
    >"$dir/out" 2>"$dir/err" || status=$?
  out="$(cat "$dir/out")"
  err="$(cat "$dir/err")"
  calls="$(cat "$dir/calls" 2>/dev/null)"
  prefix="$dir/prefix"
}

check() {
  local what="$1"
  shift
  if ! "$@"; then
    echo "FAILED: $case_name: $what" >&2
    echo "  status $status; standard output: $out" >&2
    echo "  standard error: $err" >&2
    echo "  calls: $calls" >&2
    failures=$((failures + 1))
  fi
}
contains() { [[ "$1" == *"$2"* ]]; }
count_of() { grep -c -F -x -- "$2" <<<"$1"; }

desktop_call='wine reg add HKCU\Software\Wine\Explorer /v Desktop /d Default /f'
settled_prefix_calls="wineboot -i
wineserver -w
$desktop_call
wineserver -w
wine reg add HKCU\\Software\\Wine\\Explorer\\Desktops /v Default /d 1024x768 /f
wineserver -w"

case_name="a healthy set-up"
run healthy parlo_wine_prefix
check "it succeeds" [ "$status" = 0 ]
check "it is silent" [ -z "$err" ]
check "every step is followed by the wait for the server" [ "$calls" = "$settled_prefix_calls" ]
check "the prefix is marked ready" [ -f "$prefix/.parlo-ready" ]
check "the fonts are in" [ -n "$(ls "$prefix/drive_c/windows/Fonts")" ]
run healthy parlo_wine_prefix
check "a ready prefix is left alone" [ "$calls" = "$settled_prefix_calls" ]

case_name="wineboot failing once"
run boot_once parlo_wine_prefix STUB_FAIL='wineboot*' STUB_FAIL_TIMES=1
check "it succeeds" [ "$status" = 0 ]
check "the failure is told with the step's name" \
  contains "$err" '"wineboot -i (make the prefix)" failed (exit status 3, try 1 of 2)'
check "the step's output is shown" contains "$err" "wineboot -i: stand-in failure number 1"
check "the server is waited for before the step is tried again" \
  [ "$(head -3 <<<"$calls")" = $'wineboot -i\nwineserver -w\nwineboot -i' ]
check "the prefix is marked ready" [ -f "$prefix/.parlo-ready" ]

case_name="wine failing every time"
run reg_fails parlo_wine_prefix STUB_FAIL='wine reg*' STUB_FAIL_TIMES=99
check "the run fails" [ "$status" != 0 ]
check "nothing after the set-up runs" [ -z "$out" ]
check "it ends with the step's name" \
  contains "$err" 'Wine set-up failed: "wine reg add (the virtual desktop)"'
check "the step was tried twice" [ "$(count_of "$calls" "$desktop_call")" = 2 ]
check "each try's output is shown" contains "$err" "stand-in failure number 2"
check "the prefix is not marked ready" [ ! -f "$prefix/.parlo-ready" ]

case_name="a Wine server that never ends"
run hang parlo_wine_prefix STUB_HANG_WAIT=1 PARLO_WINE_PATIENCE=1
check "the run fails" [ "$status" != 0 ]
check "it says why" contains "$err" "the Wine server did not end within 1 s"
check "it names the step" contains "$err" 'Wine set-up failed: "wineboot -i (make the prefix)"'

case_name="the server for a run, its desktop failing once"
run server "parlo_wine_prefix; parlo_wine_server" STUB_FAIL='wine cmd*' STUB_FAIL_TIMES=1
check "it succeeds" [ "$status" = 0 ]
check "the failure is told" \
  contains "$err" "\"wine cmd /c exit (Wine's desktop and services)\" failed"
check "the server is started for the run" contains "$calls" "wineserver -p"
check "a Windows version left by a run cut short is removed" \
  contains "$calls" 'wine reg delete HKCU\Software\Wine /v Version /f'

case_name="the server for a run, failing every time"
run server_fails "parlo_wine_prefix; parlo_wine_server" STUB_FAIL='wineserver -p' STUB_FAIL_TIMES=99
check "the run fails" [ "$status" != 0 ]
check "it ends with the step's name" \
  contains "$err" 'Wine set-up failed: "wineserver -p (a server for the whole run)"'

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "every check held"
