#!/usr/bin/env bash
# The PNG viewer in a real terminal: tmux at 80x25 on a private socket. The
# viewer must draw the picture and its status line on /dev/tty while its
# standard output goes to /dev/null, end on one key (even one that sends an
# escape sequence), and give the terminal back: the same modes, the shell's
# screen, no key bytes left over for the shell.
set -euo pipefail
: "${PICTVIEW:?}" "${QUORVIST_SOURCE_DIR:?}"
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed" >&2; exit 77; }

work=$(mktemp -d)
socket=pictview-test-$$
tmux() { command tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL [$case_name]: $*"
  echo "--- pane:"
  tmux capture-pane -p 2>/dev/null || true
  failures=$((failures + 1))
}

pane() { tmux capture-pane -p "$@"; }

# Waits up to 10 seconds for a line of the pane matching the pattern.
wait_for() {
  local attempt
  for attempt in $(seq 100); do
    pane | grep -q -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed: $1"
  return 1
}

# Starts a fresh 80x25 pane with a plain shell in $work, in a session of
# its own; the commands below act on the one session there is.
session=0
start_shell() {
  local previous=case$session
  session=$((session + 1))
  tmux new-session -d -s "case$session" -x 80 -y 25 -c "$work" \
    "env TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile"
  tmux kill-session -t "$previous" 2>/dev/null || true
  wait_for '^\$'
}

# Runs the viewer in the pane the way the front end does, between two
# snapshots of the terminal modes.
run_viewer() {
  local environment=$1 file=$2
  local line="clear; echo shell-before; stty -g > modes.before; $environment '$PICTVIEW'"
  line+=" '$file' 640 > /dev/null; echo viewer-exit=\$?; stty -g > modes.after"
  tmux send-keys -l "$line"
  tmux send-keys Enter
}

# After the viewer: it exited with the status, the modes are those it
# found, and the shell reads the next line whole.
check_terminal_back() {
  local status=$1
  wait_for "^viewer-exit=" || return 0
  pane | grep -q "^viewer-exit=$status\$" || fail "exit status is not $status"
  cmp -s "$work/modes.before" "$work/modes.after" || fail "terminal modes not restored"
  tmux send-keys "echo ok" Enter
  wait_for '^ok$' || return 0
}

snapshot=$(ls "$QUORVIST_SOURCE_DIR"/demo/snap/*.png | head -n 1)
cp "$snapshot" "$work/snap.png"
echo "text, not a picture" > "$work/notpng.png"
head -c 200 "$snapshot" > "$work/cut.png"

# A colour attribute of any kind: 8, 16, 256 or direct colours, foreground
# or background (39 and 49, the default colours, are none).
esc=$(printf '\033')
any_colour="$esc\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]"
# Pictures: environment | text the coloured pane must hold | extended
# regular expression it must not match.
picture_cases=(
  "TERM=xterm-256color|38;5;|38;2;"
  "TERM=xterm-256color COLORTERM=truecolor|38;2;|NONE"
  "TERM=linux|$esc[4|38;[25];"
  "TERM=linux COLORTERM=truecolor|$esc[4|38;[25];"
  "NO_COLOR=1 TERM=xterm-256color COLORTERM=truecolor|$esc[7m|$any_colour"
  "TERM=dumb|NONE|$esc"
)
for entry in "${picture_cases[@]}"; do
  IFS='|' read -r environment wanted unwanted <<< "$entry"
  case_name="picture with $environment"
  start_shell
  run_viewer "$environment" snap.png
  wait_for 'Press any key' || continue
  last_line=$(pane | grep -v '^$' | tail -n 1)
  [[ $last_line == "snap.png  Press any key..." ]] || fail "status line reads: $last_line"
  drawn=$(pane | grep -v -e 'Press any key' -e 'shell-before' -e 'viewer-exit' | grep -c '[^ ]' || true)
  ((drawn >= 10)) || fail "picture area holds $drawn drawn rows"
  coloured=$(pane -e)
  [[ $wanted == NONE || $coloured == *"$wanted"* ]] || fail "no $wanted colour sequence"
  [[ $unwanted == NONE ]] || ! grep -qE -- "$unwanted" <<<"$coloured" || fail "unwanted sequence $unwanted"
  tmux send-keys F12
  check_terminal_back 0
  if [[ $environment != *dumb* ]]; then
    # The Linux console has no alternate screen to keep the shell's one.
    [[ $environment == *linux* ]] || pane | grep -q '^shell-before$' || fail "shell screen not back"
    ! pane | grep -q 'Press any key' || fail "viewer screen left behind"
  fi
done

# Files that cannot be shown: file | message on the first row.
failure_cases=(
  "missing.png|Cannot show missing.png: No such file or directory"
  "notpng.png|Cannot show notpng.png: Not a PNG file"
  "cut.png|Cannot show cut.png: Truncated PNG file"
)
for entry in "${failure_cases[@]}"; do
  IFS='|' read -r file message <<< "$entry"
  case_name="cannot show $file"
  start_shell
  run_viewer "TERM=xterm-256color" "$file"
  wait_for 'Press any key' || continue
  [[ $(pane -S 0 -E 0) == "$message" ]] || fail "first row reads: $(pane -S 0 -E 0)"
  [[ $(pane -S 24 -E 24) == "Press any key..." ]] || fail "last row reads: $(pane -S 24 -E 24)"
  tmux send-keys x
  check_terminal_back 1
done

# Without a terminal: arguments | exit status | message on standard error.
no_terminal_cases=(
  "$work/snap.png 640|1|Cannot show $work/snap.png: no terminal (/dev/tty: "
  "$work/missing.png 640|1|Cannot show $work/missing.png: No such file or directory"
  "|2|Usage: pictview <file.png> [screen width]"
  "$work/snap.png wide|2|Usage: pictview <file.png> [screen width]"
)
for entry in "${no_terminal_cases[@]}"; do
  IFS='|' read -r arguments status message <<< "$entry"
  case_name="no terminal: ${arguments:-no arguments}"
  # shellcheck disable=SC2086
  setsid -w "$PICTVIEW" $arguments < /dev/null > "$work/out" 2> "$work/err" && got=0 || got=$?
  [[ $got == "$status" ]] || fail "exit status $got, not $status"
  [[ $(cat "$work/err") == "$message"* ]] || fail "standard error reads: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "wrote to standard output"
done

((failures == 0)) || exit 1
echo "pictview: all cases passed"
