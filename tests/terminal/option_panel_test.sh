#!/usr/bin/env bash
# The option panel in a real terminal: QUORVIST in tmux at 80x25 on a
# private socket, in a copy of the demo directory with the stand-in
# emulator as mame.exe. Tab to the options, tick a value option, type its
# value while the "?" marks the typing position, save with F1, Tab back to
# the games, check what quorvist.opt holds, leave with Esc and find the
# shell prompt again.
set -u

: "${QUORVIST_BINARY:?}" "${STANDIN_MAME:?}" "${QUORVIST_SOURCE_DIR:?}"
source "$(dirname "$0")/tmux_session.sh" option-panel

# Waits until row $1 matches the extended regular expression $2. On the
# option panel's top row, column 18 shows the idle mark "X" every other
# frame, so patterns for that row allow "[ X]" there.
wait_for_row() {
  local attempt
  for attempt in $(seq 200); do
    row "$1" | grep -qE -- "$2" && return 0
    sleep 0.05
  done
  return 1
}

# Waits until the pane no longer shows the fixed text.
wait_gone() {
  local text=$1 attempt
  for attempt in $(seq 100); do
    screen_text | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  return 1
}

cp -r "$QUORVIST_SOURCE_DIR/demo/." "$work/"
cp "$STANDIN_MAME" "$work/mame.exe"
grep -q '^-frameskip/10' "$work/quorvist.opt" || fail "the demo option file has no -frameskip/10 value option"
tr -d '\r' <"$work/quorvist.opt" >"$work/opt.before"

tmx -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
  "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "PROMPT>" || fail "the shell did not start"
tmx send-keys "clear; '$QUORVIST_BINARY'; echo quorvist-exit=\$?" Enter
wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"

tmx send-keys Tab
wait_for "=OPTION SELECTION=" || fail "Tab did not bring up the option panel"
wait_for_row 6 '\{X\}[ X]-window' || fail "the option list does not start with the ticked -window"

# Type-ahead to -frameskip, then tick it: the value entry asks for its number.
tmx send-keys f
wait_for_row 6 '\{ \}[ X]-frameskip' || fail "typing f did not bring -frameskip to the top row"
tmx send-keys Space
wait_for "Please select" || fail "ticking -frameskip did not open the value entry"
for text in "-FRAMESKIP" "value..." "{0 - 10}"; do
  screen_text | grep -qF -- "$text" || fail "the prompt lacks '$text'"
done

# The "?" flickers at the typing position, column 32 of row 6 (the switch
# text from column 19, blanks up to column 31). The tick itself shows once
# the entry has ended and the list is drawn again.
seen=0
for attempt in $(seq 40); do
  row 6 | grep -qF -- "{ } -frameskip   ?" && seen=$((seen + 1))
  sleep 0.05
done
((seen > 0)) || fail "the ? never showed at the first typing position"

tmx send-keys 1
seen=0
for attempt in $(seq 40); do
  row 6 | grep -qF -- "{ } -frameskip   1?" && seen=$((seen + 1))
  sleep 0.05
done
((seen > 0)) || fail "the ? never showed behind the first digit"

# The second digit fills both positions and ends the entry.
tmx send-keys 0
wait_gone "Please select" || fail "the prompt stayed after two digits"
wait_for_row 6 '\{X\}[ X]-frameskip   10' || fail "the list does not show the value 10"

# A redrawn row blinks for a moment in the front end (its cells were
# blanked and written again); let it settle before F1, which draws nothing.
sleep 0.5
tmx send-keys F1
saved=0
for attempt in $(seq 100); do
  grep -q '^val=10/' "$work/quorvist.opt" && { saved=1; break; }
  sleep 0.05
done
((saved)) || fail "F1 did not save quorvist.opt"
row 6 | grep -qE '\{X\}[ X]-frameskip   10' || fail "F1 changed the screen"

# The saved file: the same definitions, -frameskip ticked, its value 10.
expected=$(sed -e 's/^opt=\(...\)-/opt=\1X/' -e 's/^val=[0-9]*\//val=10\//' "$work/opt.before")
actual=$(tr -d '\r' <"$work/quorvist.opt")
[[ "$actual" == "$expected" ]] || fail "quorvist.opt holds:
$actual
expected:
$expected"
[[ $(grep -c $'\r$' "$work/quorvist.opt") == $(wc -l <"$work/quorvist.opt") ]] ||
  fail "quorvist.opt lines do not end in CR LF"

tmx send-keys Tab
wait_for "= GAME SELECTION =" || fail "Tab did not go back to the game panel"
wait_gone "=OPTION SELECTION=" || fail "the option help stayed after Tab"

tmx send-keys Escape
wait_for "quorvist-exit=0" 20000 || fail "the program did not end with status 0 after Esc"
wait_for "PROMPT>" || fail "no shell prompt after the program ended"
tmx send-keys "echo shell-\$((6 * 7))" Enter
wait_for "shell-42" || fail "the shell is not usable after the program ended"
echo "PASS"
