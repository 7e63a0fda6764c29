#!/bin/bash
# The whole program's share of one core during a ride on a simulated bike,
# as a rider runs it, run by hand from the project's root after a build:
#   tools/bench/ride_cpu.sh a|b [SECONDS] [OUTDIR]
# Starts an Xvfb with a window manager, the bike's simulator and the
# program on a fresh working directory, clicks through the first-start
# wizard, opens "Monitor..." on a new rider (the live signals page shows)
# and reads utime+stime of the program from /proc/PID/stat over SECONDS
# (60 by default) three times: the monitor open, not riding; riding (after
# F5); after F6. A screenshot of the screen is kept after each.
# PERF_RIDE=FILE records the ride's share with perf record -g into FILE;
# PERF_CALLGRAPH=dwarf walks the stacks of a build without frame pointers.
# RIDE_THREADS=1 adds each thread's share and its wake-ups a second.
# MORVEX_PROGRAM runs another build of the program (the same simulators).
# RIDE_DISPLAY=N runs the X server on display :N (else Xvfb picks one).
# RIDE_ONLY=1 measures the riding phase alone (for many alternating rounds).
set -u
model=${1:?usage: ride_cpu.sh a|b [SECONDS] [OUTDIR]}; secs=${2:-60}
out=$(mkdir -p "${3:-/tmp/ride_cpu_$model}" && readlink -f "${3:-/tmp/ride_cpu_$model}")
build=$(readlink -f "${MORVEX_BUILD_DIR:-build}")
pid= bike= wm= xvfb=
# Whatever way the run ends (a time-out, Ctrl+C), nothing it started stays.
cleanup() {
  [ -n "$pid" ] && { kill $pid 2>/dev/null; sleep 0.5; kill -9 $pid 2>/dev/null; }
  kill $bike $wm $xvfb 2>/dev/null; rm -rf "$home"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
home=$(mktemp -d); export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run HOME=$home
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
scripts/workdir "$build/staging" "$XDG_DATA_HOME/morvex" >/dev/null
# A display of our own: Xvfb takes a free number itself and says which, so
# two runs at once never share one.
Xvfb ${RIDE_DISPLAY:+:$RIDE_DISPLAY} -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
d=$(head -n1 "$home/display")
export DISPLAY=:$d; openbox >/dev/null 2>&1 & wm=$!; sleep 0.5
if [ "$model" = a ]; then
  "$build/tools/bikesim/morvex_bikesim_a" --serial 22000001 >"$home/bike.out" 2>&1 & bike=$!
  for _ in $(seq 50); do grep -q = "$home/bike.out" && break; sleep 0.1; done
  export "$(head -n1 "$home/bike.out")"
else
  "$build/tools/bikesim/morvex_bikesim_b" "$home/bikes" 0x04d8 0x0033 >"$home/bike.out" 2>&1 & bike=$!
  export MORVEX_HID_SIM=$home/bikes; sleep 0.5
fi
start() {
  ( cd "$XDG_DATA_HOME/morvex"; exec "${MORVEX_PROGRAM:-$build/app/morvex}" ) >>"$out/program.log" 2>&1 & pid=$!
  for _ in $(seq 100); do xdotool search --onlyvisible --name . >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1.5
}
shot() { import -window root "$out/$1.png"; }
step() { case $1 in key:*) xdotool key --delay 50 "${1#key:}" ;; type:*) xdotool type --delay 30 "${1#type:}" ;;
         click:*) xy=${1#click:}; xdotool mousemove "${xy%,*}" "${xy#*,}" click 1 ;; esac; sleep 0.7; }
# Each thread: id, name, its time on a CPU in ns (schedstat: finer than the
# clock ticks of stat), voluntary switches (its wake-ups).
threads() {
  local t; for t in /proc/$pid/task/*; do
    echo "${t##*/} $(tr ' ' _ <"$t/comm") $(awk '{print $1}' "$t/schedstat") $(awk '/^voluntary/{print $2}' "$t/status")"
  done 2>/dev/null
}
share() {
  local t0 t1 s0 s1 th0; [ -n "${RIDE_THREADS:-}" ] && th0=$(threads)
  t0=$(awk '{print $14+$15}' /proc/$pid/stat); s0=$(date +%s.%N)
  if [ -n "${PERF_RIDE:-}" ] && [ "$1" = riding ]; then perf record -q --call-graph "${PERF_CALLGRAPH:-fp}" -p $pid -o "$PERF_RIDE" -- sleep "$secs" >/dev/null 2>&1
  else sleep "$secs"; fi
  t1=$(awk '{print $14+$15}' /proc/$pid/stat); s1=$(date +%s.%N)
  awk -v a=$t0 -v b=$t1 -v x=$s0 -v y=$s1 -v hz=$(getconf CLK_TCK) -v n="$1" -v m=$model \
    'BEGIN{printf "model %s, %-22s %5.2f %% of one core\n", m, n":", 100*(b-a)/hz/(y-x)}'
  [ -n "${RIDE_THREADS:-}" ] && threads | awk -v d=$(awk -v x=$s0 -v y=$s1 'BEGIN{print y-x}') \
    'NR==FNR{c[$1]=$3; w[$1]=$4; next} ($1 in c){printf "    thread %-7s %-16s %5.2f %% %6.1f wake-ups/s\n", $1, $2, 100*($3-c[$1])/1e9/d, ($4-w[$1])/d}' \
    <(echo "$th0") -
}
# The wizard's two pages (language, working mode), NEXT on each; the task chooser follows.
start; step click:1151,665; step click:1151,665; sleep 1.5; step key:Escape
# "Monitor..." and a new rider.
for s in key:ctrl+Return click:584,282 type:Rider click:584,308 type:Anna click:523,411 type:1990 \
         click:523,438 type:180 click:523,463 type:75 click:1083,763; do step "$s"; done
sleep 3; shot 1-monitor-open
[ -z "${RIDE_ONLY:-}" ] && { share "monitor open"; shot 2-monitor-open-end; }
step key:F5; sleep 3; shot 3-riding; share "riding"; shot 4-riding-end
[ -n "${RIDE_ONLY:-}" ] && exit 0
step key:F6; sleep 2; shot 5-after-F6; share "after F6"; shot 6-after-F6-end
