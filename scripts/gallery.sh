#!/usr/bin/env bash
# Builds the gallery of skinned controls, runs it on a private Xvfb display
# (it presses, focuses and releases every control itself) and saves the
# screen into a PNG whose path it prints. The flavour is the one that runs
# here, or PINYIN_FLAVOUR. A TERM or INT ends the set-up, build or gallery
# under way at once, as scripts/start.sh does.
#   scripts/gallery.sh [file.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/flavour.sh"
. "$here/scripts/display.sh"
pinyin_need_home || exit 1
pinyin_choose_run_flavour "gallery of skinned controls"
pinyin_stop_on_signals
out=${1:-${TMPDIR:-/tmp}/pinyin-gallery-$(date +%Y%m%d-%H%M%S).png}

# Runs the gallery, waits until it is ready and saves the screen.
show_gallery() {
  PINYIN_OWN_DISPLAY=1 pinyin_start_display
  pinyin_mktemp log || exit 1
  # The exit trap removes it, on a TERM or INT too.
  pinyin_exit_files+=("$log")
  pinyin_wine "$PINYIN_BUILD/tests/gallery/skin_gallery.exe" 60 >"$log" 2>&1 &
  for _ in $(seq 600); do grep -q ready "$log" && break; sleep 0.1; done
  if ! grep -q ready "$log"; then
    echo "gallery: the gallery did not come up; it said: $(tail -3 "$log" | tr '\n' ' ')" >&2
    exit 1
  fi
  pinyin_save_screen "$DISPLAY" "$out"
  echo "$out"
}

# The build's own lines (make's) are not the gallery's output.
pinyin_set_up_and_build skin_gallery >/dev/null
pinyin_job gallery show_gallery
exit "$pinyin_job_rc"
