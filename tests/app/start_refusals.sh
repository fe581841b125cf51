#!/usr/bin/env bash
# The game's start-up refusals: each bad start prints one line and exits with status 2, and a second
# game on a save folder in use is refused while the first goes on.
set -u
game="$1" data="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
failed=0
expect2() {  # expect2 WHAT ARGS...: status 2 and one line on stderr
  local what="$1"; shift
  "$game" --headless --frames 1 --data-dir "$data" --save-dir "$work/saves" --set server.local=false "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne 2 ] || [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL: $what: status $status"; cat "$work/err"; failed=1
  fi
}
expect2 "missing settings file" --settings "$work/none.ini"
expect2 "unknown --set key" --set server.nosuchkey=1
expect2 "refused value" --set server.baseAddress=ftp://x
printf 'keys.userPreferences = short\n' >"$work/bad.ini"
expect2 "refused value in the settings file" --settings "$work/bad.ini"
expect2 "hill not in the catalogue" --scene GameRoom --hill 99999
expect2 "hill without a scene" --hill 180
expect2 "unknown scene" --scene NoSuchScene

# A second game on the folder the first one holds.
"$game" --headless --frames 100000000 --data-dir "$data" --save-dir "$work/shared" --set server.local=false >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
  [ -e "$work/shared/.lock" ] && ! flock -n "$work/shared/.lock" true && break
  sleep 0.1
done
"$game" --headless --frames 1 --data-dir "$data" --save-dir "$work/shared" --set server.local=false >/dev/null 2>"$work/err"
status=$?
kill "$first"; wait "$first" 2>/dev/null
if [ "$status" -ne 2 ] || ! grep -q "$work/shared" "$work/err"; then
  echo "FAIL: second game on one folder: status $status"; cat "$work/err"; failed=1
fi
exit $failed
