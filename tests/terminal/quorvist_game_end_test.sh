#!/usr/bin/env bash
# A game run never outlives or blocks the program: SIGTERM while MAME runs
# a game ends the program and MAME with it, and a game that leaves a
# process behind writing to the terminal still returns to the panel, that
# process ended. The MAME here answers the listing and the version as the
# stand-in does and runs a game as the case says.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" game-end

games=$work/games
make_mame_directory "$games"
mv "$games/mame.exe" "$games/standin.exe"
# $1 is the game's short name on a game run, a switch otherwise.
install_mame() {
  printf '#!/bin/sh\ncase "$1" in -*) exec ./standin.exe "$@";; esac\n%s\n' "$1" >"$games/mame.exe"
  chmod +x "$games/mame.exe"
}
alive() { [[ -s $1 ]] && kill -0 "$(cat "$1")" 2>/dev/null; }
wait_for_file() {
  local deadline=$(( $(now_ms) + 10000 ))
  until [[ -s $1 ]] || (( $(now_ms) > deadline )); do sleep 0.05; done
}
wait_gone() {
  local deadline=$(( $(now_ms) + 6000 ))
  while alive "$1" && (( $(now_ms) < deadline )); do sleep 0.05; done
  ! alive "$1"
}
start_shell "$games"
start_game() {
  tmx send-keys -l "clear; '$binary'; echo QUORVIST-\$?"
  tmx send-keys Enter
  wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"
  tmx send-keys Enter
}

install_mame 'echo $$ >game.pid; exec sleep 300'
start_game
wait_for_file "$games/game.pid"
alive "$games/game.pid" || fail "the game did not start"
kill -TERM "$(pgrep -x -P "$(tmx display -p '#{pane_pid}')" quorvist)"
wait_for "QUORVIST-143" 20000 || fail "SIGTERM during a game did not end the program with status 143"
wait_gone "$games/game.pid" || fail "MAME outlived the program"

rm -f "$games/game.pid"
install_mame 'yes >/dev/tty & echo $! >game.pid; exit 0'
start_game
wait_for "Press ANY KEY to return to QUORVIST" 20000 || fail "the run left behind a writer did not end"
wait_gone "$games/game.pid" || fail "the process the game left behind goes on writing"
tmx send-keys x
wait_for "= GAME SELECTION =" 20000 || fail "the game panel did not come back"
tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program"

echo "PASS: SIGTERM during a game ends MAME too; a writer left behind ends and the panel returns"
