# Shared by the terminal tests, sourced with a name for the session:
#   source "$(dirname "$0")/tmux_session.sh" NAME
# A tmux server on a private socket (killed on exit), a scratch directory
# $work (removed on exit), and the helpers to read the pane and wait for it.

command -v tmux >/dev/null || { echo "FAIL: tmux is not installed" >&2; exit 1; }

export TERM=${TERM:-xterm-256color}
socket=quorvist-$1-$$
work=$(mktemp -d)
tmx() { tmux -L "$socket" "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

screen_text() { tmx capture-pane -p; }
row() { screen_text | sed -n "${1}p"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

fail() {
  echo "FAIL: $*" >&2
  echo "--- the pane:" >&2
  screen_text >&2
  exit 1
}

# Waits until the pane shows the fixed text, at most $2 milliseconds.
wait_for() {
  local text=$1 limit_ms=${2:-10000}
  local deadline=$(( $(now_ms) + limit_ms ))
  while (( $(now_ms) < deadline )); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.02
  done
  return 1
}
