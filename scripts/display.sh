# Sourced: what a run that starts Windows programs on a display does first:
# holds the flavour's prefix for this shell, makes the prefix ready
# (scripts/wineprefix.sh), starts one Xvfb (when no display is given, or
# PINYIN_OWN_DISPLAY=1) and one persistent wineserver, and stops both on exit
# (a TERM or INT too), removing the files named in pinyin_exit_files. The
# flavour's environment (scripts/wine-env.sh) is taken first. Returns non-zero
# with the reason when the prefix, the display or Wine cannot start.
. "$here/scripts/common.sh"
pinyin_exit_files=()
pinyin_start_display() {
  . "$here/scripts/wine-env.sh" || return
  pinyin_hold_prefix || return
  "$here/scripts/wineprefix.sh" || return
  # Bash runs the exit trap on a TERM or INT too. A trap of their own would
  # wait for the command under way to end, and one that exits in a subshell
  # whose output goes to a pipe that is gone would end before this trap ran.
  trap pinyin_stop_display EXIT
  if [ -z "${DISPLAY:-}" ] || [ "${PINYIN_OWN_DISPLAY:-0}" = 1 ]; then
    pinyin_start_xvfb || return
  fi
  # This run holds the prefix, so any wineserver in it is ours to end: the one
  # the prefix's set-up left (it ends by itself a few seconds later) or a
  # persistent one a killed run left (it never ends). The persistent server
  # started below then serves every program of this run.
  wineserver -k >/dev/null 2>&1 || true
  if ! wineserver -p >/dev/null 2>&1; then
    echo "$(pinyin_me): could not start a persistent wineserver for $WINEPREFIX" >&2
    return 1
  fi
  # Start Wine's own background processes now, detached from our pipes: when a
  # test program starts them they inherit its stdout and ctest waits for them
  # until the last window closes. wineboot starts the services; the desktop
  # process (explorer.exe /desktop) starts with the first process that asks
  # for the desktop window, which 64-bit wineboot does not do.
  if ! pinyin_wine wineboot >/dev/null 2>&1 </dev/null \
     || ! pinyin_wine rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null; then
    echo "$(pinyin_me): Wine's services or desktop did not start in $WINEPREFIX on $DISPLAY" >&2
    return 1
  fi
}
pinyin_stop_display() {
  trap '' TERM INT
  wineserver -k >/dev/null 2>&1 || true
  # The filter of pinyin_wine_quietly ends once the last Wine program that
  # writes to it is gone: its last lines come before this run ends.
  [ -z "${pinyin_quiet_pid:-}" ] || wait "$pinyin_quiet_pid" 2>/dev/null || true
  pinyin_quiet_pid=
  [ -n "${PINYIN_XVFB_PID:-}" ] && kill "$PINYIN_XVFB_PID" 2>/dev/null || true
  [ ${#pinyin_exit_files[@]} = 0 ] || rm -f "${pinyin_exit_files[@]}"
}
# Starts an Xvfb on the first free display number, which Xvfb takes itself
# and writes to fd 3, so that runs started together each get their own;
# exports DISPLAY; returns non-zero with Xvfb's reason when it cannot start.
pinyin_start_xvfb() {
  local said err rc
  pinyin_mktemp said || return
  pinyin_mktemp err || { rm -f "$said"; return 1; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$said" >/dev/null 2>"$err" &
  PINYIN_XVFB_PID=$!
  for _ in $(seq 600); do
    [ -s "$said" ] || ! kill -0 "$PINYIN_XVFB_PID" 2>/dev/null && break
    sleep 0.05
  done
  if ! grep -qx '[0-9][0-9]*' "$said"; then
    if kill -0 "$PINYIN_XVFB_PID" 2>/dev/null; then
      kill "$PINYIN_XVFB_PID"
      echo "$(pinyin_me): Xvfb named no display within 30 s" >&2
    else
      wait "$PINYIN_XVFB_PID" && rc=0 || rc=$?
      echo "$(pinyin_me): Xvfb could not start (exit $rc): $(grep -v '^(EE) *$' "$err" | tail -3 | tr '\n' ' ')" >&2
    fi
    PINYIN_XVFB_PID=
    rm -f "$said" "$err"
    return 1
  fi
  export DISPLAY=":$(cat "$said")"
  rm -f "$said" "$err"
}

# Lines of Wine's own that report nothing wrong with the program or with Wine,
# each exactly as Wine writes it. Opening a folder makes Wine ask the drive
# Z: (the Linux file system's root) for its label and serial; where it may not
# read the device behind it (in a container, say), it says so every time.
pinyin_wine_noise=(
  'wine: Read access denied for device L"\\??\\Z:\\", FS volume label and serial are not available.'
)
# pinyin_wine_quietly PROGRAM ARGS: runs it as pinyin_wine does, with the
# lines of pinyin_wine_noise (whole lines, exactly) left out of what it and
# the programs it starts write to stderr; everything else passes as it comes.
pinyin_wine_quietly() {
  local quiet rc
  exec {quiet}> >(exec grep --line-buffered -vxF "${pinyin_wine_noise[@]/#/-e}" >&2)
  pinyin_quiet_pid=$!
  # The program's own command, not pinyin_wine: a function would move this
  # shell's stderr to the filter while it runs, and the exit trap of a stop
  # (the filter stopped too) would die writing there. Waited for in the
  # background: of a program in the foreground that a stop ends, bash says
  # "Terminated" besides the stop's own line.
  "${PINYIN_WINE_COMMAND[@]}" "$@" 2>&"$quiet" &
  wait "$!" && rc=0 || rc=$?
  exec {quiet}>&-
  return "$rc"
}
