# Sourced: what every script shares: temporary files that are checked, the
# project's own folder for locks and records, the locks that keep two runs
# out of one prefix or one build folder, and the long steps that a TERM or INT
# ends with everything they started. Functions, and the state of the step
# under way; sourcing it starts nothing and writes nothing.

# The name a script's own lines start with ("build", "setup", ...).
pinyin_me() { local me=${0##*/}; me=${me%.sh}; echo "${PINYIN_SAY:-$me}"; }

# pinyin_mktemp VAR [mktemp options]: makes a temporary file (or folder, -d)
# in TMPDIR and puts its path in VAR. When it cannot, it says so in one line
# that names the folder and the cause, and returns 1: nothing may go on with an
# empty path, which would stand for a path under /.
pinyin_mktemp() {
  # Odd local names: printf -v sets the caller's variable only when no local
  # of this function hides it.
  local _pm_var=$1 _pm_dir=${TMPDIR:-/tmp} _pm_made _pm_why
  shift
  if _pm_made=$(mktemp "$@" 2>&1) && [ -n "$_pm_made" ] && [ -e "$_pm_made" ]; then
    printf -v "$_pm_var" '%s' "$_pm_made"
    return 0
  fi
  _pm_why=${_pm_made##*: }
  echo "$(pinyin_me): cannot make a temporary file in $_pm_dir${TMPDIR:+ (TMPDIR)}: ${_pm_why:-mktemp failed}" >&2
  return 1
}

# Every script keeps its prefixes, locks and records under HOME: without a
# full path there it would write them at the root of the file system (or
# below the current folder), where no other run looks. Each script checks it
# before anything else, and says so in one line.
pinyin_need_home() {
  case ${HOME:-} in
  /*) return 0 ;;
  '') echo "$(pinyin_me): HOME is not set, and the scripts keep their Wine prefixes, locks and records under \$HOME/.cache/pinyin-renamer: set HOME to your home folder" >&2 ;;
  *) echo "$(pinyin_me): HOME is '$HOME', not a full path, and the scripts keep their Wine prefixes, locks and records under \$HOME/.cache/pinyin-renamer: set HOME to your home folder's full path" >&2 ;;
  esac
  return 1
}

# The project's own folder for what it keeps outside the checkout: locks and
# the records of running tools. Made on demand.
pinyin_state_dir() {
  pinyin_need_home || return
  local dir="$HOME/.cache/pinyin-renamer/$1" said
  if ! said=$(mkdir -p "$dir" 2>&1); then
    echo "$(pinyin_me): cannot make the folder $dir: ${said##*: }" >&2
    return 1
  fi
  echo "$dir"
}

# pinyin_hold WHO WHAT PATH [shared]: one run at a time holds PATH (a Wine
# prefix, a build folder); "shared" holds it beside other shared holders but
# never beside a run that holds it alone. A run that must wait says so in one
# line, and waits. The lock files are the scripts' own, in their own folder,
# named after the folder itself (links resolved), whichever path names it:
# nothing beside the guarded folder is ever written. The lock is
# held by a small process of its own that ends with this shell, not by a
# descriptor of this shell: every program started here would inherit that,
# and a Wine process that outlived the run would hold the lock for ever. While
# it waits, the kernel ends it when this shell ends (its parent-death signal):
# a run stopped while it waits leaves no waiter behind to take the lock later.
pinyin_hold() {
  local who=$1 what=$2 path=$3 dir lock got= how me=$BASHPID name real mode=
  [ "${4:-}" != shared ] || mode=-s
  real=$(realpath -m -- "$path")
  dir=$(pinyin_state_dir locks) || return 1
  name=${real##*/}
  lock="$dir/${name:-root}-$(printf '%s' "$real" | sha1sum | cut -c1-16).lock"
  [ "$real" = "${path%/}" ] || path="$path (that is, $real)"
  # A step of this same run that held it a moment ago lets go within a tenth
  # of a second: only a longer wait is another run's, and said.
  for how in "-w 1" ""; do
    if [ -z "$how" ]; then
      echo "$who: another run holds the $what $path ($(cat "$lock" 2>/dev/null || echo "see $lock")); waiting until it ends" >&2
    fi
    exec {PINYIN_HOLDER}< <(exec setpriv --pdeathsig TERM flock $mode $how "$lock" \
                              sh -c 'echo held; exec tail -s 0.1 --pid="$1" -f /dev/null' sh "$me")
    read -r -u "$PINYIN_HOLDER" got || true
    [ "$got" != held ] || break
    exec {PINYIN_HOLDER}<&-
  done
  if [ "$got" != held ]; then
    echo "$who: could not lock the $what $path ($lock)" >&2
    return 1
  fi
  echo "process $me ($0), $what $path" > "$lock"
}

# pinyin_save_screen DISPLAY FILE: saves what is on the display into FILE (a
# PNG). When it cannot, it says why in one line of its own and returns 1.
pinyin_save_screen() {
  local display=$1 out=$2 dir said
  dir=$(dirname -- "$out")
  if [ ! -d "$dir" ]; then
    [ -z "${TMPDIR:-}" ] || [ "${dir%/}" != "${TMPDIR%/}" ] || dir+=" (TMPDIR)"
    echo "$(pinyin_me): cannot save the picture $out: the folder $dir does not exist" >&2
    return 1
  fi
  # A folder that cannot be written: ImageMagick would only say that no such
  # file exists. A file of our own, removed at once, tells the cause.
  if ! said=$(mktemp "$dir/.pinyin-screen.XXXXXX" 2>&1); then
    echo "$(pinyin_me): cannot save the picture $out: the folder $dir cannot be written: ${said##*: }" >&2
    return 1
  fi
  rm -f -- "$said"
  if ! said=$(import -display "$display" -window root "$out" 2>&1); then
    # ImageMagick's first line, without its name and its source position.
    said=$(grep -m1 . <<<"$said"); said=${said#*: }; said=${said%% @ *}
    echo "$(pinyin_me): could not save display $display into $out: ${said:-import failed}" >&2
    return 1
  fi
}

# Long steps (the set-up, a build, a suite, the tool) run as jobs in a process
# group of their own (set -m), and the script waits for them with `wait`: bash
# runs a trap only once the command in the foreground has ended, but a trapped
# signal ends a `wait` at once. The trap (pinyin_stop_on_signals, or
# scripts/test.sh's own) then ends the whole group: the step's scripts, the
# Wine programs, Xvfb and the prefix's lock holder; the step's EXIT trap
# stops its wineserver and Xvfb. A package install under way is in a group of
# the set-up's own and goes on to its end; the set-up stops after it. Stdin
# is /dev/null: a group of its own that read the terminal would be stopped.
# The step is told (PINYIN_STOP_SAID_BY) that this script says the stop.
#   pinyin_job WHAT CMD...   the step's status in pinyin_job_rc
pinyin_job=
pinyin_phase=
pinyin_job() {
  pinyin_phase=$1
  shift
  set -m
  PINYIN_STOP_SAID_BY=$(pinyin_me) "$@" </dev/null &
  pinyin_job=$!
  set +m
  wait "$pinyin_job" && pinyin_job_rc=0 || pinyin_job_rc=$?
  pinyin_job=
}
# Whether a process of group $1 still runs; a zombie has ended (an orphan is
# reaped only a while after it ended).
pinyin_group_runs() {
  local f s state pgrp
  for f in /proc/[0-9]*/stat; do
    read -r s 2>/dev/null <"$f" || continue
    s=${s##*) }
    read -r state _ pgrp _ <<<"$s"
    [ "$pgrp" != "$1" ] || [ "$state" = Z ] || return 0
  done
  return 1
}
# pinyin_end_job SIG: ends the step under way, if any, with everything it
# started, and then says in one line where the run was stopped: the last line
# of the step, so that nothing of it is printed afterwards. Returns 1 when no
# step was under way.
pinyin_end_job() {
  # A second signal does not cut the clean-up short.
  trap '' TERM INT
  if [ -z "$pinyin_job" ]; then
    # Between steps: the trap ran once the command in the foreground ended.
    echo "$(pinyin_me): stopped by SIG$1 at the end of the $pinyin_phase" >&2
    return 1
  fi
  kill -TERM -- "-$pinyin_job" 2>/dev/null || true
  wait "$pinyin_job" 2>/dev/null || true
  # What the group leader leaves (the step's clean-up) ends within moments.
  for _ in $(seq 100); do
    pinyin_group_runs "$pinyin_job" || break
    sleep 0.1
  done
  ! pinyin_group_runs "$pinyin_job" || kill -KILL -- "-$pinyin_job" 2>/dev/null || true
  echo "$(pinyin_me): stopped by SIG$1 during the $pinyin_phase" >&2
}
# For a script whose steps all run as jobs: a TERM or INT ends the step under
# way, says so and exits with 143 or 130.
pinyin_stop_on_signals() {
  trap 'pinyin_end_job TERM || true; exit 143' TERM
  trap 'pinyin_end_job INT || true; exit 130' INT
}
# Whether this script says its own stop: not when it runs as a step of a
# script that says it (pinyin_job).
pinyin_says_stop() { [ -z "${PINYIN_STOP_SAID_BY:-}" ]; }
# For a script that builds and starts one program: the set-up (unless
# PINYIN_SKIP_SETUP=1) and the build of the target $1, each a step; a step
# that fails ends the script with its status.
pinyin_set_up_and_build() {
  if [ "${PINYIN_SKIP_SETUP:-0}" != 1 ]; then
    pinyin_job set-up "$here/scripts/setup.sh"
    [ "$pinyin_job_rc" = 0 ] || exit "$pinyin_job_rc"
  fi
  pinyin_job build env PINYIN_SKIP_SETUP=1 "$here/scripts/build.sh" --target "$1"
  [ "$pinyin_job_rc" = 0 ] || exit "$pinyin_job_rc"
}
