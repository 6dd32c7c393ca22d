/* A lone name; nothing in this input would fill a table. */
x
