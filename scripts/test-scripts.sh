#!/usr/bin/env bash
# Tests of the set-up scripts themselves. Each case makes a failure the scripts
# must meet (someone's own prefix, a noexec TMPDIR, a failed configure, an Xvfb
# that cannot start, a persistent wineserver left running, two runs at once)
# in folders of its own under one temporary folder, and checks what the
# scripts said and what they left. It needs what scripts/setup.sh installs and
# makes one 64-bit prefix of its own (about a minute). Mounting a noexec file
# system needs root; without it the cases that need one say so and are
# skipped. Exits non-zero when any case fails.
#   scripts/test-scripts.sh
set -uo pipefail
real_home=${HOME:-}
# The scripts' own lines and the tools' messages, as the cases expect them.
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")/.." && pwd)
# Every path below lies in this folder: without it the script stops here,
# before it names any path (an empty $work would make "$work/bin" /bin).
if ! work=$(mktemp -d "${TMPDIR:-/tmp}/pinyin-script-tests.XXXXXX" 2>&1) || [ ! -d "$work" ]; then
  echo "test-scripts: cannot make a temporary folder in ${TMPDIR:-/tmp}: ${work##*: }" >&2
  exit 1
fi
noexec="$work/noexec"
mounted=0 bin_elsewhere=
cleanup() {
  WINEPREFIX="$work/wine64" wineserver -k >/dev/null 2>&1
  [ "$mounted" = 0 ] || umount "$noexec"
  ! mountpoint -q "$work/ro" 2>/dev/null || umount "$work/ro"
  rm -rf "$work" ${bin_elsewhere:+"$bin_elsewhere"}
}
trap cleanup EXIT
# The scripts under test use this folder's prefixes, build folders, locks and
# records only (the last two lie under HOME); the temporary files of the
# scripts and of Wine (its server folders) go here too.
export HOME="$work/home" TMPDIR="$work/tmp" PINYIN_WINEPREFIX="$work/wine32" PINYIN_WINEPREFIX64="$work/wine64" \
       PINYIN_SKIP_SETUP=1 PINYIN_FLAVOURS_SAID=1
mkdir -p "$HOME" "$TMPDIR"
# The cases' own helper programs (fake Xvfb, probe answers, ...) must be able
# to run: where TMPDIR is mounted noexec they lie in a folder of their own
# beside the project's Wine prefixes instead.
bin="$work/bin"
mkdir -p "$bin"
printf '#!/bin/sh\nexit 0\n' > "$bin/can-run" && chmod +x "$bin/can-run"
if ! "$bin/can-run" 2>/dev/null; then
  case $real_home in
  /*) ;;
  *) echo "test-scripts: programs cannot run in $work, and HOME ('$real_home') names no folder for them" >&2; exit 1 ;;
  esac
  mkdir -p "$real_home/.cache/pinyin-renamer"
  if ! bin_elsewhere=$(mktemp -d "$real_home/.cache/pinyin-renamer/script-tests-bin.XXXXXX"); then
    echo "test-scripts: programs cannot run in $work and no folder for them can be made in $real_home/.cache/pinyin-renamer" >&2
    exit 1
  fi
  bin=$bin_elsewhere
fi
# Stand-ins for CMake and CTest, so that a case can run scripts/build.sh,
# start.sh and test.sh through their real steps (locks, prefixes, displays)
# in seconds: each call is written to $FAKE_LOG; a configure makes the build
# files (after FAKE_CONFIGURE_SLEEP seconds); a build puts the tiny program in as the tool and the gallery, or
# fails when FAKE_BUILD_FAILS names its folder; ctest answers as a passing
# suite after FAKE_CTEST_SLEEP seconds.
mkdir -p "$bin/fake"
cat > "$bin/fake/cmake" <<'SH'
#!/bin/sh
echo "cmake $*" >> "$FAKE_LOG"
if [ "$1" = --build ]; then
  case " ${FAKE_BUILD_FAILS:-} " in *" $2 "*) echo "make: *** [all] Error 2" >&2; exit 2 ;; esac
  mkdir -p "$2/app" "$2/tests/gallery"
  cp "$FAKE_TOOL" "$2/app/PinyinRenamer.exe"
  cp "$FAKE_TOOL" "$2/tests/gallery/skin_gallery.exe"
  exit 0
fi
sleep "${FAKE_CONFIGURE_SLEEP:-0}"
while [ $# -gt 0 ]; do
  if [ "$1" = -B ]; then mkdir -p "$2" && touch "$2/CMakeCache.txt" "$2/Makefile"; fi
  shift
done
SH
cat > "$bin/fake/ctest" <<'SH'
#!/bin/sh
echo "ctest in $PWD $*" >> "$FAKE_LOG"
sleep "${FAKE_CTEST_SLEEP:-0}"
echo "100% tests passed, 0 tests failed out of 2"
SH
chmod +x "$bin/fake/cmake" "$bin/fake/ctest"
# The tiny Windows program: says its ANSI code page, writes TINY_STDERR to
# stderr as it stands, asks for the label of the drive TINY_VOLUME names,
# waits TINY_SLEEP seconds, then exits 0.
cat > "$work/tiny.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
int main(void) {
  const char *s = getenv("TINY_SLEEP"), *e = getenv("TINY_STDERR"), *v = getenv("TINY_VOLUME");
  DWORD n;
  printf("code page %u\n", GetACP());
  fflush(stdout);
  if (e) WriteFile(GetStdHandle(STD_ERROR_HANDLE), e, lstrlenA(e), &n, NULL);
  if (v) GetVolumeInformationA(v, NULL, 0, NULL, NULL, NULL, NULL, 0);
  if (s) Sleep(atoi(s) * 1000);
  return 0;
}
C
if ! x86_64-w64-mingw32-gcc -o "$bin/tiny64.exe" "$work/tiny.c"; then
  echo "test-scripts: the 64-bit MinGW compiler is missing: run scripts/setup.sh" >&2
  exit 1
fi
export FAKE_LOG="$work/fake.log" FAKE_TOOL="$bin/tiny64.exe"
unset PINYIN_FLAVOUR PINYIN_CAN_RUN_32 PINYIN_32_ERROR PINYIN_HELD_PREFIX DISPLAY

failed=0 ncases=0 failed_cases=0 case_failed=0
case_name=
end_case() { [ "$case_failed" = 0 ] || failed_cases=$((failed_cases + 1)); case_failed=0; }
start_case() { end_case; case_name=$1; ncases=$((ncases + 1)); echo "test-scripts: $case_name" >&2; }
fail() { echo "test-scripts: FAILED $case_name: $*" >&2; failed=$((failed + 1)); case_failed=1; }
# run CMD...: its status in $rc, what it printed (both streams) in $out.
run() { out=$("$@" 2>&1) && rc=0 || rc=$?; }
says() { grep -qF -- "$1" <<<"$out" || fail "expected \"$1\" in: $out"; }
says_not() { ! grep -qF -- "$1" <<<"$out" || fail "did not expect \"$1\" in: $out"; }
status() { [ "$rc" = "$1" ] || fail "exit $rc, expected $1: $out"; }
status_not() { [ "$rc" != "$1" ] || fail "exit $rc: $out"; }
in_flavour_sh() { bash -c "here='$here'; . '$here/scripts/flavour.sh'; $1"; }
# Every process as "pid ppid state command", read from /proc.
proc_table() {
  local f s pid
  for f in /proc/[0-9]*/stat; do
    read -r s 2>/dev/null <"$f" || continue
    pid=${s%% *}
    s=${s##*) }
    read -r state ppid _ <<<"$s"
    echo "$pid $ppid $state $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
  done
}
# The processes started under $1 (its children, theirs, ...) as proc_table.
descendants() {
  proc_table | awk -v top="$1" '{ parent[$1] = $2; line[$1] = $0 }
    END { for (p in parent) for (q = parent[p]; q > 1; q = parent[q]) if (q == top) { print line[p]; break } }'
}
# The running processes whose environment names the Wine prefix $1.
in_prefix() {
  local e p
  for e in /proc/[0-9]*/environ; do
    p=${e#/proc/}; p=${p%/environ}
    tr '\0' '\n' 2>/dev/null <"$e" | grep -qxF "WINEPREFIX=$1" && alive "$p" && echo "$p $(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline")"
  done
}
# Those of the processes $1 (as proc_table) that still run.
still_running() { local p; while read -r p _; do [ -n "$p" ] && alive "$p" && grep "^$p " <<<"$1"; done <<<"$1"; }
# Ends those of the processes $1 (as proc_table) that still run.
end_those() { local p; while read -r p _; do [ -z "$p" ] || ! alive "$p" || kill "$p"; done <<<"$1"; }
# stop_run PID SIGNAL OUTFILE [group]: sends SIGNAL to the run PID (to its
# process group with "group") and waits for it to end, up to 10 s (past that a
# failure, and KILL); its status in $rc, what it printed (into OUTFILE) in
# $out, the seconds from the signal to its end in $took.
stop_run() {
  local signalled
  if [ "${4:-}" = group ]; then kill -"$2" -- -"$1"; else kill -"$2" "$1"; fi
  signalled=$(date +%s.%N)
  for _ in $(seq 200); do alive "$1" || break; sleep 0.05; done
  took=$(awk -v a="$signalled" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  if alive "$1"; then fail "process $1 still runs 10 s after SIG$2"; kill -KILL "$1"; fi
  wait "$1" && rc=0 || rc=$?
  out=$(cat "$3")
}
# Whether process $1 runs (a zombie has ended).
alive() {
  local s
  read -r s 2>/dev/null <"/proc/$1/stat" || return 1
  s=${s##*) }
  [ "${s%% *}" != Z ]
}

if mkdir -p "$noexec" && mount -t tmpfs -o noexec,size=1m tmpfs "$noexec" 2>/dev/null; then
  mounted=1
else
  echo "test-scripts: cannot mount a noexec file system here (not root?): the Permission denied cases are skipped" >&2
fi

start_case "the probe tells how a program could not start"

printf '#!/bin/sh\nexit 42\n' > "$bin/runs"
printf '#!/bin/sh\nexit 7\n' > "$bin/exits-7"
# An ELF header for a machine no kernel knows: execve answers ENOEXEC.
printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xff\xff\x01\x00\x00\x00' > "$bin/unknown-format"
chmod +x "$bin"/*
cases=("runs 0 " "unknown-format 1 Exec format error" "exits-7 3 it ended with 7 instead of 42")
if [ "$mounted" = 1 ]; then
  cp -p "$bin/runs" "$noexec/runs"
  cases+=("$noexec/runs 2 Permission denied")
fi
for c in "${cases[@]}"; do
  read -r prog want said <<<"$c"
  [ "${prog#/}" != "$prog" ] || prog="$bin/$prog"
  run in_flavour_sh "pinyin_start_probe '$prog'; echo \"\$? \$pinyin_probe_said\""
  [ "$out" = "$want $said" ] || fail "$prog: got \"$out\", expected \"$want $said\""
done

start_case "the 32-bit answer does not depend on where the probe can start"
run in_flavour_sh 'pinyin_probe_32bit && echo "$PINYIN_CAN_RUN_32 $PINYIN_32_ERROR"'
status 0
answer=$out
if [ "$mounted" = 1 ]; then
  run env TMPDIR="$noexec" bash -c "here='$here'; . '$here/scripts/flavour.sh'; pinyin_probe_32bit && echo \"\$PINYIN_CAN_RUN_32 \$PINYIN_32_ERROR\""
  status 0
  [ "$out" = "$answer" ] || fail "with TMPDIR noexec the answer is \"$out\", elsewhere \"$answer\""
  # Nowhere to start it: set-up stops with the reason, not with "cannot run".
  run env TMPDIR="$noexec" HOME="$noexec" bash -c ". '$here/scripts/flavour.sh'; pinyin_choose_flavours; echo \"returned \$? \${PINYIN_CAN_RUN_32:-unset}\""
  says "returned 1 unset"
  says "the 32-bit probe could not be started ($noexec: Permission denied"
  # The line names the script that runs the probe.
  for script in wine-run start test; do
    run env TMPDIR="$noexec" HOME="$noexec" bash -c ". '$here/scripts/flavour.sh'; pinyin_choose_flavours" "$here/scripts/$script.sh"
    [ "$out" = "$script: cannot tell whether this machine runs 32-bit programs: the 32-bit probe could not be started ($noexec: Permission denied; $noexec/.cache/pinyin-renamer: Permission denied); set TMPDIR to a folder where programs may run" ] \
      || fail "the probe run by $script.sh said: $out"
  done
fi

start_case "flavour.sh leaves the caller's shell options as they were"
for opts in +e -e; do
  run bash -c "set $opts; here='$here'; . '$here/scripts/flavour.sh'; pinyin_choose_flavours; pinyin_say_flavours; echo \$-"
  case $out in *e*) after=-e ;; *) after=+e ;; esac
  [ "$after" = "$opts" ] || fail "set $opts before, options '$out' after"
done

start_case "an unknown or unrunnable flavour stops the scripts with its reason"
run env PINYIN_FLAVOUR=win16 "$here/scripts/wine-run.sh" x.exe
status 2; says "unknown flavour 'win16'"; says_not "is not installed"
run env PINYIN_FLAVOUR=win16 "$here/scripts/wineprefix.sh"
status 2; says "unknown flavour 'win16'"
run env PINYIN_FLAVOUR=win32 PINYIN_CAN_RUN_32=0 PINYIN_32_ERROR="Exec format error" "$here/scripts/wine-run.sh" x.exe
status 1; says "this machine cannot run 32-bit programs (Exec format error)"; says_not "setup.sh"

start_case "the default prefixes and build folders"
for c in "win32 wine32 build" "win64 wine64 build-win64"; do
  read -r flavour prefix build <<<"$c"
  run env -u PINYIN_WINEPREFIX -u PINYIN_WINEPREFIX64 -u PINYIN_BUILD_DIR -u PINYIN_BUILD_DIR64 \
      HOME=/home/someone PINYIN_FLAVOUR=$flavour bash -c "here='$here'; . '$here/scripts/wine-env.sh'; echo \"\$WINEPREFIX \$PINYIN_BUILD\""
  [ "$out" = "/home/someone/.cache/pinyin-renamer/$prefix $here/$build" ] || fail "$flavour: $out"
done

start_case "a folder the scripts did not make is refused and kept"
mkdir -p "$work/own-prefix"
echo "someone's registry" > "$work/own-prefix/user.reg"
echo "a file" > "$work/own-file"
for c in "own-prefix user.reg" "own-file"; do
  read -r target kept <<<"$c"
  before=$(cd "$work" && find "$target" -exec stat -c '%n %s %Y' {} + | sort)
  run env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/$target" "$here/scripts/wineprefix.sh"
  status 1
  says "$work/$target is not a Wine prefix these scripts made"
  says "point PINYIN_WINEPREFIX64 at another folder, or remove this one yourself"
  [ "$(cd "$work" && find "$target" -exec stat -c '%n %s %Y' {} + | sort)" = "$before" ] || fail "$target was changed"
done

start_case "a prefix the scripts began and did not finish is made again"
mkdir -p "$work/wine64/drive_c"
echo "made by an earlier set-up" > "$work/wine64/.pinyin-prefix-owner"
touch "$work/wine64/drive_c/left-over"
run env PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
status 0
[ ! -e "$work/wine64/drive_c/left-over" ] || fail "the half-made prefix was not made again"
for f in .pinyin-prefix-owner .pinyin-prefix-ready .pinyin-settings system.reg; do
  [ -f "$work/wine64/$f" ] || fail "no $f in the new prefix"
done

start_case "the settings are written while a persistent wineserver runs in the prefix"
# What a run killed before its clean-up leaves, or scripts/start.sh's server:
# it never ends by itself, so nothing may wait for it to end.
WINEPREFIX="$work/wine64" wineserver -p
echo stale > "$work/wine64/.pinyin-settings"
run timeout 120 env PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
status 0
[ "$(cat "$work/wine64/.pinyin-settings")" != stale ] || fail "the settings were not written"
WINEPREFIX="$work/wine64" wineserver -k

start_case "an Xvfb that cannot start stops the run with its reason, said by the script that runs it"
mkdir -p "$bin/broken-x"
printf '#!/bin/sh\necho "(EE) Fatal server error:" >&2\necho "(EE) no screens found" >&2\nexit 1\n' > "$bin/broken-x/Xvfb"
chmod +x "$bin/broken-x/Xvfb"
run env PATH="$bin/broken-x:$PATH" PINYIN_FLAVOUR=win64 bash -c \
  "here='$here'; . '$here/scripts/display.sh'; pinyin_start_display || { echo \"returned \$?\"; exit; }; echo \"started on \$DISPLAY\""
says "bash: Xvfb could not start (exit 1): (EE) Fatal server error: (EE) no screens found"
says "returned 1"
# Each line names the script that speaks, and what it starts.
for c in "start|tool" "gallery|gallery of skinned controls"; do
  IFS='|' read -r script what <<<"$c"
  run env -u PINYIN_FLAVOURS_SAID PATH="$bin/broken-x:$bin/fake:$PATH" PINYIN_CAN_RUN_32=1 PINYIN_FLAVOUR=win64 \
      PINYIN_BUILD_DIR64="$work/b-x" "$here/scripts/$script.sh"
  status 1
  says "$script: this machine runs 32-bit programs: the win64 $what is built and started"
  says "$script: Xvfb could not start (exit 1): (EE) Fatal server error: (EE) no screens found"
  says_not "setup: this machine"
done

start_case "two runs started together get a display each"
# Each waits until both have their display before it looks at its own.
for i in 1 2; do
  bash -c "here='$here'; . '$here/scripts/display.sh'
    pinyin_start_xvfb || exit
    echo \$DISPLAY > '$work/display$i'
    for _ in \$(seq 300); do [ -s '$work/display1' ] && [ -s '$work/display2' ] && break; sleep 0.1; done
    xdpyinfo >/dev/null || echo \"\$DISPLAY is dead\"
    kill \$PINYIN_XVFB_PID" >"$work/run$i" 2>&1 &
done
wait
out="$(cat "$work/run1" "$work/run2") displays: $(cat "$work/display1" "$work/display2" | tr '\n' ' ')"
says_not "dead"
[ -s "$work/display1" ] && [ -s "$work/display2" ] || fail "a run got no display: $out"
[ "$(cat "$work/display1")" != "$(cat "$work/display2")" ] || fail "both runs on one display: $out"

start_case "two runs in one prefix, one through a link to it: the second waits for the first and says so"
# The lock is the folder's, whichever path names it.
ln -s wine64 "$work/wine64-link"
for i in 1 2; do
  prefix="$work/wine64"; [ "$i" = 1 ] || prefix="$work/wine64-link"
  env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$prefix" bash -c "here='$here'; . '$here/scripts/display.sh'
    pinyin_start_display || exit
    echo \"from \$(date +%s.%N)\"
    sleep 3
    echo \"until \$(date +%s.%N)\"" >"$work/run$i" 2>&1 &
done
wait
out=$(cat "$work/run1" "$work/run2")
[ "$(grep -c '^until' <<<"$out")" = 2 ] || fail "not both runs ran: $out"
says "bash: another run holds the prefix $work/wine64"
read -r from1 until1 from2 until2 < <(for i in 1 2; do
  awk '/^from/ {printf "%s ", $2} /^until/ {printf "%s ", $2}' "$work/run$i"; done; echo)
awk -v a="$from1" -v b="$until1" -v c="$from2" -v d="$until2" 'BEGIN { exit !(b < c || d < a) }' \
  || fail "the two runs held the prefix at once: $out"

start_case "a program a run leaves behind does not hold the prefix"
env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix || exit; sleep 60 & echo \$! > '$work/left-behind'"
run timeout 20 env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix && echo held"
status 0; says held
kill "$(cat "$work/left-behind")"

start_case "wine-run.sh runs only in a prefix the scripts made and finished, writes nothing anywhere, and advises what works there"
# Someone's own folder, a path that is not there, an empty folder, a prefix
# whose set-up was cut off and a link to nowhere. A home of its own: a
# refusal makes no folder and no lock there; TMPDIR keeps what it held.
mkdir -p "$work/notes" "$work/half-made" "$work/empty" "$work/refused-home"
echo "my notes" > "$work/notes/notes.txt"
echo "made by an earlier set-up" > "$work/half-made/.pinyin-prefix-owner"
ln -s "$work/nowhere" "$work/to-nowhere"
setup_for() { echo "PINYIN_WINEPREFIX64=$work/$1 scripts/setup.sh"; }
for c in "notes|$work/notes is not a Wine prefix these scripts made (neither .pinyin-prefix-ready nor .pinyin-prefix-owner is in it), so nothing is run there, and scripts/setup.sh leaves it as it is: point PINYIN_WINEPREFIX64 at a prefix the scripts made, or at a new or empty folder and run scripts/setup.sh to make one there" \
         "not-there|there is no Wine prefix in $work/not-there, so nothing is run there: run $(setup_for not-there) to make one there, or point PINYIN_WINEPREFIX64 at a prefix the scripts made" \
         "empty|there is no Wine prefix in $work/empty, so nothing is run there: run $(setup_for empty) to make one there, or point PINYIN_WINEPREFIX64 at a prefix the scripts made" \
         "half-made|the set-up of the Wine prefix $work/half-made was cut off or failed (no .pinyin-prefix-ready in it), so nothing is run there: run $(setup_for half-made) to make it again" \
         "to-nowhere|$work/to-nowhere is a symbolic link to $work/nowhere, which does not exist, so nothing is run there: make that folder and run $(setup_for to-nowhere), or point PINYIN_WINEPREFIX64 at a prefix the scripts made"; do
  IFS='|' read -r target said <<<"$c"
  before=$(cd "$work" && find "$target" -exec stat -c '%n %s %Y' {} + 2>/dev/null | sort)
  tmp_before=$(ls -A "$TMPDIR")
  run env HOME="$work/refused-home" PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/$target" "$here/scripts/wine-run.sh" "$bin/tiny64.exe"
  status 1
  [ "$out" = "wine-run: $said" ] || fail "$target: $out"
  [ "$(cd "$work" && find "$target" -exec stat -c '%n %s %Y' {} + 2>/dev/null | sort)" = "$before" ] || fail "$target was written: $(ls -A "$work/$target")"
  [ -z "$(ls -A "$work/refused-home")" ] || fail "$target: written in HOME: $(find "$work/refused-home")"
  [ "$(ls -A "$TMPDIR")" = "$tmp_before" ] || fail "$target: TMPDIR now holds: $(ls -A "$TMPDIR")"
done
[ ! -e "$work/nowhere" ] || fail "the folder the link names was made"

start_case "wine-run.sh and a run that holds the prefix alone wait for each other and say so"
# A program that wine-run.sh runs is not ended by a suite that starts beside
# it (its `wineserver -k`), nor does it start inside one; within the run that
# holds the prefix (the suite's own ctest) it goes on at once.
hold_for() { env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix || exit
  echo \"held from \$(date +%s.%N)\"; sleep $1; echo \"until \$(date +%s.%N)\"; ${2:-}"; }
# The suite's side: it waits until the program has ended.
{ env PINYIN_FLAVOUR=win64 TINY_SLEEP=3 "$here/scripts/wine-run.sh" "$bin/tiny64.exe"
  echo "exit $? at $(date +%s.%N)"; } >"$work/wine-run-out" 2>&1 &
runner=$!
for _ in $(seq 600); do grep -q 'code page' "$work/wine-run-out" && break; sleep 0.05; done
run hold_for 0
wait "$runner"
says "bash: another run holds the prefix $work/wine64"
read -r _ rc_runner _ ended < <(grep '^exit ' "$work/wine-run-out")
[ "$rc_runner" = 0 ] || fail "the program under wine-run.sh was ended: $(cat "$work/wine-run-out")"
from=$(sed -n 's/^held from //p' <<<"$out")
# The lock goes with the program, a moment before the script's end is seen.
awk -v a="$from" -v b="$ended" 'BEGIN { exit !(a >= b - 0.5) }' || fail "held from $from while wine-run.sh ran until $ended"
# wine-run.sh's side: it waits until the run that holds the prefix ends.
hold_for 3 >"$work/holder-out" 2>&1 &
holder=$!
for _ in $(seq 600); do grep -q 'held from' "$work/holder-out" && break; sleep 0.05; done
run env PINYIN_FLAVOUR=win64 "$here/scripts/wine-run.sh" "$bin/tiny64.exe"
ended=$(date +%s.%N)
wait "$holder"
status 0
says "wine-run: another run holds the prefix $work/wine64"
says "code page 936"
until=$(sed -n 's/^until //p' "$work/holder-out")
awk -v a="$until" -v b="$ended" 'BEGIN { exit !(b >= a) }' || fail "wine-run.sh ended at $ended, before the holder's end at $until"
# Inside the run that holds it: at once, and nothing said.
run hold_for 0 "'$here/scripts/wine-run.sh' '$bin/tiny64.exe'"
status 0; says "code page 936"; says_not "another run holds"
WINEPREFIX="$work/wine64" wineserver -k

start_case "a wine-run.sh stopped while it waits for the prefix leaves nothing running"
# A run that holds the prefix until it is told to let go.
rm -f "$work/let-go"
env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix || exit
  echo held; while [ ! -e '$work/let-go' ]; do sleep 0.1; done" >"$work/holder-out" 2>&1 &
holder=$!
for _ in $(seq 600); do grep -q held "$work/holder-out" && break; sleep 0.05; done
env PINYIN_FLAVOUR=win64 "$here/scripts/wine-run.sh" "$bin/tiny64.exe" >"$work/waiter-out" 2>&1 &
waiter=$!
for _ in $(seq 600); do grep -q 'another run holds' "$work/waiter-out" && break; sleep 0.05; done
under=$(descendants "$waiter")
grep -q flock <<<"$under" || fail "wine-run.sh is not waiting on the lock: $(cat "$work/waiter-out") $under"
kill -TERM "$waiter"; wait "$waiter" 2>/dev/null
# The kernel ends the waiter as its run ends; a bound of 5 s.
for _ in $(seq 50); do left=$(still_running "$under"); [ -n "$left" ] || break; sleep 0.1; done
[ -z "$left" ] || fail "still running after wine-run.sh was stopped: $left"
grep -q 'code page' "$work/waiter-out" && fail "the program ran: $(cat "$work/waiter-out")"
touch "$work/let-go"; wait "$holder"
end_those "$left"

start_case "wine-run.sh --needs-display starts a program only on a display that answers, and says how to get one"
bash -c "here='$here'; . '$here/scripts/display.sh'; pinyin_start_xvfb || exit
  echo \$DISPLAY > '$work/nd-display'
  while [ ! -e '$work/nd-done' ]; do sleep 0.1; done; kill \$PINYIN_XVFB_PID" &
xvfb_run=$!
for _ in $(seq 300); do [ -s "$work/nd-display" ] && break; sleep 0.1; done
get_one="(for one of its own: Xvfb :9 & then DISPLAY=:9)"
for c in "|1|wine-run: DISPLAY is not set, and $bin/tiny64.exe opens windows: run it with DISPLAY set to a desktop's or an X server's of yours $get_one" \
         ":4244|1|wine-run: the display :4244 (DISPLAY) does not answer, and $bin/tiny64.exe opens windows: start it, or set DISPLAY to one that runs $get_one" \
         "$(cat "$work/nd-display")|0|code page 936"; do
  IFS='|' read -r display want said <<<"$c"
  run env DISPLAY="$display" PINYIN_FLAVOUR=win64 "$here/scripts/wine-run.sh" --needs-display "$bin/tiny64.exe"
  status "$want"
  # A Windows program's own line ends in CR LF.
  [ "${out%$'\r'}" = "$said" ] || fail "with DISPLAY '$display': $out"
done
touch "$work/nd-done"; wait "$xvfb_run"
WINEPREFIX="$work/wine64" wineserver -k

start_case "a temporary folder or file that cannot be made stops a script at once, in one line"
# TMPDIR missing, and (where a read-only file system can be mounted) read-only.
# The script tests themselves stop before they name any path; set-up stops
# with its own line, not with mktemp's.
mkdir -p "$work/cwd"
tmpdirs=("$work/missing No such file or directory")
if mkdir -p "$work/ro" && mount -t tmpfs -o ro,size=1m tmpfs "$work/ro" 2>/dev/null; then
  tmpdirs+=("$work/ro Read-only file system")
fi
# test.sh gets as far as its suite's log: its build folder is configured.
mkdir -p "$work/b-nolog"
touch "$work/b-nolog/.pinyin-configured" "$work/b-nolog/Makefile"
for c in "${tmpdirs[@]}"; do
  read -r tmp why <<<"$c"
  run timeout 60 bash -c "cd '$work/cwd' && TMPDIR='$tmp' HOME='$work/cwd' '$here/scripts/test-scripts.sh'"
  status 1
  [ "$out" = "test-scripts: cannot make a temporary folder in $tmp: $why" ] || fail "test-scripts.sh with TMPDIR $tmp said: $out"
  run env TMPDIR="$tmp" PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
  status 1
  [ "$out" = "setup: cannot make a temporary file in $tmp (TMPDIR): $why" ] || fail "wineprefix.sh with TMPDIR $tmp said: $out"
  # The suite does not run; the failure is named and the count still comes.
  run env TMPDIR="$tmp" PATH="$bin/fake:$PATH" PINYIN_FLAVOURS=win64 PINYIN_BUILD_DIR64="$work/b-nolog" "$here/scripts/test.sh"
  status 1
  says "test: cannot make a temporary file in $tmp (TMPDIR): $why"
  says "test: failed: the win64 suite (it did not run: no temporary file for its log)"
  [ "$(tail -1 <<<"$out")" = "test programs: 0 passed, 0 failed" ] || fail "test.sh with TMPDIR $tmp: last line: $(tail -1 <<<"$out")"
done
[ -z "$(ls -A "$work/cwd")" ] || fail "something was written in the current folder: $(ls -A "$work/cwd")"
[ ! -e "$work/missing" ] || fail "the missing TMPDIR was made"

start_case "a home folder where the project's folder cannot be made stops the set-up in one line that says why"
# Read-only (where one can be mounted), and a file where a folder should be.
homes=("$work/own-file Not a directory")
! mountpoint -q "$work/ro" || homes+=("$work/ro Read-only file system")
for c in "${homes[@]}"; do
  read -r home why <<<"$c"
  run env HOME="$home" PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
  status 1
  [ "$out" = "setup: cannot make the folder $home/.cache/pinyin-renamer/locks: $why" ] || fail "with HOME $home: $out"
done
! mountpoint -q "$work/ro" || umount "$work/ro"

start_case "a prefix path that cannot be one is refused in one line that names the cause"
ln -s "$work/nowhere" "$work/dangling"
for c in "$work/dangling|is a symbolic link to $work/nowhere, which does not exist" \
         "relative/wine64|setup: PINYIN_WINEPREFIX64 must be a full path; it is 'relative/wine64'"; do
  IFS='|' read -r prefix said <<<"$c"
  # From a folder of this test's own: a relative path taken as it stands
  # would be made there.
  cd "$work/cwd"
  run env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$prefix" "$here/scripts/wineprefix.sh"
  cd - >/dev/null
  status_not 0
  says "$said"
  [ "$(wc -l <<<"$out")" = 1 ] || fail "more than one line: $out"
done
[ ! -e "$work/nowhere" ] && [ -L "$work/dangling" ] || fail "the link or its target was changed"

start_case "a file of the user's beside a prefix or a build folder is never written"
for f in own-prefix.lock wine64.lock b-own.lock; do echo "my notes" > "$work/$f"; done
run env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/own-prefix" "$here/scripts/wineprefix.sh"
status 1
run env PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
status 0
run env PATH="$bin/fake:$PATH" PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b-own" "$here/scripts/build.sh"
status 0
for f in own-prefix.lock wine64.lock b-own.lock; do
  [ "$(cat "$work/$f")" = "my notes" ] || fail "$f was written over: $(cat "$work/$f")"
done

start_case "two builds of one build folder, one through a link to it: the second waits, and one configure runs"
: > "$FAKE_LOG"
mkdir -p "$work/b-two"
ln -s b-two "$work/b-two-link"
for i in 1 2; do
  build="$work/b-two"; [ "$i" = 1 ] || build="$work/b-two-link"
  env PATH="$bin/fake:$PATH" FAKE_CONFIGURE_SLEEP=3 PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$build" \
    "$here/scripts/build.sh" >"$work/build$i" 2>&1 &
done
wait
out=$(cat "$work/build1" "$work/build2")
says "build: another run holds the build folder $work/b-two"
[ "$(grep -c -- "-B $work/b-two" "$FAKE_LOG")" = 1 ] || fail "configured more than once: $(cat "$FAKE_LOG")"
[ "$(grep -c -- "--build $work/b-two" "$FAKE_LOG")" = 2 ] || fail "not both runs built: $(cat "$FAKE_LOG") $out"

start_case "settings that regedit did not import are said and tried again"
# A regedit that answers 0 and imports nothing, as Wine's does for a file it
# cannot read.
regedit="$work/wine64/drive_c/windows/regedit.exe"
cp -p "$regedit" "$work/regedit.exe.real"
cp "$bin/tiny64.exe" "$regedit"
WINEPREFIX="$work/wine64" /usr/lib/wine/wine64 reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
WINEPREFIX="$work/wine64" wineserver -k
echo stale > "$work/wine64/.pinyin-settings"
run env PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
status 1
says "the settings are not in $work/wine64"
[ "$(cat "$work/wine64/.pinyin-settings")" = stale ] || fail "a failed import was recorded as written"
cp -p "$work/regedit.exe.real" "$regedit"
run env PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
status 0
says "writing the prefix's font replacements and settings"
[ "$(cat "$work/wine64/.pinyin-settings")" != stale ] || fail "the settings were not written the second time"

start_case "the Chinese locale goes to the Wine programs, not to the scripts' own tools"
run env LC_ALL=C.UTF-8 PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'
  echo \"shell \$LC_ALL \${LANG:-}\"; make -f /nonexistent 2>&1 | head -1
  pinyin_wine '$bin/tiny64.exe'; '$here/scripts/wine-run.sh' '$bin/tiny64.exe'"
says "shell C.UTF-8"
says "make: /nonexistent: No such file or directory"
[ "$(grep -c '^code page 936' <<<"$out")" = 2 ] || fail "the Wine programs did not get code page 936: $out"
WINEPREFIX="$work/wine64" wineserver -k

start_case "start.sh starts the flavour PINYIN_FLAVOUR names"
: > "$FAKE_LOG"
run timeout 120 env PATH="$bin/fake:$PATH" PINYIN_CAN_RUN_32=1 PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR="$work/b32" \
  PINYIN_BUILD_DIR64="$work/b64" "$here/scripts/start.sh"
status 0
says "the win64 tool"
grep -q -- "-B $work/b64 -DCMAKE_TOOLCHAIN_FILE=$here/cmake/mingw-x86_64.cmake" "$FAKE_LOG" \
  || fail "the 64-bit program was not built: $(cat "$FAKE_LOG")"
! grep -q "$work/b32" "$FAKE_LOG" || fail "the 32-bit program was built: $(cat "$FAKE_LOG")"

start_case "screenshot.sh takes a live start.sh display of this checkout and says which"
records="$HOME/.cache/pinyin-renamer/displays"
mkdir -p "$records"
# An earlier run still going (its own display), and the record of one that
# died without its clean-up.
bash -c "here='$here'; . '$here/scripts/display.sh'; pinyin_start_xvfb || exit
  trap 'kill \$PINYIN_XVFB_PID' EXIT
  echo \$DISPLAY > '$work/first-display'; sleep 120 & wait" &
first=$!
for _ in $(seq 300); do [ -s "$work/first-display" ] && break; sleep 0.1; done
first_display=$(cat "$work/first-display")
printf ':4242\n%s\nwin64\n' "$here" > "$records/start-999999999"
shot() { run env DISPLAY="${1:-}" "$here/scripts/screenshot.sh" "$work/shot.png"; }
shot "$first_display"
status 0; says "screenshot: display $first_display, DISPLAY"
printf '%s\n%s\nwin64\n' "$first_display" "$here" > "$records/start-$first"
touch -d '-1 minute' "$records/start-$first"
shot
status 0; says "screenshot: display $first_display, where scripts/start.sh (process $first)"
env PATH="$bin/fake:$PATH" TINY_SLEEP=120 PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b64" \
  "$here/scripts/start.sh" >"$work/start-out" 2>&1 &
start=$!
for _ in $(seq 600); do grep -q '^display :' "$work/start-out" && break; sleep 0.1; done
second_display=$(sed -n 's/^display \(:[0-9]*\):.*/\1/p' "$work/start-out")
[ -n "$second_display" ] || fail "start.sh named no display: $(cat "$work/start-out")"
shot
status 0
says "screenshot: display $second_display, where scripts/start.sh (process $start) runs the win64 tool (other runs of this checkout on: $first_display)"
[ -s "$work/shot.png" ] || fail "no picture"
# Closing the second tool leaves the first run's record alone.
WINEPREFIX="$work/wine64" wineserver -k
wait "$start"
shot
status 0; says "screenshot: display $first_display"
# A picture that cannot be saved, and a DISPLAY that does not answer: one
# line of the script's own each.
run env TMPDIR="$work/missing" "$here/scripts/screenshot.sh"
status 1
grep -qx "screenshot: cannot save the picture $work/missing/pinyin-renamer-[0-9-]*\.png: the folder $work/missing (TMPDIR) does not exist" <<<"$out" \
  && [ "$(wc -l <<<"$out")" = 1 ] || fail "with TMPDIR missing: $out"
# A folder that cannot be written: a read-only file system where one can be
# mounted, else a folder without write permission (which root would pass).
mkdir -p "$work/ro"
if mount -t tmpfs -o ro,size=1m tmpfs "$work/ro" 2>/dev/null; then
  why="Read-only file system"
else
  chmod a-w "$work/ro"; why="Permission denied"
fi
run "$here/scripts/screenshot.sh" "$work/ro/shot.png"
status 1
[ "$out" = "screenshot: cannot save the picture $work/ro/shot.png: the folder $work/ro cannot be written: $why" ] || fail "into a folder that cannot be written: $out"
! mountpoint -q "$work/ro" || umount "$work/ro"
chmod u+w "$work/ro"
kill "$first"; wait "$first" 2>/dev/null
shot
status 1; says "screenshot: no display"
shot :4243
status 1
[ "$out" = "screenshot: no display: no scripts/start.sh of this checkout is running, and DISPLAY (:4243) does not answer; start the tool with scripts/start.sh first" ] \
  || fail "with a dead DISPLAY: $out"

start_case "the owner mark is in a new prefix before Wine writes anything there"
# Cut off while wineboot makes the prefix, a set-up leaves a folder that the
# next run must know as its own.
PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/wine64-cut" setsid "$here/scripts/wineprefix.sh" >"$work/cut-out" 2>&1 &
cut=$!
for _ in $(seq 600); do [ -e "$work/wine64-cut/drive_c" ] && break; sleep 0.05; done
marked=no; [ -f "$work/wine64-cut/.pinyin-prefix-owner" ] && marked=yes
kill -TERM -- -"$cut" 2>/dev/null; wait "$cut" 2>/dev/null
WINEPREFIX="$work/wine64-cut" wineserver -k 2>/dev/null
[ -e "$work/wine64-cut/drive_c" ] || fail "wineboot never wrote into the prefix: $(cat "$work/cut-out")"
[ "$marked" = yes ] || fail "Wine wrote into the prefix before the owner mark was there"

start_case "a link to a prefix the scripts began and did not finish: it is made again where the link points, and the link stays"
# The prefix the last case cut off.
touch "$work/wine64-cut/left-over"
ln -s wine64-cut "$work/wine64-cut-link"
run timeout 120 env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/wine64-cut-link" "$here/scripts/wineprefix.sh"
status 0; says "making the win64 Wine prefix $work/wine64-cut-link"
[ -L "$work/wine64-cut-link" ] && [ "$(readlink "$work/wine64-cut-link")" = wine64-cut ] || fail "the link was replaced: $(ls -ld "$work/wine64-cut-link")"
[ -f "$work/wine64-cut/.pinyin-prefix-ready" ] && [ -f "$work/wine64-cut/system.reg" ] || fail "the folder the link points to was not made again: $(ls -A "$work/wine64-cut")"
[ ! -e "$work/wine64-cut/left-over" ] || fail "the half-made prefix was not emptied"
WINEPREFIX="$work/wine64-cut" wineserver -k 2>/dev/null
rm -rf "$work/wine64-cut" "$work/wine64-cut-link"

start_case "a configure that failed is done again"
sed 's#^set(CMAKE_CXX_COMPILER .*#set(CMAKE_CXX_COMPILER /nonexistent/x86_64-w64-mingw32-g++)#' \
  "$here/cmake/mingw-x86_64.cmake" > "$work/broken-toolchain.cmake"
run cmake -S "$here" -B "$work/build-win64" -DCMAKE_TOOLCHAIN_FILE="$work/broken-toolchain.cmake"
status_not 0
[ -f "$work/build-win64/CMakeCache.txt" ] || fail "the failed configure left no CMakeCache.txt, so it shows nothing"
run env PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/build-win64" "$here/scripts/build.sh" --target help
status 0
says "build: configuring $work/build-win64"

start_case "each script says in one line what this run builds and tests"
# Every build fails, so that test.sh stops after its one line and the builds.
for c in "test.sh|1|PINYIN_FLAVOURS=win64|test: this machine runs 32-bit programs: building and testing the 64-bit program under 64-bit Wine (flavours: win64)|the 32-bit" \
         "test.sh|1|PINYIN_FLAVOURS=win32 win64|test: this machine runs 32-bit programs: building and testing the 32-bit program that ships under 32-bit Wine, and building and testing the 64-bit program under 64-bit Wine (flavours: win32 win64)|without running" \
         "test.sh|0|PINYIN_FLAVOURS=win32|test: this machine cannot run 32-bit programs (Exec format error): building the 32-bit program that ships and its tests without running them (flavours: win32)|testing" \
         "build.sh|1|PINYIN_FLAVOUR=win64|build: building the 64-bit program (flavours: win64)|test" \
         "build.sh|0|PINYIN_FLAVOURS=win32 win64|build: building the 32-bit program that ships and the 64-bit program (flavours: win32 win64)|test"; do
  IFS='|' read -r script can setting line never <<<"$c"
  run env -u PINYIN_FLAVOURS_SAID PATH="$bin/fake:$PATH" FAKE_BUILD_FAILS="$work/says32 $work/says64" \
      PINYIN_BUILD_DIR="$work/says32" PINYIN_BUILD_DIR64="$work/says64" PINYIN_CAN_RUN_32=$can \
      PINYIN_32_ERROR="Exec format error" "$setting" "$here/scripts/$script"
  says "$line"
  [ "$(grep -c '(flavours: ' <<<"$out")" = 1 ] || fail "$script ($setting): not one line naming the flavours: $out"
  grep '(flavours: ' <<<"$out" | grep -qF -- "$never" && fail "$script ($setting) says \"$never\": $out"
done

# A machine that cannot run 32-bit programs, as the probe finds one.
no32=(PINYIN_CAN_RUN_32=0 PINYIN_32_ERROR="Exec format error")

start_case "where 32-bit programs cannot run, test.sh builds both flavours and runs the 64-bit suite alone"
: > "$FAKE_LOG"
run env PATH="$bin/fake:$PATH" "${no32[@]}" PINYIN_BUILD_DIR="$work/no32-b32" PINYIN_BUILD_DIR64="$work/no32-b64" \
    "$here/scripts/test.sh"
status 0
log=$(cat "$FAKE_LOG")
for c in "no32-b32 mingw-i686" "no32-b64 mingw-x86_64"; do
  read -r dir toolchain <<<"$c"
  grep -qF -- "-B $work/$dir -DCMAKE_TOOLCHAIN_FILE=$here/cmake/$toolchain.cmake" <<<"$log" \
    || fail "$work/$dir was not configured with $toolchain.cmake: $log"
  grep -qxF -- "cmake --build $work/$dir -j$(nproc)" <<<"$log" || fail "$work/$dir was not built: $log"
done
[ "$(grep '^ctest' <<<"$log")" = "ctest in $work/no32-b64 --output-on-failure -j4" ] \
  || fail "ctest did not run in the 64-bit folder alone: $log"
[ "$(grep -c 'built and not run' <<<"$out")" = 1 ] || fail "not one line says the 32-bit program was built and not run: $out"
says "test: the 32-bit program and its tests were built and not run: this machine cannot run 32-bit programs (Exec format error)"
[ "$(tail -1 <<<"$out")" = "test programs: 2 passed, 0 failed" ] || fail "last line: $(tail -1 <<<"$out")"

# Package tools that only log ($PKG_LOG): every package reads as not installed.
mkdir -p "$bin/pkg-fake"
for tool in apt-get dpkg locale-gen; do
  printf '#!/bin/sh\necho "%s $*" >> "$PKG_LOG"\n' "$tool" > "$bin/pkg-fake/$tool"
done
printf '#!/bin/sh\necho "dpkg-query $*" >> "$PKG_LOG"\necho "dpkg-query: no packages found matching $4" >&2\nexit 1\n' > "$bin/pkg-fake/dpkg-query"
# The locale is there: set-up would otherwise write /etc/locale.gen.
printf '#!/bin/sh\necho zh_CN.utf8\n' > "$bin/pkg-fake/locale"
chmod +x "$bin/pkg-fake"/*
start_case "where 32-bit programs cannot run, set-up installs both compilers and nothing of 32-bit Wine"
export PKG_LOG="$work/pkg.log"
: > "$PKG_LOG"
run env PATH="$bin/pkg-fake:$PATH" "${no32[@]}" "$here/scripts/setup.sh"
status 0
installed=$(grep '^apt-get install' "$PKG_LOG")
for p in g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64; do
  case " $installed " in *" $p "*) ;; *) fail "$p is not installed: $installed" ;; esac
done
grep -q 'wine32' <<<"$installed" && fail "wine32 is installed: $installed"
grep -q -- '--add-architecture' "$PKG_LOG" && fail "the i386 architecture is added: $(cat "$PKG_LOG")"
unset PKG_LOG

start_case "a failed build is named with its suite, and the last lines stay true"
for c in "win64|win64|win64 build failed after |test programs: 0 passed, 0 failed" \
         "win32 win64|win32|, win64 suite |test programs: 2 passed, 0 failed"; do
  IFS='|' read -r flavours broken took last <<<"$c"
  run env PATH="$bin/fake:$PATH" "${no32[@]}" FAKE_BUILD_FAILS="$work/fail-${broken#win}" PINYIN_FLAVOURS="$flavours" \
      PINYIN_BUILD_DIR="$work/fail-32" PINYIN_BUILD_DIR64="$work/fail-64" "$here/scripts/test.sh"
  status 1
  says "test: the $broken build failed (exit 2), so its suite did not run"
  says "test: failed: the $broken build (its suite did not run)"
  grep -q "^test: took .*$took" <<<"$out" || fail "($flavours) no timing line with \"$took\": $out"
  grep -qx 'test: took *' <<<"$out" && fail "($flavours) an empty timing line: $out"
  [ "$(tail -1 <<<"$out")" = "$last" ] || fail "($flavours) last line: $(tail -1 <<<"$out")"
done

# A suite that one program has passed when the next one runs for a minute.
mkdir -p "$bin/halfway"
cat > "$bin/halfway/ctest" <<'SH'
#!/bin/sh
echo "ctest in $PWD $*" >> "$FAKE_LOG"
echo "1/2 Test #1: first_test .......................   Passed    0.01 sec"
sleep 60
SH
chmod +x "$bin/halfway/ctest"
start_case "a TERM or INT to test.sh alone ends its suite, Xvfb and the prefix's lock at once"
for c in "TERM 143" "INT 130"; do
  read -r sig want <<<"$c"
  # A signal ignored when a shell starts cannot be trapped there.
  if [ "$sig" = INT ] && (( 0x$(awk '/^SigIgn/ { print $2 }' /proc/$$/status) & 2 )); then
    echo "test-scripts: INT is ignored in this run from its start, so test.sh cannot take it: the INT check is skipped" >&2
    continue
  fi
  : > "$FAKE_LOG"
  rm -rf "$work/stop-tmp"; mkdir "$work/stop-tmp"
  wine_before=$(in_prefix "$work/wine64")
  # A job of its own group: bash makes one started without it ignore INT.
  set -m
  env PATH="$bin/halfway:$bin/fake:$PATH" TMPDIR="$work/stop-tmp" PINYIN_FLAVOURS=win64 \
      PINYIN_BUILD_DIR64="$work/stop-64" "$here/scripts/test.sh" >"$work/stop.out" 2>&1 </dev/null &
  pid=$!
  set +m
  # Until the first program's result is in the log the summary is read from.
  for _ in $(seq 1200); do
    grep -q '^test: the win64 suite in' "$work/stop.out" && grep -qs 'Test #1: .* Passed' "$work/stop-tmp"/* && break
    alive "$pid" || break
    sleep 0.1
  done
  under=$(descendants "$pid")
  xvfb=$(awk '$4 ~ /(^|\/)Xvfb$/ { print $1 }' <<<"$under")
  ctest=$(grep -F "$bin/halfway/ctest" <<<"$under" | awk '{ print $1 }')
  if [ -z "$xvfb" ] || [ -z "$ctest" ]; then
    fail "SIG$sig: the suite did not start (Xvfb '$xvfb', ctest '$ctest'): $(cat "$work/stop.out")"
  else
    stop_run "$pid" "$sig" "$work/stop.out"
    left=$(while read -r p _; do alive "$p" && grep "^$p " <<<"$under"; done <<<"$under")
    [ -z "$left" ] || fail "SIG$sig: still running after test.sh ended: $left"
    left=$(in_prefix "$work/wine64" | grep -vxF -- "${wine_before:-none}")
    [ -z "$left" ] || fail "SIG$sig: Wine still runs in the prefix after test.sh ended: $left"
    status "$want"
    says "test: stopped by SIG$sig during the win64 suite"
    [ "$(tail -1 <<<"$out")" = "test programs: 1 passed, 0 failed" ] || fail "SIG$sig: last line: $(tail -1 <<<"$out")"
    # The scripts' own temporary files (Wine keeps a folder of its own there).
    ! compgen -G "$work/stop-tmp/tmp.*" >/dev/null || fail "SIG$sig: left in TMPDIR: $(ls "$work/stop-tmp")"
    run timeout 5 env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix && echo held"
    says held
    says_not "another run holds"
  fi
  # What a failed case leaves does not stop the next.
  while read -r p _; do ! alive "$p" || kill "$p"; done <<<"$under"
  alive "$pid" && kill "$pid" && wait "$pid"
  WINEPREFIX="$work/wine64" wineserver -k >/dev/null 2>&1
done

start_case "a TERM to test.sh during the set-up ends it at once; a package install under way goes on to its end, and nothing after it starts"
# An install that takes 6 s; the locale check that follows it is logged.
mkdir -p "$bin/pkg-slow"
printf '#!/bin/sh\necho "apt-get $*" >> "$PKG_LOG"\n[ "$1" != install ] || { sleep 6; echo "install ended" >> "$PKG_LOG"; }\n' > "$bin/pkg-slow/apt-get"
printf '#!/bin/sh\necho "locale $*" >> "$PKG_LOG"\necho zh_CN.utf8\n' > "$bin/pkg-slow/locale"
chmod +x "$bin/pkg-slow"/*
export PKG_LOG="$work/pkg.log"
: > "$PKG_LOG"; : > "$FAKE_LOG"
set -m
env -u PINYIN_SKIP_SETUP PATH="$bin/pkg-slow:$bin/pkg-fake:$bin/fake:$PATH" "${no32[@]}" PINYIN_FLAVOURS=win64 \
    PINYIN_BUILD_DIR64="$work/setup-64" "$here/scripts/test.sh" >"$work/setup-stop.out" 2>&1 </dev/null &
pid=$!
set +m
for _ in $(seq 600); do grep -q '^apt-get install' "$PKG_LOG" && break; sleep 0.05; done
stop_run "$pid" TERM "$work/setup-stop.out"
status 143
awk -v t="$took" 'BEGIN { exit !(t < 2) }' || fail "test.sh ended $took s after TERM"
grep -q '^install ended' "$PKG_LOG" && fail "test.sh waited for the install: $(cat "$PKG_LOG")"
says "setup: stopped by SIGTERM while packages were being installed: the install (apt-get, process"
says "test: stopped by SIGTERM during the set-up"
[ "$(tail -1 <<<"$out")" = "test programs: 0 passed, 0 failed" ] || fail "last line: $(tail -1 <<<"$out")"
for _ in $(seq 200); do grep -q '^install ended' "$PKG_LOG" && break; sleep 0.05; done
sleep 1
grep -q '^install ended' "$PKG_LOG" || fail "the install did not go on to its end: $(cat "$PKG_LOG")"
grep -q '^locale' "$PKG_LOG" && fail "the set-up went on after the install: $(cat "$PKG_LOG")"
[ ! -s "$FAKE_LOG" ] || fail "the build started: $(cat "$FAKE_LOG")"
unset PKG_LOG

start_case "gallery.sh stopped by TERM removes its log and ends what it started"
rm -rf "$work/gallery-tmp"; mkdir "$work/gallery-tmp"
env PATH="$bin/fake:$PATH" TMPDIR="$work/gallery-tmp" TINY_SLEEP=120 PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b64" \
  "$here/scripts/gallery.sh" "$work/gallery.png" >"$work/gallery.out" 2>&1 &
pid=$!
# Until the gallery (the tiny program) has written its first line into the log.
for _ in $(seq 600); do grep -qs 'code page' "$work/gallery-tmp"/tmp.* && break; alive "$pid" || break; sleep 0.1; done
under=$(descendants "$pid")
grep -q 'code page' "$work/gallery-tmp"/tmp.* || fail "the gallery did not start: $(cat "$work/gallery.out")"
stop_run "$pid" TERM "$work/gallery.out"
status 143
! compgen -G "$work/gallery-tmp/tmp.*" >/dev/null || fail "left in TMPDIR: $(ls "$work/gallery-tmp")"
# The prefix's lock holder sees within a tenth of a second that its run ended.
for _ in $(seq 50); do
  left=$(while read -r p _; do alive "$p" && grep "^$p " <<<"$under"; done <<<"$under")
  [ -n "$left" ] || break
  sleep 0.1
done
[ -z "$left" ] || fail "still running after gallery.sh ended: $left"
left=$(in_prefix "$work/wine64")
[ -z "$left" ] || fail "Wine still runs in the prefix after gallery.sh ended: $left"
while read -r p _; do ! alive "$p" || kill "$p"; done <<<"$under"
WINEPREFIX="$work/wine64" wineserver -k >/dev/null 2>&1

start_case "a stop while a new prefix is made ends the set-up at once: start.sh and gallery.sh as test.sh does, setup.sh on a Ctrl-C too"
# start.sh gets a TERM of its own; gallery.sh and setup.sh an INT to their
# process group, as Ctrl-C sends it (Wine takes an INT for itself). The set-up
# installs nothing (the package tools only log); its prefix is new.
int_ignored=0
(( 0x$(awk '/^SigIgn/ { print $2 }' /proc/$$/status) & 2 )) && int_ignored=1
export PKG_LOG="$work/pkg.log"
for c in "start.sh|TERM|pid|143|start: stopped by SIGTERM during the set-up" \
         "gallery.sh|INT|group|130|gallery: stopped by SIGINT during the set-up" \
         "setup.sh|INT|group|130|setup: stopped by SIGINT while making the win64 Wine prefix $work/wine64-stop; the next set-up makes it again"; do
  IFS='|' read -r script sig to want said <<<"$c"
  if [ "$sig" = INT ] && [ "$int_ignored" = 1 ]; then
    echo "test-scripts: INT is ignored in this run from its start, so $script cannot take it: its INT check is skipped" >&2
    continue
  fi
  rm -rf "$work/wine64-stop"
  set -m
  env -u PINYIN_SKIP_SETUP PATH="$bin/pkg-fake:$bin/fake:$PATH" "${no32[@]}" PINYIN_FLAVOUR=win64 PINYIN_FLAVOURS=win64 \
      PINYIN_WINEPREFIX64="$work/wine64-stop" PINYIN_BUILD_DIR64="$work/b-stop" \
      "$here/scripts/$script" >"$work/stop.out" 2>&1 </dev/null &
  pid=$!
  set +m
  # Until wineboot writes the prefix.
  for _ in $(seq 600); do
    grep -q 'making the win64 Wine prefix' "$work/stop.out" && [ -e "$work/wine64-stop/drive_c" ] && break
    alive "$pid" || break
    sleep 0.05
  done
  under=$(descendants "$pid")
  if [ ! -e "$work/wine64-stop/drive_c" ]; then
    fail "$script: the prefix was not being made: $(cat "$work/stop.out")"
  else
    stop_run "$pid" "$sig" "$work/stop.out" "$to"
    status "$want"
    awk -v t="$took" 'BEGIN { exit !(t < 3) }' || fail "$script ended $took s after SIG$sig"
    [ "$(tail -1 <<<"$out")" = "$said" ] || fail "$script: last line: $out"
    [ "$(grep -c 'stopped by' <<<"$out")" = 1 ] || fail "$script: not one line says it stopped: $out"
    # What it started has ended, or ends and shows what it printed later.
    for _ in $(seq 300); do
      [ -z "$(still_running "$under")" ] && [ -z "$(in_prefix "$work/wine64-stop")" ] && break
      sleep 0.1
    done
    left=$(still_running "$under")
    [ -z "$left" ] || fail "$script: still running after it ended: $left"
    left=$(in_prefix "$work/wine64-stop")
    [ -z "$left" ] || fail "$script: Wine still runs in the prefix after it ended: $left"
    [ "$(cat "$work/stop.out")" = "$out" ] || fail "$script: printed after it ended: $(cat "$work/stop.out")"
    [ ! -e "$work/wine64-stop/.pinyin-prefix-ready" ] || fail "$script: the set-up went on and finished the prefix"
    run timeout 5 env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/wine64-stop" bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix && echo held"
    says held; says_not "another run holds"
  fi
  end_those "$under"
  WINEPREFIX="$work/wine64-stop" wineserver -k >/dev/null 2>&1
done
unset PKG_LOG
rm -rf "$work/wine64-stop"

start_case "start.sh leaves out Wine's known harmless lines, and only those"
# Wine's own line (where the device behind Z: cannot be read here) and the
# same text written by the tool: left out; a neighbour of it and a real
# failure: shown.
known='wine: Read access denied for device L"\\??\\Z:\\", FS volume label and serial are not available.'
run env PINYIN_FLAVOUR=win64 TINY_VOLUME='Z:\' bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_wine '$bin/tiny64.exe'"
wine_says=$(grep 'Read access denied' <<<"$out")
[ -z "$wine_says" ] || [ "$wine_says" = "$known" ] || fail "Wine's line is now: $wine_says"
[ -n "$wine_says" ] || echo "test-scripts: Wine reads the label of Z: here, so only the tool's copy of its line is left out" >&2
run timeout 120 env PATH="$bin/fake:$PATH" PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b64" TINY_VOLUME='Z:\' \
  TINY_STDERR="$known"$'\n'"$known and more"$'\n'"err:the tool failed"$'\n' "$here/scripts/start.sh"
status 0
grep -qxF -- "$known" <<<"$out" && fail "the known line was shown: $out"
grep -qxF -- "$known and more" <<<"$out" || fail "a line that only begins as the known one was left out: $out"
grep -qxF -- "err:the tool failed" <<<"$out" || fail "the tool's failure was left out: $out"
WINEPREFIX="$work/wine64" wineserver -k

start_case "start.sh stopped while the tool runs ends it, its display and its record, and says so last"
# The tool writes to stderr, which goes through the filter of Wine's lines.
set -m
env PATH="$bin/fake:$PATH" PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b64" TINY_SLEEP=120 TINY_STDERR="err:a line"$'\n' \
  "$here/scripts/start.sh" >"$work/tool-stop.out" 2>&1 </dev/null &
pid=$!
set +m
for _ in $(seq 600); do grep -q 'err:a line' "$work/tool-stop.out" && break; alive "$pid" || break; sleep 0.1; done
under=$(descendants "$pid")
record="$HOME/.cache/pinyin-renamer/displays/start-$pid"
[ -f "$record" ] || fail "no record of the run: $(cat "$work/tool-stop.out")"
stop_run "$pid" TERM "$work/tool-stop.out"
status 143
said="start: stopped by SIGTERM during the win64 tool's run"
[ "$(tail -1 <<<"$out")" = "$said" ] || fail "last line: $out"
# After the display's line, the tool's lines and the stop's line alone.
extra=$(sed '1,/^display /d' <<<"$out" | tr -d '\r' | grep -vxF -e 'code page 936' -e 'err:a line' -e "$said")
[ -z "$extra" ] || fail "printed besides the stop's line: $extra"
[ ! -e "$record" ] || fail "the record of the run is left: $record"
left=$(still_running "$under")
[ -z "$left" ] || fail "still running after start.sh ended: $left"
left=$(in_prefix "$work/wine64")
[ -z "$left" ] || fail "Wine still runs in the prefix after start.sh ended: $left"
end_those "$under"
WINEPREFIX="$work/wine64" wineserver -k

start_case "without a usable HOME every script stops in one line that names it, and writes nothing"
# From a folder of its own: a relative HOME would be taken from there. With
# HOME unset, a script that went on would write at the root.
mkdir -p "$work/cwd-home"
root_cache=0; [ ! -e /.cache ] || root_cache=1
for script in start test build gallery screenshot setup wineprefix wine-run; do
  me=$script; [ "$script" != wineprefix ] || me=setup
  for home in unset relative/home; do
    if [ "$home" = unset ]; then
      unset_home=(-u HOME) said="$me: HOME is not set, and the scripts keep their Wine prefixes, locks and records under \$HOME/.cache/pinyin-renamer: set HOME to your home folder"
    else
      unset_home=(HOME="$home") said="$me: HOME is '$home', not a full path, and the scripts keep their Wine prefixes, locks and records under \$HOME/.cache/pinyin-renamer: set HOME to your home folder's full path"
    fi
    cd "$work/cwd-home"
    run timeout 60 env "${unset_home[@]}" PATH="$bin/fake:$PATH" PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b-home" \
      "$here/scripts/$script.sh" "$bin/tiny64.exe"
    cd - >/dev/null
    status 1
    [ "$out" = "$said" ] || fail "$script.sh with HOME $home: $out"
  done
done
[ -z "$(ls -A "$work/cwd-home")" ] || fail "written in the current folder: $(find "$work/cwd-home")"
[ ! -e "$work/b-home" ] || fail "a build folder was made"
if [ "$root_cache" = 0 ] && [ -e /.cache ]; then
  fail "written at the root: $(find /.cache)"
  rm -rf /.cache
fi

end_case
echo "test-scripts: $((ncases - failed_cases)) passed, $failed_cases failed"
[ "$failed" = 0 ]
