// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

/** GLSL of the engine's three-dimensional Perlin noise, perlin (vec3), for hand-written shaders that
    benchmarks compare the engine's noise against. */
inline constexpr const char* handPerlinGlsl = R"(
vec4 permute4 (vec4 x) { return mod ((x * 34.0 + 1.0) * x, 289.0); }
vec4 taylorInvSqrt4 (vec4 r) { return 1.79284291400159 - 0.85373472095314 * r; }
vec3 fade3 (vec3 t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

float perlin (vec3 P)
{
    vec3 Pi0 = mod (floor (P), 289.0);
    vec3 Pi1 = mod (floor (P) + vec3 (1.0), 289.0);
    vec3 Pf0 = fract (P);
    vec3 Pf1 = Pf0 - vec3 (1.0);
    vec4 ix = vec4 (Pi0.x, Pi1.x, Pi0.x, Pi1.x);
    vec4 iy = vec4 (Pi0.y, Pi0.y, Pi1.y, Pi1.y);
    vec4 iz0 = vec4 (Pi0.z);
    vec4 iz1 = vec4 (Pi1.z);

    vec4 ixy = permute4 (permute4 (ix) + iy);
    vec4 ixy0 = permute4 (ixy + iz0);
    vec4 ixy1 = permute4 (ixy + iz1);

    vec4 gx0 = ixy0 * (1.0 / 7.0);
    vec4 gy0 = fract (floor (gx0) * (1.0 / 7.0)) - 0.5;
    gx0 = fract (gx0);
    vec4 gz0 = vec4 (0.5) - abs (gx0) - abs (gy0);
    vec4 sz0 = step (gz0, vec4 (0.0));
    gx0 -= sz0 * (step (vec4 (0.0), gx0) - 0.5);
    gy0 -= sz0 * (step (vec4 (0.0), gy0) - 0.5);

    vec4 gx1 = ixy1 * (1.0 / 7.0);
    vec4 gy1 = fract (floor (gx1) * (1.0 / 7.0)) - 0.5;
    gx1 = fract (gx1);
    vec4 gz1 = vec4 (0.5) - abs (gx1) - abs (gy1);
    vec4 sz1 = step (gz1, vec4 (0.0));
    gx1 -= sz1 * (step (vec4 (0.0), gx1) - 0.5);
    gy1 -= sz1 * (step (vec4 (0.0), gy1) - 0.5);

    vec3 g000 = vec3 (gx0.x, gy0.x, gz0.x);
    vec3 g100 = vec3 (gx0.y, gy0.y, gz0.y);
    vec3 g010 = vec3 (gx0.z, gy0.z, gz0.z);
    vec3 g110 = vec3 (gx0.w, gy0.w, gz0.w);
    vec3 g001 = vec3 (gx1.x, gy1.x, gz1.x);
    vec3 g101 = vec3 (gx1.y, gy1.y, gz1.y);
    vec3 g011 = vec3 (gx1.z, gy1.z, gz1.z);
    vec3 g111 = vec3 (gx1.w, gy1.w, gz1.w);

    vec4 norm0 = taylorInvSqrt4 (vec4 (dot (g000, g000), dot (g010, g010), dot (g100, g100), dot (g110, g110)));
    g000 *= norm0.x;
    g010 *= norm0.y;
    g100 *= norm0.z;
    g110 *= norm0.w;
    vec4 norm1 = taylorInvSqrt4 (vec4 (dot (g001, g001), dot (g011, g011), dot (g101, g101), dot (g111, g111)));
    g001 *= norm1.x;
    g011 *= norm1.y;
    g101 *= norm1.z;
    g111 *= norm1.w;

    float n000 = dot (g000, Pf0);
    float n100 = dot (g100, vec3 (Pf1.x, Pf0.y, Pf0.z));
    float n010 = dot (g010, vec3 (Pf0.x, Pf1.y, Pf0.z));
    float n110 = dot (g110, vec3 (Pf1.x, Pf1.y, Pf0.z));
    float n001 = dot (g001, vec3 (Pf0.x, Pf0.y, Pf1.z));
    float n101 = dot (g101, vec3 (Pf1.x, Pf0.y, Pf1.z));
    float n011 = dot (g011, vec3 (Pf0.x, Pf1.y, Pf1.z));
    float n111 = dot (g111, Pf1);

    vec3 fadeXyz = fade3 (Pf0);
    vec4 nZ = mix (vec4 (n000, n100, n010, n110), vec4 (n001, n101, n011, n111), fadeXyz.z);
    vec2 nYz = mix (nZ.xy, nZ.zw, fadeXyz.y);
    return 2.2 * mix (nYz.x, nYz.y, fadeXyz.x);
}
)";

/** GLSL of the engine's four-dimensional Perlin noise, perlin4 (vec4), with its own helpers: use it
    instead of handPerlinGlsl, not beside it. */
inline constexpr const char* handPerlin4Glsl = R"(
vec4 permute4 (vec4 x) { return mod ((x * 34.0 + 1.0) * x, 289.0); }
vec4 taylorInvSqrt4 (vec4 r) { return 1.79284291400159 - 0.85373472095314 * r; }
vec4 fade4 (vec4 t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

void gradients4 (vec4 ixy, out vec4 gx, out vec4 gy, out vec4 gz, out vec4 gw)
{
    gx = ixy * (1.0 / 7.0);
    gy = floor (gx) * (1.0 / 7.0);
    gz = floor (gy) * (1.0 / 6.0);
    gx = fract (gx) - 0.5;
    gy = fract (gy) - 0.5;
    gz = fract (gz) - 0.5;
    gw = vec4 (0.75) - abs (gx) - abs (gy) - abs (gz);
    vec4 sw = step (gw, vec4 (0.0));
    gx -= sw * (step (vec4 (0.0), gx) - 0.5);
    gy -= sw * (step (vec4 (0.0), gy) - 0.5);
}

float perlin4 (vec4 P)
{
    vec4 Pi0 = mod (floor (P), 289.0);
    vec4 Pi1 = mod (floor (P) + vec4 (1.0), 289.0);
    vec4 Pf0 = fract (P);
    vec4 Pf1 = Pf0 - vec4 (1.0);
    vec4 ix = vec4 (Pi0.x, Pi1.x, Pi0.x, Pi1.x);
    vec4 iy = vec4 (Pi0.y, Pi0.y, Pi1.y, Pi1.y);
    vec4 ixy = permute4 (permute4 (ix) + iy);
    vec4 ixy0 = permute4 (ixy + vec4 (Pi0.z));
    vec4 ixy1 = permute4 (ixy + vec4 (Pi1.z));
    vec4 gx00, gy00, gz00, gw00, gx01, gy01, gz01, gw01, gx10, gy10, gz10, gw10, gx11, gy11, gz11, gw11;
    gradients4 (permute4 (ixy0 + vec4 (Pi0.w)), gx00, gy00, gz00, gw00);
    gradients4 (permute4 (ixy0 + vec4 (Pi1.w)), gx01, gy01, gz01, gw01);
    gradients4 (permute4 (ixy1 + vec4 (Pi0.w)), gx10, gy10, gz10, gw10);
    gradients4 (permute4 (ixy1 + vec4 (Pi1.w)), gx11, gy11, gz11, gw11);

    vec4 g0000 = vec4 (gx00.x, gy00.x, gz00.x, gw00.x);
    vec4 g1000 = vec4 (gx00.y, gy00.y, gz00.y, gw00.y);
    vec4 g0100 = vec4 (gx00.z, gy00.z, gz00.z, gw00.z);
    vec4 g1100 = vec4 (gx00.w, gy00.w, gz00.w, gw00.w);
    vec4 g0010 = vec4 (gx10.x, gy10.x, gz10.x, gw10.x);
    vec4 g1010 = vec4 (gx10.y, gy10.y, gz10.y, gw10.y);
    vec4 g0110 = vec4 (gx10.z, gy10.z, gz10.z, gw10.z);
    vec4 g1110 = vec4 (gx10.w, gy10.w, gz10.w, gw10.w);
    vec4 g0001 = vec4 (gx01.x, gy01.x, gz01.x, gw01.x);
    vec4 g1001 = vec4 (gx01.y, gy01.y, gz01.y, gw01.y);
    vec4 g0101 = vec4 (gx01.z, gy01.z, gz01.z, gw01.z);
    vec4 g1101 = vec4 (gx01.w, gy01.w, gz01.w, gw01.w);
    vec4 g0011 = vec4 (gx11.x, gy11.x, gz11.x, gw11.x);
    vec4 g1011 = vec4 (gx11.y, gy11.y, gz11.y, gw11.y);
    vec4 g0111 = vec4 (gx11.z, gy11.z, gz11.z, gw11.z);
    vec4 g1111 = vec4 (gx11.w, gy11.w, gz11.w, gw11.w);

    vec4 norm00 = taylorInvSqrt4 (vec4 (dot (g0000, g0000), dot (g0100, g0100), dot (g1000, g1000), dot (g1100, g1100)));
    g0000 *= norm00.x;
    g0100 *= norm00.y;
    g1000 *= norm00.z;
    g1100 *= norm00.w;
    vec4 norm01 = taylorInvSqrt4 (vec4 (dot (g0001, g0001), dot (g0101, g0101), dot (g1001, g1001), dot (g1101, g1101)));
    g0001 *= norm01.x;
    g0101 *= norm01.y;
    g1001 *= norm01.z;
    g1101 *= norm01.w;
    vec4 norm10 = taylorInvSqrt4 (vec4 (dot (g0010, g0010), dot (g0110, g0110), dot (g1010, g1010), dot (g1110, g1110)));
    g0010 *= norm10.x;
    g0110 *= norm10.y;
    g1010 *= norm10.z;
    g1110 *= norm10.w;
    vec4 norm11 = taylorInvSqrt4 (vec4 (dot (g0011, g0011), dot (g0111, g0111), dot (g1011, g1011), dot (g1111, g1111)));
    g0011 *= norm11.x;
    g0111 *= norm11.y;
    g1011 *= norm11.z;
    g1111 *= norm11.w;

    float n0000 = dot (g0000, Pf0);
    float n1000 = dot (g1000, vec4 (Pf1.x, Pf0.y, Pf0.z, Pf0.w));
    float n0100 = dot (g0100, vec4 (Pf0.x, Pf1.y, Pf0.z, Pf0.w));
    float n1100 = dot (g1100, vec4 (Pf1.x, Pf1.y, Pf0.z, Pf0.w));
    float n0010 = dot (g0010, vec4 (Pf0.x, Pf0.y, Pf1.z, Pf0.w));
    float n1010 = dot (g1010, vec4 (Pf1.x, Pf0.y, Pf1.z, Pf0.w));
    float n0110 = dot (g0110, vec4 (Pf0.x, Pf1.y, Pf1.z, Pf0.w));
    float n1110 = dot (g1110, vec4 (Pf1.x, Pf1.y, Pf1.z, Pf0.w));
    float n0001 = dot (g0001, vec4 (Pf0.x, Pf0.y, Pf0.z, Pf1.w));
    float n1001 = dot (g1001, vec4 (Pf1.x, Pf0.y, Pf0.z, Pf1.w));
    float n0101 = dot (g0101, vec4 (Pf0.x, Pf1.y, Pf0.z, Pf1.w));
    float n1101 = dot (g1101, vec4 (Pf1.x, Pf1.y, Pf0.z, Pf1.w));
    float n0011 = dot (g0011, vec4 (Pf0.x, Pf0.y, Pf1.z, Pf1.w));
    float n1011 = dot (g1011, vec4 (Pf1.x, Pf0.y, Pf1.z, Pf1.w));
    float n0111 = dot (g0111, vec4 (Pf0.x, Pf1.y, Pf1.z, Pf1.w));
    float n1111 = dot (g1111, Pf1);

    vec4 fadeXyzw = fade4 (Pf0);
    vec4 n0w = mix (vec4 (n0000, n1000, n0100, n1100), vec4 (n0001, n1001, n0101, n1101), fadeXyzw.w);
    vec4 n1w = mix (vec4 (n0010, n1010, n0110, n1110), vec4 (n0011, n1011, n0111, n1111), fadeXyzw.w);
    vec4 nZw = mix (n0w, n1w, fadeXyzw.z);
    vec2 nYzw = mix (nZw.xy, nZw.zw, fadeXyzw.y);
    return 2.2 * mix (nYzw.x, nYzw.y, fadeXyzw.x);
}
)";
