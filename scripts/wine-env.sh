# Sourced: the project's own Wine prefix (build-win/wine), made on first use: 64-bit, quiet, a
# 1024x768 virtual desktop (without a window manager every hide or close of a window would block
# for about two seconds), the Wine fonts installed (Tahoma among them), no installer dialogs.
parlo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${PARLO_WINEPREFIX:-$parlo_root/build-win/wine}"
export WINEARCH=win64
export WINEDEBUG=-all
# No sound device here; no Mono or Gecko installers; no menu entries on this machine.
export WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d;winemenubuilder.exe=d"

# How long a step may wait for the Wine server to end before the set-up gives up on it.
parlo_wine_patience="${PARLO_WINE_PATIENCE:-120}"

# Runs one step of the Wine set-up: NAME COMMAND... Its output is kept aside and shown only when
# it fails; a failed step is tried once more, and a second failure ends the step with its name.
# On a fresh prefix Wine's first start now and then fails on its own, and a run that then stopped
# with no word under `set -e` could not be told from a hang.
parlo_wine_step() {
  local name="$1"
  shift
  local output status attempt
  output="$(mktemp)"
  for attempt in 1 2; do
    status=0
    "$@" </dev/null >"$output" 2>&1 || status=$?
    if ((status == 0)); then
      rm -f "$output"
      return 0
    fi
    {
      echo "Wine set-up: \"$name\" failed (exit status $status, try $attempt of 2); its output:"
      sed 's/^/  | /' "$output"
    } >&2
  done
  rm -f "$output"
  echo "Wine set-up failed: \"$name\" (prefix $WINEPREFIX)" >&2
  return 1
}

# The Wine server of the prefix ends, and with it every program it served: the next step starts
# from a quiet prefix rather than racing the last one's programs.
parlo_wine_settle() {
  timeout "$parlo_wine_patience" wineserver -w && return 0
  echo "the Wine server did not end within $parlo_wine_patience s" >&2
  return 1
}

# COMMAND..., then the wait for the Wine server to end, whether it succeeded or not: one try of a
# step of the prefix's set-up.
parlo_wine_settled() {
  local status=0
  "$@" || status=$?
  parlo_wine_settle || return 1
  return "$status"
}

# The Wine fonts the prefix lacks; those it has are left as they are.
parlo_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font missing=()
  for font in /usr/share/wine/fonts/*; do
    [ -e "$fonts/${font##*/}" ] || missing+=("$font")
  done
  ((${#missing[@]} == 0)) || cp "${missing[@]}" "$fonts/"
}

parlo_wine_prefix() {
  [ -f "$WINEPREFIX/.parlo-ready" ] && return 0
  mkdir -p "$WINEPREFIX" || return 1
  parlo_wine_step "wineboot -i (make the prefix)" parlo_wine_settled wineboot -i || return 1
  parlo_wine_step "wine reg add (the virtual desktop)" parlo_wine_settled \
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f || return 1
  parlo_wine_step "wine reg add (the desktop's size)" parlo_wine_settled \
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f || return 1
  if [ -d /usr/share/wine/fonts ]; then
    parlo_wine_step "copy the Wine fonts" parlo_wine_fonts || return 1
  fi
  touch "$WINEPREFIX/.parlo-ready"
}

# One Wine server for a whole run saves a second at every program start. Its desktop and services
# are started here, away from the output pipes of the programs run after, which they would
# otherwise hold open after those end. The caller ends the server (wineserver -k) when done.
parlo_wine_server() {
  parlo_wine_step "wineserver -p (a server for the whole run)" wineserver -p || return 1
  parlo_wine_step "wine cmd /c exit (Wine's desktop and services)" wine cmd /c exit || return 1
  parlo_wine_step "wine reg delete (a Windows version left by a run cut short)" \
    parlo_wine_default_version
}

# A scenario's `os` line makes zone-sim set the prefix's Windows version for the programs it
# starts, and set it back at its end; a run killed before that end would leave every later run
# on, say, Windows 98.
parlo_wine_default_version() {
  wine reg query 'HKCU\Software\Wine' /v Version >/dev/null 2>&1 || return 0
  wine reg delete 'HKCU\Software\Wine' /v Version /f
}
