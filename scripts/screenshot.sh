#!/usr/bin/env bash
# Saves what is on the display that scripts/start.sh runs the tool on into a
# PNG and prints its path. It takes the newest start.sh run of this checkout
# that is still running, else DISPLAY, and says which display it took.
#   scripts/screenshot.sh [file.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/common.sh"
pinyin_need_home || exit 1
display= why= others=
records=$(pinyin_state_dir displays) || exit 1
# Newest first; a record whose run or display is gone is passed over.
while IFS= read -r record; do
  { read -r d; read -r checkout; read -r flavour; } < "$record" || continue
  pid=${record##*/start-}
  [ "$checkout" = "$here" ] && kill -0 "$pid" 2>/dev/null || continue
  xdpyinfo -display "$d" >/dev/null 2>&1 || continue
  if [ -z "$display" ]; then
    display=$d why="where scripts/start.sh (process $pid) runs the $flavour tool"
  else
    others+=" $d"
  fi
done < <(ls -t "$records"/start-* 2>/dev/null)
if [ -z "$display" ] && [ -n "${DISPLAY:-}" ]; then
  if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    echo "screenshot: no display: no scripts/start.sh of this checkout is running, and DISPLAY ($DISPLAY) does not answer; start the tool with scripts/start.sh first" >&2
    exit 1
  fi
  display=$DISPLAY why="DISPLAY; no scripts/start.sh of this checkout is running"
fi
if [ -z "$display" ]; then
  echo "screenshot: no display: start the tool with scripts/start.sh first" >&2
  exit 1
fi
out=${1:-${TMPDIR:-/tmp}/pinyin-renamer-$(date +%Y%m%d-%H%M%S).png}
pinyin_save_screen "$display" "$out" || exit 1
echo "screenshot: display $display, $why${others:+ (other runs of this checkout on:$others)}" >&2
echo "$out"
