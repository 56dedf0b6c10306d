#!/usr/bin/env bash
# Sets the machine up, builds every flavour and runs every test program under
# Wine on a private Xvfb display, once per flavour this machine runs: the
# 32-bit suite and the 64-bit one where 32-bit programs run; elsewhere the
# 32-bit program and its tests are built, not run, and the run says so. Arguments
# go to ctest. Exits non-zero when any build or suite fails or nothing can run;
# a TERM or INT ends the set-up, build or suite under way at once (143, 130).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/flavour.sh"
. "$here/scripts/common.sh"
pinyin_need_home || exit 1
pinyin_choose_flavours
pinyin_say_flavours test
passed=0 failed=0 status=0 ran=0 times=() failures=()
pinyin_phase=set-up started=$(date +%s) log=

# The last lines: what took how long, what failed, and the count that CI reads.
finish() {
  local took
  if [ ${#times[@]} -gt 0 ]; then
    printf -v took '%s, ' "${times[@]}"
    echo "test: took ${took%, }" >&2
  fi
  if [ ${#failures[@]} -gt 0 ]; then
    printf -v took '%s; ' "${failures[@]}"
    echo "test: failed: ${took%; }" >&2
  fi
  echo "test programs: $passed passed, $failed failed"
  exit "$status"
}

# The set-up, the builds and the suites run as steps of their own
# (scripts/common.sh, pinyin_job), which a TERM or INT ends at once; the count
# then comes all the same.
stop() {
  local ended=1
  pinyin_end_job "$1" || ended=0
  if [ -n "$log" ]; then
    # The suite's summary never came: the programs that had ended count.
    results=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" || true)
    if [ -n "$results" ]; then
      ok=$(grep -c ' Passed ' <<<"$results" || true)
      passed=$((passed + ok)); failed=$((failed + $(wc -l <<<"$results") - ok))
    fi
    rm -f "$log"
  fi
  [ "$ended" = 0 ] || times+=("$pinyin_phase stopped after $(( $(date +%s) - started )) s")
  status=$2
  finish
}
trap 'stop TERM 143' TERM
trap 'stop INT 130' INT

if [ "${PINYIN_SKIP_SETUP:-0}" != 1 ]; then
  pinyin_job set-up "$here/scripts/setup.sh"
  [ "$pinyin_job_rc" = 0 ] || exit "$pinyin_job_rc"
fi

# The flavour's suite, its output going both to the terminal and to $log, from
# which its summary is read; ends with the suite's status.
suite() {
  set +e
  (
    set -e
    export PINYIN_FLAVOUR=$flavour
    # One run at a time in a prefix; the prefix is checked even when the
    # package set-up is skipped: a prefix without the font replacements draws
    # other glyphs than the tool gets.
    . "$here/scripts/display.sh"
    PINYIN_OWN_DISPLAY=1 pinyin_start_display
    cd "$PINYIN_BUILD"
    echo "test: the $flavour suite in $PINYIN_BUILD on $DISPLAY" >&2
    ctest --output-on-failure -j4 "$@"
  ) 2>&1 | tee "$log"
  exit "${PIPESTATUS[0]}"
}

for flavour in $PINYIN_FLAVOURS; do
  started=$(date +%s)
  pinyin_job "$flavour build" env PINYIN_SKIP_SETUP=1 PINYIN_FLAVOUR="$flavour" "$here/scripts/build.sh"
  if [ "$pinyin_job_rc" != 0 ]; then
    echo "test: the $flavour build failed (exit $pinyin_job_rc), so its suite did not run" >&2
    times+=("$flavour build failed after $(( $(date +%s) - started )) s")
    failures+=("the $flavour build (its suite did not run)")
    status=1
    continue
  fi
  times+=("$flavour build $(( $(date +%s) - started )) s")
  if [ "$flavour" = win32 ] && [ "$PINYIN_CAN_RUN_32" != 1 ]; then
    echo "test: the 32-bit program and its tests were built and not run: this machine cannot run 32-bit programs ($PINYIN_32_ERROR)" >&2
    continue
  fi
  ran=1
  if ! pinyin_mktemp log; then
    failures+=("the $flavour suite (it did not run: no temporary file for its log)")
    status=1
    break
  fi
  started=$(date +%s)
  pinyin_job "$flavour suite" suite "$@"
  rc=$pinyin_job_rc
  times+=("$flavour suite $(( $(date +%s) - started )) s")
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
  rm -f "$log"; log=
  if [ -n "$summary" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad)); failed=$((failed + bad))
  fi
  if [ "$rc" != 0 ] || [ -z "$summary" ]; then
    echo "test: the $flavour suite failed (exit $rc)" >&2
    failures+=("the $flavour suite (exit $rc)")
    status=1
    [ -n "$summary" ] || failed=$((failed + 1))
  fi
done
pinyin_phase=summary
[ "$ran" = 1 ] || { echo "test: no suite ran" >&2; status=1; }
finish
