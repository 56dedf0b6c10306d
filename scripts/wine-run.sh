#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix and locale, in the
# flavour PINYIN_FLAVOUR names (the build's own emulator line sets it). It runs
# only in a prefix that the scripts made and finished, and holds it while the
# program runs: beside other runs of this script, never beside a run that
# holds it alone (set-up, a test suite, scripts/start.sh), whose `wineserver
# -k` would end the program. Inside such a run (the suite's own ctest) it
# goes on at once. A refusal writes nothing: the prefix is looked at before
# any lock is taken.
#   scripts/wine-run.sh [--needs-display] program.exe [arguments]
# --needs-display: the program opens windows; without a display that answers
# it is not started, and one line says how to give it one.
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/common.sh"
pinyin_need_home || exit 1
. "$here/scripts/wine-env.sh" || exit
. "$here/scripts/flavour.sh"
pinyin_probe_32bit && pinyin_runs_here "$PINYIN_FLAVOUR" || exit
[ -x "$PINYIN_WINE" ] || { echo "wine-run: $PINYIN_WINE is not installed: run scripts/setup.sh" >&2; exit 127; }
if [ "${1:-}" = --needs-display ]; then
  shift
  if [ -z "${DISPLAY:-}" ]; then
    echo "wine-run: DISPLAY is not set, and ${1:-the program} opens windows: run it with DISPLAY set to a desktop's or an X server's of yours (for one of its own: Xvfb :9 & then DISPLAY=:9)" >&2
    exit 1
  elif ! xdpyinfo >/dev/null 2>&1; then
    echo "wine-run: the display $DISPLAY (DISPLAY) does not answer, and ${1:-the program} opens windows: start it, or set DISPLAY to one that runs (for one of its own: Xvfb :9 & then DISPLAY=:9)" >&2
    exit 1
  fi
fi
# The set-up makes a prefix in the folder the same variable names.
setup="scripts/setup.sh"
[ -z "${!PINYIN_PREFIX_VAR:-}" ] || printf -v setup '%s=%q scripts/setup.sh' "$PINYIN_PREFIX_VAR" "${!PINYIN_PREFIX_VAR}"
refused="so nothing is run there"
case $(pinyin_prefix_state) in
ready) ;;
new)
  echo "wine-run: there is no Wine prefix in $WINEPREFIX, $refused: run $setup to make one there, or point $PINYIN_PREFIX_VAR at a prefix the scripts made" >&2
  exit 1 ;;
half-made)
  echo "wine-run: the set-up of the Wine prefix $WINEPREFIX was cut off or failed (no .pinyin-prefix-ready in it), $refused: run $setup to make it again" >&2
  exit 1 ;;
dangling)
  echo "wine-run: $WINEPREFIX is a symbolic link to $(readlink "$WINEPREFIX"), which does not exist, $refused: make that folder and run $setup, or point $PINYIN_PREFIX_VAR at a prefix the scripts made" >&2
  exit 1 ;;
*)
  echo "wine-run: $WINEPREFIX is not a Wine prefix these scripts made (neither .pinyin-prefix-ready nor .pinyin-prefix-owner is in it), $refused, and scripts/setup.sh leaves it as it is: point $PINYIN_PREFIX_VAR at a prefix the scripts made, or at a new or empty folder and run scripts/setup.sh to make one there" >&2
  exit 1 ;;
esac
pinyin_hold_prefix shared || exit
exec "${PINYIN_WINE_COMMAND[@]}" "$@"
