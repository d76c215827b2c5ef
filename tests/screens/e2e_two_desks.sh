#!/usr/bin/env bash
# End to end on one database: two desks (two copies of the built program, each with its own working folder,
# settings and log, each on its own X server) work on the demonstration tool crib in a private PostgreSQL
# server. Desk B shows its stock card screen; desk A makes a receipt with the keyboard; desk B's screen shows
# the new amount by itself (its list row changes on the screen and its log names the tables it applied);
# while the server is away desk B's status bar says so, and the warning goes once the server is back;
# and both desks end cleanly through "Konec práce".
#   e2e_two_desks.sh TULMA TULMA_ADMIN     exit 0 passed, 1 failed, 77 skipped (failed where CI is set)
set -u
tulma=$1
admin=$2
pgbin=/usr/lib/postgresql/15/bin
skip() {
  if [ -n "${CI:-}" ]; then echo "FAILED: $*"; exit 1; fi
  echo "skipped: $*"; exit 77
}
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (build.sh installs xvfb, xdotool and imagemagick)"
done
[ -x "$pgbin/initdb" ] && [ -x "$pgbin/pg_ctl" ] || skip "no PostgreSQL 15 server (build.sh installs postgresql)"

work=$(mktemp -d /tmp/tulma-desks.XXXXXX)
chmod 755 "$work"
pids=()
server_up=""
as_server=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$server_up" ] && "${as_server[@]}" "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate -w -s stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  for desk in A B; do [ -f "$work/$desk/tulma.log" ] && { echo "--- log of desk $desk"; iconv -f cp1250 -t utf-8 "$work/$desk/tulma.log"; }; done
  exit 1
}

# The server: a private socket folder, no TCP; PostgreSQL refuses to run as root, so root runs it as nobody.
mkdir -p "$work/pg/s"
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$work/pg"
  as_server=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
socket="$work/pg/s"
"${as_server[@]}" "$pgbin/initdb" -D "$work/pg/data" -N -A trust -U tulma -E UTF8 --locale=C >"$work/initdb.log" 2>&1 \
  || fail "initdb: $(cat "$work/initdb.log")"
"${as_server[@]}" "$pgbin/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w -t 60 -s \
  -o "-c listen_addresses= -k $socket -c unix_socket_permissions=0777 -c fsync=off" start >/dev/null 2>&1 \
  || fail "pg_ctl start: $(cat "$work/pg/server.log" 2>/dev/null)"
server_up=1
"$pgbin/createdb" -h "$socket" -U tulma tulma || fail "createdb"
uri="postgresql:///tulma?host=$socket&user=tulma"
"$admin" demo "$work/demo" >"$work/demo.log" 2>&1 && "$admin" db-import "$work/demo" "$uri" >>"$work/demo.log" 2>&1 \
  || fail "the demonstration tool crib in the database: $(cat "$work/demo.log")"

# Each desk: its own copy of the program (its log lies beside it), settings naming the database.
for desk in A B; do
  mkdir -p "$work/$desk/settings" "$work/$desk/config"
  mkdir -m 700 "$work/$desk/run"
  cp "$tulma" "$work/$desk/tulma"
  printf '<tulma-settings><database>%s</database><log-level>DEBUG</log-level></tulma-settings>\n' \
    "$(printf '%s' "$uri" | sed 's/&/\&amp;/g')" >"$work/$desk/settings/tulma.xml"
done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Waits up to 20 s for a visible window whose title matches on display $1; prints its id.
wait_window() {
  for _ in $(seq 200); do
    id=$(DISPLAY=$1 xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Starts an X server for desk $1; its display goes to display_$1.
start_x() {
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display.$1" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display.$1" ] && break; sleep 0.1; done
  [ -s "$work/display.$1" ] || fail "Xvfb did not start"
  printf -v "display_$1" ':%s' "$(head -1 "$work/display.$1")"
}
# Waits up to 20 s for process $1 to end.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
# Starts desk $1 on display $2, logs in as demo/demo and opens the stock card screen (F10).
start_desk() {
  (cd "$work/$1" && XDG_CONFIG_HOME="$work/$1/config" XDG_RUNTIME_DIR="$work/$1/run" DISPLAY=$2 \
     exec ./tulma >"$work/$1/stdout.log" 2>&1) &
  pids+=($!)
  printf -v "pid_$1" '%s' "$!"
  login=$(wait_window "$2" "^Přihlášení do systému$") || fail "desk $1 showed no login dialog"
  DISPLAY=$2 xdotool windowfocus --sync "$login"
  DISPLAY=$2 xdotool type --delay 30 demo
  DISPLAY=$2 xdotool key Tab
  DISPLAY=$2 xdotool type --delay 30 demo
  DISPLAY=$2 xdotool key Return
  main=$(wait_window "$2" "^TULMA$") || fail "desk $1 showed no main window after demo/demo"
  DISPLAY=$2 xdotool windowfocus --sync "$main"
  DISPLAY=$2 xdotool key F10
  sleep 1.5
}
# The first row of the stock card list on display $1 (card 0000100001), as pixels.
first_row() { DISPLAY=$1 import -window root -crop 1000x18+26+209 rgb:- 2>/dev/null | md5sum; }

start_x A
start_x B
display_a=$display_A
display_b=$display_B
start_desk B "$display_b"
start_desk A "$display_a"
echo "two desks on one database"
# The card's amounts before the receipt: the demonstration data end at the moment they were made, so the
# amounts depend on the time of day.
card_before=$("$admin" dump "$uri" ArticleRecord | grep '^1,') || fail "card 1 is not in the database"
IFS=, read -r _ avail_before cart_before total_before _ <<<"$card_before"
before=$(first_row "$display_b")
[ "$before" != "$(printf '' | md5sum)" ] || fail "no screenshot of desk B"

# The receipt on desk A: the card 100001 searched (Alt+H), F6, 7 pairs, Alt+U, the confirmation.
DISPLAY=$display_a xdotool key alt+h
DISPLAY=$display_a xdotool type --delay 30 100001
DISPLAY=$display_a xdotool key Return
sleep 0.5
DISPLAY=$display_a xdotool key F6
entry=$(wait_window "$display_a" "^Příjem do výdejny$") || fail "F6 opened no receipt dialog on desk A"
DISPLAY=$display_a xdotool windowfocus --sync "$entry"
DISPLAY=$display_a xdotool key Tab
DISPLAY=$display_a xdotool type --delay 30 7
DISPLAY=$display_a xdotool key alt+u
box=$(wait_window "$display_a" "^Upozornění$") || fail "no confirmation of the receipt on desk A"
DISPLAY=$display_a xdotool windowfocus --sync "$box"
DISPLAY=$display_a xdotool key Return
"$admin" dump "$uri" ArticleRecord \
  | grep -q "^1,$((avail_before + 7)),$cart_before,$((total_before + 7))," || fail "the receipt is not in the database"
echo "receipt made on desk A"

# Desk B, untouched, shows it within a second or so of the commit.
changed=""
for _ in $(seq 30); do
  [ "$(first_row "$display_b")" != "$before" ] && { changed=1; break; }
  sleep 0.1
done
[ -n "$changed" ] || fail "desk B's stock card list did not change"
DISPLAY=$display_b import -window root "$work/desk-b.png" 2>/dev/null
[ -n "${TULMA_E2E_SHOTS:-}" ] && cp "$work/desk-b.png" "$TULMA_E2E_SHOTS/desk-b-after-receipt.png"
iconv -f cp1250 -t utf-8 "$work/B/tulma.log" | grep -q "Načteny změny jiných pracovišť: .*mdArticleRecord" \
  || fail "desk B's log names no applied change of the stock cards"
echo "desk B shows the receipt"

# The server goes away: desk B's status bar says so by itself; once the server is back the warning goes.
status_bar() { DISPLAY=$1 import -window root -crop 1280x22+0+878 rgb:- 2>/dev/null | md5sum; }
calm=$(status_bar "$display_b")
"${as_server[@]}" "$pgbin/pg_ctl" -D "$work/pg/data" -m fast -w -s stop >/dev/null 2>&1 || fail "pg_ctl stop"
server_up=""
shown=""
for _ in $(seq 150); do
  [ "$(status_bar "$display_b")" != "$calm" ] && { shown=1; break; }
  sleep 0.1
done
[ -n "$shown" ] || fail "desk B's status bar did not show the lost connection"
DISPLAY=$display_b import -window root "$work/desk-b-outage.png" 2>/dev/null
[ -n "${TULMA_E2E_SHOTS:-}" ] && cp "$work/desk-b-outage.png" "$TULMA_E2E_SHOTS/desk-b-outage.png"
"${as_server[@]}" "$pgbin/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w -t 60 -s \
  -o "-c listen_addresses= -k $socket -c unix_socket_permissions=0777 -c fsync=off" start >/dev/null 2>&1 \
  || fail "pg_ctl start again"
server_up=1
back=""
for _ in $(seq 300); do
  [ "$(status_bar "$display_b")" = "$calm" ] && { back=1; break; }
  sleep 0.1
done
[ -n "$back" ] || fail "desk B's status bar still shows the lost connection after the server came back"
iconv -f cp1250 -t utf-8 "$work/B/tulma.log" | grep -q "WARNING - " || fail "desk B logged no warning of the outage"
iconv -f cp1250 -t utf-8 "$work/B/tulma.log" | grep -q "INFO - Spojení s databází je opět navázáno" \
  || fail "desk B logged no end of the outage"
echo "desk B showed the outage while the server was away"

# Both desks end through "Konec práce".
for desk in A B; do
  display=$([ "$desk" = A ] && echo "$display_a" || echo "$display_b")
  main=$(wait_window "$display" "^TULMA$") || fail "desk $desk lost its main window"
  DISPLAY=$display xdotool windowfocus --sync "$main"
  DISPLAY=$display xdotool key alt+s
  sleep 0.3
  DISPLAY=$display xdotool key k
  query=$(wait_window "$display" "^Konec práce$") || fail "no close query on desk $desk"
  DISPLAY=$display xdotool windowfocus --sync "$query"
  DISPLAY=$display xdotool key Return
done
wait_exit "$pid_A" || fail "desk A did not end after Konec práce"
wait_exit "$pid_B" || fail "desk B did not end after Konec práce"
for desk in A B; do
  iconv -f cp1250 -t utf-8 "$work/$desk/tulma.log" | grep -q "Ukončení programu TULMA" || fail "desk $desk did not end cleanly"
done
echo "both desks closed through Konec práce"
