#!/usr/bin/env bash
# A resize while a game or a viewer runs is answered as at the panel: too
# narrow, the notice; back to size, the screen as it was. Nothing stays
# blank. And a
# SIGTSTP then SIGCONT while the viewer shows a picture (no job-control
# shell above the program) leaves the picture in view.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" game-resize

games=$work/games
make_mame_directory "$games"
cp "${PICTVIEW:?PICTVIEW must name the PNG viewer}" "$games/pictview.exe"
sed -i 's/^sfps=1/sfps=0/' "$games/quorvist.opt"
mv "$games/mame.exe" "$games/standin-mame"
cat >"$games/mame.exe" <<'MAME'
#!/bin/sh
case "$1" in
  -*) exec "$(dirname "$0")/standin-mame" "$@" ;;
esac
echo $$ >"$(dirname "$0")/game.pid"
echo "GAME SLEEPS"
while :; do sleep 1; done
MAME
chmod +x "$games/mame.exe"

# The program is the pane's own command: no shell takes the terminal when
# it stops.
tmx -f /dev/null new-session -d -x 80 -y 25 -c "$games" "env LANG=C.UTF-8 LC_ALL=C.UTF-8 '$binary'" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"
program=$(tmx display -p '#{pane_pid}')

tmx send-keys Enter
wait_for "GAME SLEEPS" 10000 || fail "the game run did not start"
tmx resize-window -x 70 -y 25
wait_for "QUORVIST needs a terminal of at least 80x24" 5000 || fail "no notice in a terminal too small during the game"
tmx resize-window -x 80 -y 25
wait_for "GAME SLEEPS" 5000 || fail "the screen did not come back after the resize during the game"
wait_for "Executing MAME!" 1000 || fail "the screen came back incomplete"
kill "$(cat "$games/game.pid")"
wait_for "Press ANY KEY to return to QUORVIST" 10000 || fail "the game's end by a signal gave no prompt"
tmx send-keys k
wait_for "= GAME SELECTION =" 10000 || fail "the panel did not come back after the game"

tmx send-keys Down Down Down Down Down
wait_for "Selected    6/" || fail "Down did not reach Donkey Kong"
tmx send-keys F12
wait_for "Press any key..." || fail "the viewer did not show the picture"
kill -TSTP "$program"
sleep 0.3
kill -CONT "$program"
sleep 0.5
screen_text | grep -qF "Press any key..." || fail "SIGTSTP and SIGCONT wiped the picture"
screen_text | grep -qF "= GAME SELECTION =" && fail "the panel was drawn over the picture"
tmx send-keys Escape
wait_for "= GAME SELECTION =" || fail "the panel did not come back after the viewer"

# A viewer that never touches the terminal (one that opens a window of its
# own): a resize meanwhile is answered too.
cat >"$games/pictview.exe" <<'VIEWER'
#!/bin/sh
while [ ! -e viewer.stop ]; do sleep 0.05; done
VIEWER
tmx send-keys F12
sleep 0.5
tmx resize-window -x 70 -y 25
wait_for "QUORVIST needs a terminal of at least 80x24" 5000 || fail "no notice during a viewer without the terminal"
tmx resize-window -x 80 -y 25
# The viewer runs on a cleared screen: back to size, that is what shows.
for _ in $(seq 250); do screen_text | grep -qF "QUORVIST needs" || break; sleep 0.02; done
screen_text | grep -qF "QUORVIST needs" && fail "the notice stayed after the resize back during the viewer"
touch "$games/viewer.stop"
wait_for "= GAME SELECTION =" || fail "the panel did not come back after the windowed viewer"
tmx send-keys Escape
for _ in $(seq 500); do kill -0 "$program" 2>/dev/null || break; sleep 0.02; done
kill -0 "$program" 2>/dev/null && fail "Esc did not end the program"
echo "PASS: resizes during a game answered; the picture survives SIGTSTP and SIGCONT"
