#!/usr/bin/env bash
# Sets the machine up, builds the tool and starts it under Wine: the flavour
# PINYIN_FLAVOUR names, or else the 32-bit program where this machine runs
# 32-bit programs and the 64-bit one elsewhere. Without a DISPLAY it starts a
# private Xvfb. Each run keeps a record of its display while it runs, so that
# scripts/screenshot.sh (from another shell) can show what is on it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/flavour.sh"
. "$here/scripts/display.sh"
pinyin_choose_run_flavour tool
[ "${PINYIN_SKIP_SETUP:-0}" = 1 ] || "$here/scripts/setup.sh"
PINYIN_SKIP_SETUP=1 "$here/scripts/build.sh" --target PinyinRenamer
pinyin_start_display
# The record names this run's display, its checkout and its flavour; it goes
# when the run ends, so a record never names a display that is gone.
records=$(pinyin_state_dir displays)
record="$records/start-$$"
pinyin_exit_files+=("$record")
printf '%s\n%s\n%s\n' "$DISPLAY" "$here" "$PINYIN_FLAVOUR" > "$record"
echo "display $DISPLAY: the $PINYIN_FLAVOUR tool; the start-up message box comes first; look with scripts/screenshot.sh" >&2
pinyin_wine "$PINYIN_BUILD/app/PinyinRenamer.exe"
