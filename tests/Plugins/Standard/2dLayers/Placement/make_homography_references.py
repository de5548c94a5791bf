# Writes HomographyReferences.txt: homographies computed by OpenCV for seeded corners, and 200
# seeded points mapped through each. Run once; the output is committed beside the tests.
#   /usr/bin/python3 make_homography_references.py > HomographyReferences.txt
import random
import cv2
import numpy as np

random.seed(76)
square = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]


def jitter(points, amount):
    return [(x + random.uniform(-amount, amount), y + random.uniform(-amount, amount)) for x, y in points]


def emit(kind, source, target):
    src = np.array(source, dtype=np.float32)
    dst = np.array(target, dtype=np.float32)
    h = cv2.getPerspectiveTransform(src, dst).astype(np.float64)
    print("case", kind)
    print("in", " ".join("%.9g" % v for p in src for v in p))
    print("out", " ".join("%.9g" % v for p in dst for v in p))
    for _ in range(200):
        x, y = random.uniform(0.0, 1.0), random.uniform(0.0, 1.0)
        q = h @ np.array([x, y, 1.0])
        print("%.9g %.9g %.12g %.12g" % (x, y, q[0] / q[2], q[1] / q[2]))


print("# cv2", cv2.__version__)
for _ in range(3):
    emit("perspective", square, jitter(square, 0.2))
for _ in range(3):
    inner = [(0.25, 0.25), (0.75, 0.25), (0.75, 0.75), (0.25, 0.75)]
    emit("remapping", jitter(inner, 0.1), jitter(square, 0.2))
