# Sourced: the environment every Wine run of the project uses, for one flavour
# (PINYIN_FLAVOUR: win32 or win64; without it, the one that runs here). Each
# flavour has its own prefix, and its own loader named in full: Debian's
# `wine` wrapper takes the 32-bit loader whenever wine32 is installed.
# A flavour it cannot tell ends the sourcing with a message and status 2;
# callers stop on it (`. wine-env.sh || exit`).
. "$here/scripts/common.sh"
if [ -z "${PINYIN_FLAVOUR:-}" ]; then
  . "$here/scripts/flavour.sh"
  pinyin_choose_flavours || return 2 2>/dev/null || exit 2
  PINYIN_FLAVOUR=$PINYIN_RUN_FLAVOUR
fi
case "$PINYIN_FLAVOUR" in
win32)
  export WINEPREFIX="${PINYIN_WINEPREFIX:-$HOME/.cache/pinyin-renamer/wine32}"
  PINYIN_PREFIX_VAR=PINYIN_WINEPREFIX
  export WINEARCH=win32
  PINYIN_WINE=/usr/lib/wine/wine
  PINYIN_BUILD="${PINYIN_BUILD_DIR:-$here/build}" ;;
win64)
  export WINEPREFIX="${PINYIN_WINEPREFIX64:-$HOME/.cache/pinyin-renamer/wine64}"
  PINYIN_PREFIX_VAR=PINYIN_WINEPREFIX64
  export WINEARCH=win64
  PINYIN_WINE=/usr/lib/wine/wine64
  PINYIN_BUILD="${PINYIN_BUILD_DIR64:-$here/build-win64}" ;;
*)
  echo "$(pinyin_me): unknown flavour '$PINYIN_FLAVOUR' (win32 or win64)" >&2
  return 2 2>/dev/null || exit 2 ;;
esac
# Wine takes only a full path; a relative one would also mean another folder
# after any cd.
case $WINEPREFIX in
/*) ;;
*)
  echo "$(pinyin_me): $PINYIN_PREFIX_VAR must be a full path; it is '$WINEPREFIX'" >&2
  return 2 2>/dev/null || exit 2 ;;
esac
export PINYIN_FLAVOUR
export WINELOADER=$PINYIN_WINE PINYIN_WINE
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The Chinese locale (code page 936) is the Wine programs' alone: the scripts
# and the tools they run (make, the compilers, coreutils) keep the user's, so
# their own messages stay readable.
# The command that starts a Windows program: `pinyin_wine prog.exe args`, or
# `exec "${PINYIN_WINE_COMMAND[@]}" prog.exe args`.
PINYIN_WINE_COMMAND=(/usr/bin/env LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 "$PINYIN_WINE")
pinyin_wine() { "${PINYIN_WINE_COMMAND[@]}" "$@"; }

# What the folder WINEPREFIX names is, for these scripts:
#   ready      a prefix they made and finished (.pinyin-prefix-ready)
#   half-made  one they began (.pinyin-prefix-owner alone): its set-up was
#              cut off or failed, and the next set-up makes it again
#   new        nothing there, or an empty folder: the set-up makes one there
#   dangling   a symbolic link to a folder that is not there
#   foreign    anything else: someone's own, never touched
# The owner mark is written before Wine touches the folder, so a folder
# without it may be someone's own prefix.
pinyin_prefix_state() {
  if [ -f "$WINEPREFIX/.pinyin-prefix-ready" ]; then
    echo ready
  elif [ -f "$WINEPREFIX/.pinyin-prefix-owner" ]; then
    echo half-made
  elif [ -L "$WINEPREFIX" ] && [ ! -e "$WINEPREFIX" ]; then
    echo dangling
  elif [ -e "$WINEPREFIX" ] && { [ ! -d "$WINEPREFIX" ] || [ -n "$(ls -A "$WINEPREFIX")" ]; }; then
    echo foreign
  else
    echo new
  fi
}

# One run at a time holds a prefix: a second run's `wineserver -k` would end
# the first one's programs, and its settings import would race the first one's
# tests. The holder's children see PINYIN_HELD_PREFIX and do not take it again.
# `pinyin_hold_prefix shared` is for a run that only starts programs there
# (scripts/wine-run.sh): several such runs go on side by side, none beside a
# run that holds the prefix alone.
pinyin_hold_prefix() {
  local real
  real=$(realpath -m -- "$WINEPREFIX")
  if [ "${PINYIN_HELD_PREFIX:-}" = "$real" ]; then return 0; fi
  pinyin_hold "$(pinyin_me)" prefix "$WINEPREFIX" "$@" || return
  export PINYIN_HELD_PREFIX=$real
}
