
// A horizontal gradient.
// Second comment line.
/*{
    "DESCRIPTION": "Horizontal gradient",
    "CREDIT": "Vimor tests",
    "ISFVSN": "2",
    "VSN": 3,
    "CATEGORIES": ["Generator", "Test"],
    "INPUTS": [
        { "NAME": "level", "TYPE": "float", "MIN": 0.0, "MAX": 1.0, "DEFAULT": 0.25 },
        { "NAME": "tilt", "TYPE": "float", "MIN": -1.0, "MAX": 1.0, "DEFAULT": -0.5 },
        { "NAME": "gain", "TYPE": "float", "MIN": 0, "MAX": 2, "DEFAULT": 1 },
        { "NAME": "offset", "TYPE": "float", "DEFAULT": -3.5 },
        { "NAME": "invert", "TYPE": "bool", "DEFAULT": 1, "MIN": false, "MAX": true },
        { "NAME": "flash", "TYPE": "event" },
        { "NAME": "mode", "TYPE": "long", "VALUES": [0, 4, 7], "LABELS": ["Off", "Soft", "Hard"], "DEFAULT": 4, "LABEL": "blend  mode" },
        { "NAME": "tint", "TYPE": "color", "DEFAULT": [1.0, 0.5, 0.25, 3.0], "LABEL": "x-tint" },
        { "NAME": "centre", "TYPE": "point2D", "DEFAULT": [320, 240] },
        { "NAME": "focus", "TYPE": "point2D", "MIN": [0, 0], "MAX": [1, 1], "DEFAULT": [0.25, 0.75] },
        { "NAME": "shift", "TYPE": "point2D", "MIN": [-2, 0], "MAX": [2, 1], "DEFAULT": [1.5, 0.5] }
    ]
}*/
void main()
{
    gl_FragColor = vec4 (isf_FragNormCoord.x * level, 0.0, 0.0, 1.0);
}
