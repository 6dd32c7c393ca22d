#in//cludM ¦ude ""H#inclu//deÿu
