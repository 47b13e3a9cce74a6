#!/usr/bin/env bash
# The real program's keys and screen in tmux: an Alt chord and key
# sequences the terminfo entry may lack, in the game panel; Home and End
# under several terminal types; the single-line frame where the locale is
# not UTF-8; the 25 rows through an 80x24 terminal; and Ctrl-C at the
# pager of a display option.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" keys

games=$work/games
make_mame_directory "$games"
start_shell "$games"

selected() { row 4 | grep -oE 'Selected +[0-9]+/'; }
expect_selected() {
  local expected="Selected $1/" attempt
  for attempt in $(seq 100); do
    [[ $(selected) == *"$expected" ]] && return 0
    sleep 0.02
  done
  fail "$2: the status row shows '$(selected)', expected '$expected'"
}

# Starts the program with the environment words $1 and waits for the game
# panel; the shell prints QUORVIST-<status> when it ends.
start_quorvist() {
  tmx send-keys -l "clear; $1 '$binary'; echo QUORVIST-\$?"
  tmx send-keys Enter
  wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up under $1"
}
end_quorvist() {
  tmx send-keys Escape
  wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program under $1"
}

# Raw bytes as a terminal sends them, the selection they leave.
start_quorvist "env TERM=xterm-256color"
sequences=(
  "M-g|   1|Alt+G"
  $'\e[4~|  20|ESC [ 4 ~'
  $'\e[1~|   1|ESC [ 1 ~'
  $'\eOF|  20|ESC O F'
  $'\e[99~|  20|ESC [ 9 9 ~'
)
for entry in "${sequences[@]}"; do
  IFS='|' read -r bytes expected name <<<"$entry"
  if [[ $bytes == M-* ]]; then tmx send-keys "$bytes"; else tmx send-keys -l "$bytes"; fi
  sleep 0.2
  expect_selected "$expected" "$name"
  screen_text | grep -qF "= GAME SELECTION =" || fail "$name left the game panel"
  row 4 | grep -qE 'Entries +D:' || fail "$name left bytes on the status row: $(row 4)"
done
end_quorvist "TERM=xterm-256color"

# Home and End as tmux sends them, under each terminal type.
for type in xterm-256color tmux-256color screen-256color linux; do
  start_quorvist "env TERM=$type"
  tmx send-keys End
  expect_selected "  20" "End under TERM=$type"
  tmx send-keys Home
  expect_selected "   1" "Home under TERM=$type"
  end_quorvist "TERM=$type"
done

# Without UTF-8 the frame is drawn with the terminal's line-drawing set,
# which has single lines only: tmux keeps such cells as the set's letters
# ("lqqk") behind a shift-out.
start_quorvist "env TERM=xterm-256color LANG=C LC_ALL=C"
tmx capture-pane -p -e | head -1 | grep -qF $'\x0elqqqq' ||
  fail "LANG=C does not show the single-line frame: $(tmx capture-pane -p -e | head -1 | cat -v)"
screen_text | grep -qF "═" && fail "LANG=C still shows double lines"
end_quorvist "LANG=C"

# Ctrl-C at the pager of a display option ends the paging; the program
# goes on to its "Press ANY key..." and back to the game panel.
start_quorvist "env TERM=xterm-256color"
tmx send-keys Tab
wait_for "=OPTION SELECTION=" || fail "Tab did not bring up the option panel"
tmx send-keys l
sleep 0.2
tmx send-keys Space
wait_for "{X}X-listroms" || fail "Space did not tick -listroms"
tmx send-keys Tab
wait_for "= GAME SELECTION =" || fail "Tab did not bring back the game panel"
tmx send-keys Enter
wait_for "-- More --" || fail "the display option was not paged"
tmx send-keys C-c
wait_for "Press ANY key..." || fail "Ctrl-C did not end the paging"
screen_text | grep -qF -- "-- More --" && fail "the pager prompt stayed after Ctrl-C"
screen_text | grep -qF "QUORVIST-" && fail "Ctrl-C at the pager ended the program"
tmx send-keys a
wait_for "Press ANY KEY to return to QUORVIST" || fail "the program did not go on to the pause after the display"
tmx send-keys a
wait_for "= GAME SELECTION =" 20000 || fail "the program did not go back to the game panel after the display"
tmx send-keys Tab
wait_for "=OPTION SELECTION=" || fail "Tab did not bring up the option panel again"
tmx send-keys l
sleep 0.2
tmx send-keys Space
wait_for "{ }X-listroms" || fail "Space did not untick -listroms"
tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program after the display"

# 80x24: the game panel whole (rows 1-23), and the start-up listing's last
# line in view while the emulator is asked.
tmx kill-server
mv "$games/mame.exe" "$games/standin-mame"
cat >"$games/mame.exe" <<'WRAPPER'
#!/bin/sh
if [ "$1" = "-?" ]; then sleep 2; fi
exec "$(dirname "$0")/standin-mame" "$@"
WRAPPER
chmod +x "$games/mame.exe"
start_shell "$games" 80 24
tmx send-keys -l "clear; env TERM=xterm-256color '$binary'; echo QUORVIST-\$?"
tmx send-keys Enter
wait_for "MAME Version Number:" || fail "the start-up listing's last line is not in view in 80x24"
wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up in 80x24"
row 1 | grep -qF "╔═" || fail "the panel's top row is not on row 1 in 80x24: $(row 1)"
row 23 | grep -qF "╚═" || fail "the panel's bottom row is not on row 23 in 80x24: $(row 23)"
screen_text | grep -qF "needs a terminal" && fail "80x24 shows the too-small notice"
tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program in 80x24"

echo "PASS: Alt chord and key sequences, Home/End under four terminal types, LANG=C, pager Ctrl-C, 80x24"
