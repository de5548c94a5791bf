/*{
    "ISFVSN": "2",
    "CREDIT": "Imports fixture",
    "INPUTS": [ { "NAME": "level", "TYPE": "float", "DEFAULT": 0.25 } ],
    "IMPORTED": {
        "noise": { "PATH": "textures/noise.png" },
        "absolute": { "PATH": "/tmp/isf-absolute.png" },
        "parent": { "PATH": "../../x.png" }
    }
}*/
void main() { gl_FragColor = IMG_NORM_PIXEL(noise, isf_FragNormCoord) * level * fract(TIME); }
