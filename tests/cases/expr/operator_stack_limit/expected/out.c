fifty
