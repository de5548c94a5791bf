#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Writes the convolution modifiers' references: FilterSource.png, an opaque 32 x 32 RGB picture
# (smooth waves with a bright block and seeded noise), and for each kernel the cv2.filter2D of
# that picture as RGBA in [0, 1], 32-bit little-endian floats, rows from the top (.f32 files).
# OpenCV correlates: kernel row r, column c weighs the pixel at (x + c - 1, y + r - 1).
import cv2
import numpy as np

W, H = 32, 32
ys, xs = np.meshgrid((np.arange(H) + 0.5) / H, (np.arange(W) + 0.5) / W, indexing="ij")
rng = np.random.default_rng(90)
red = 0.5 + 0.4 * np.sin(7.0 * xs + 3.0 * ys)
green = 0.5 + 0.4 * np.cos(5.0 * xs - 4.0 * ys)
blue = np.where((xs > 0.4) & (xs < 0.7) & (ys > 0.3) & (ys < 0.6), 0.9, 0.1)
noise = rng.uniform(-0.08, 0.08, size=(H, W, 3))
rgb = np.clip(np.dstack([red, green, blue]) + noise, 0.0, 1.0)
picture = np.round(rgb * 255.0).astype(np.uint8)
cv2.imwrite("FilterSource.png", picture[:, :, ::-1])  # OpenCV writes BGR

source = cv2.imread("FilterSource.png", cv2.IMREAD_UNCHANGED)[:, :, ::-1].astype(np.float32) / 255.0
rgba = np.dstack([source, np.ones((H, W), np.float32)])

kernels = {
    "Sharpen": [[0, -1, 0], [-1, 5, -1], [0, -1, 0]],
    "SharpenMore": [[-1, -1, -1], [-1, 9, -1], [-1, -1, -1]],
    "Emboss": [[2, 0, 0], [0, -1, 0], [0, 0, -1]],
    "EdgeDetection": [[0, 1, 0], [1, -4, 1], [0, 1, 0]],
    "SobelVertical": [[-1, -2, -1], [0, 0, 0], [1, 2, 1]],
    "SobelHorizontal": [[-1, 0, 1], [-2, 0, 2], [-1, 0, 1]],
}
for name, kernel in kernels.items():
    filtered = cv2.filter2D(rgba, cv2.CV_32F, np.array(kernel, np.float32), borderType=cv2.BORDER_REFLECT_101)
    filtered.astype("<f4").tofile(name + ".f32")
