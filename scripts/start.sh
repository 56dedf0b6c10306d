#!/usr/bin/env bash
# Sets the machine up, builds the tool and starts it under Wine: the flavour
# PINYIN_FLAVOUR names, or else the 32-bit program where this machine runs
# 32-bit programs and the 64-bit one elsewhere. Without a DISPLAY it starts a
# private Xvfb. Each run keeps a record of its display while it runs, so that
# scripts/screenshot.sh (from another shell) can show what is on it. A TERM or
# INT ends the set-up, build or tool under way at once, with everything it
# started (a package install under way excepted), says so and exits with 143
# or 130.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/flavour.sh"
. "$here/scripts/display.sh"
pinyin_need_home || exit 1
pinyin_choose_run_flavour tool
pinyin_stop_on_signals

# Starts the display and the tool, and waits for the tool.
run_tool() {
  pinyin_start_display
  # The record names this run's display, its checkout and its flavour; it goes
  # when the run ends, so a record never names a display that is gone.
  records=$(pinyin_state_dir displays)
  record="$records/start-$$"
  pinyin_exit_files+=("$record")
  printf '%s\n%s\n%s\n' "$DISPLAY" "$here" "$PINYIN_FLAVOUR" > "$record"
  echo "display $DISPLAY: the $PINYIN_FLAVOUR tool; the start-up message box comes first; look with scripts/screenshot.sh" >&2
  pinyin_wine_quietly "$PINYIN_BUILD/app/PinyinRenamer.exe"
}

pinyin_set_up_and_build PinyinRenamer
pinyin_job "$PINYIN_FLAVOUR tool's run" run_tool
exit "$pinyin_job_rc"
