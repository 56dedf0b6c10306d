#!/usr/bin/env bash
# Sets the machine up, builds the tool and starts it under Wine: the flavour
# PINYIN_FLAVOUR names, or else the 32-bit program where this machine runs
# 32-bit programs and the 64-bit one elsewhere. Without a DISPLAY it starts a
# private Xvfb. Each run keeps a record of its display while it runs, so that
# scripts/screenshot.sh (from another shell) can show what is on it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/flavour.sh"
pinyin_choose_flavours
export PINYIN_FLAVOUR=${PINYIN_FLAVOUR:-$PINYIN_RUN_FLAVOUR}
export PINYIN_RUN_FLAVOUR=$PINYIN_FLAVOUR PINYIN_FLAVOURS=$PINYIN_FLAVOUR
pinyin_runs_here "$PINYIN_FLAVOUR" start || exit 1
pinyin_say_flavours run
[ "${PINYIN_SKIP_SETUP:-0}" = 1 ] || "$here/scripts/setup.sh"
PINYIN_SKIP_SETUP=1 "$here/scripts/build.sh" --target PinyinRenamer
. "$here/scripts/wine-env.sh"
pinyin_hold_prefix
"$here/scripts/wineprefix.sh"
. "$here/scripts/display.sh"
pinyin_start_display
# The record names this run's display, its checkout and its flavour; it goes
# when the run ends, so a record never names a display that is gone.
records=$(pinyin_state_dir displays)
record="$records/start-$$"
printf '%s\n%s\n%s\n' "$DISPLAY" "$here" "$PINYIN_FLAVOUR" > "$record"
trap 'rm -f "$record"; pinyin_stop_display' EXIT
echo "display $DISPLAY: the $PINYIN_FLAVOUR tool; the start-up message box comes first; look with scripts/screenshot.sh" >&2
pinyin_wine "$PINYIN_BUILD/app/PinyinRenamer.exe"
