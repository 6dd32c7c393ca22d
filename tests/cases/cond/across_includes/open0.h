/*
 * Leaves its false group open; the including file supplies the #endif.
 */
#if 0
hidden
