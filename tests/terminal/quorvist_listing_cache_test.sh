#!/usr/bin/env bash
# The real program keeps MAME's listing between runs: a second start with
# the same MAME shows the games of the first even when MAME now lists
# others, --refresh asks MAME and keeps what it lists, and a later start
# takes that.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" listing-cache

games=$work/games
make_mame_directory "$games"
start_shell "$games"

# One start to the game panel with the arguments, then Esc to the prompt.
start_and_leave() {
  tmx send-keys -l "clear; '$binary' $*; echo QUORVIST-\$?"
  tmx send-keys Enter
  wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not appear ($*)"
  wait_for "Pac-Man" || fail "the game list did not appear ($*)"
  panel=$(screen_text)
  tmx send-keys Escape
  wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program ($*)"
}

start_and_leave
grep -qF "Pac-Man (Midway)" <<<"$panel" || fail "the first start lacks Pac-Man (Midway)"
ls "$XDG_CACHE_HOME"/quorvist/listing-* >/dev/null 2>&1 || fail "the first start kept no listing"

# The stand-in's executable stays as it is; only what it would list changes.
sed -i 's/Pac-Man (Midway)/Pac-Man (Relisted)/' "$games/mamelist.dat"
start_and_leave
grep -qF "Pac-Man (Midway)" <<<"$panel" || fail "the second start did not take the kept listing"

start_and_leave --refresh
grep -qF "Pac-Man (Relisted)" <<<"$panel" || fail "--refresh did not ask MAME"

sed -i 's/Pac-Man (Relisted)/Pac-Man (Midway)/' "$games/mamelist.dat"
start_and_leave
grep -qF "Pac-Man (Relisted)" <<<"$panel" || fail "the listing that --refresh got was not kept"

echo "PASS: the listing kept between starts, --refresh asks MAME and keeps its listing"
