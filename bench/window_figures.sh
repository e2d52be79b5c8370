#!/usr/bin/env bash
# The windowed game's figures beside an empty GL window's (the floor) on the same display and
# driver: peak RSS, the game's share above the floor, CPU ms per frame, wall time, and the cold
# start to the first frame, windowed and headless. The floor is measured again drawing one
# full-screen triangle with a one-line shader: a software driver's compiler wakes at the first draw.
#
#   bench/window_figures.sh [--build DIR] [--frames N] [--runs R] [-- extra game args]
#
# Runs itself under one Xvfb 540x960x24 when no display is set, so the cold starts do not
# count the X server's own start. Each game run gets a fresh data folder whose sdk.json keeps
# the app-open ad away. LP_NUM_THREADS and the like pass through to both programs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
frames=600
runs=5
extra=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build=$(cd "$2" && pwd); shift 2 ;;
        --frames) frames=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --) shift; extra=("$@"); break ;;
        *) echo "usage: $0 [--build DIR] [--frames N] [--runs R] [-- game args]" >&2; exit 2 ;;
    esac
done

if [[ -z "${DISPLAY:-}" && -z "${WINDOW_FIGURES_INNER:-}" ]]; then
    args=(--build "$build" --frames "$frames" --runs "$runs")
    [[ ${#extra[@]} -gt 0 ]] && args+=(-- "${extra[@]}")
    exec env WINDOW_FIGURES_INNER=1 xvfb-run -a -s "-screen 0 540x960x24" "$0" "${args[@]}"
fi

game="$build/bin/skyroll"
floor="$build/bin/window_floor"
for b in "$game" "$floor"; do
    [[ -x "$b" ]] || { echo "$b is missing: build it first (cmake --build $build)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0

fresh_data() {
    n=$((n + 1))
    mkdir -p "$work/d$n"
    echo '{"appOpen": {"fill": "never"}}' > "$work/d$n/sdk.json"
    echo "$work/d$n"
}

# measure OUT CMD...: runs CMD under /usr/bin/time, leaves "rss_kib cpu_s wall_s" in OUT.
measure() {
    local out=$1; shift
    /usr/bin/time -f "%M %U %S %e" -o "$work/time" "$@" > "$work/stdout" 2> "$work/stderr" || {
        echo "failed: $*" >&2; tail -5 "$work/stderr" >&2; exit 1; }
    awk '{ printf "%d %.3f %.3f\n", $1, $2 + $3, $4 }' "$work/time" > "$out"
}

# median of wall seconds over R runs of CMD (a fresh data folder each for the game).
median_wall() {
    local i walls=()
    for ((i = 0; i < runs; ++i)); do
        local cmd=("$@")
        [[ "${cmd[0]}" == "$game" ]] && cmd+=(--data-dir "$(fresh_data)")
        measure "$work/m" "${cmd[@]}"
        walls+=("$(awk '{print $3}' "$work/m")")
    done
    printf '%s\n' "${walls[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

measure "$work/floor" "$floor" --frames "$frames"
measure "$work/floor1" "$floor" --frames 1
measure "$work/floors" "$floor" --frames "$frames" --shader
measure "$work/game" "$game" --data-dir "$(fresh_data)" --frames "$frames" "${extra[@]}"
measure "$work/game1" "$game" --data-dir "$(fresh_data)" --frames 1 "${extra[@]}"
cold_win=$(median_wall "$game" --frames 1 "${extra[@]}")
cold_head=$(median_wall "$game" --headless --frames 1 "${extra[@]}")
cold_floor=$(median_wall "$floor" --frames 1)

read -r f_rss f_cpu f_wall < "$work/floor"
read -r _ f1_cpu _ < "$work/floor1"
read -r fs_rss _ _ < "$work/floors"
read -r g_rss g_cpu g_wall < "$work/game"
read -r _ g1_cpu _ < "$work/game1"
awk -v fr="$frames" -v fr_rss="$f_rss" -v fr_cpu="$f_cpu" -v fr_wall="$f_wall" -v fr1="$f1_cpu" \
    -v fs_rss="$fs_rss" -v g_rss="$g_rss" -v g_cpu="$g_cpu" -v g_wall="$g_wall" -v g1="$g1_cpu" \
    -v cw="$cold_win" -v ch="$cold_head" -v cf="$cold_floor" -v runs="$runs" 'BEGIN {
    printf "%-34s %12s %12s\n", "540x960 under Xvfb, " fr " frames", "floor", "game"
    printf "%-34s %12.1f %12.1f\n", "peak RSS (MiB)", fr_rss / 1024, g_rss / 1024
    printf "%-34s %12s %12.1f\n", "game share above floor (MiB)", "", (g_rss - fr_rss) / 1024
    printf "%-34s %12.1f %12.1f\n", "  floor drawing 1 shader; share", fs_rss / 1024, (g_rss - fs_rss) / 1024
    printf "%-34s %12.2f %12.2f\n", "CPU ms/frame (user+sys, all)", fr_cpu * 1000 / fr, g_cpu * 1000 / fr
    printf "%-34s %12.2f %12.2f\n", "CPU ms/frame (past the 1st frame)", \
        (fr_cpu - fr1) * 1000 / (fr - 1), (g_cpu - g1) * 1000 / (fr - 1)
    printf "%-34s %12.2f %12.2f\n", "wall s for the run", fr_wall, g_wall
    printf "%-34s %12.3f %12.3f\n", "cold start to 1st frame, window (s)", cf, cw
    printf "%-34s %12s %12.3f\n", "cold start to 1st frame, headless", "", ch
    printf "(cold starts: median of %d, spawn to exit of --frames 1, fresh data folder)\n", runs
}'
