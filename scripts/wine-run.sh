#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix and locale, in the
# flavour PINYIN_FLAVOUR names (the build's own emulator line sets it). It runs
# only in a prefix that the scripts made and finished, and holds it while the
# program runs: beside other runs of this script, never beside a run that
# holds it alone (set-up, a test suite, scripts/start.sh), whose `wineserver
# -k` would end the program. Inside such a run (the suite's own ctest) it
# goes on at once.
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/wine-env.sh" || exit
. "$here/scripts/flavour.sh"
pinyin_probe_32bit && pinyin_runs_here "$PINYIN_FLAVOUR" || exit
[ -x "$PINYIN_WINE" ] || { echo "wine-run: $PINYIN_WINE is not installed: run scripts/setup.sh" >&2; exit 127; }
pinyin_hold_prefix shared || exit
if [ ! -f "$WINEPREFIX/.pinyin-prefix-ready" ]; then
  echo "wine-run: $WINEPREFIX is not a Wine prefix these scripts made and finished (no .pinyin-prefix-ready in it), so nothing is run there: run scripts/setup.sh to make it there, or point $PINYIN_PREFIX_VAR at a prefix it made" >&2
  exit 1
fi
exec "${PINYIN_WINE_COMMAND[@]}" "$@"
