#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmarks' programs once on a tiny input, so that a benchmark the code has moved
# away from fails here rather than when someone next times it. Nothing is timed: each run
# must end well and print its figure lines.
# Usage: smoke.sh sort-rows BENCH_SORT_ROWS
#        smoke.sh window BENCH_WINDOW
#        smoke.sh delay-server BENCH_DELAY_SERVER SORVANE_BATCH
#        smoke.sh scripts SORVANE_BATCH
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench="$here/../../bench"
source "$bench/make-tree.sh"

work=$(mktemp -d /tmp/sorvane-bench-smoke-XXXXXX)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# Rename's undo journals go to the scratch folder, not to the account's history.
export XDG_STATE_HOME="$work/state"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# expect_lines OUTPUT_FILE REGEX...: every extended regular expression matches a whole line.
expect_lines() {
    local output=$1 pattern
    shift
    for pattern in "$@"; do
        grep -Eqx -- "$pattern" "$output" ||
            { sed 's/^/  | /' "$output" >&2; fail "no line matching '$pattern' in the output above"; }
    done
}

# run OUTPUT_FILE COMMAND...: runs the command with its standard output in the file; a
# failure shows what it printed.
run() {
    local output=$1 status=0
    shift
    "$@" >"$output" 2>"$output.err" || status=$?
    [ "$status" -eq 0 ] || { cat "$output" "$output.err" >&2; fail "$* ended with status $status"; }
}

number='-?[0-9]+(\.[0-9]+)?'

# tiny_tree: 200 empty files in 2 folders under $work/tree, the benchmarks' tree made small.
tiny_tree() {
    mkdir "$work/tree"
    make_find_tree "$work/tree" 2 >/dev/null
}

sort_rows() {
    tiny_tree
    run "$work/out" "$1" "$work/tree"
    expect_lines "$work/out" 'rows 200' "SortRows by File Name: $number s" \
        "SortRows by Sort Size: $number s"
}

window() {
    tiny_tree
    QT_QPA_PLATFORM=offscreen run "$work/out" "$1" "$work/tree"
    expect_lines "$work/out" 'whole Find: 200 rows' \
        "click to first row shown: $number ms .*" \
        "longest gap between status ticks: $number ms .*" \
        "Find stopped at [0-9]+ rows: Stop to idle look $number ms, longest tick gap $number ms"
}

live_preview() {
    mkdir -p "$work/flat"
    (cd "$work/flat" && seq -f 'IMG_%06g.JPG' 1 50 | xargs touch)
    QT_QPA_PLATFORM=offscreen run "$work/out" "$1" "$work/flat"
    expect_lines "$work/out" 'live preview of 50 rows' \
        "last key to the start of the test run \\(the pause in typing\\): $number ms" \
        "start to the rows in view: $number ms \\(last key: $number ms\\)" \
        "start to the whole list: $number ms \\(last key: $number ms\\)" \
        "longest stall of the event loop: $number ms .*"
}

# start_server BENCH_DELAY_SERVER ROOT: the server on ROOT with 5 ms before each answer, as
# bench/download starts it but with a log; sets base to its address.
start_server() {
    "$1" "$2" 5 "$work/server.log" >"$work/port" 2>"$work/server.err" &
    server_pid=$!
    for _ in $(seq 600); do
        [ -s "$work/port" ] && break
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$work/port" ] || { cat "$work/server.err" >&2; fail "bench_delay_server printed no port"; }
    base="http://127.0.0.1:$(head -n 1 "$work/port")"
}

# The server, fetched from with bench/download's two sorvane-batch command lines: a numbered
# series, then a crawl of linked pages.
delay_server() {
    local server=$1 batch=$2 i
    mkdir -p "$work/www/small" "$work/www/crawl" "$work/out" "$work/pages"
    for i in 1 2 3; do head -c 10240 /dev/urandom >"$work/www/small/f000$i.bin"; done
    for i in 0 1 2; do
        printf '<html><body><a href="p%d.html">next</a></body></html>\n' $(((i + 1) % 3)) \
            >"$work/www/crawl/p$i.html"
    done
    start_server "$server" "$work/www"

    (cd "$work/out" && run "$work/download" "$batch" download "$base/small/f<0001..0003>.bin" .)
    for i in 1 2 3; do
        cmp -s "$work/www/small/f000$i.bin" "$work/out/f000$i.bin" ||
            fail "out/f000$i.bin is missing or differs from the served file"
        expect_lines "$work/server.log" "GET /small/f000$i.bin 200 10240"
    done

    run "$work/crawl.json" "$batch" download --recurse --filter html --json \
        "$base/crawl/p0.html" "$work/pages"
    [ "$(grep -c '"light": 1' "$work/crawl.json")" -eq 3 ] ||
        { cat "$work/crawl.json" >&2; fail "the crawl did not save the 3 linked pages"; }
}

# fresh_copy FOLDER: a copy of FOLDER in $work/copy, as the rename benchmark makes for each run.
fresh_copy() {
    rm -rf "$work/copy"
    cp -a "$1" "$work/copy"
}

# expect_names TOOL FORMAT FIRST LAST: the copy holds exactly the names of seq -f FORMAT.
expect_names() {
    diff <(seq -f "$2" "$3" "$4" | LC_ALL=C sort) \
        <(find "$work/copy" -type f -printf '%f\n' | LC_ALL=C sort) >&2 ||
        fail "$1 left other names than $(printf "$2" "$3")... (differences above)"
}

# The bench scripts still parse, and the sorvane-batch command lines at their core still run
# on a few files: the scripts themselves build a Release tree and need the peers they time.
scripts() {
    local batch=$1 script
    for script in "$bench"/{find,rename,convert,download,window,startup,make-tree.sh}; do
        bash -n "$script" || fail "$script does not parse"
    done

    # bench/startup
    mkdir "$work/empty"
    run "$work/out" "$batch" --version
    run "$work/out" "$batch" find "$work/empty"

    # bench/find
    tiny_tree
    run "$work/out" "$batch" find --subfolders --json "$work/tree"
    [ "$(grep -c '"light"' "$work/out")" -eq 200 ] || fail "find --json did not list 200 rows"
    mkdir "$work/mixed"
    make_filter_tree "$work/mixed" 2 >/dev/null
    run "$work/out" "$batch" find --subfolders --ext jpg --size +100K --paths "$work/mixed"
    [ "$(wc -l <"$work/out")" -eq "$(find "$work/mixed" -iname '*.jpg' -size +102399c | wc -l)" ] ||
        fail "find --ext jpg --size +100K --paths did not list what find lists"

    # bench/rename
    mkdir "$work/pristine" "$work/chain"
    (cd "$work/pristine" && seq -f 'IMG_%06g.JPG' 1 30 | xargs touch)
    (cd "$work/chain" && seq -f 'p%g.txt' 100000 100029 | xargs touch)
    fresh_copy "$work/pristine"
    run "$work/out" "$batch" rename --lower --apply "$work/copy"
    expect_names "rename --lower" 'img_%06g.jpg' 1 30
    fresh_copy "$work/pristine"
    run "$work/out" "$batch" rename --number 'img<000001>' --sort name "$work/copy"
    expect_names "the test run of rename --number" 'IMG_%06g.JPG' 1 30
    run "$work/out" "$batch" rename --regex --replace '^IMG_(\d+)' --with 'photo-$1' --apply \
        "$work/copy"
    expect_names "rename --regex" 'photo-%06g.JPG' 1 30
    fresh_copy "$work/chain"
    run "$work/out" "$batch" rename --number 'p<100001>' --sort name --apply "$work/copy"
    expect_names "the chain of renames" 'p%g.txt' 100001 100030
    mkdir "$work/dated"
    perl "$bench/dated-photos.pl" "$work/dated" 3
    fresh_copy "$work/dated"
    run "$work/out" "$batch" rename --number '{taken:%Y-%m-%d_%H%M%S}' --apply "$work/copy"
    diff <(perl "$bench/dated-photos.pl" --names 3) \
        <(find "$work/copy" -type f -printf '%f\n' | LC_ALL=C sort) >&2 ||
        fail "rename by the date taken left other names (differences above)"

    # bench/convert
    mkdir "$work/photos" "$work/converted"
    cp "$here/photo.jpg" "$work/photos/photo1.jpg"
    cp "$here/photo.jpg" "$work/photos/photo2.jpg"
    run "$work/out" "$batch" convert --width 800 --height 600 --compression 15 --apply \
        "$work/photos"
    run "$work/out" "$batch" convert --width 800 --height 600 --compression 15 \
        --output "$work/converted" --apply "$work/photos"
    run "$work/out" "$batch" convert --width 800 --height 600 --compression 15 --format webp \
        --output "$work/converted" --apply "$work/photos"
    for name in photo1.jpg photo2.jpg photo1.webp photo2.webp; do
        [ -s "$work/converted/$name" ] || fail "convert --output wrote no $name"
    done
    rm -rf "$work/converted"
    run "$work/out" "$batch" convert --crop 3:2 --width 1600 --height 1600 --sharpen \
        --compression 15 --watermark-text "(c) Sorvane bench" --watermark-font "DejaVu Sans" \
        --watermark-size 20 --output "$work/converted" --apply "$work/photos"
    [ -s "$work/converted/photo1.jpg" ] || fail "convert with actions wrote no photo1.jpg"
}

case "${1:-}" in
sort-rows) sort_rows "$2" ;;
window) window "$2" ;;
live-preview) live_preview "$2" ;;
delay-server) delay_server "$2" "$3" ;;
scripts) scripts "$2" ;;
*)
    sed -n '6,9p' "$0" >&2
    exit 2
    ;;
esac
