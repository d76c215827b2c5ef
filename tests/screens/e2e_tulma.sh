#!/usr/bin/env bash
# End to end, as a clerk does it: the built program over a demonstration tool crib on a real X server
# (Xvfb), driven with xdotool: log in as demo/demo, see the main window, a second start on the same data is
# refused, a short-term loan and its return are made with the keyboard alone, and "Konec práce" ends the run
# and removes the running token.
#   e2e_tulma.sh TULMA TULMA_ADMIN     exit 0 passed, 1 failed, 77 skipped
set -u
tulma=$1
admin=$2
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (build.sh installs xvfb and xdotool)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
tulma_pid=""
cleanup() {
  [ -n "$tulma_pid" ] && kill "$tulma_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Waits up to 20 s for a visible window whose title matches; prints its id.
wait_window() {
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits up to 20 s for process $1 to end.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

cd "$work" || fail "no work folder"
"$admin" demo data >/dev/null || fail "tulma-admin demo"
mkdir backup
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

"$tulma" >"$work/first.log" 2>&1 &
tulma_pid=$!
login=$(wait_window "^Přihlášení do systému$") || fail "no login dialog"
xdotool windowfocus --sync "$login"
xdotool type --delay 30 demo
xdotool key Tab
xdotool type --delay 30 demo
xdotool key Return
main=$(wait_window "^TULMA$") || fail "no main window after demo/demo"
[ -f data/tulma-running.tok ] || fail "no running token while the program runs"
echo "main window shown"

"$tulma" >"$work/second.log" 2>&1 &
second=$!
error=$(wait_window "^Chyba$") || fail "the second start showed no error"
xdotool windowfocus --sync "$error"
xdotool key Return
wait_exit "$second" || fail "the second start did not end"
wait "$second"
[ $? -ne 0 ] || fail "the second start ended with success"
[ -f data/tulma-running.tok ] || fail "the second start removed the first one's token"
echo "second start refused"

# Confirms the information box that must come next (its text is not checked here).
confirm_info() {
  box=$(wait_window "^Upozornění$") || fail "no information after $1"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 0.5
}
# The vouchers of one type letter as the data directory holds them now (read only, also while the program runs).
vouchers_of() { "$admin" dump data Voucher | grep -c "^[0-9]*,$1,"; }

# A short-term loan and its return with the keyboard alone: F10, Alt+H into the number search, the card of
# "Vrták HSS 8 mm" (one storage row, so the quantity has the focus), F2 into the cart, F3 the loan to worker
# 1001 due 31.12.2030, Alt+U; then F11, Alt+H, the worker, F5 the return to its place, Alt+U.
loans_before=$(vouchers_of K)
returns_before=$(vouchers_of N)
xdotool windowfocus --sync "$main"
xdotool key F10
sleep 1.5
xdotool key alt+h
xdotool type --delay 30 100003
xdotool key Return
sleep 0.5
xdotool key F2
cart=$(wait_window "^Přidat do košíku$") || fail "F2 opened no add-to-cart dialog"
xdotool windowfocus --sync "$cart"
xdotool type --delay 30 1
xdotool key Return
confirm_info "adding to the cart"
xdotool windowfocus --sync "$main"
xdotool key F3
loan=$(wait_window "^Krátkodobá výpůjčka$") || fail "F3 opened no short-term loan dialog"
xdotool windowfocus --sync "$loan"
xdotool type --delay 30 1001
xdotool key Tab
xdotool type --delay 30 31.12.2030
xdotool key alt+u
confirm_info "the loan"
[ "$(vouchers_of K)" -eq $((loans_before + 1)) ] || fail "the loan made with the keyboard was not stored"
echo "short-term loan made with the keyboard"

xdotool windowfocus --sync "$main"
xdotool key F11
sleep 1.5
xdotool key alt+h
xdotool type --delay 30 1001
xdotool key Return
sleep 1
xdotool key F5
back=$(wait_window "^Vrácenka$") || fail "F5 opened no return dialog"
xdotool windowfocus --sync "$back"
xdotool key Tab
xdotool key ctrl+a
xdotool type --delay 40 "Skříň OOP"
xdotool key Return
sleep 0.3
xdotool key alt+u
confirm_info "the return"
[ "$(vouchers_of N)" -eq $((returns_before + 1)) ] || fail "the return made with the keyboard was not stored"
# The loan due 31.12.2030 is back whole: its returned amount is 1 and its end date is set.
"$admin" dump data Voucher | awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
  $col["vouc_type"] == "K" && $col["vouc_exp_dt"] == "31.12.2030" { found = $col["vouc_ret_am"] == 1 && $col["vouc_end_dt"] != "" }
  END { exit !found }' || fail "the loan is not marked returned"
echo "returned with the keyboard"

xdotool windowfocus --sync "$main"
xdotool key alt+s
sleep 0.3
xdotool key k
query=$(wait_window "^Konec práce$") || fail "no close query"
xdotool windowfocus --sync "$query"
xdotool key Return
wait_exit "$tulma_pid" || fail "the program did not end after Konec práce"
tulma_pid=""
[ ! -f data/tulma-running.tok ] || fail "the running token is left behind"
echo "closed through Konec práce, token removed"
