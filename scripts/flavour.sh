# Sourced: which flavours of the program this machine builds and runs.
#   win32  the 32-bit program (what ships), under 32-bit Wine
#   win64  the same sources as a 64-bit program, under 64-bit Wine
# Every machine builds both: the i686 compiler is an amd64 program, and a
# change that breaks only the 32-bit build must show everywhere. Only a machine
# whose kernel starts 32-bit programs runs the 32-bit one. The answer comes from
# starting a 32-bit program, not from the architecture's name: a tiny static
# i386 program that only exits with 42 needs no library, so it answers before
# anything is installed.
#
# Sets PINYIN_CAN_RUN_32 (1/0), PINYIN_32_ERROR (why not), PINYIN_FLAVOURS
# (what scripts/test.sh builds; it tests those that run here) and
# PINYIN_RUN_FLAVOUR (what scripts/start.sh runs). PINYIN_FLAVOURS set
# beforehand (say "win64") is kept: a developer may build and test one flavour
# alone. The functions answer failures with a message and a non-zero return,
# and leave the caller's shell options as they were. Their lines start with
# the name of the script that speaks (scripts/common.sh, pinyin_me).
. "${BASH_SOURCE[0]%/*}/common.sh"

# Starts the program $1 and sorts out how it ended: 0 it exited with 42 (it
# ran), 1 the kernel does not know its format (ENOEXEC: this machine cannot run
# 32-bit programs), 2 it could not be started from where it lies (EACCES: a
# file system mounted noexec), 3 anything else. pinyin_probe_said holds what
# the start said. The message is bash's own, read in the C locale.
pinyin_start_probe() {
  local rc
  pinyin_probe_said=$(export LC_ALL=C; "$1" 2>&1) && rc=0 || rc=$?
  pinyin_probe_said=${pinyin_probe_said##*: }
  if [ "$rc" = 42 ]; then return 0; fi
  case $rc:$pinyin_probe_said in
  126:"Exec format error") return 1 ;;
  126:"Permission denied") return 2 ;;
  esac
  pinyin_probe_said="it ended with $rc${pinyin_probe_said:+ ($pinyin_probe_said)} instead of 42"
  return 3
}

pinyin_probe_32bit() {
  if [ -n "${PINYIN_CAN_RUN_32:-}" ]; then return 0; fi
  local dir probe how tried=
  # The temporary folder first; where that cannot start programs, the
  # project's own cache folder, then the checkout.
  # Only the project's own folder is made when missing, and only when the
  # temporary folder would not do; where it cannot be, the other folders are
  # tried and the answer says why none would do.
  for dir in "${TMPDIR:-/tmp}" "$HOME/.cache/pinyin-renamer" ${here:+"$here"}; do
    [ "$dir" != "$HOME/.cache/pinyin-renamer" ] || mkdir -p "$dir" 2>/dev/null || true
    if ! probe=$(mktemp "$dir/pinyin-i386-probe.XXXXXX" 2>/dev/null); then
      tried+="; $dir: no file can be written there"
      continue
    fi
    # ELF header, one loadable segment, then: mov ebx,42; mov eax,1; int 0x80.
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'\
'\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'\
'\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00'\
'\x00\x00\x00\x00'\
'\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'\
'\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'\
'\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80' > "$probe"
    chmod +x "$probe"
    pinyin_start_probe "$probe" && how=0 || how=$?
    rm -f "$probe"
    case $how in
    0) PINYIN_CAN_RUN_32=1 PINYIN_32_ERROR= ;;
    1) PINYIN_CAN_RUN_32=0 PINYIN_32_ERROR=$pinyin_probe_said ;;
    2) tried+="; $dir: $pinyin_probe_said"; continue ;;
    *)
      echo "$(pinyin_me): cannot tell whether this machine runs 32-bit programs: the 32-bit probe started in $dir but $pinyin_probe_said" >&2
      return 1 ;;
    esac
    export PINYIN_CAN_RUN_32 PINYIN_32_ERROR
    return 0
  done
  echo "$(pinyin_me): cannot tell whether this machine runs 32-bit programs: the 32-bit probe could not be started (${tried#; }); set TMPDIR to a folder where programs may run" >&2
  return 1
}

# Whether flavour $1 runs here; if not, says why in one line.
pinyin_runs_here() {
  if [ "$1" != win32 ] || [ "$PINYIN_CAN_RUN_32" = 1 ]; then return 0; fi
  echo "$(pinyin_me): this machine cannot run 32-bit programs ($PINYIN_32_ERROR): the 32-bit program cannot run here; the 64-bit one does (PINYIN_FLAVOUR=win64)" >&2
  return 1
}

pinyin_choose_flavours() {
  pinyin_probe_32bit || return
  PINYIN_FLAVOURS=${PINYIN_FLAVOURS:-"win32 win64"}
  if [ "$PINYIN_CAN_RUN_32" = 1 ]; then
    PINYIN_RUN_FLAVOUR=${PINYIN_RUN_FLAVOUR:-win32}
  else
    PINYIN_RUN_FLAVOUR=${PINYIN_RUN_FLAVOUR:-win64}
    pinyin_runs_here "$PINYIN_RUN_FLAVOUR" || return
  fi
  export PINYIN_FLAVOURS PINYIN_RUN_FLAVOUR
}

# For a script that builds and starts one program (scripts/start.sh, the
# gallery): the one flavour it runs (PINYIN_FLAVOUR, or the one that runs
# here), which must run here, said in one line that names WHAT it starts.
pinyin_choose_run_flavour() {
  pinyin_choose_flavours || return
  export PINYIN_FLAVOUR=${PINYIN_FLAVOUR:-$PINYIN_RUN_FLAVOUR}
  export PINYIN_RUN_FLAVOUR=$PINYIN_FLAVOUR PINYIN_FLAVOURS=$PINYIN_FLAVOUR
  pinyin_runs_here "$PINYIN_FLAVOUR" || return
  pinyin_say_flavours run "$1"
}

# Says once, in one line, what this run does with which flavour and why:
#   run WHAT  builds and starts WHAT ("tool", ...) of PINYIN_RUN_FLAVOUR
#   build  only builds: the flavour PINYIN_FLAVOUR names, or PINYIN_FLAVOURS
#   test   builds PINYIN_FLAVOURS and tests those that run here
#   (none) sets the machine up for PINYIN_FLAVOURS (scripts/setup.sh)
pinyin_say_flavours() {
  if [ -n "${PINYIN_FLAVOURS_SAID:-}" ]; then return 0; fi
  local why doing= f name wine flavours=$PINYIN_FLAVOURS built= ran=
  if [ "$PINYIN_CAN_RUN_32" = 1 ]; then
    why="this machine runs 32-bit programs"
  else
    why="this machine cannot run 32-bit programs ($PINYIN_32_ERROR)"
  fi
  if [ "${1:-}" = run ]; then
    echo "$(pinyin_me): $why: the $PINYIN_RUN_FLAVOUR ${2:-program} is built and started" >&2
    export PINYIN_FLAVOURS_SAID=1
    return 0
  fi
  [ "${1:-}" != build ] || flavours=${PINYIN_FLAVOUR:-$PINYIN_FLAVOURS}
  for f in $flavours; do
    case $f in
    win32) name="the 32-bit program that ships" wine="32-bit Wine" ;;
    win64) name="the 64-bit program" wine="64-bit Wine" ;;
    *) name="the $f program" wine=Wine ;;
    esac
    case ${1:-} in
    build) doing+="${doing:+ and }$name" ;;
    test)
      if [ "$f" = win32 ] && [ "$PINYIN_CAN_RUN_32" != 1 ]; then
        doing+="${doing:+, and }building $name and its tests without running them"
      else
        doing+="${doing:+, and }building and testing $name under $wine"
      fi ;;
    *)
      built+="${built:+ and }$name"
      if [ "$f" != win32 ] || [ "$PINYIN_CAN_RUN_32" = 1 ]; then ran+="${ran:+ and }$name"; fi ;;
    esac
  done
  case ${1:-} in
  build) echo "build: building ${doing:-nothing} (flavours: $flavours)" >&2 ;;
  test) echo "test: $why: ${doing:-building nothing} (flavours: $flavours)" >&2 ;;
  *)
    if [ -n "$ran" ]; then ran=", and to run $ran under Wine"; else ran="; none of it runs here"; fi
    echo "setup: $why: setting up to build ${built:-nothing}$ran (flavours: $flavours)" >&2 ;;
  esac
  export PINYIN_FLAVOURS_SAID=1
}
