÷""ab" "cd" ;"e"  "f"
Pq