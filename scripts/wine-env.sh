# Sourced: the project's own Wine prefix (build-win/wine), made on first use: 64-bit, quiet, a
# 1024x768 virtual desktop (without a window manager every hide or close of a window would block
# for about two seconds), the Wine fonts installed (Tahoma among them), no installer dialogs.
parlo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${PARLO_WINEPREFIX:-$parlo_root/build-win/wine}"
export WINEARCH=win64
export WINEDEBUG=-all
# No sound device here; no Mono or Gecko installers; no menu entries on this machine.
export WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d;winemenubuilder.exe=d"

parlo_wine_prefix() {
  [ -f "$WINEPREFIX/.parlo-ready" ] && return 0
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  if [ -d /usr/share/wine/fonts ]; then
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  wineserver -w
  touch "$WINEPREFIX/.parlo-ready"
}
