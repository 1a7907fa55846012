#!/usr/bin/env bash
# Times the file dialog's thumbnail step (bench/thumbstep) against vipsthumbnail, ImageMagick's
# convert -thumbnail and, for JPEG, djpeg -scale 1/8, on generated photo-like images: a 6000 x 4000
# JPEG (quality 90), PNG, BMP and GIF (256 colours) and a 4000 x 3000 48-bit TIFF. Each command runs in turn, round
# after round, so that drifts of the machine touch them all alike; the medians of wall time and of
# peak resident memory are printed with the ratios against the targets.
#
#   bench/thumbstep/compare.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR holds bin/thumbstep and bin/thumbstep_photo (default build/imageperf). The tools are
# installed with apt-get when missing; they serve this benchmark only. Every command runs on one
# core (taskset, and libvips told to use one thread), as the targets are stated per core.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/imageperf}
rounds=${2:-11}
work=${DOD_THUMBSTEP_DIR:-$(mktemp -d)}
cleanup() { if [ -z "${DOD_THUMBSTEP_DIR:-}" ]; then rm -rf "$work"; fi; }
trap cleanup EXIT
pin=""
if command -v taskset >/dev/null; then pin="taskset -c $(($(nproc) - 1))"; fi
export VIPS_CONCURRENCY=1

install_missing() {
    local missing=() tool package
    for pair in vipsthumbnail:libvips-tools convert-im6.q16:imagemagick djpeg:libjpeg-turbo-progs \
        cjpeg:libjpeg-turbo-progs taskset:util-linux; do
        tool=${pair%%:*} package=${pair#*:}
        command -v "$tool" >/dev/null || missing+=("$package")
    done
    [ -x /usr/bin/time ] || missing+=(time)
    if ((${#missing[@]})); then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            $(printf '%s\n' "${missing[@]}" | sort -u)
    fi
}

make_files() {
    [ -s "$work/photo.gif" ] && return
    echo "generating images in $work"
    "$build/bin/thumbstep_photo" "$work/photo.ppm" 6000 4000 8
    "$build/bin/thumbstep_photo" "$work/deep.ppm" 4000 3000 16
    cjpeg -quality 90 -outfile "$work/photo.jpg" "$work/photo.ppm"
    "$magick" "$work/photo.ppm" -define png:compression-level=6 "$work/photo.png"
    "$magick" "$work/photo.ppm" -type TrueColor "BMP3:$work/photo.bmp"
    "$magick" "$work/photo.ppm" -colors 256 "$work/photo.gif"
    "$magick" "$work/deep.ppm" -depth 16 -compress none "$work/deep.tif"
    rm -f "$work/photo.ppm" "$work/deep.ppm"
}

# One run: wall seconds and peak resident kilobytes appended to the command's record.
run_once() {
    local name=$1
    shift
    local start end
    start=$(date +%s%N)
    $pin /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(cat "$work/rss")" >>"$work/$name.runs"
}

median() { # column of a record: 1 microseconds, 2 kilobytes
    sort -n -k"$2" "$work/$1.runs" | awk -v c="$2" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'
}

declare -a names commands
add() { names+=("$1"); commands+=("$2"); }

plan() {
    local out=$work/out
    mkdir -p "$out"
    for f in photo.jpg photo.png deep.tif photo.bmp photo.gif; do
        local key=${f//./_}
        add "ours_$key" "$build/bin/thumbstep $work/$f $out/$key.bmp 160x120"
        add "vips_$key" "vipsthumbnail $work/$f -s 160x120 -o $out/vips_%s.jpg"
        add "magick_$key" "$magick $work/$f -thumbnail 160x120 $out/magick_$key.bmp"
    done
    add djpeg_photo_jpg "djpeg -scale 1/8 -bmp -outfile $out/djpeg.bmp $work/photo.jpg"
}

measure() {
    rm -f "$work"/*.runs
    local round i
    for ((round = 0; round < rounds + 1; ++round)); do
        for i in "${!names[@]}"; do
            # shellcheck disable=SC2086  # the command lines split into words on purpose
            run_once "${names[$i]}" ${commands[$i]}
        done
        if ((round == 0)); then rm -f "$work"/*.runs; fi # the first round warms the caches
    done
}

ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

verdict() { # ratio target
    awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t) ? "met" : "MISSED"}'
}

report() {
    printf '%-20s %10s %10s\n' command "median ms" "peak MB"
    for name in "${names[@]}"; do
        printf '%-20s %10s %10s\n' "$name" "$(ms "$(median "$name" 1)")" \
            "$(awk -v k="$(median "$name" 2)" 'BEGIN {printf "%.1f", k / 1024}')"
    done
    echo
    printf '%-34s %7s %7s  %s\n' "ratio (ours / reference)" value target verdict
    local key ours vips magick best r
    for key in photo_jpg photo_png deep_tif photo_bmp photo_gif; do
        ours=$(median "ours_$key" 1) vips=$(median "vips_$key" 1) magick=$(median "magick_$key" 1)
        if [ "$key" = photo_png ] || [ "$key" = photo_gif ]; then
            r=$(ratio "$ours" "$vips")
            printf '%-34s %7s %7s  %s\n' "$key time / vipsthumbnail" "$r" 0.60 "$(verdict "$r" 0.60)"
        elif [ "$key" = photo_jpg ]; then
            r=$(ratio "$ours" "$vips")
            printf '%-34s %7s %7s  %s\n' "$key time / vipsthumbnail" "$r" 0.75 "$(verdict "$r" 0.75)"
            r=$(ratio "$ours" "$(median djpeg_photo_jpg 1)")
            printf '%-34s %7s %7s  %s\n' "$key time / djpeg -scale 1/8" "$r" 1.15 "$(verdict "$r" 1.15)"
        else
            best=$((vips < magick ? vips : magick))
            r=$(ratio "$ours" "$best")
            printf '%-34s %7s %7s  %s\n' "$key time / faster tool" "$r" 1.00 "$(verdict "$r" 1.00)"
        fi
        r=$(ratio "$(median "ours_$key" 2)" "$(median "vips_$key" 2)")
        printf '%-34s %7s %7s  %s\n' "$key peak memory / vipsthumbnail" "$r" 1.00 "$(verdict "$r" 1.00)"
    done
}

install_missing
# ImageMagick itself, not any wrapper that may stand first on PATH.
magick=$(command -v convert-im6.q16 || command -v convert)
make_files
plan
measure
report
