café €ÿ xéy
"éÿ"
/ÿ
mÿm
