# Shared by the scripts that run programs on an X server of their own. Source it after
# setting $work (a scratch folder the caller removes); programs put into `started` are
# stopped on exit, the newest first.

# shellcheck source=scripts/lib/waits.bash
source "$(dirname "${BASH_SOURCE[0]}")/waits.bash"

started=()

stop_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    stop_process "${started[i]}"
  done
}

# The screen is managed once the window manager has put its check window on the root
# window: a window mapped before that could stay unmapped.
window_manager_runs() {
  timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id #"
}

# start_private_display WIDTHxHEIGHT: Xvfb with openbox managing it; exports DISPLAY.
# Returns 1 with a line on stderr when either does not come up within 20 s.
start_private_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  started+=($!)
  wait_until --while $! Xvfb 20 "Xvfb gave no display number" test -s "$work/display" || return 1
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  openbox --sm-disable >/dev/null 2>&1 &
  started+=($!)
  wait_until --while $! openbox 20 "openbox did not take over the screen of $DISPLAY" window_manager_runs
}
