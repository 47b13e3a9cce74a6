#!/usr/bin/env bash
# The real program as a cabinet starts it: tmux at 80x25 runs
# `quorvist --cabinet` in a copy of the demo directory whose quorvist.ini
# names Ctrl-X as the quit key. Esc is locked, the coin key picks a game,
# Ctrl-X ends the program with its farewell and status 0.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
standin=${STANDIN_MAME:?STANDIN_MAME must name the stand-in emulator}
source_dir=${QUORVIST_SOURCE_DIR:?QUORVIST_SOURCE_DIR must name the source tree}
source "$(dirname "$0")/tmux_session.sh" cabinet

cp -r "$source_dir/demo/." "$work/"
cp "$standin" "$work/mame.exe"
printf 'cabinet.quit_key=^X\n' >"$work/quorvist.ini"

tmx -f /dev/null new-session -d -x 80 -y 25 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "PROMPT>" || fail "the shell did not start"
tmx send-keys "cd '$work' && clear && '$binary' --cabinet; echo STATUS-\$?" Enter
wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"
wait_for "[ " || fail "the game panel shows no selection"

first=$(screen_text | sed -n 6p)
tmx send-keys Escape
sleep 1
screen_text | grep -qF "= GAME SELECTION =" || fail "Esc left the game panel on a cabinet"
screen_text | grep -qF "Thank you very much" && fail "Esc quit on a cabinet"

# The coin (5) picks a random game: the top row changes, as F8 changes it.
for _ in 1 2 3 4 5; do
  tmx send-keys 5
  sleep 0.3
  [[ $(screen_text | sed -n 6p) != "$first" ]] && break
done
[[ $(screen_text | sed -n 6p) != "$first" ]] || fail "the coin key did not pick another game"

tmx send-keys C-x
wait_for "Thank you very much for using QUORVIST" || fail "the quit key did not end the program"
wait_for "STATUS-0" || fail "quorvist did not end with status 0 after the quit key"

echo "PASS: --cabinet: Esc locked, the coin picks a game, the quit key quits"
