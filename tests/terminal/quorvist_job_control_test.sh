#!/usr/bin/env bash
# Job control as a shell gives it, under an interactive bash: Ctrl-Z during
# a game stops the game and the program together, whether the game holds
# the terminal or not, and `fg` resumes both; the letters typed for the
# shell never reach the panel; keys typed during a game are dropped; the
# viewer stops and comes back with its picture like a game.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" job-control
command -v bash >/dev/null || { echo "SKIP: bash is not installed" >&2; exit 77; }

games=$work/games
make_mame_directory "$games"
cp "${PICTVIEW:?PICTVIEW must name the PNG viewer}" "$games/pictview.exe"
sed -i 's/^sfps=1/sfps=0/' "$games/quorvist.opt"
mv "$games/mame.exe" "$games/standin-mame"
# A game run either reads a key from the terminal (holding it) or only
# sleeps until told to stop (leaving it to the program); it writes its pid
# first.
cat >"$games/mame.exe" <<'MAME'
#!/bin/sh
case "$1" in
  -*) exec "$(dirname "$0")/standin-mame" "$@" ;;
esac
echo $$ >"$(dirname "$0")/game.pid"
if [ -e "$(dirname "$0")/holds-terminal" ]; then
  echo "GAME READS A KEY"
  key=$(dd bs=1 count=1 2>/dev/null)
  echo "GAME GOT $key" >"$(dirname "$0")/game.line"
else
  echo "GAME SLEEPS"
  while [ ! -e "$(dirname "$0")/game.stop" ]; do sleep 0.05; done
fi
MAME
chmod +x "$games/mame.exe"

tmx -f /dev/null new-session -d -x 80 -y 25 -c "$games" \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile -i" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "PROMPT>" || fail "the shell did not start"

# The state letter of a process (R, S, T, ...); empty once it is gone.
state_of() { sed -n 's/^[0-9]* (.*) \(.\) .*/\1/p' "/proc/$1/stat" 2>/dev/null; }
# Waits at most 10 s for the process to be stopped (T) or to go on (any
# state but T).
wait_state() {
  local pid=$1 wanted=$2 state
  for _ in $(seq 500); do
    state=$(state_of "$pid")
    [[ $wanted == T && $state == T ]] && return 0
    [[ $wanted == running && -n $state && $state != T ]] && return 0
    sleep 0.02
  done
  return 1
}
quorvist_pid() { pgrep -n -x quorvist -s "$(tmx display -p '#{pane_pid}')"; }

# No command follows the program on the line: bash would run it as soon as
# the program stops.
tmx send-keys -l "clear; '$binary'"
tmx send-keys Enter
wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"
program=$(quorvist_pid)
[[ -n $program ]] || fail "no quorvist process found"

for mode in holds-terminal leaves-terminal; do
  rm -f "$games/game.pid" "$games/holds-terminal" "$games/game.line" "$games/game.stop"
  [[ $mode == holds-terminal ]] && touch "$games/holds-terminal"
  tmx send-keys Enter
  if [[ $mode == holds-terminal ]]; then
    wait_for "GAME READS A KEY" 10000 || fail "$mode: the game run did not start"
  else
    wait_for "GAME SLEEPS" 10000 || fail "$mode: the game run did not start"
  fi
  game=$(cat "$games/game.pid")
  tmx send-keys C-z
  wait_state "$game" T || fail "$mode: Ctrl-Z did not stop the game"
  wait_state "$program" T || fail "$mode: Ctrl-Z did not stop the program with the game"
  wait_for "PROMPT>" 10000 || fail "$mode: the shell did not come back"
  sleep 0.3
  [[ $(state_of "$game") == T ]] || fail "$mode: the game was continued while the program stood stopped"
  tmx send-keys -l "fg"
  tmx send-keys Enter
  wait_state "$program" running || fail "$mode: fg did not continue the program"
  wait_state "$game" running || fail "$mode: fg did not continue the game"
  if [[ $mode == holds-terminal ]]; then
    tmx send-keys -l "a"
    for _ in $(seq 200); do [[ -s $games/game.line ]] && break; sleep 0.02; done
    [[ $(cat "$games/game.line" 2>/dev/null) == "GAME GOT a" ]] || fail "$mode: the game lost the terminal after fg"
  else
    # Keys typed during the game are the game's: End would move the list.
    tmx send-keys End
    sleep 0.3
    touch "$games/game.stop"
  fi
  wait_for "= GAME SELECTION =" 10000 || fail "$mode: the panel did not come back"
  sleep 0.3
  screen_text | grep -qF "Selected    1/" || fail "$mode: keys typed for the shell or the game acted on the panel"
done

# The viewer: Ctrl-Z stops it with the program; fg brings back the picture,
# and a key then leaves it.
tmx send-keys Down Down Down Down Down
wait_for "Selected    6/" || fail "Down did not reach Donkey Kong"
tmx send-keys F12
wait_for "Press any key..." || fail "the viewer did not show the picture"
tmx send-keys C-z
wait_state "$program" T || fail "viewer: Ctrl-Z did not stop the program"
wait_for "PROMPT>" 10000 || fail "viewer: the shell did not come back"
tmx send-keys -l "fg"
tmx send-keys Enter
wait_state "$program" running || fail "viewer: fg did not continue the program"
wait_for "Press any key..." || fail "viewer: the picture did not come back after fg"
tmx send-keys Escape
wait_for "= GAME SELECTION =" || fail "viewer: the panel did not come back"
sleep 0.3
screen_text | grep -qF "Selected    6/" || fail "viewer: the letters of fg acted on the panel"

tmx send-keys Escape
wait_for "Thank you very much for using QUORVIST" 20000 || fail "Esc did not end the program"
for _ in $(seq 200); do [[ -z $(state_of "$program") ]] && break; sleep 0.02; done
[[ -z $(state_of "$program") ]] || fail "the program did not end"
echo "PASS: Ctrl-Z stops the game or the viewer with the program, fg resumes both, no stray keys"
