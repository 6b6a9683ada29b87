# Waits with deadlines, shared by the scripts that start programs and wait for them. A
# wait that gives up says in one line on stderr what did not happen and returns 1, so a
# script under `set -e` stops there and its EXIT trap stops what it started.

# say_failed TEXT: one line on stderr, after the script's name.
say_failed() {
  echo "${0##*/}: $*" >&2
}

# wait_until [--while PID NAME] SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until
# it succeeds. Gives up when SECONDS pass, saying "WHAT within SECONDS s", or at once
# when the process PID (called NAME) ends first, saying "WHAT: NAME ended". WHAT names
# what did not happen ("the portal did not start").
wait_until() {
  local pid="" name=""
  if [ "$1" = --while ]; then
    pid=$2 name=$3
    shift 3
  fi
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      # One more look: it may have done its part just before it ended.
      "$@" && return 0
      say_failed "$what: $name ended"
      return 1
    fi
    if ((SECONDS >= deadline)); then
      say_failed "$what within $seconds s"
      return 1
    fi
    sleep 0.1
  done
}

# stop_process PID: TERM, then KILL when it is still there 5 s later; reaps it when it
# is a child of this shell.
stop_process() {
  local deadline=$((SECONDS + 5))
  kill "$1" 2>/dev/null || return 0
  while kill -0 "$1" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
      say_failed "process $1 did not end within 5 s of TERM; killed it"
      kill -KILL "$1" 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
  wait "$1" 2>/dev/null || true
}
