#!/usr/bin/env bash
# Prepares the project's Wine prefix of one flavour (PINYIN_FLAVOUR: 32- or
# 64-bit): Chinese code page via the locale, font replacements so that "宋体"/SimSun resolve to Noto CJK, no crash dialog,
# and windows that Wine manages itself (no window manager runs on Xvfb; a
# "managed" window costs seconds to close there). Idempotent: the registry
# settings are imported again only when they change.
# A TERM or INT to its process group stops it at once: Wine takes an INT
# for itself and goes on, so each Wine program runs in the background while
# this script waits for it, and a stop ends every Wine process of the prefix
# (this run holds it). A prefix cut off while being made is made again by the
# next run; settings cut off are written again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
PINYIN_SAY=setup
. "$here/scripts/common.sh"
pinyin_need_home || exit 1
. "$here/scripts/wine-env.sh"
. "$here/scripts/flavour.sh"
pinyin_probe_32bit
pinyin_runs_here "$PINYIN_FLAVOUR"
log= reg= doing= held=
stop() {
  trap '' TERM INT
  # Only while this run holds the prefix are its Wine processes ours to end.
  [ -z "$held" ] || wineserver -k >/dev/null 2>&1 || true
  if pinyin_says_stop; then
    echo "setup: stopped by SIG$1${doing:+ while $doing}" >&2
  fi
  exit "$2"
}
trap 'stop TERM 143' TERM
trap 'stop INT 130' INT
trap 'rm -f "$log" "$reg"' EXIT
# Runs a Wine program (pinyin_wine) in the background and waits for it, so
# that a stop is taken at once; its status is the program's, what it says is
# in $log. The call itself is not redirected: a trap runs with the
# redirections of the call under way, and the stop's line is for the user.
in_background() {
  pinyin_wine "$@" >"$log" 2>&1 </dev/null &
  wait "$!"
}
pinyin_hold_prefix
held=1
# The ready marker says the prefix is whole; the owner marker says these
# scripts made it (scripts/wine-env.sh, pinyin_prefix_state). Only a
# half-made prefix is emptied and made again: any other folder may be
# someone's own. Through a link, the folder it points to is made again and the
# link stays.
made="$WINEPREFIX/.pinyin-prefix-ready"
owner="$WINEPREFIX/.pinyin-prefix-owner"
state=$(pinyin_prefix_state)
if [ "$state" != ready ]; then
  if [ "$state" = half-made ]; then
    wineserver -k >/dev/null 2>&1 || true
    # The owner mark stays: a removal cut off halfway leaves a folder
    # that the next run still knows as its own.
    # -H: a link given as the prefix is followed, the folder it names emptied.
    if ! said=$(find -H "$WINEPREFIX" -mindepth 1 -maxdepth 1 ! -name .pinyin-prefix-owner \
                -exec rm -rf -- {} + 2>&1); then
      said=$(head -1 <<<"$said")
      echo "setup: cannot empty the half-made prefix $WINEPREFIX to make it again: ${said##*: }" >&2
      exit 1
    fi
  elif [ "$state" = dangling ]; then
    echo "setup: $WINEPREFIX is a symbolic link to $(readlink "$WINEPREFIX"), which does not exist: make that folder, or point $PINYIN_PREFIX_VAR at another one" >&2
    exit 1
  elif [ "$state" = foreign ]; then
    echo "setup: $WINEPREFIX is not a Wine prefix these scripts made (neither .pinyin-prefix-ready nor .pinyin-prefix-owner is in it), so it is left as it is: point $PINYIN_PREFIX_VAR at another folder, or remove this one yourself" >&2
    exit 1
  fi
  doing="making the $PINYIN_FLAVOUR Wine prefix $WINEPREFIX; the next set-up makes it again"
  echo "setup: making the $PINYIN_FLAVOUR Wine prefix $WINEPREFIX (some seconds)" >&2
  pinyin_mktemp log || exit 1
  if ! pinyin_wine --version >"$log" 2>&1; then
    echo "setup: the $PINYIN_FLAVOUR Wine loader $PINYIN_WINE cannot start: $(tail -1 "$log"); scripts/setup.sh installs it" >&2
    exit 1
  fi
  if ! said=$(mkdir -p "$WINEPREFIX" 2>&1); then
    echo "setup: cannot make the folder $WINEPREFIX: ${said##*: }" >&2
    exit 1
  fi
  echo "made by the project's scripts/wineprefix.sh; removed and made again while .pinyin-prefix-ready is missing" > "$owner"
  # wineboot's own status says whether the prefix was made. The server keeps the registry and writes it out when it ends;
  # it is ended (this run holds the prefix) rather than waited for, as a
  # persistent server left in the prefix never ends by itself.
  if ! in_background wineboot -i; then
    echo "setup: Wine's wineboot could not make the prefix $WINEPREFIX; what it said:" >&2
    tail -20 "$log" >&2
    exit 1
  fi
  wineserver -k >/dev/null 2>&1 || true
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "setup: wineboot ended well but left no registry in $WINEPREFIX" >&2
    exit 1
  fi
  touch "$made"
  doing=
fi

pinyin_mktemp reg --suffix=.reg || exit 1
[ -n "$log" ] || pinyin_mktemp log || exit 1
python3 - "$reg" <<'PY'
import sys
text = ('Windows Registry Editor Version 5.00\r\n\r\n'
        '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        '"宋体"="Noto Serif CJK SC"\r\n'
        '"SimSun"="Noto Serif CJK SC"\r\n'
        '"新宋体"="Noto Serif CJK SC"\r\n'
        '"NSimSun"="Noto Serif CJK SC"\r\n'
        '"微软雅黑"="Noto Sans CJK SC"\r\n'
        '"Microsoft YaHei"="Noto Sans CJK SC"\r\n\r\n'
        '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n'
        '"ShowCrashDialog"=dword:00000000\r\n\r\n'
        '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n'
        '"Managed"="N"\r\n\r\n'
        '[HKEY_CURRENT_USER\\Software\\Wine\\DllOverrides]\r\n'
        '"winemenubuilder.exe"=""\r\n')
open(sys.argv[1], 'wb').write(b'\xff\xfe' + text.encode('utf-16-le'))
PY
settings="$WINEPREFIX/.pinyin-settings"
sum=$(sha1sum "$reg" | cut -d' ' -f1)
if [ "$(cat "$settings" 2>/dev/null)" != "$sum" ]; then
  doing="writing the settings of the Wine prefix $WINEPREFIX; the next set-up writes them again"
  echo "setup: writing the prefix's font replacements and settings" >&2
  if ! in_background regedit /S "$(pinyin_wine winepath -w "$reg" 2>/dev/null </dev/null)"; then
    echo "setup: Wine's regedit could not write the settings into $WINEPREFIX" >&2
    exit 1
  fi
  # regedit answers 0 for a file it could not read as well: only a value read
  # back says the settings are there.
  in_background reg query 'HKCU\Software\Wine\X11 Driver' /v Managed || true
  if ! grep -Eq 'Managed[[:space:]]+REG_SZ[[:space:]]+N[[:space:]]*$' "$log"; then
    wineserver -k >/dev/null 2>&1 || true
    echo "setup: Wine's regedit ended well but the settings are not in $WINEPREFIX (HKCU\Software\Wine\X11 Driver has no Managed=N); the next run tries again" >&2
    exit 1
  fi
  wineserver -k >/dev/null 2>&1 || true
  echo "$sum" > "$settings"
fi
