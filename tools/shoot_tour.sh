#!/usr/bin/env bash
# Draws the screenshot tour of docs/ again: every screen as a player meets it in the play scene,
# and the football battle, each in a real window under Xvfb. Needs a built build/ (or DIR).
#
#   tools/shoot_tour.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
export SKYROLL_ASSETS="$root/assets" SKYROLL_SCREENSHOT_DIR="$root/docs"
run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
run "$build/bin/test_app" --gtest_filter='TourScreenshot.*'
run "$build/bin/test_gameplay" --gtest_filter='FootballScreenshot.*'
