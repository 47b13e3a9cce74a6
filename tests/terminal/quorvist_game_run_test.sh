#!/usr/bin/env bash
# A game run in a real terminal: the stand-in's demo run, which waits for
# a key, gets the terminal and takes the key; a MAME that ignores SIGINT
# and SIGTERM (as MAME without a display does) is ended by Ctrl-C, and its
# end by a signal keeps the pause prompt even with the pause off.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" game-run

games=$work/games
make_mame_directory "$games"
touch "$games/standin-demo"
sed -i 's/^sfps=1/sfps=0/' "$games/quorvist.opt"
start_shell "$games"

start_quorvist() {
  tmx send-keys -l "clear; '$binary'; echo QUORVIST-\$?"
  tmx send-keys Enter
  wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"
}

start_quorvist
tmx send-keys Enter
wait_for "Press any key to leave the game..." 10000 || fail "the demo run did not start"
tmx send-keys k
wait_for "= GAME SELECTION =" 10000 || fail "the demo run did not take the key"
tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program"

# Game runs of this MAME ignore SIGINT and SIGTERM; everything else is the
# stand-in's.
mv "$games/mame.exe" "$games/standin-mame"
cat >"$games/mame.exe" <<'MAME'
#!/bin/sh
case "$1" in
  -*) exec "$(dirname "$0")/standin-mame" "$@" ;;
esac
trap '' INT TERM
echo $$ >"$(dirname "$0")/game.pid"
echo "MAME IS RUNNING"
while :; do sleep 1; done
MAME
chmod +x "$games/mame.exe"

start_quorvist
tmx send-keys Enter
wait_for "MAME IS RUNNING" 10000 || fail "the game run did not start"
tmx send-keys C-c
wait_for "Press ANY KEY to return to QUORVIST......" 10000 || fail "Ctrl-C did not end the run"
kill -0 "$(cat "$games/game.pid")" 2>/dev/null && fail "the game run is still there"
tmx send-keys k
wait_for "= GAME SELECTION =" 10000 || fail "the panel did not come back after the prompt"
tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program"

echo "PASS: a run that reads the terminal gets it; Ctrl-C ends a run that ignores it, then the prompt"
