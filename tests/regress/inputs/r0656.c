y  ÿes
#define#de]ine   Ooese
