/* Puts non-ASCII bytes inside names, in a string, after a slash and between capitals. */
café €ÿ xéy
"éÿ"
/ÿ
MÿM
