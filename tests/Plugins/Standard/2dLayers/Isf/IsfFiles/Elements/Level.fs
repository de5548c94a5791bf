/*{
    "ISFVSN": "2",
    "CREDIT": "Level fixture",
    "INPUTS": [
        { "NAME": "level", "TYPE": "float", "DEFAULT": 0.5 },
        { "NAME": "spot", "TYPE": "point2D", "DEFAULT": [320, 240] },
        { "NAME": "flash", "TYPE": "event" }
    ]
}*/
void main() { gl_FragColor = vec4(isf_FragNormCoord * level, spot.x / 1000.0, spot.y / 1000.0); }
