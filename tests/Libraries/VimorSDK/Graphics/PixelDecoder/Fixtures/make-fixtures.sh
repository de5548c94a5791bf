#!/usr/bin/env bash
# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Makes the decoder fixtures with Debian's ffmpeg: one 64x32 frame of colour bars as packed UYVY
# 4:2:2, and ffmpeg's own RGB of that frame (BT.601, limited range).
set -euo pipefail
cd "$(dirname "$0")"
ffmpeg -v error -y -f lavfi -i smptebars=size=64x32:rate=1 -frames:v 1 -pix_fmt uyvy422 -f rawvideo bars-64x32.uyvy
ffmpeg -v error -y -f rawvideo -pix_fmt uyvy422 -s 64x32 -color_range tv -colorspace bt470bg -i bars-64x32.uyvy \
    -sws_flags accurate_rnd+full_chroma_int -pix_fmt rgb24 -f rawvideo bars-64x32.rgb
