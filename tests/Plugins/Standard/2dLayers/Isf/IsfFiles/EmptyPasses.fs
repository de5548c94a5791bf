/*{ "PASSES": [], "IMPORTED": [ { "NAME": "grain", "PATH": "grain.png", "FLAG": 1 } ], "FOO": 1 }*/
void main() { gl_FragColor = vec4 (1.0); }
