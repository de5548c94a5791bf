// error: include file '../Tree/PrettyPrinter/01-function.kglsl' lies outside the base path!
parsing failed:
unexpected end of input
