#!/usr/bin/env bash
# Under `stty tostop`, a listing MAME that writes to the terminal is stopped
# by SIGTTOU: the start never sits at the database line, it ends with a
# line naming the cause, and nothing is stored in the listing cache.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" listing-tostop

games=$work/games
make_mame_directory "$games"
mv "$games/mame.exe" "$games/standin-mame"
cat >"$games/mame.exe" <<'MAME'
#!/bin/sh
case " $* " in
  *" -listfull "*) echo "MAME WRITES TO THE TERMINAL" >/dev/tty ;;
esac
exec "$(dirname "$0")/standin-mame" "$@"
MAME
chmod +x "$games/mame.exe"
start_shell "$games"

tmx send-keys -l "clear; stty tostop; '$binary'; echo QUORVIST-\$?"
tmx send-keys Enter
wait_for "QUORVIST-1" 20000 || fail "the start did not end on the stopped listing"
wait_for "listing stopped for the terminal (stty tostop)" 1000 || fail "no line names the cause"
[[ -z $(ls -A "$XDG_CACHE_HOME/quorvist" 2>/dev/null) ]] || fail "the cut listing was stored"
echo "PASS: a listing stopped by SIGTTOU ends the start with its cause"
