/* Three letters form one name, so the reader sees a short run of plain characters. */
abc
