#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Writes WarpHomographyReference.png: a 32 x 16 picture whose colour is its own texture
# coordinate (red u, green v), warped by OpenCV's warpPerspective from the unit square onto the
# trapezoid the warp test uses, with the coverage of a white picture warped alike in blue.
# 16 bits per channel.
import cv2
import numpy as np

W, H = 32, 16
trapezoid = np.float32([[0.2, 0.1], [0.8, 0.1], [1.0, 0.9], [0.0, 0.9]])
square = np.float32([[0, 0], [1, 0], [1, 1], [0, 1]])
unit = cv2.getPerspectiveTransform(square, trapezoid)
# Texture coordinates to OpenCV's pixel coordinates (pixel centres on whole numbers) and back.
toPixels = np.array([[W, 0, -0.5], [0, H, -0.5], [0, 0, 1]], dtype=np.float64)
m = toPixels @ unit @ np.linalg.inv(toPixels)

xs, ys = np.meshgrid((np.arange(W) + 0.5) / W, (np.arange(H) + 0.5) / H)
source = np.dstack([np.ones((H, W)), ys, xs]).astype(np.float32)  # blue, green, red
warped = cv2.warpPerspective(source, m, (W, H), flags=cv2.INTER_LINEAR, borderMode=cv2.BORDER_CONSTANT, borderValue=0)
cv2.imwrite("WarpHomographyReference.png", np.round(np.clip(warped, 0, 1) * 65535).astype(np.uint16))
