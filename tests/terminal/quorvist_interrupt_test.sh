#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP in the game panel end the program through the
# shutdown's deletions: no exit effect, no farewell, no scratch file left,
# status 128 + signal. An empty directory's fatal error names quorvist.opt
# on stderr, after the three lines, with status 1.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" interrupt

games=$work/games
make_mame_directory "$games"
start_shell "$games"
scratch_files() { (cd "$games" && ls -1 dirlist*.txt have*.txt output.txt namelist.txt mamefull.txt 2>/dev/null); }

for entry in INT:130 TERM:143 HUP:129; do
  signal=${entry%%:*} status=${entry#*:}
  tmx send-keys -l "clear; '$binary'; echo QUORVIST-\$?"
  tmx send-keys Enter
  wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not come up"
  [[ -n $(scratch_files) ]] || fail "no scratch file to delete while the panel shows"
  if [[ $signal == INT ]]; then
    tmx send-keys C-c
  else
    kill -"$signal" "$(pgrep -x -P "$(tmx display -p '#{pane_pid}')" quorvist)"
  fi
  wait_for "QUORVIST-$status" 20000 || fail "SIG$signal did not end the program with status $status"
  screen_text | grep -qF "Thank you very much" && fail "SIG$signal showed the farewell"
  [[ -z $(scratch_files) ]] || fail "SIG$signal left scratch files: $(scratch_files)"
  [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "SIG$signal left the alternate screen on"
done

mkdir "$work/empty"
tmx send-keys -l "cd '$work/empty' && clear; '$binary' 2>'$work/stderr.txt'; echo QUORVIST-\$?"
tmx send-keys Enter
wait_for "QUORVIST-1" 20000 || fail "an empty directory did not end with status 1"
screen_text | grep -qF "A serious (or not so serious) error has occurred." || fail "the fatal-error lines are missing"
[[ $(cat "$work/stderr.txt") == "quorvist: cannot open quorvist.opt: No such file or directory; this is no MAME directory: quorvist --setup DIR makes one; scratch files left here: dirlist1.txt dirlist2.txt" ]] ||
  fail "stderr says '$(cat "$work/stderr.txt")'"

echo "PASS: SIGINT, SIGTERM and SIGHUP end through the deletions; the fatal error's cause on stderr"
