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
pinyin_choose_flavours
pinyin_say_flavours test
passed=0 failed=0 status=0 ran=0 times=() failures=()
phase=set-up started=$(date +%s) job= log=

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

# The set-up, the builds and the suites run as jobs in a process group of their own
# (set -m), and this shell waits for them with `wait`: bash runs a trap only
# once the command in the foreground has ended, but a trapped signal ends a
# `wait` at once. The trap then ends the whole group: ctest, the Wine programs,
# Xvfb and the prefix's lock holder; the suite's EXIT trap stops its
# wineserver and Xvfb. A package install under way is in a group of the
# set-up's own and goes on to its end; the set-up stops after it. Stdin is
# /dev/null: a group of its own that read the terminal would be stopped.
in_job() {
  set -m
  "$@" </dev/null &
  job=$!
  set +m
  wait "$job" && job_rc=0 || job_rc=$?
  job=
}
# Whether a process of group $1 still runs; a zombie has ended (an orphan is
# reaped only a while after it ended).
group_runs() {
  local f s state pgrp
  for f in /proc/[0-9]*/stat; do
    read -r s 2>/dev/null <"$f" || continue
    s=${s##*) }
    read -r state _ pgrp _ <<<"$s"
    [ "$pgrp" != "$1" ] || [ "$state" = Z ] || return 0
  done
  return 1
}
stop() {
  # A second signal does not cut the clean-up short.
  trap '' TERM INT
  if [ -z "$job" ]; then
    # A trap waits for the command in the foreground (the set-up) to end.
    echo "test: stopped by SIG$1 at the end of the $phase" >&2
  else
    echo "test: stopped by SIG$1 during the $phase" >&2
    kill -TERM -- "-$job" 2>/dev/null || true
    wait "$job" 2>/dev/null || true
    # What the group leader leaves (the suite's clean-up) ends within moments.
    for _ in $(seq 100); do
      group_runs "$job" || break
      sleep 0.1
    done
    ! group_runs "$job" || kill -KILL -- "-$job" 2>/dev/null || true
  fi
  if [ -n "$log" ]; then
    # The suite's summary never came: the programs that had ended count.
    results=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" || true)
    if [ -n "$results" ]; then
      ok=$(grep -c ' Passed ' <<<"$results" || true)
      passed=$((passed + ok)); failed=$((failed + $(wc -l <<<"$results") - ok))
    fi
    rm -f "$log"
  fi
  [ -z "$job" ] || times+=("$phase stopped after $(( $(date +%s) - started )) s")
  status=$2
  finish
}
trap 'stop TERM 143' TERM
trap 'stop INT 130' INT

if [ "${PINYIN_SKIP_SETUP:-0}" != 1 ]; then
  in_job "$here/scripts/setup.sh"
  [ "$job_rc" = 0 ] || exit "$job_rc"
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
  phase="$flavour build" started=$(date +%s)
  in_job env PINYIN_SKIP_SETUP=1 PINYIN_FLAVOUR="$flavour" "$here/scripts/build.sh"
  if [ "$job_rc" != 0 ]; then
    echo "test: the $flavour build failed (exit $job_rc), so its suite did not run" >&2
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
  phase="$flavour suite" started=$(date +%s)
  in_job suite "$@"
  rc=$job_rc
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
phase=summary
[ "$ran" = 1 ] || { echo "test: no suite ran" >&2; status=1; }
finish
