/*{
    "ISFVSN": "2",
    "INPUTS": [ { "NAME": "inputImage", "TYPE": "image" } ],
    "PASSES": [
        { "TARGET": "accum", "PERSISTENT": true, "FLOAT": true, "WIDTH": "$WIDTH/2", "HEIGHT": "floor($HEIGHT/3)" },
        { "TARGET": "still", "PERSISTENT": false, "FLOAT": 0 },
        { "TARGET": "named" },
        { }
    ],
    "PERSISTENT_BUFFERS": ["named"]
}*/
void main() { gl_FragColor = IMG_THIS_PIXEL(inputImage) + IMG_THIS_PIXEL(accum) * TIMEDELTA; }
