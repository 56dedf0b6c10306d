# Sourced: what every script shares: temporary files that are checked, the
# project's own folder for locks and records, and the locks that keep two runs
# out of one prefix or one build folder. Functions only; sourcing it changes
# nothing.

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

# The project's own folder for what it keeps outside the checkout: locks and
# the records of running tools. Made on demand.
pinyin_state_dir() {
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
# and a Wine process that outlived the run would hold the lock for ever.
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
    exec {PINYIN_HOLDER}< <(exec flock $mode $how "$lock" sh -c 'echo held; exec tail -s 0.1 --pid="$1" -f /dev/null' sh "$me")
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
  if ! said=$(import -display "$display" -window root "$out" 2>&1); then
    # ImageMagick's first line, without its name and its source position.
    said=$(grep -m1 . <<<"$said"); said=${said#*: }; said=${said%% @ *}
    echo "$(pinyin_me): could not save display $display into $out: ${said:-import failed}" >&2
    return 1
  fi
}
