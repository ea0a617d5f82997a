# Building a tree on every core while saying how far it has got.
#
#   source scripts/lib/build.bash
#   build_with_progress TREE [TARGET...]
#
# Runs cmake --build TREE (the targets given, or all) with one job a core.
# On a terminal, standard error shows one line that counts up ("hostelry:
# building 42% (app/inn_state.cpp)"); elsewhere (a log, CI) a line at each
# tenth. The compiler's warnings and errors are shown as they come; when the
# build fails, the end of its output follows, and the status is the build's.

build_with_progress() {
  local tree=$1
  shift
  local targets=()
  local target
  for target in "$@"; do targets+=(--target "$target"); done
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/hostelry-build.XXXXXX")
  local started=$SECONDS status=0
  cmake --build "$tree" -j"$(nproc)" "${targets[@]}" >"$log" 2>&1 &
  local builder=$!
  local shown=-1 line percent what tty=0
  [ -t 2 ] && tty=1
  # The log is read as it grows, until the build ends and all of it is read.
  local read_lines=0 finished=0
  while :; do
    kill -0 "$builder" 2>/dev/null || finished=1
    local total
    total=$(wc -l <"$log")
    [ "$total" -gt "$read_lines" ] || { [ $finished = 1 ] && break; sleep 0.2; continue; }
    while IFS= read -r line; do
      case $line in
        *"warning:"* | *"error:"* | *"Error "*) printf '%s%s\n' "$([ $tty = 1 ] && printf '\r\033[K')" "$line" >&2 ;;
      esac
      [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]] || continue
      percent=${BASH_REMATCH[1]}
      what=${BASH_REMATCH[2]}
      what=${what##*/}
      what=${what%.o}
      if [ $tty = 1 ]; then
        printf '\r\033[Khostelry: building %3d%% %s' "$percent" "${what:0:50}" >&2
      elif [ $((percent / 10)) -gt "$shown" ]; then
        shown=$((percent / 10))
        echo "hostelry: building $percent%" >&2
      fi
    done < <(tail -n +"$((read_lines + 1))" "$log" | head -n "$((total - read_lines))")
    read_lines=$total
    [ $finished = 1 ] && break
    sleep 0.2
  done
  wait "$builder" || status=$?
  [ $tty = 1 ] && printf '\r\033[K' >&2
  if [ "$status" -ne 0 ]; then
    echo "hostelry: the build failed; its last lines:" >&2
    tail -n 40 "$log" >&2
  else
    echo "hostelry: built in $((SECONDS - started)) s on $(nproc) cores" >&2
  fi
  rm -f "$log"
  return "$status"
}
