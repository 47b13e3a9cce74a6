#!/usr/bin/env bash
# Starts the program cannot make: an unusable terminal (unknown or missing
# TERM, no cursor addressing, stdin or stdout not a terminal) and a second
# program in a directory where one runs. Each says what is wrong in one
# line on stderr, exits 1 and creates, changes or deletes no file. Then the
# signals that kill at once (SIGQUIT, SIGABRT) leave the terminal as it was.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" refusals

empty=$work/empty
mkdir "$empty" "$work/out"
start_shell "$empty"

# Runs a command line in the pane and waits for its exit status.
run_line() {
  tmx send-keys -l "clear; $1; echo STATUS-\$?"
  tmx send-keys Enter
  wait_for "STATUS-" || fail "'$1' did not end"
}

# Refusals: the shell words before the binary, what stderr must say.
cases=(
  "env TERM=nosuchterm|unknown terminal type TERM=nosuchterm"
  "env -u TERM|TERM is not set"
  "env TERM=dumb|cannot place the cursor"
  "</dev/null|standard input is not a terminal"
  ">'$work/out/screen.txt'|standard output is not a terminal"
)
for entry in "${cases[@]}"; do
  words=${entry%%|*} expected=${entry#*|}
  if [[ $words == [\<\>]* ]]; then line="'$binary' $words"; else line="$words '$binary'"; fi
  run_line "$line 2>'$work/out/stderr.txt'"
  screen_text | grep -qxF "STATUS-1" || fail "'$line' did not exit with status 1"
  [[ $(wc -l <"$work/out/stderr.txt") -eq 1 ]] || fail "'$line' did not write one line on stderr: $(cat "$work/out/stderr.txt")"
  said=$(cat "$work/out/stderr.txt")
  [[ $said == "quorvist: "*"$expected"* ]] || fail "'$line' wrote '$said', expected 'quorvist: ...$expected...'"
  [[ -z $(ls -A "$empty") ]] || fail "'$line' left files: $(ls -A "$empty")"
  [[ ! -s $work/out/screen.txt ]] || fail "'$line' wrote to its redirected output"
done

# A second program in a directory where one runs: refused, and the first
# runs on with its files intact.
games=$work/games
make_mame_directory "$games"
tmx send-keys "cd '$games' && clear && '$binary'; echo FIRST-\$?" Enter
wait_for "= GAME SELECTION =" 30000 || fail "the first program did not reach the game panel"
before=$(directory_state "$games")
tmx new-window -c "$games" "'$binary' 2>'$work/out/second.txt'; echo SECOND-\$? >'$work/out/second-status.txt'"
for _ in $(seq 100); do [[ -s $work/out/second-status.txt ]] && break; sleep 0.05; done
[[ $(cat "$work/out/second-status.txt" 2>/dev/null) == SECOND-1 ]] || fail "the second program did not exit with status 1"
grep -qxF "quorvist: another QUORVIST is running in this directory" "$work/out/second.txt" ||
  fail "the second program said '$(cat "$work/out/second.txt")'"
[[ $(directory_state "$games") == "$before" ]] || fail "the second program changed the directory's files"
tmx select-window -t :0
tmx send-keys End
wait_for "Selected   20/ 20" || fail "the first program does not run on"
tmx send-keys Escape
wait_for "FIRST-0" 20000 || fail "the first program did not end normally"

# SIGQUIT and SIGABRT: the modes as before, the alternate screen off, the
# cursor shown. Measured in one command line, so that no shell line editor
# puts the modes back in between.
for signal in QUIT ABRT; do
  rm -f "$work/out/modes.before" "$work/out/modes.after"
  tmx send-keys -l "clear; ulimit -c 0; stty -g >'$work/out/modes.before'; '$binary'; stty -g >'$work/out/modes.after'; echo DONE-$signal"
  tmx send-keys Enter
  wait_for "= GAME SELECTION =" 30000 || fail "the program did not reach the game panel"
  pid=$(pgrep -x -P "$(tmx display -p '#{pane_pid}')" quorvist) || fail "cannot find the program's process"
  [[ -n $pid ]] || fail "cannot find the program's process"
  kill -"$signal" "$pid"
  wait_for "DONE-$signal" || fail "SIG$signal did not end the program"
  cmp -s "$work/out/modes.before" "$work/out/modes.after" || fail "SIG$signal left the terminal modes changed"
  [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "SIG$signal left the alternate screen on"
  [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "SIG$signal left the cursor hidden"
done

echo "PASS: unusable terminals, a second program, SIGQUIT and SIGABRT"
