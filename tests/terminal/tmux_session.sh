# Shared by the terminal tests, sourced with a name for the session:
#   source "$(dirname "$0")/tmux_session.sh" NAME
# A tmux server on a private socket (killed on exit), a scratch directory
# $work and a listing cache of its own (both removed on exit), and the
# helpers to read the pane and wait for it.
# Without tmux the test is skipped (exit 77).

command -v tmux >/dev/null || { echo "SKIP: tmux is not installed" >&2; exit 77; }

export TERM=${TERM:-xterm-256color}
socket=quorvist-$1-$$
work=$(mktemp -d)
# The tmux server and every program in it keep their listing cache here,
# never in the user's own.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
tmx() { tmux -L "$socket" "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work" "$XDG_CACHE_HOME"' EXIT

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

# Fills directory $1 with the demo files and the stand-in emulator as
# mame.exe (QUORVIST_SOURCE_DIR and STANDIN_MAME name them).
make_mame_directory() {
  mkdir -p "$1"
  cp -r "${QUORVIST_SOURCE_DIR:?}/demo/." "$1/"
  cp "${STANDIN_MAME:?}" "$1/mame.exe"
}

# The names and contents of every file under directory $1, for comparing
# a directory before and after.
directory_state() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha1sum); }

# Starts a shell in an 80x25 (or $2 x $3) pane in directory $1.
start_shell() {
  tmx -f /dev/null new-session -d -x "${2:-80}" -y "${3:-25}" -c "$1" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='PROMPT> ' sh" ||
    { echo "FAIL: tmux could not start" >&2; exit 1; }
  wait_for "PROMPT>" || fail "the shell did not start"
}
