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
real_home=$HOME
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
  rm -rf "$work" ${bin_elsewhere:+"$bin_elsewhere"}
}
trap cleanup EXIT
# The scripts under test use this folder's prefixes, build folders, locks and
# records only (the last two lie under HOME).
export HOME="$work/home" PINYIN_WINEPREFIX="$work/wine32" PINYIN_WINEPREFIX64="$work/wine64" \
       PINYIN_SKIP_SETUP=1 PINYIN_FLAVOURS_SAID=1
mkdir -p "$HOME"
# The cases' own helper programs (fake Xvfb, probe answers, ...) must be able
# to run: where TMPDIR is mounted noexec they lie in a folder of their own
# beside the project's Wine prefixes instead.
bin="$work/bin"
mkdir -p "$bin"
printf '#!/bin/sh\nexit 0\n' > "$bin/can-run" && chmod +x "$bin/can-run"
if ! "$bin/can-run" 2>/dev/null; then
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
# The tiny Windows program: says its ANSI code page, waits TINY_SLEEP
# seconds, then exits 0.
cat > "$work/tiny.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
int main(void) {
  const char *s = getenv("TINY_SLEEP");
  printf("code page %u\n", GetACP());
  fflush(stdout);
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

start_case "an Xvfb that cannot start stops the run with its reason"
mkdir -p "$bin/broken-x"
printf '#!/bin/sh\necho "(EE) Fatal server error:" >&2\necho "(EE) no screens found" >&2\nexit 1\n' > "$bin/broken-x/Xvfb"
chmod +x "$bin/broken-x/Xvfb"
run env PATH="$bin/broken-x:$PATH" PINYIN_FLAVOUR=win64 bash -c \
  "here='$here'; . '$here/scripts/display.sh'; pinyin_start_display || { echo \"returned \$?\"; exit; }; echo \"started on \$DISPLAY\""
says "display: Xvfb could not start (exit 1): (EE) Fatal server error: (EE) no screens found"
says "returned 1"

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

start_case "two runs in one prefix: the second waits for the first and says so"
for i in 1 2; do
  env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/display.sh'
    pinyin_start_display || exit
    echo \"from \$(date +%s.%N)\"
    sleep 3
    echo \"until \$(date +%s.%N)\"" >"$work/run$i" 2>&1 &
done
wait
out=$(cat "$work/run1" "$work/run2")
[ "$(grep -c '^until' <<<"$out")" = 2 ] || fail "not both runs ran: $out"
says "wine: another run holds the prefix $work/wine64"
read -r from1 until1 from2 until2 < <(for i in 1 2; do
  awk '/^from/ {printf "%s ", $2} /^until/ {printf "%s ", $2}' "$work/run$i"; done; echo)
awk -v a="$from1" -v b="$until1" -v c="$from2" -v d="$until2" 'BEGIN { exit !(b < c || d < a) }' \
  || fail "the two runs held the prefix at once: $out"

start_case "a program a run leaves behind does not hold the prefix"
env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix || exit; sleep 60 & echo \$! > '$work/left-behind'"
run timeout 20 env PINYIN_FLAVOUR=win64 bash -c "here='$here'; . '$here/scripts/wine-env.sh'; pinyin_hold_prefix && echo held"
status 0; says held
kill "$(cat "$work/left-behind")"

start_case "a temporary folder or file that cannot be made stops a script at once, in one line"
# TMPDIR missing, and (where a read-only file system can be mounted) read-only.
# The script tests themselves stop before they name any path; set-up stops
# with its own line, not with mktemp's.
mkdir -p "$work/cwd"
tmpdirs=("$work/missing No such file or directory")
if mkdir -p "$work/ro" && mount -t tmpfs -o ro,size=1m tmpfs "$work/ro" 2>/dev/null; then
  tmpdirs+=("$work/ro Read-only file system")
fi
for c in "${tmpdirs[@]}"; do
  read -r tmp why <<<"$c"
  run timeout 60 bash -c "cd '$work/cwd' && TMPDIR='$tmp' HOME='$work/cwd' '$here/scripts/test-scripts.sh'"
  status 1
  [ "$out" = "test-scripts: cannot make a temporary folder in $tmp: $why" ] || fail "test-scripts.sh with TMPDIR $tmp said: $out"
  run env TMPDIR="$tmp" PINYIN_FLAVOUR=win64 "$here/scripts/wineprefix.sh"
  status 1
  [ "$out" = "setup: cannot make a temporary file in $tmp (TMPDIR): $why" ] || fail "wineprefix.sh with TMPDIR $tmp said: $out"
done
[ -z "$(ls -A "$work/cwd")" ] || fail "something was written in the current folder: $(ls -A "$work/cwd")"
[ ! -e "$work/missing" ] || fail "the missing TMPDIR was made"
! mountpoint -q "$work/ro" || umount "$work/ro"

start_case "a prefix path that cannot be one is refused in one line that names the cause"
ln -s "$work/nowhere" "$work/dangling"
for c in "$work/dangling|is a symbolic link to $work/nowhere, which does not exist" \
         "relative/wine64|wine: PINYIN_WINEPREFIX64 must be a full path; it is 'relative/wine64'"; do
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

start_case "two builds of one build folder: the second waits, and one configure runs"
: > "$FAKE_LOG"
for i in 1 2; do
  env PATH="$bin/fake:$PATH" FAKE_CONFIGURE_SLEEP=3 PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/b-two" \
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
kill "$first"; wait "$first" 2>/dev/null
shot
status 1; says "screenshot: no display"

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
run timeout 120 env PINYIN_FLAVOUR=win64 PINYIN_WINEPREFIX64="$work/wine64-cut" "$here/scripts/wineprefix.sh"
status 0; says "making the win64 Wine prefix $work/wine64-cut"
WINEPREFIX="$work/wine64-cut" wineserver -k 2>/dev/null
rm -rf "$work/wine64-cut"

start_case "a configure that failed is done again"
sed 's#^set(CMAKE_CXX_COMPILER .*#set(CMAKE_CXX_COMPILER /nonexistent/x86_64-w64-mingw32-g++)#' \
  "$here/cmake/mingw-x86_64.cmake" > "$work/broken-toolchain.cmake"
run cmake -S "$here" -B "$work/build-win64" -DCMAKE_TOOLCHAIN_FILE="$work/broken-toolchain.cmake"
status_not 0
[ -f "$work/build-win64/CMakeCache.txt" ] || fail "the failed configure left no CMakeCache.txt, so it shows nothing"
run env PINYIN_FLAVOUR=win64 PINYIN_BUILD_DIR64="$work/build-win64" "$here/scripts/build.sh" --target help
status 0
says "build: configuring $work/build-win64"

end_case
echo "test-scripts: $((ncases - failed_cases)) passed, $failed_cases failed"
[ "$failed" = 0 ]
