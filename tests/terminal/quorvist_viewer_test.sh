#!/usr/bin/env bash
# The real program hands the terminal to the real PNG viewer (F12) and takes
# it back: the game panel returns, and at the end the alternate screen is
# off and the farewell stands above the prompt (the program's own return to
# the alternate screen must reach the terminal before it leaves it).
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" viewer

games=$work/games
make_mame_directory "$games"
cp "${PICTVIEW:?PICTVIEW must name the PNG viewer}" "$games/pictview.exe"
start_shell "$games"

tmx send-keys -l "clear; env TERM=xterm-256color '$binary'; echo QUORVIST-\$?"
tmx send-keys Enter
wait_for "F12- View PNG file" 30000 || fail "the game panel did not offer the viewer"
tmx send-keys Down Down Down Down Down
wait_for "Selected    6/" || fail "Down did not reach Donkey Kong"
tmx send-keys F12
wait_for "Press any key..." || fail "the viewer did not show the picture"
tmx send-keys Escape
wait_for "= GAME SELECTION =" || fail "the game panel did not come back after the viewer"
tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program"
[[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "the alternate screen stayed on after the end"
farewell=$(screen_text | grep -nF "Thank you very much for using QUORVIST" | cut -d: -f1)
status=$(screen_text | grep -nxF "QUORVIST-0" | cut -d: -f1)
[[ -n $farewell && $farewell -lt $status ]] || fail "the farewell is not above the prompt"

echo "PASS: F12 viewer hand-back, alternate screen off and the farewell above the prompt"
