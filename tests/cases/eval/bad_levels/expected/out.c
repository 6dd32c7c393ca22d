four
