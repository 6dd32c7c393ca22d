/* One plain token; no header name in it needs a search. */
x
