#!/usr/bin/env bash
# The game's start-up refusals: each bad start prints one line and exits with its status (2 for a bad
# command line and a save folder in use, 4 for a save folder the game cannot use, 3 for a script that
# cannot be played, 1 for a screenshot that cannot be written), and a second game on a save folder in
# use is refused while the first goes on.
set -u
# No run here starts the user's local game server: each switches it off.
game="$1" data="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
failed=0
expect() {  # expect STATUS WHAT TEXT ARGS...: that status, one line on stderr holding TEXT, within 20 s
  local want="$1" what="$2" text="$3"; shift 3
  timeout 20 "$game" --set server.local=false --headless --frames 1 --data-dir "$data" --save-dir "$work/saves" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne "$want" ] || [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -qF -- "$text" "$work/err"; then
    echo "FAIL: $what: status $status"; cat "$work/err"; failed=1
  fi
}
expect2() { local what="$1"; shift; expect 2 "$what" "" "$@"; }
expect2 "missing settings file" --settings "$work/none.ini"
expect2 "unknown --set key" --set server.nosuchkey=1
expect2 "refused value" --set server.baseAddress=ftp://x
printf 'keys.userPreferences = short\n' >"$work/bad.ini"
expect2 "refused value in the settings file" --settings "$work/bad.ini"
expect2 "hill not in the catalogue" --scene GameRoom --hill 99999
expect2 "hill without a scene" --hill 180
expect2 "unknown scene" --scene NoSuchScene

# Save folders the game cannot use name the path and the reason.
printf 'x' >"$work/file"
expect 4 "a file as the save folder" "$work/file is not a folder" --save-dir "$work/file"
mkdir -p "$work/locked/.lock"
expect 4 "a folder as the lock file" "$work/locked/.lock is not a regular file" --save-dir "$work/locked"
mkdir -p "$work/readonly" && chmod 555 "$work/readonly"
if [ "$(id -u)" -eq 0 ]; then
  # The superuser writes anywhere: the player it stands for here does not.
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  timeout 20 "${as_player[@]}" "$game" --set server.local=false --headless --frames 1 --data-dir "$data" --save-dir "$work/readonly" \
    >/dev/null 2>"$work/err"
  status=$?
  if [ "$status" -ne 4 ] || ! grep -qF "$work/readonly is not writable" "$work/err"; then
    echo "FAIL: a save folder without write permission: status $status"; cat "$work/err"; failed=1
  fi
else
  expect 4 "a save folder without write permission" "$work/readonly is not writable" --save-dir "$work/readonly"
fi

# Leftovers of interrupted saves go at start; nothing else does.
mkdir -p "$work/saves"
printf 'partial' >"$work/saves/userPreferencesNew.dat.tmp.Ab12Cd"
printf 'mine' >"$work/saves/notes.tmp"
"$game" --set server.local=false --headless --frames 1 --data-dir "$data" --save-dir "$work/saves" >/dev/null 2>&1
if [ -e "$work/saves/userPreferencesNew.dat.tmp.Ab12Cd" ] || [ ! -e "$work/saves/notes.tmp" ]; then
  echo "FAIL: leftover temporaries"; ls -a "$work/saves"; failed=1
fi

# Scripts are regular files of a script's size; a screenshot that cannot be written is a failure.
mkfifo "$work/fifo"
expect 3 "a device as the script" "not a regular file" --script /dev/zero
expect 3 "a FIFO as the script" "not a regular file" --script "$work/fifo"
expect 3 "a folder as the script" "not a regular file" --script "$work"
head -c 1048577 /dev/zero | tr '\0' '#' >"$work/huge.txt"
expect 3 "an oversized script" "larger than 1 MiB" --script "$work/huge.txt"
for shot in /dev/full "$work/fifo"; do
  timeout 20 "$game" --set server.local=false --headless --frames 1 --data-dir "$data" --save-dir "$work/saves" --screenshot "$shot" \
    >"$work/out" 2>&1
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "cannot write screenshot $shot" "$work/out"; then
    echo "FAIL: a screenshot to $shot: status $status"; tail -3 "$work/out"; failed=1
  fi
done
[ -p "$work/fifo" ] || { echo "FAIL: the FIFO was replaced"; failed=1; }

# A second game on the folder the first one holds.
"$game" --set server.local=false --headless --frames 100000000 --data-dir "$data" --save-dir "$work/shared" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
  [ -e "$work/shared/.lock" ] && ! flock -n "$work/shared/.lock" true && break
  sleep 0.1
done
"$game" --set server.local=false --headless --frames 1 --data-dir "$data" --save-dir "$work/shared" >/dev/null 2>"$work/err"
status=$?
kill "$first"; wait "$first" 2>/dev/null
if [ "$status" -ne 2 ] || ! grep -q "$work/shared" "$work/err"; then
  echo "FAIL: second game on one folder: status $status"; cat "$work/err"; failed=1
fi
exit $failed
