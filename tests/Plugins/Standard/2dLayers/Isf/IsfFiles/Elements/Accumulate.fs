/*{
    "ISFVSN": "2",
    "PASSES": [ { "TARGET": "sum", "PERSISTENT": true, "FLOAT": true }, { } ]
}*/
void main()
{
    if (PASSINDEX == 0)
        gl_FragColor = IMG_THIS_PIXEL(sum) + vec4(1.0 / 64.0);
    else
        gl_FragColor = IMG_THIS_PIXEL(sum);
}
