/*
 * Puts #elif, #elifdef and #elifndef after an #else, where the standard allows none; each text
 * line says whether its group is to be read or passed over.
 */
#if 1
read after if
#else
passed after else
#elif 1
passed after elif
#endif
#if 0
passed after if
#else
read after else
#elif 1
passed after elif
#endif
#if 0
#elif 0
#else
read after else
#elifdef X
passed after elifdef
#elifndef X
passed after elifndef
#endif
end
