# Shared by the scripts that run programs on an X server of their own. Source it after
# setting $work (a scratch folder the caller removes); programs put into `started` are
# stopped on exit, the newest first.

started=()

stop_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
}

# start_private_display WIDTHxHEIGHT: Xvfb with openbox on it; exports DISPLAY.
start_private_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  started+=($!)
  until [ -s "$work/display" ]; do sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  unset WAYLAND_DISPLAY
  openbox --sm-disable >/dev/null 2>&1 &
  started+=($!)
}
