# A program and the processes it started (a browser's web, network and GPU processes),
# shared by the benches that measure such trees. Source after waits.bash.

# tree_pids PID: PID and all its descendants.
tree_pids() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { children[$2] = children[$2] " " $1 }
    END {
      queue = root
      while (queue != "") {
        count = split(queue, level, " ")
        queue = ""
        for (i = 1; i <= count; i++) { print level[i]; queue = queue " " children[level[i]] }
      }
    }'
}

# tree_gone PID...: none of them runs any more (a zombie does not run).
tree_gone() {
  ! ps -o stat= -p "$(echo "$@" | tr ' ' ,)" 2>/dev/null | grep -qv '^Z'
}

# stop_tree PID: TERM to PID and all its descendants, KILL to those still running 10 s
# later; reaps PID.
stop_tree() {
  local pids
  mapfile -t pids < <(tree_pids "$1")
  kill "${pids[@]}" 2>/dev/null || true
  if ! wait_until 10 "process $1 and its descendants did not end on TERM" tree_gone "${pids[@]}"; then
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  wait "$1" 2>/dev/null || true
}

# median FILE COLUMN: the median of a column of numbers.
median() {
  cut -d' ' -f"$2" "$1" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
