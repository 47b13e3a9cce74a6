#!/usr/bin/env bash
# The terminal front end in a real terminal: tmux at 80x25 runs the
# terminal probe in a shell. Checks that the double-line frame and the DOS
# colours arrive, that terminal keys reach the program as the DOS key texts
# (a lone Esc at once), that a hand-over to an outside program, Ctrl-Z, a
# resize, a signal and the normal end leave the terminal usable, and that
# the last screen stays above the prompt.
set -u

probe=${TERMINAL_PROBE:?TERMINAL_PROBE must name the terminal probe binary}
source "$(dirname "$0")/tmux_session.sh" console-keys

# The probe's process among the descendants of process $1.
find_probe() {
  local child
  for child in $(pgrep -P "$1"); do
    if [[ $(ps -o comm= -p "$child") == terminal_probe ]]; then
      echo "$child"
      return 0
    fi
    find_probe "$child" && return 0
  done
  return 1
}

# The key line the probe shows on row 5, without the frame.
key_line() { screen_text | sed -n 5p | sed -e 's/^ ║ //' -e 's/ *║ *$//'; }

start_probe() {
  tmx send-keys "clear; $probe" Enter
  wait_for "Press keys; q ends." || fail "the probe did not draw its screen"
}

tmx -f /dev/null new-session -d -x 80 -y 25 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "PROMPT>" || fail "the shell did not start"
start_probe

# Glyphs and colours.
for glyph in ╔ ═ ╗ ║ ╚ ╝; do
  screen_text | grep -qF "$glyph" || fail "the frame glyph $glyph is missing"
done
coloured=$(tmx capture-pane -p -e)
grep -q $'\e\[31m' <<<"$coloured" || fail "no red colour escape for the frame (DOS colour 4)"
grep -q $'\e\[44m' <<<"$coloured" || fail "no blue background for the title (DOS colour 1)"

# Keys: tmux key name, the DOS text as the probe shows it.
keys=(
  "F1|KEY 0 59" "F2|KEY 0 60" "F5|KEY 0 63" "F8|KEY 0 66" "F12|KEY 0 134"
  "Home|KEY 0 71" "Up|KEY 0 72" "PPage|KEY 0 73" "End|KEY 0 79" "Down|KEY 0 80"
  "NPage|KEY 0 81" "DC|KEY 0 83" "Tab|KEY 9" "Enter|KEY 13" "Space|KEY 32"
  "BSpace|KEY 8" "a|KEY 97" "Z|KEY 90" "C-Space|KEY 0 3"
)
count=0
for entry in "${keys[@]}"; do
  name=${entry%%|*} expected=${entry#*|}
  tmx send-keys "$name"
  count=$((count + 1))
  wait_for "COUNT $count " || fail "key $name did not reach the probe"
  [[ $(key_line) == "$expected" ]] || fail "key $name gave '$(key_line)', expected '$expected'"
done

# An Alt chord and a sequence no terminal sends are no key at all, and
# leave no byte behind: the next key is the next one counted.
tmx send-keys M-g
tmx send-keys -l $'\e[99~'
sleep 0.2
tmx send-keys F2
count=$((count + 1))
wait_for "COUNT $count " || fail "F2 after an Alt chord and an unknown sequence did not reach the probe"
sleep 0.2
screen_text | grep -qF "COUNT $count " || fail "an Alt chord or an unknown sequence reached the probe as keys"
[[ $(key_line) == "KEY 0 60" ]] || fail "after an Alt chord and an unknown sequence F2 gave '$(key_line)'"

# A lone Esc registers at once, without a following key.
started=$(date +%s%N)
tmx send-keys Escape
count=$((count + 1))
wait_for "COUNT $count " 2000 || fail "a lone Esc did not reach the probe"
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[[ $(key_line) == "KEY 27" ]] || fail "Esc gave '$(key_line)', expected 'KEY 27'"
(( elapsed_ms < 600 )) || fail "a lone Esc took $elapsed_ms ms to arrive"

# Ctrl-Z stops it with the shell usable; fg brings the screen back.
tmx send-keys C-z
wait_for "Stopped" || fail "Ctrl-Z did not stop the probe"
tmx send-keys "echo shell-\$((6 * 7))" Enter
wait_for "shell-42" || fail "the shell is not usable after Ctrl-Z"
tmx send-keys "fg" Enter
wait_for "Press keys; q ends." || fail "the screen was not repainted after fg"
tmx send-keys F1
count=$((count + 1))
wait_for "COUNT $count " || fail "keys do not arrive after fg"

# Hand-over: the outside program finds shell modes (its input echoes) with
# the probe's screen still in view; afterwards the screen is redrawn whole.
tmx send-keys v
wait_for "outside program, type a line:" || fail "the outside program did not run"
screen_text | grep -qF "Press keys; q ends." || fail "the screen was not left in view for the outside program"
tmx send-keys "hello"
wait_for "type a line: hello" || fail "typed input does not echo while the terminal is handed over"
tmx send-keys Enter
wait_for "HANDED BACK 1" || fail "the terminal was not taken back"
screen_text | grep -qF "outside program" && fail "the screen was not redrawn after the hand-over"
tmx send-keys F5
count=$((count + 1))
wait_for "COUNT $count " || fail "keys do not arrive after the hand-over"
[[ $(key_line) == "KEY 0 63" ]] || fail "after the hand-over F5 gave '$(key_line)'"

# Too small a terminal shows the notice; the size back shows the screen.
# Keys pressed behind the notice are thrown away.
tmx resize-window -x 60 -y 20
wait_for "QUORVIST needs a terminal of at least 80x24" || fail "no notice in a 60x20 terminal"
tmx send-keys F1 a Enter
sleep 0.3
tmx resize-window -x 80 -y 25
wait_for "Press keys; q ends." || fail "the screen did not come back after the resize"
screen_text | grep -qF "COUNT $count " || fail "keys pressed behind the notice reached the probe"

# 80x24 shows rows 1-24 until row 25 is written, then rows 2-25, until a
# clear.
tmx resize-window -x 80 -y 24
sleep 0.3
screen_text | grep -qF "needs a terminal" && fail "80x24 shows the too-small notice"
row 1 | grep -qF "╔═══" || fail "80x24 does not show row 1 at the top: $(row 1)"
tmx send-keys w
wait_for "ROW 25 WRITTEN" || fail "row 25 is not in view in 80x24 after it was written"
row 24 | grep -qF "ROW 25 WRITTEN" || fail "row 25 is not on the terminal's last row"
row 1 | grep -qF "QUORVIST terminal probe" || fail "80x24 does not show rows 2-25: $(row 1)"
tmx send-keys c
for _ in $(seq 100); do row 1 | grep -qF "╔═══" && break; sleep 0.02; done
row 1 | grep -qF "╔═══" || fail "after a clear 80x24 does not show row 1 again: $(row 1)"
tmx resize-window -x 80 -y 25
wait_for "Press keys; q ends." || fail "the screen did not come back at 80x25"

# The normal end: the last screen stays above the prompt, the shell works.
tmx send-keys q
wait_for "Probe ended." || fail "q did not end the probe"
tmx send-keys "echo STATUS-\$?" Enter
wait_for "STATUS-0" || fail "the probe did not end with status 0"
screen_text | grep -qF "Probe ended." || fail "the last screen was not left above the prompt"
screen_text | grep -qF "╔═══" || fail "the farewell lines lost their glyphs"
tmx send-keys "echo alive-\$((6 * 7))" Enter
wait_for "alive-42" || fail "the shell does not work after the probe ended"

# A signal: the terminal is restored and the program dies by it.
start_probe
shell_pid=$(tmx list-panes -F '#{pane_pid}')
probe_pid=$(find_probe "$shell_pid") || fail "cannot find the probe's process"
kill -TERM "$probe_pid"
tmx send-keys "echo STATUS-\$?" Enter
wait_for "STATUS-143" || fail "SIGTERM did not end the probe by the signal"
tmx send-keys "clear; echo MODES-\$(stty -a | tr ' ;' '\\n\\n' | grep -cxE 'echo|icanon')" Enter
wait_for "MODES-2" || fail "the terminal modes were not restored after SIGTERM"

echo "PASS: frame, colours, keys, Esc (${elapsed_ms} ms), hand-over, Ctrl-Z, resize, normal end and SIGTERM"
